#include "Plataforma.h"

#include "platform/files/ArquivoRegular.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace ui {

namespace {
// The folder named here is a device file, so nothing can ever be created under it.
const char* const pastaInescrevivel = "/dev/null";
} // namespace

bool CarregaTraducoes()
{
    static bool carregadas = false;
    if (carregadas)
        return true;
    if (!QCoreApplication::instance())
        return false;
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The catalogue stays in memory for the whole run: the translator reads from these bytes.
    static QByteArray dados;
    std::optional<QByteArray> lidos =
        arquivos::LeArquivo(pasta + QStringLiteral("/qtbase_pt_BR.qm"), arquivos::LimiteDocumento);
    if (!lidos)
        return false;
    dados = std::move(*lidos);
    static QTranslator tradutor;
    if (!tradutor.load(reinterpret_cast<const uchar*>(dados.constData()), int(dados.size()), pasta))
        return false;
    QCoreApplication::installTranslator(&tradutor);
    carregadas = true;
    return true;
}

void DesviaConfiguracoes()
{
    const QString pasta = QString::fromLatin1(pastaInescrevivel);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta);
}

void PreparaPlataforma()
{
    DesviaConfiguracoes();
    CarregaTraducoes();
}

} // namespace ui
