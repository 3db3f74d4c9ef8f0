// The one gate of every file the program reads: regular files within their limit only.
#include "platform/files/ArquivoRegular.h"
#include "tests/platform/files/NaoRegulares.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace arquivos;
// addColumn and QFETCH carry each value through a QVariant, so Recusa must be known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(arquivos::Recusa)

class TstArquivos : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString em(const QString& nome) const { return m_dir.filePath(nome); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile f(em("dez.bin"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
        f.close();
        QFile v(em("vazio.bin"));
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.close();
        QVERIFY(QDir(m_dir.path()).mkdir("pasta"));
        QVERIFY(teste::CriaFifo(em("fila")));
        // A device reports size 0, so the limit alone would let it through, and reading it would
        // not end.
        QVERIFY(teste::LigaADevZero(em("zero.mdb")));
        QVERIFY(QFile::link(em("dez.bin"), em("elo.bin")));
        // nada.bin is not created anywhere: this link dangles, and the row "missing" uses the same
        // name.
        QVERIFY(QFile::link(em("nada.bin"), em("quebrado.bin")));
    }

    void examina_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<arquivos::Recusa>("recusa");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("regular") << "dez.bin" << qint64(100) << Recusa::Nenhuma << QByteArray("0123456789");
        QTest::newRow("exactly at the limit") << "dez.bin" << qint64(10) << Recusa::Nenhuma << QByteArray("0123456789");
        // The limit is inclusive: dez.bin holds 10 bytes, so 10 accepts it and 9 refuses it as
        // Grande.
        QTest::newRow("one byte over the limit") << "dez.bin" << qint64(9) << Recusa::Grande << QByteArray();
        QTest::newRow("empty file") << "vazio.bin" << qint64(100) << Recusa::Nenhuma << QByteArray("");
        QTest::newRow("link to a regular file") << "elo.bin" << qint64(100) << Recusa::Nenhuma << QByteArray("0123456789");
        QTest::newRow("missing") << "nada.bin" << qint64(100) << Recusa::Ausente << QByteArray();
        QTest::newRow("dangling link") << "quebrado.bin" << qint64(100) << Recusa::Ausente << QByteArray();
        QTest::newRow("folder") << "pasta" << qint64(100) << Recusa::NaoRegular << QByteArray();
        QTest::newRow("FIFO, no writer: no hang") << "fila" << qint64(100) << Recusa::NaoRegular << QByteArray();
        QTest::newRow("link to /dev/zero") << "zero.mdb" << LimiteBanco << Recusa::NaoRegular << QByteArray();
        QTest::newRow("empty name") << "" << qint64(100) << Recusa::Ausente << QByteArray();
    }
    void examina()
    {
        QFETCH(QString, nome);
        QFETCH(qint64, limite);
        QFETCH(arquivos::Recusa, recusa);
        QFETCH(QByteArray, conteudo);
        // em("") would name the temporary folder itself and give NaoRegular, so the empty name
        // goes in as an empty path.
        const QString caminho = nome.isEmpty() ? QString() : em(nome);
        QCOMPARE(Examina(caminho, limite).recusa, recusa);
        // The three entry points must agree on each row: Examina names the refusal, LeArquivo
        // gives a value and AbreArquivo a descriptor just when there is none. The empty file tells
        // an empty value from no value.
        const auto lido = LeArquivo(caminho, limite);
        QCOMPARE(lido.has_value(), recusa == Recusa::Nenhuma);
        if (lido)
            QCOMPARE(*lido, conteudo);
        // Starts at -1 so that a size left unwritten fails the comparison, even for the empty
        // file.
        qint64 tamanho = -1;
        const int fd = AbreArquivo(caminho, limite, &tamanho);
        QCOMPARE(fd >= 0, recusa == Recusa::Nenhuma);
        if (fd >= 0) {
            QCOMPARE(tamanho, qint64(conteudo.size()));
            ::close(fd);
        }
    }
};

QTEST_GUILESS_MAIN(TstArquivos)
#include "tst_arquivos.moc"
