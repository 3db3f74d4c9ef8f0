/*
 * Writes the drawn pictures and the book to disk through two separate entry points, one for the
 * window assets and one for the program folder. Both pass drawings to gravaImagem and stop at the
 * first failure with a message in erro, leaving the files already written in place. The program
 * folder is filled in a fixed order: data folder, logo, settings, and the database last.
 */
#include "Saida.h"

#include "Bmp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSettings>

namespace {
bool gravaImagem(const QImage& img, const QString& caminho, QString* erro)
{
    // QImageWriter picks the format from the file name's extension, so the names in the book
    // decide how pictures are encoded.
    QImageWriter w(caminho);
    if (caminho.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        w.setQuality(88);
    if (!w.write(img)) {
        *erro = QStringLiteral("%1: %2").arg(caminho, w.errorString());
        return false;
    }
    return true;
}

QImage desenha(const Figura& f, const Contorno& contorno)
{
    // With no default label, a compiler can warn when a new Tipo has no case here. Photos alone
    // use the group, size and vista.
    switch (f.tipo) {
    case Figura::MapaRegiao: return DesenhaMapaRegiao(contorno, f.rotulo, f.semente);
    case Figura::MapaPais: return DesenhaMapaPais(contorno, f.rotulo, f.semente);
    case Figura::Foto: break;
    }
    return DesenhaIlustracao(f.grupo, f.rotulo, f.semente, f.tamanho, f.vista);
}

bool escreveBanco(const Livro& livro, const QString& caminho, QString* erro)
{
    // The database is built under a temporary name, so a failed write leaves the previous one
    // untouched.
    const QString temporario = caminho + QStringLiteral(".tmp");
    QFile::remove(temporario);
    if (!jet::EscreveBanco(temporario, livro.tabelas, livro.senha, erro))
        return false;
    // QFile::rename does not overwrite an existing file, so the old database has to go first.
    QFile::remove(caminho);
    if (!QFile::rename(temporario, caminho)) {
        *erro = QStringLiteral("não foi possível criar %1").arg(caminho);
        return false;
    }
    return true;
}

bool escreveConfiguracao(const Livro& livro, const QString& caminho, QString* erro)
{
    // QSettings would load an existing file and keep its other keys; removing it leaves just the
    // two set below.
    QFile::remove(caminho);
    QSettings s(caminho, QSettings::IniFormat);
    // QSettings puts a value with "," or blanks at its ends in quotes: the program reads it whole.
    s.setValue(QStringLiteral("banco/senha"), livro.senha);
    s.setValue(QStringLiteral("fabricantes/host"), livro.host);
    // Forces the write now: otherwise status() could not report a failed write, and setPermissions
    // might find no file.
    s.sync();
    // The settings hold the database password: readable by their owner only.
    if (s.status() != QSettings::NoError
        || !QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *erro = QStringLiteral("não foi possível gravar %1").arg(caminho);
        return false;
    }
    return true;
}
} // namespace

bool EscreveAtivos(const Contorno& contorno, const QString& pasta, QString* erro)
{
    if (!QDir().mkpath(pasta)) {
        *erro = QStringLiteral("não foi possível criar %1").arg(pasta);
        return false;
    }
    if (!GravaBmp32(DesenhaFundoMapas(contorno), pasta + QStringLiteral("/fundo_mapas.bmp"), 300, erro))
        return false;
    for (int lado : {16, 24, 32, 48})
        if (!gravaImagem(DesenhaIcone(lado), pasta + QStringLiteral("/icone_%1.png").arg(lado), erro))
            return false;
    return true;
}

bool EscrevePastaPrograma(const Livro& livro, const Contorno& contorno, const QString& pasta, QString* erro)
{
    const QString dados = pasta + QStringLiteral("/pomxe7tqa");
    // removeRecursively succeeds when the folder does not exist, so a first run passes. Emptying
    // it also matters to the copies below, as QFile::copy refuses to replace a file.
    if (!QDir().mkpath(pasta) || !QDir(dados).removeRecursively() || !QDir().mkpath(dados)) {
        *erro = QStringLiteral("não foi possível preparar %1").arg(dados);
        return false;
    }
    for (const QString& doc : livro.documentos) {
        const QString destino = dados + QLatin1Char('/') + QFileInfo(doc).fileName();
        if (!QFile::copy(doc, destino)) {
            *erro = QStringLiteral("não foi possível copiar %1").arg(doc);
            return false;
        }
    }
    for (const Figura& f : livro.figuras)
        if (!gravaImagem(desenha(f, contorno), dados + QLatin1Char('/') + f.arquivo.toLower(), erro))
            return false;
    // The chain stops at the first false, so the database is replaced only once the logo and
    // settings are written. Settings and database take the password from the same Livro, which
    // keeps them in step.
    return gravaImagem(DesenhaLogo(contorno), pasta + QStringLiteral("/logo.jpg"), erro)
        && escreveConfiguracao(livro, pasta + QStringLiteral("/orquimba.ini"), erro)
        && escreveBanco(livro, pasta + QStringLiteral("/db_orquimba.mdb"), erro);
}
