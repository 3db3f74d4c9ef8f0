// Benchmarks of the database layer on a large book (not run by ctest):
//   ORQ_BENCH_DB=<db_orquimba.mdb> [ORQ_BENCH_SENHA=<password>] bench_banco [rounds]
// The password defaults to the "senha" entry of orquimba.ini beside the database. Every
// measurement is paired with an independent reference in the same run, the two alternating round
// by round, and reported as the median of the rounds (at least 5):
//  - opening the connection against mdb-export of every table (the same file, to /dev/null):
//    wall time, CPU time of the process and its children, and the peak of the proportional set
//    sizes of the process and its children together;
//  - each query shape of the program through the record set, as the program reads it (count,
//    page size 5, the fields of the first page), against the same statement on a separate SQLite
//    copy of the same rows, reading every value of every row.
#include "platform/database/ColacaoJet.h"
#include "platform/database/Conexao.h"
#include "platform/database/Registros.h"
#include "platform/database/TextoConexao.h"
#include "common/Configuracao.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

QString caminhoBanco()
{
    return QString::fromLocal8Bit(qgetenv("ORQ_BENCH_DB"));
}

QString senhaBanco()
{
    if (qEnvironmentVariableIsSet("ORQ_BENCH_SENHA"))
        return QString::fromLocal8Bit(qgetenv("ORQ_BENCH_SENHA"));
    QFile f(QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/orquimba.ini"));
    return f.open(QIODevice::ReadOnly) ? ValorConfiguracao(f.readAll(), QStringLiteral("banco/senha"))
                                       : QString();
}

QString textoConexao()
{
    return orqdb::montaTextoConexao(caminhoBanco(), senhaBanco());
}

// Proportional set size of a process in KiB; 0 once it has gone.
qint64 pss(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("Pss:"))
            return l.mid(4).trimmed().split(' ').first().toLongLong();
    return 0;
}

QList<pid_t> filhos(pid_t pid)
{
    QList<pid_t> r;
    QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& p : f.readAll().split(' '))
            if (p.trimmed().toInt() > 0)
                r << pid_t(p.trimmed().toInt());
    return r;
}

struct Medida {
    double ms = 0, cpuMs = 0;
};

double cpuMs()
{
    rusage a{}, b{};
    getrusage(RUSAGE_SELF, &a);
    getrusage(RUSAGE_CHILDREN, &b);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(a.ru_utime) + ms(a.ru_stime) + ms(b.ru_utime) + ms(b.ru_stime);
}

// Runs `f` and gives its wall and CPU time (this process and its waited-for children).
Medida tempo(const std::function<void()>& f)
{
    const double c0 = cpuMs();
    QElapsedTimer t;
    t.start();
    f();
    Medida m;
    m.ms = double(t.nsecsElapsed()) / 1e6;
    m.cpuMs = cpuMs() - c0;
    return m;
}

