/*
 * Runs three independent Jet readers on one .mdb file and hands their results back as Qt values
 * for a test to compare. The command-line tools and node go through Executa, whose output is then
 * split into rows, matched line by line or parsed as JSON; LeComLibmdb instead calls the C library
 * inside this process. PreparaMdbReader has to succeed before LeComMdbReader, which needs the
 * folder it returns. Errors travel through a QString pointer that success leaves untouched, so a
 * caller that tests it afterwards must pass it in empty.
 */
#include "LeitoresJet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <vector>

#include <mdbtools.h>

namespace leitores {

namespace {

// UTF-8 to text keeping a leading U+FEFF, which is data here.
QString Utf8(const char* dados, qsizetype tamanho)
{
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decodificador(QByteArrayView(dados, tamanho));
}

} // namespace

QByteArray Executa(const QString& programa, const QStringList& args, QString* erro, int segundos,
                   const QByteArray& entrada)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForStarted(10000)) {
        *erro = QStringLiteral("%1 não iniciou: %2").arg(programa, p.errorString());
        return {};
    }
    if (!entrada.isEmpty())
        p.write(entrada);
    // Gives the child an end of file; a program that reads standard input to its end would
    // otherwise sit there until the timeout.
    p.closeWriteChannel();
    QByteArray saida;
    QElapsedTimer relogio;
    relogio.start();
    while (p.state() != QProcess::NotRunning) {
        // Waits at most 200 ms at a time, so the time limit below is checked even while the child
        // prints nothing.
        p.waitForReadyRead(200);
        saida += p.readAllStandardOutput();
        if (relogio.elapsed() > segundos * 1000) {
            p.kill();
            p.waitForFinished();
            *erro = QStringLiteral("%1 passou de %2 s").arg(programa).arg(segundos);
            return {};
        }
    }
    saida += p.readAllStandardOutput();
    // A failing exit sets *erro but the output is still returned, so callers must look at *erro
    // and not at an empty result.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        *erro = QStringLiteral("%1 %2: saída %3: %4")
                    .arg(programa, args.join(u' '))
                    .arg(p.exitCode())
                    .arg(QString::fromUtf8(p.readAllStandardError()));
    return saida;
}

QList<QStringList> ExportaMdbtools(const QString& banco, const QString& tabela, QString* erro)
{
    const QString formato = QStringLiteral("%Y-%m-%d %H:%M:%S");
    const QByteArray saida = Executa(QStringLiteral("mdb-export"),
                                     {QStringLiteral("-H"), QStringLiteral("-Q"), QStringLiteral("-d"),
                                      QStringLiteral("\x1f"), QStringLiteral("-R"), QStringLiteral("\x1e"),
                                      QStringLiteral("-0"), QStringLiteral("NULL"), QStringLiteral("-D"), formato,
                                      QStringLiteral("-T"), formato, banco, tabela},
                                     erro);
    QList<QStringList> linhas;
    // The piece after the last record separator is empty and is no row. A row whose single column
    // is null still has text, because -0 prints NULL.
    for (const QByteArray& l : saida.split('\x1e')) {
        if (l.isEmpty())
            continue;
        QStringList campos;
        for (const QByteArray& c : l.split('\x1f'))
            campos.append(Utf8(c.constData(), c.size()));
        linhas.append(campos);
    }
    return linhas;
}

QList<QPair<QString, QStringList>> EsquemaMdbtools(const QString& banco, QString* erro)
{
    const QString texto = QString::fromUtf8(Executa(QStringLiteral("mdb-schema"), {banco}, erro));
    QList<QPair<QString, QStringList>> tabelas;
    static const QRegularExpression tabela(QStringLiteral("^CREATE TABLE \\[(.*)\\]$"));
    // The lazy second group leaves out the comma and space that end the line: a tab, [Nome], tabs
    // and "Text (50), " become "Nome|Text (50)".
    static const QRegularExpression coluna(QStringLiteral("^\\t\\[(.*)\\]\\t+(.*?),? ?$"));
    for (const QString& linha : texto.split(u'\n')) {
        if (auto m = tabela.match(linha); m.hasMatch())
            tabelas.append({m.captured(1), {}});
        else if (auto c = coluna.match(linha); c.hasMatch() && !tabelas.isEmpty())
            tabelas.last().second.append(c.captured(1) + u'|' + c.captured(2));
    }
    return tabelas;
}

