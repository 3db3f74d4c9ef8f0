// Start-up time: from the process start to the first painted frame of the start screen, against a
// bare Qt Widgets window of the same size, measured in one run, alternating.
//   bench_inicio <program folder>               the program's start; ends after the first paint
//   bench_inicio --nua                          a bare window that paints a line of text; ends
//                                               after its first paint
//   bench_inicio --compara N <program folder>   both, N times each, alternating; prints every pair,
//                                               the medians and their ratio
// Each child prints the monotonic clock at the end of its first paint; the parent reads the clock
// just before it starts the child, so both sides pay the same process start.
#include "Caminhos.h"
#include "frmMain.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

qint64 agoraNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

class FimAposPintura : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_pintou) {
            m_pintou = true;
            QTimer::singleShot(0, qApp, [] {   // after this paint has finished
                std::printf("%lld\n", static_cast<long long>(agoraNs()));
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    bool m_pintou = false;
};

// The reference: a frameless window of the skin's size that paints, once shown, what any start
// screen paints: a filled background and a line of text in the skin's font.
class JanelaNua : public QWidget {
public:
    JanelaNua() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xef, 0xef, 0xef));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(38, 8, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orquimba"));
    }
};

int nua(int argc, char** argv)
{
    QApplication app(argc, argv);
    JanelaNua w;
    w.setFixedSize(802, 513);
    FimAposPintura filtro;
    w.installEventFilter(&filtro);
    w.show();
    return app.exec();
}

int programa(int argc, char** argv)
{
    QApplication app(argc, argv);
    DefinePastaPrograma(QString::fromLocal8Bit(argv[1]));
    frmMain principal;
    if (!principal.Carrega()) {
        std::fprintf(stderr, "load step failed\n");
        return 1;
    }
    FimAposPintura filtro;
    if (principal.SknMapa && principal.SknMapa->tela())
        principal.SknMapa->tela()->installEventFilter(&filtro);
    principal.Mostra();
    return app.exec();
}

// Milliseconds from the start of the child to its first paint; -1 when it failed.
double mede(const QString& exe, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 inicio = agoraNs();
    p.start(exe, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    const qint64 pintou = p.readAllStandardOutput().trimmed().toLongLong();
    return pintou > inicio ? (pintou - inicio) / 1e6 : -1;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int compara(int n, const char* pasta, const char* exe)
{
    const QString eu = QString::fromLocal8Bit(exe);
    std::vector<double> prog, bare;
    mede(eu, {QStringLiteral("--nua")});   // warm the caches once for both
    mede(eu, {QString::fromLocal8Bit(pasta)});
    for (int i = 0; i < n; ++i) {
        // Alternate which goes first, so neither always follows the other.
        double a, b;
        if (i % 2) {
            b = mede(eu, {QStringLiteral("--nua")});
            a = mede(eu, {QString::fromLocal8Bit(pasta)});
        } else {
            a = mede(eu, {QString::fromLocal8Bit(pasta)});
            b = mede(eu, {QStringLiteral("--nua")});
        }
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        prog.push_back(a);
        bare.push_back(b);
        std::printf("par %2d: programa %7.2f ms   janela nua %7.2f ms\n", i + 1, a, b);
    }
    const double mp = mediana(prog), mb = mediana(bare);
    std::printf("mediana de %d: programa %.2f ms, janela nua %.2f ms, razão %.2f\n", n, mp, mb, mp / mb);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && QByteArray(argv[1]) == "--nua")
        return nua(argc, argv);
    if (argc >= 4 && QByteArray(argv[1]) == "--compara")
        return compara(std::max(1, QByteArray(argv[2]).toInt()), argv[3], argv[0]);
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_inicio <pasta do programa> | --nua | --compara N <pasta do programa>\n");
        return 2;
    }
    return programa(argc, argv);
}