// Runs `f` while a thread samples the PSS of the children of this process (and, when `contaEste`,
// what this process adds to its own) every millisecond; the peak of their sum. Kept apart from the
// timed rounds, since reading a process's page tables slows it down.
qint64 picoPss(const std::function<void()>& f, bool contaEste)
{
    std::atomic<bool> fim{false};
    qint64 pico = 0;
    const pid_t eu = getpid();
    const qint64 antes = contaEste ? pss(eu) : 0;
    std::thread amostra([&] {
        while (!fim.load()) {
            qint64 total = contaEste ? pss(eu) - antes : 0;
            for (pid_t p : filhos(eu))
                total += pss(p);
            pico = std::max(pico, total);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    f();
    fim = true;
    amostra.join();
    return pico;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void mdbExportTodas()
{
    const QByteArray arquivo = QFile::encodeName(caminhoBanco());
    for (const char* t : {"Especies", "Foto", "Unidade_De_Conservacao"}) {
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
        char* args[] = {const_cast<char*>("mdb-export"), const_cast<char*>(arquivo.constData()),
                        const_cast<char*>(t), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "mdb-export", &acoes, nullptr, args, environ) != 0)
            qFatal("mdb-export not found");
        posix_spawn_file_actions_destroy(&acoes);
        int estado = 0;
        waitpid(pid, &estado, 0);
    }
}

// parametros are bound in order to the ? marks of sql, and the list is empty when there are none.
// nome points to a string literal, so it needs no owner.
struct Forma {
    const char* nome;
    QString sql;
    QStringList parametros;
};

QList<Forma> formas()
{
    const QString busca = QStringLiteral(
        "SELECT * FROM Especies WHERE NomeEspecie LIKE ? OR Sinonimos LIKE ? OR NomeVulgar LIKE ? "
        "OR Classe LIKE ? OR Ordem LIKE ? OR Familia LIKE ? OR CatTobiru LIKE ? ORDER BY NomeEspecie");
    return {
        {"geral", QStringLiteral("SELECT * FROM Especies ORDER BY NomeEspecie"), {}},
        {"categoria", QStringLiteral("SELECT * FROM Especies WHERE CatTobiru LIKE 'EN%' ORDER BY NomeEspecie"), {}},
        {"categoria_grupo",
         QStringLiteral("SELECT * FROM Especies WHERE IdGrupo = 3 AND CatTobiru LIKE 'EN%' ORDER BY NomeEspecie"), {}},
        {"busca", busca, QStringList(7, QStringLiteral("%") + Registros::escapaPadrao(QStringLiteral("ara")) + QStringLiteral("%"))},
        {"especie", QStringLiteral("SELECT * FROM Especies WHERE IdEspecie = 12345"), {}},
        {"fotos", QStringLiteral("SELECT * FROM Foto WHERE IdEspecie = 12345"), {}},
        {"topico", QStringLiteral("SELECT Justificativas FROM Especies WHERE IdEspecie = 12345"), {}},
        {"unidades_numero", QStringLiteral("SELECT Numero FROM Unidade_De_Conservacao ORDER BY Numero"), {}},
        {"unidades_nome", QStringLiteral("SELECT Numero, Descricao FROM Unidade_De_Conservacao ORDER BY Descricao"), {}},
    };
}

// What the program reads of a result: the count, then the fields of the first page of five.
qint64 leComoOPrograma(Registros& r, const Forma& f)
{
    if (!r.open(f.sql, f.parametros))
        qFatal("%s: %s", f.nome, qPrintable(r.lastError()));
    r.setPageSize(5);
    qint64 n = r.recordCount();
    r.setAbsolutePage(1);
    for (int i = 0; i < 5 && !r.eof(); ++i, r.moveNext())
        for (const char* c : {"IdEspecie", "NomeEspecie", "Justificativas", "Numero", "Descricao"})
            n += r.field(QLatin1String(c)).toString().size();
    r.close();
    return n;
}

qint64 leTudoCru(sqlite3* db, const Forma& f)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare16_v2(db, f.sql.utf16(), int(f.sql.size() * 2), &st, nullptr);
    for (int i = 0; i < f.parametros.size(); ++i)
        sqlite3_bind_text16(st, i + 1, f.parametros[i].utf16(), int(f.parametros[i].size() * 2),
                            SQLITE_TRANSIENT);
    qint64 n = 0;
    const int colunas = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < colunas; ++c)
            n += sqlite3_column_bytes16(st, c);
    sqlite3_finalize(st);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    if (caminhoBanco().isEmpty() || !QFileInfo::exists(caminhoBanco())) {
        std::fprintf(stderr, "set ORQ_BENCH_DB to a db_orquimba.mdb\n");
        return 2;
    }
    const int rodadas = std::max(5, argc > 1 ? atoi(argv[1]) : 5);
    const double tamanhoKiB = double(QFileInfo(caminhoBanco()).size()) / 1024.0;

    // The open against mdb-export, alternating; the first pair warms the page cache and is left out.
    std::vector<double> aMs, aCpu, aPico, eMs, eCpu, ePico, razao;
    auto abre = [] {
        Conexao c;
        if (!c.open(textoConexao()))
            qFatal("cannot open: %s", qPrintable(c.lastError()));
    };
    for (int i = 0; i <= rodadas; ++i) {
        const Medida a = tempo(abre);
        const Medida e = tempo(mdbExportTodas);
        const qint64 pa = picoPss(abre, true);
        const qint64 pe = picoPss(mdbExportTodas, false);
        if (i == 0)
            continue;
        aMs.push_back(a.ms), aCpu.push_back(a.cpuMs), aPico.push_back(double(pa));
        eMs.push_back(e.ms), eCpu.push_back(e.cpuMs), ePico.push_back(double(pe));
        razao.push_back(a.ms / e.ms);
    }
    std::printf("file: %.1f MiB, %d rounds (median)\n", tamanhoKiB / 1024, rodadas);
    std::printf("%-28s %10s %10s %14s\n", "", "wall ms", "cpu ms", "peak PSS MiB");
    std::printf("%-28s %10.1f %10.1f %14.1f\n", "open + import", mediana(aMs), mediana(aCpu), mediana(aPico) / 1024);
    std::printf("%-28s %10.1f %10.1f %14.1f\n", "mdb-export, all tables", mediana(eMs), mediana(eCpu), mediana(ePico) / 1024);
    std::printf("open / mdb-export (paired): %.2f\n", mediana(razao));
    std::printf("peak PSS of the open / file size: %.2f\n\n", mediana(aPico) / tamanhoKiB);

    // Query shapes: the record set on the program's connection against a separate copy.
    Conexao c;
    if (!c.open(textoConexao()))
        qFatal("cannot open: %s", qPrintable(c.lastError()));
    sqlite3* copia = nullptr;
    sqlite3_open(":memory:", &copia);
    orqdb::registraColacao(copia);
    sqlite3_backup* b = sqlite3_backup_init(copia, "main", c.sqlite(), "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    Registros r;
    r.bind(&c);
    std::printf("%-18s %14s %18s\n", "query", "record set ms", "separate copy ms");
    for (const Forma& f : formas()) {
        std::vector<double> nosso, cru;
        for (int i = 0; i <= rodadas; ++i) {
            QElapsedTimer t;
            t.start();
            leComoOPrograma(r, f);
            const double a = double(t.nsecsElapsed()) / 1e6;
            t.restart();
            leTudoCru(copia, f);
            const double e = double(t.nsecsElapsed()) / 1e6;
            if (i > 0)
                nosso.push_back(a), cru.push_back(e);
        }
        std::printf("%-18s %14.3f %18.3f\n", f.nome, mediana(nosso), mediana(cru));
    }
    sqlite3_close(copia);
    return 0;
}
