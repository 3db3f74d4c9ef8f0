// The jetwriter command: JSON in, .mdb out, password from a file or the environment.
#include "LeitoresJet.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Input for grava(), with one column for each type the test exercises. The second row has null in
// every column except the Boolean and the Date, and its date has no time part. Any change to the
// rows must be mirrored in the list grava() expects.
const char* kTodos = R"({"criacao": "2023-04-05T06:07:08",
 "tabelas": [{"nome": "Espécies",
   "colunas": [{"nome": "Id", "tipo": "Long"}, {"nome": "Ordem", "tipo": "Integer"},
               {"nome": "Nome", "tipo": "Text", "tamanho": 30}, {"nome": "Texto", "tipo": "Memo", "compressao": false},
               {"nome": "Peso", "tipo": "Double"}, {"nome": "Ameaçada", "tipo": "Boolean"},
               {"nome": "Desde", "tipo": "Date"}],
   "linhas": [[1, -2, "Situação", "Sinônimos: ç ã", 2.5, true, "2001-02-03T04:05:06"],
              [null, null, null, null, null, false, "1999-12-31"]]}]})";

// Starts at -1, a code no test expects, so a run that never produced an exit code cannot be taken
// for a success or for an expected refusal.
struct Resultado {
    int codigo = -1;
    QString erro;
};

// Runs the command to its end and blocks the test meanwhile. If the program cannot be started or
// is still running after 60 seconds, the result is the default one: code -1 and an empty error
// text. ORQ_JETWRITER has to be a string literal supplied by the build, because QStringLiteral
// accepts nothing else.
Resultado Roda(const QStringList& args, const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(ORQ_JETWRITER), args);
    if (!p.waitForFinished(60000))
        return {};
    // exitCode() only means something after a normal exit, so a crash is reported as -1 too, but
    // here the error text is kept. It is decoded as UTF-8 because the expected messages contain
    // accents.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. All tests and rows write to the one temporary directory, which is removed with the
// object.
class TstJetwriterCli : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // Last number used in a file name. It goes up for every numbered file and is not reset between
    // rows, so a row never meets the files of an earlier one.
    int numero_ = 0;

    // Writes the bytes unchanged to a new numbered file and returns its path; a first call with
    // "in.json" gives "1-in.json". The file is closed on return, so the content is on disk before
    // the command is started. A failed open is not reported here: the path is returned anyway.
    QString Arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = pasta_.filePath(QStringLiteral("%1-%2").arg(++numero_).arg(nome));
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(conteudo);
        return caminho;
    }

