/*
 * Runs the path resolver and the settings readers against a temporary folder that stands as the
 * program folder. The path cases rely on the few files that initTestCase creates once and only
 * read them. The settings cases share one settings file in that same folder, so each begins by
 * removing what an earlier case left and writes its own. Most cases come in pairs, where a _data
 * method fills the table and the method of the same name runs once for each row.
 */
#include "Caminhos.h"
#include "tests/platform/files/NaoRegulares.h"
#include "Configuracao.h"
#include "Mensagens.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// m_dir lives as long as the test object, and the folder goes from the disk with it.
class TstCaminhos : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Uses forward slashes, because the expected paths are joined with '/' and compared as text.
    QString raiz() const { return QDir::fromNativeSeparators(m_dir.path()); }
    // Writes a file under the temporary folder, making its parent folders first. A QVERIFY that
    // fails here marks the test as failed but returns from this helper alone, so the caller goes
    // on.
    void cria(const QString& rel, const QByteArray& dados = "x")
    {
        const QString p = raiz() + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        DefinePastaPrograma(m_dir.path());
        // The mixed case of these names matters: requests spelled otherwise can't match by plain
        // name where the file system tells case apart.
        cria(QStringLiteral("db_orquimba.mdb"));
        cria(QStringLiteral("pomxe7tqa/Intro_aves.rtf"));
        cria(QStringLiteral("pomxe7tqa/Fotos/Arara.JPG"));
        cria(QStringLiteral("Mapa.skn"));
    }

    void resolve_data()
    {
        // Each literal starts with its own separator, since resolve() appends it directly to the
        // program folder.
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("esperado"); // relative to the program folder; "" = refused

        QTest::newRow("nome exato, barra invertida") << "\\db_orquimba.mdb" << "db_orquimba.mdb";
        QTest::newRow("nome exato, barra") << "/db_orquimba.mdb" << "db_orquimba.mdb";
        // The result takes the spelling on disk (Intro_aves), not the one asked for (Intro_Aves).
        QTest::newRow("dados, outra caixa") << "/pomxe7tqa/Intro_Aves.rtf" << "pomxe7tqa/Intro_aves.rtf";
        QTest::newRow("dados, separadores mistos") << "\\pomxe7tqa/INTRO_AVES.RTF" << "pomxe7tqa/Intro_aves.rtf";
        QTest::newRow("dados, pasta aninhada") << "\\pomxe7tqa\\fotos\\arara.jpg" << "pomxe7tqa/Fotos/Arara.JPG";
        QTest::newRow("pasta de dados em outra caixa") << "\\POMXE7TQA\\intro_aves.rtf" << "pomxe7tqa/Intro_aves.rtf";
        // Mapa.skn exists, yet the name comes back as asked: the search that ignores case covers
        // the data folder only.
        QTest::newRow("fora dos dados, caixa conta") << "\\mapa.skn" << "mapa.skn";
        // A missing file still gives its path; an empty result is kept for refusals.
        QTest::newRow("ausente") << "\\pomxe7tqa\\nada.jpg" << "pomxe7tqa/nada.jpg";
        QTest::newRow("pasta de dados vazia") << "\\pomxe7tqa\\" << "pomxe7tqa/";
        QTest::newRow("sobe com ..") << "\\pomxe7tqa\\..\\..\\etc\\passwd" << "";
        // This path ends at the program folder itself and is refused all the same, so ".." need
        // not leave the folder to be turned down.
        QTest::newRow("sobe no fim") << "/pomxe7tqa/.." << "";
    }
    void resolve()
    {
        QFETCH(QString, literal);
        QFETCH(QString, esperado);
        const QString obtido = ResolveCaminho(PastaPrograma() + literal);
        // A refusal must be compared by itself, as joining an empty expectation to the root would
        // give "<root>/".
        if (esperado.isEmpty())
            QCOMPARE(obtido, QString());
        else
            QCOMPARE(obtido, raiz() + QLatin1Char('/') + esperado);
    }

    // No ".." here: an absolute path is refused for lying outside the program folder.
    void foraDaPastaRecusado() { QCOMPARE(ResolveCaminho(QStringLiteral("/etc/passwd")), QString()); }

    // Takes one file through three states: absent, one key, both keys. A reader that kept the
    // value of its first call would fail the later comparisons.
    void configuracao()
    {
        QFile::remove(raiz() + QLatin1Char('/') + NomeArquivoConfiguracao());
        QCOMPARE(SenhaBanco(), QString()); // no file
        QCOMPARE(HostFabricantes(), QString());

        QFile f(raiz() + QLatin1Char('/') + NomeArquivoConfiguracao());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[banco]\nsenha=abc123\n");
        f.close();
        QCOMPARE(SenhaBanco(), QStringLiteral("abc123"));
        QCOMPARE(HostFabricantes(), QString()); // key missing

        // Append keeps the [banco] section written above.
        QVERIFY(f.open(QIODevice::Append));
        f.write("[fabricantes]\nhost=www.exemplo.org\n");
        f.close();
        QCOMPARE(HostFabricantes(), QStringLiteral("www.exemplo.org"));
    }

    // A password as the sample builder writes it (QSettings) reads back whole.
    void senhaEscrita_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::newRow("plain") << "Tb7q2x";
        QTest::newRow("comma") << "a,b";
        QTest::newRow("blank first") << " ab";
        QTest::newRow("blank last") << "ab ";
        QTest::newRow("only blanks") << "   ";
        QTest::newRow("semicolon") << "a;b";
        QTest::newRow("equals") << "a=b";
        QTest::newRow("quotes") << "a\"'b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("tab at the end") << "ab\t";
        QTest::newRow("at sign first") << "@x";
        QTest::newRow("accents") << "çãé";
        // An empty password reads the same as a missing one, so for this row only the host
        // comparison shows that the file was read.
        QTest::newRow("empty") << "";
    }
    void senhaEscrita()
    {
        QFETCH(QString, senha);
        const QString caminho = raiz() + QLatin1Char('/') + NomeArquivoConfiguracao();
        QFile::remove(caminho);
        {
            // The inner scope ends the QSettings object, which writes the file to disk before the
            // readers open it.
            QSettings s(caminho, QSettings::IniFormat);
            s.setValue(QStringLiteral("banco/senha"), senha);
            // A second key shows that an odd password doesn't spoil the reading of what follows
            // it.
            s.setValue(QStringLiteral("fabricantes/host"), QStringLiteral("www.exemplo.org"));
        }
        QCOMPARE(SenhaBanco(), senha);
        QCOMPARE(HostFabricantes(), QStringLiteral("www.exemplo.org"));
    }

    // Hand-written settings: a list or a typed value is refused (empty), never flattened.
    void senhaLida_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("senha");
        QTest::newRow("unquoted, blanks trimmed") << QByteArray("[banco]\nsenha =  abc123  \n") << "abc123";
        QTest::newRow("quoted keeps blanks and comma") << QByteArray("[banco]\nsenha=\" a,b \"\n") << " a,b ";
        QTest::newRow("unquoted comma is a list") << QByteArray("[banco]\nsenha=a,b\n") << "";
        QTest::newRow("trailing comma is a list") << QByteArray("[banco]\nsenha=abc123,\n") << "";
        QTest::newRow("quoted parts still a list") << QByteArray("[banco]\nsenha=\"a\",\"b\"\n") << "";
        QTest::newRow("typed value") << QByteArray("[banco]\nsenha=@String(abc)\n") << "";
        QTest::newRow("escaped at sign") << QByteArray("[banco]\nsenha=@@abc\n") << "@abc";
        // The blank before the semicolon goes as well: "abc ;x" gives "abc".
        QTest::newRow("semicolon starts a comment") << QByteArray("[banco]\nsenha=abc ;x\n") << "abc";
        QTest::newRow("semicolon in quotes") << QByteArray("[banco]\nsenha=\"a;b\"\n") << "a;b";
        // In the file the value is a\"b\\c, which reads as a"b\c.
        QTest::newRow("escapes") << QByteArray("[banco]\nsenha=a\\\"b\\\\c\n") << "a\"b\\c";
        QTest::newRow("comment line") << QByteArray("; senha=x\n[banco]\nsenha=y\n") << "y";
        QTest::newRow("other section") << QByteArray("[outra]\nsenha=x\n") << "";
        // In QSettings' format [General] adds no group and a backslash in a key separates groups,
        // so this is banco/senha.
        QTest::newRow("key in General") << QByteArray("[General]\nbanco\\senha=z\n") << "z";
        QTest::newRow("byte order mark, CR LF") << QByteArray("\xEF\xBB\xBF[banco]\r\nsenha=w1\r\n") << "w1";
        QTest::newRow("last of a repeated key") << QByteArray("[banco]\nsenha=a\nsenha=b\n") << "b";
        // 21 bytes of settings and 65536 blanks make 65557 bytes. Without the size limit this
        // would read as abc123.
        QTest::newRow("over 64 KB") << (QByteArray("[banco]\nsenha=abc123\n") + QByteArray(64 * 1024, ' ')) << "";
        // The tags in angle brackets select what senhaLida() puts in place of the file; they must
        // match its comparisons.
        QTest::newRow("<fifo>") << QByteArray() << "";
        QTest::newRow("<link to /dev/zero>") << QByteArray() << "";
        QTest::newRow("<folder>") << QByteArray() << "";
    }
    void senhaLida()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, senha);
        const QString caminho = raiz() + QLatin1Char('/') + NomeArquivoConfiguracao();
        // An earlier row that failed may have returned before its own removal, leaving a file, a
        // link or a folder. The first call handles the first two, the second the folder.
        QFile::remove(caminho);
        QDir(caminho).removeRecursively();
        const QByteArray tag = QTest::currentDataTag();
        if (tag == "<fifo>")
            QVERIFY(teste::CriaFifo(caminho));
        else if (tag == "<link to /dev/zero>")
            QVERIFY(teste::LigaADevZero(caminho));
        else if (tag == "<folder>")
            QVERIFY(QDir().mkpath(caminho));
        else
            cria(NomeArquivoConfiguracao(), ini);
        // Opening a FIFO without a writer can block and /dev/zero never ends, so the answer must
        // also come within a second.
        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(SenhaBanco(), senha);
        QVERIFY(relogio.elapsed() < 1000);
        QFile::remove(caminho);
        QDir(caminho).removeRecursively();
    }

    void mensagem()
    {
        // The blank before the line break is part of the expected text.
        QCOMPARE(MsgArquivosAlterados,
                 QStringLiteral("Os arquivos de execução do Orquimba foram alterados. \n"
                                "Para corrigir o erro, instale novamente o programa."));
    }
};

QTEST_GUILESS_MAIN(TstCaminhos)
#include "tst_caminhos.moc"
