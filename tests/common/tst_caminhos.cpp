/*
 * Checks how program paths are resolved, how two settings are read from the configuration file and
 * the exact text of one message. The tests share a temporary directory that initTestCase fills and
 * registers as the program folder, so nothing depends on an installed program. Path cases come as
 * rows from resolve_data, which Qt Test feeds one by one to resolve.
 */
#include "Caminhos.h"
#include "Configuracao.h"
#include "Mensagens.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstCaminhos : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Uses forward slashes on every platform, as the expected paths are joined with '/'.
    QString raiz() const { return QDir::fromNativeSeparators(m_dir.path()); }
    // Creates missing parent folders first. A failed QVERIFY leaves only this helper, though it
    // still marks the test as failed.
    void cria(const QString& rel, const QByteArray& dados = "x")
    {
        const QString p = raiz() + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }

private slots:
    // Runs once before the other tests. The mixed case of these names matters: the rows below ask
    // for them in another case.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        DefinePastaPrograma(m_dir.path());
        cria(QStringLiteral("db_orquimba.mdb"));
        cria(QStringLiteral("pomxe7tqa/Intro_aves.rtf"));
        cria(QStringLiteral("pomxe7tqa/Fotos/Arara.JPG"));
        cria(QStringLiteral("Mapa.skn"));
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("esperado"); // relative to the program folder; "" = refused

        QTest::newRow("nome exato, barra invertida") << "\\db_orquimba.mdb" << "db_orquimba.mdb";
        QTest::newRow("nome exato, barra") << "/db_orquimba.mdb" << "db_orquimba.mdb";
        // Inside the data folder case is ignored, and the result carries the name as it is on
        // disk.
        QTest::newRow("dados, outra caixa") << "/pomxe7tqa/Intro_Aves.rtf" << "pomxe7tqa/Intro_aves.rtf";
        QTest::newRow("dados, separadores mistos") << "\\pomxe7tqa/INTRO_AVES.RTF" << "pomxe7tqa/Intro_aves.rtf";
        QTest::newRow("dados, pasta aninhada") << "\\pomxe7tqa\\fotos\\arara.jpg" << "pomxe7tqa/Fotos/Arara.JPG";
        QTest::newRow("pasta de dados em outra caixa") << "\\POMXE7TQA\\intro_aves.rtf" << "pomxe7tqa/Intro_aves.rtf";
        // The file on disk is Mapa.skn, but outside the data folder the name comes back as asked,
        // without being matched to it.
        QTest::newRow("fora dos dados, caixa conta") << "\\mapa.skn" << "mapa.skn";
        // A missing file is not refused: its path is returned with the separators turned round.
        QTest::newRow("ausente") << "\\pomxe7tqa\\nada.jpg" << "pomxe7tqa/nada.jpg";
        QTest::newRow("pasta de dados vazia") << "\\pomxe7tqa\\" << "pomxe7tqa/";
        QTest::newRow("sobe com ..") << "\\pomxe7tqa\\..\\..\\etc\\passwd" << "";
        QTest::newRow("sobe no fim") << "/pomxe7tqa/.." << "";
    }
    void resolve()
    {
        QFETCH(QString, literal);
        QFETCH(QString, esperado);
        // The literal is appended to the program folder with its own leading separator, so
        // backslashes reach ResolveCaminho unchanged.
        const QString obtido = ResolveCaminho(PastaPrograma() + literal);
        if (esperado.isEmpty())
            QCOMPARE(obtido, QString());
        else
            QCOMPARE(obtido, raiz() + QLatin1Char('/') + esperado);
    }

    void foraDaPastaRecusado() { QCOMPARE(ResolveCaminho(QStringLiteral("/etc/passwd")), QString()); }

    void configuracao()
    {
        // Starts without the file, to test that both settings are empty then.
        QFile::remove(raiz() + QLatin1Char('/') + NomeArquivoConfiguracao());
        QCOMPARE(SenhaBanco(), QString()); // no file
        QCOMPARE(HostFabricantes(), QString());

        QFile f(raiz() + QLatin1Char('/') + NomeArquivoConfiguracao());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[banco]\nsenha=abc123\n");
        // Closing flushes the text to disk before the settings are read again. The new value must
        // appear although the same setting was read earlier without a file.
        f.close();
        QCOMPARE(SenhaBanco(), QStringLiteral("abc123"));
        QCOMPARE(HostFabricantes(), QString()); // key missing

        // Appending keeps the first section and adds the second.
        QVERIFY(f.open(QIODevice::Append));
        f.write("[fabricantes]\nhost=www.exemplo.org\n");
        f.close();
        QCOMPARE(HostFabricantes(), QStringLiteral("www.exemplo.org"));
    }

    void mensagem()
    {
        QCOMPARE(MsgArquivosAlterados,
                 QStringLiteral("Os arquivos de execução do Orquimba foram alterados. \n"
                                "Para corrigir o erro, instale novamente o programa."));
    }
};

QTEST_GUILESS_MAIN(TstCaminhos)
#include "tst_caminhos.moc"