private slots:
    void grava_data()
    {
        QTest::addColumn<QString>("modo"); // how the password is given
        // The bytes handed to the command, as opposed to "senha", the password it should end up
        // using. They differ in the row ending in \r\n, where the line ending must not become part
        // of the password.
        QTest::addColumn<QByteArray>("senhaBruta");
        QTest::addColumn<QString>("senha");
        QTest::newRow("sem senha") << QString() << QByteArray() << QString();
        QTest::newRow("arquivo com fim de linha") << QStringLiteral("arquivo") << QByteArray("Senha-ç\r\n") << QStringLiteral("Senha-ç");
        QTest::newRow("arquivo sem fim de linha") << QStringLiteral("arquivo") << QByteArray("abc") << QStringLiteral("abc");
        QTest::newRow("variável de ambiente") << QStringLiteral("ambiente") << QByteArray("Situação") << QStringLiteral("Situação");
    }

    void grava()
    {
        QFETCH(QString, modo);
        QFETCH(QByteArray, senhaBruta);
        QFETCH(QString, senha);
        const QString entrada = Arquivo(QStringLiteral("in.json"), kTodos);
        const QString saida = pasta_.filePath(QStringLiteral("%1-out.mdb").arg(++numero_));
        QStringList args{entrada, saida};
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (modo == QLatin1String("arquivo"))
            args << QStringLiteral("--password-file") << Arquivo(QStringLiteral("senha"), senhaBruta);
        if (modo == QLatin1String("ambiente")) {
            // Changes only the copy of the environment given to the child process; the test's own
            // environment stays as it was.
            ambiente.insert(QStringLiteral("ORQ_SENHA_TESTE"), QString::fromUtf8(senhaBruta));
            args << QStringLiteral("--password-env") << QStringLiteral("ORQ_SENHA_TESTE");
        }
        const Resultado r = Roda(args, ambiente);
        QVERIFY2(r.codigo == 0, qPrintable(r.erro));
        // Every string contains the empty string, so without the isEmpty() alternative the row
        // with no password would always fail.
        QVERIFY2(!r.erro.contains(senha) || senha.isEmpty(), "a senha não deve aparecer na saída");

        QString erro;
        const auto linhas = leitores::ExportaMdbtools(saida, QStringLiteral("Espécies"), &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // The values as exported text: true and false become 1 and 0, null becomes NULL, and the
        // date given without a time comes out at midnight.
        const QList<QStringList> esperado{
            {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("Situação"), QStringLiteral("Sinônimos: ç ã"),
             QStringLiteral("2.5"), QStringLiteral("1"), QStringLiteral("2001-02-03 04:05:06")},
            {QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
             QStringLiteral("NULL"), QStringLiteral("0"), QStringLiteral("1999-12-31 00:00:00")}};
        QCOMPARE(linhas, esperado);

        QString motivo;
        const QString mdbReader = leitores::PreparaMdbReader(&motivo);
        // Skips only the rest of the current row. The exit code and the exported rows have already
        // been checked by then, so those checks do not depend on this second reader.
        if (mdbReader.isEmpty())
            QSKIP(qPrintable(motivo));
        const QJsonObject lido = leitores::LeComMdbReader(mdbReader, saida, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // With no password the reader must report a JSON null; an empty string would not compare
        // equal.
        QCOMPARE(lido.value(QLatin1String("senha")), senha.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(senha));
        // The input "2023-04-05T06:07:08" has no zone, and the same clock time must come back
        // marked as UTC, not shifted by the local offset.
        QCOMPARE(lido.value(QLatin1String("criacao")).toString(), QStringLiteral("2023-04-05T06:07:08.000Z"));
    }

    // Each row gives the input, extra arguments, the exit code and a fragment of the error text.
    // Bad content and bad password options expect 1, while a surplus argument expects 2.
    void recusa_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("extras");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        // A well-formed document for the rows that test the arguments, so that the refusal can
        // only come from the extras.
        const QByteArray ok = R"({"tabelas": [{"nome": "T", "colunas": [{"nome": "N", "tipo": "Long"}], "linhas": [[1]]}]})";
        QTest::newRow("JSON inválido") << QByteArray("{\"tabelas\": [") << QStringList{} << 1 << QStringLiteral("JSON inválido");
        QTest::newRow("sem tabelas") << QByteArray("[]") << QStringList{} << 1 << QStringLiteral("lista \"tabelas\"");
        QTest::newRow("tabela sem colunas") << QByteArray(R"({"tabelas": [{"nome": "T"}]})") << QStringList{} << 1
                                            << QStringLiteral("Tabela \"T\" sem a lista \"colunas\"");
        QTest::newRow("tipo desconhecido")
            << QByteArray(R"({"tabelas": [{"nome": "T", "colunas": [{"nome": "N", "tipo": "Currency"}]}]})") << QStringList{} << 1
            << QStringLiteral("Tipo desconhecido na coluna \"N\"");
        QTest::newRow("data inválida")
            << QByteArray(R"({"tabelas": [{"nome": "T", "colunas": [{"nome": "D", "tipo": "Date"}], "linhas": [["31/12/2020"]]}]})")
            << QStringList{} << 1 << QStringLiteral("Data inválida na linha 1, coluna \"D\"");
        QTest::newRow("linha que não é lista")
            << QByteArray(R"({"tabelas": [{"nome": "T", "colunas": [{"nome": "N", "tipo": "Long"}], "linhas": [1]}]})")
            << QStringList{} << 1 << QStringLiteral("A linha 1 da tabela \"T\" não é uma lista");
        // The text "1" is refused even though it looks like a number: strings are not converted
        // for a Long column.
        QTest::newRow("texto num Long")
            << QByteArray(R"({"tabelas": [{"nome": "T", "colunas": [{"nome": "N", "tipo": "Long"}], "linhas": [["1"]]}]})")
            << QStringList{} << 1 << QStringLiteral("inteiro de 32 bits");
        QTest::newRow("criação inválida") << QByteArray(R"({"criacao": "ontem", "tabelas": []})") << QStringList{} << 1
                                          << QStringLiteral("Data de criação inválida");
        // The fragment is about giving both options, so the conflict must be reported rather than
        // the missing file "x" or variable "Y".
        QTest::newRow("as duas fontes de senha") << ok << QStringList{QStringLiteral("--password-file"), QStringLiteral("x"),
                                                                      QStringLiteral("--password-env"), QStringLiteral("Y")}
                                                 << 1 << QStringLiteral("não os dois");
        QTest::newRow("variável ausente") << ok << QStringList{QStringLiteral("--password-env"), QStringLiteral("ORQ_NAO_EXISTE_42")}
                                          << 1 << QStringLiteral("não existe");
        QTest::newRow("arquivo de senha ausente")
            << ok << QStringList{QStringLiteral("--password-file"), QStringLiteral("/nao/existe")} << 1
            << QStringLiteral("arquivo da senha");
        QTest::newRow("argumento a mais") << ok << QStringList{QStringLiteral("terceiro")} << 2 << QStringLiteral("entrada.json");
    }

    void recusa()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, extras);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        const QString saida = pasta_.filePath(QStringLiteral("%1-recusado.mdb").arg(++numero_));
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Guarantees that the variable is absent even if the machine running the tests happens to
        // define it.
        ambiente.remove(QStringLiteral("ORQ_NAO_EXISTE_42"));
        const Resultado r = Roda(QStringList{Arquivo(QStringLiteral("in.json"), json), saida} + extras, ambiente);
        QCOMPARE(r.codigo, codigo);
        QVERIFY2(r.erro.contains(mensagem), qPrintable(r.erro));
        // A refusal must leave no output file behind, not even a partial one.
        QVERIFY(!QFileInfo::exists(saida));
    }

    // 21 ASCII characters, one more than the 20 allowed, so this is the shortest password that has
    // to be refused.
    void senhaLongaNoArquivo()
    {
        const QString saida = pasta_.filePath(QStringLiteral("longa.mdb"));
        const Resultado r = Roda({Arquivo(QStringLiteral("in.json"), R"({"tabelas": []})"), saida, QStringLiteral("--password-file"),
                                  Arquivo(QStringLiteral("senha"), QByteArray(21, 'k'))});
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.erro.contains(QStringLiteral("no máximo 20")), qPrintable(r.erro));
        QVERIFY2(!r.erro.contains(QString(21, u'k')), "a senha não deve aparecer na saída");
        QVERIFY(!QFileInfo::exists(saida));
    }

    // Dates are wall-clock values: a local daylight-saving gap (midnight 2018-11-04 did not
    // exist in São Paulo) must not move them.
    void datasNaoDependemDoFuso()
    {
        // Without the zone data the child could fall back to UTC, which has no gap, and the test
        // would pass without proving anything.
        if (!QFileInfo::exists(QStringLiteral("/usr/share/zoneinfo/America/Sao_Paulo")))
            QSKIP("tzdata ausente");
        // The first two times fall in the gap, when clocks jumped from 00:00 to 01:00. The third
        // happened twice, because clocks went back from midnight to 23:00 that night. All three
        // must come out with the digits they went in with.
        const QString entrada = Arquivo(QStringLiteral("in.json"), R"({"tabelas": [{"nome": "T",
            "colunas": [{"nome": "D", "tipo": "Date"}],
            "linhas": [["2018-11-04"], ["2018-11-04T00:30:00"], ["2018-02-17T23:30:00"]]}]})");
        const QString saida = pasta_.filePath(QStringLiteral("fuso.mdb"));
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TZ"), QStringLiteral("America/Sao_Paulo"));
        const Resultado r = Roda({entrada, saida}, ambiente);
        QVERIFY2(r.codigo == 0, qPrintable(r.erro));
        QString erro;
        QCOMPARE(leitores::ExportaMdbtools(saida, QStringLiteral("T"), &erro),
                 (QList<QStringList>{{QStringLiteral("2018-11-04 00:00:00")},
                                     {QStringLiteral("2018-11-04 00:30:00")},
                                     {QStringLiteral("2018-02-17 23:30:00")}}));
    }

    // The input name has no number prefix, so it cannot match a file made by Arquivo().
    void entradaAusente()
    {
        const Resultado r = Roda({pasta_.filePath(QStringLiteral("nada.json")), pasta_.filePath(QStringLiteral("nada.mdb"))});
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.erro.contains(QStringLiteral("Não foi possível ler")), qPrintable(r.erro));
    }
};

// Needs no display, since it creates a QCoreApplication. The .moc include below is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstJetwriterCli)
#include "tst_jetwriter_cli.moc"