QList<TabelaLibmdb> LeComLibmdb(const QString& banco, QString* erro)
{
    QList<TabelaLibmdb> saida;
    const QByteArray caminho = QFile::encodeName(banco);
    MdbHandle* mdb = mdb_open(caminho.constData(), MDB_NOFLAGS);
    if (!mdb) {
        *erro = QStringLiteral("libmdb não abriu %1").arg(banco);
        return {};
    }
    constexpr size_t kBindMemo = 8u << 20;
    // libmdb may fill a bound long value up to this size, so the limit and the memo buffers below
    // share one constant; raising only the limit would let it write past them.
    mdb_set_bind_size(mdb, kBindMemo);
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        *erro = QStringLiteral("libmdb não leu o catálogo");
        mdb_close(mdb);
        return {};
    }
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entrada = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entrada->object_type != MDB_TABLE || mdb_is_system_table(entrada))
            continue;
        MdbTableDef* t = mdb_read_table(entrada);
        if (!t) {
            *erro = QStringLiteral("libmdb não leu a tabela %1").arg(QString::fromUtf8(entrada->object_name));
            // Leaves only the loop: the tables read before this one are returned together with
            // *erro.
            break;
        }
        mdb_read_columns(t);
        mdb_rewind_table(t);
        TabelaLibmdb lida;
        lida.nome = QString::fromUtf8(entrada->object_name);
        // libmdb keeps the raw pointers given to mdb_bind_column, so these vectors must not be
        // resized between the binding and the last fetch.
        std::vector<std::vector<char>> buffers(t->num_cols);
        std::vector<int> tamanhos(t->num_cols);
        for (unsigned c = 0; c < t->num_cols; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c));
            lida.colunas.append(QString::fromUtf8(col->name));
            lida.tipos[c] = col->col_type;
            // Only long values can exceed a few kilobytes of text.
            buffers[c].resize(col->col_type == MDB_MEMO ? kBindMemo : 8192);
            // Bound columns are numbered from 1, while t->columns counts from 0.
            mdb_bind_column(t, int(c + 1), buffers[c].data(), &tamanhos[c]);
        }
        while (mdb_fetch_row(t)) {
            QStringList linha;
            // Every fetch overwrites the same buffers, so the values are copied out, by length,
            // before the next one.
            for (unsigned c = 0; c < t->num_cols; ++c)
                linha.append(Utf8(buffers[c].data(), tamanhos[c]));
            lida.linhas.append(linha);
        }
        mdb_free_tabledef(t);
        saida.append(lida);
    }
    mdb_close(mdb);
    return saida;
}

QString PreparaMdbReader(QString* motivo)
{
    const QString pasta = QStringLiteral(ORQ_BINARY_DIR "/node-mdb-reader");
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("npm")).isEmpty()) {
        *motivo = QStringLiteral("node ou npm ausente: mdb-reader não verificado");
        return {};
    }
    QDir().mkpath(pasta);
    QLockFile trava(pasta + QStringLiteral("/instalando.lock"));
    // An install may hold the lock for 170 s, far beyond QLockFile's default stale age of 30 s; 0
    // turns ageing off. The 180 s wait below outlasts one such install.
    trava.setStaleLockTime(0);
    if (!trava.tryLock(180000)) {
        *motivo = QStringLiteral("outra instalação de mdb-reader não terminou");
        return {};
    }
    // Tested only once the lock is held, so a process that waited for another's install finds it
    // complete and does not repeat it.
    if (QFileInfo::exists(pasta + QStringLiteral("/node_modules/mdb-reader/package.json")))
        return pasta;
    QString erro;
    Executa(QStringLiteral("npm"),
            {QStringLiteral("install"), QStringLiteral("--prefix"), pasta, QStringLiteral("--no-audit"),
             QStringLiteral("--no-fund"), QStringLiteral("--no-save"), QStringLiteral("mdb-reader@3.2.0")},
            &erro, 170);
    if (!erro.isEmpty() || !QFileInfo::exists(pasta + QStringLiteral("/node_modules/mdb-reader/package.json"))) {
        *motivo = QStringLiteral("npm não instalou mdb-reader: %1").arg(erro.left(300));
        return {};
    }
    return pasta;
}

QJsonObject LeComMdbReader(const QString& pasta, const QString& banco, QString* erro)
{
    const QByteArray json = Executa(QStringLiteral("node"),
                                    {QStringLiteral(ORQ_SOURCE_DIR "/tests/tools/le_mdb_reader.mjs"), pasta, banco},
                                    erro, 90);
    if (!erro->isEmpty())
        return {};
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError)
        *erro = QStringLiteral("JSON de mdb-reader inválido: %1").arg(pe.errorString());
    return doc.object();
}

} // namespace leitores
