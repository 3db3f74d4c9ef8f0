// Benchmarks of the database layer on a large book (not run by ctest):
//   ORQ_BENCH_DB=<db_orquimba.mdb> [ORQ_BENCH_SENHA=<password>] bench_banco
// The password defaults to the "senha" entry of orquimba.ini beside the database.
//  - opening the connection against mdb-export of every table (the same file, to /dev/null);
//  - each query shape of the program through the record set against the same statement on the
//    raw SQLite connection, reading every value of every row.
#include "platform/database/Conexao.h"
#include "platform/database/Registros.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStringList>

#include <cstdlib>

namespace {

QString caminhoBanco()
{
    return QString::fromLocal8Bit(qgetenv("ORQ_BENCH_DB"));
}

QString senhaBanco()
{
    // A variable that is set but empty still counts, and gives an empty password without looking
    // at the ini file.
    if (qEnvironmentVariableIsSet("ORQ_BENCH_SENHA"))
        return QString::fromLocal8Bit(qgetenv("ORQ_BENCH_SENHA"));
    QSettings ini(QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/orquimba.ini"),
                  QSettings::IniFormat);
    // allKeys returns names with their group in front, such as "group/key", so matching the end
    // finds the entry in whatever group it stands. The first match wins; with none, the password
    // is empty.
    for (const QString& k : ini.allKeys())
        if (k.endsWith(QLatin1String("senha"), Qt::CaseInsensitive))
            return ini.value(k).toString();
    return {};
}

QString textoConexao()
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + caminhoBanco()
           + QStringLiteral(";Jet OLEDB:Database Password=") + senhaBanco()
           + QStringLiteral(";Persist Security Info=false");
}

// One connection, opened on first use and shared by the record set and the raw statements, so both
// read the same data. Callers fetch it before their timed loop, which keeps the opening out of
// their figures. A failed open ends the program.
Conexao& conexao()
{
    static Conexao c;
    if (!c.isOpen() && !c.open(textoConexao()))
        qFatal("cannot open %s: %s", qPrintable(caminhoBanco()), qPrintable(c.lastError()));
    return c;
}

// parametros are bound in order to the ? marks of sql, and the list is empty when there are none.
// nome points to a string literal, so it needs no owner.
struct Forma {
    const char* nome;
    QString sql;
    QStringList parametros;
};

const QList<Forma>& formas()
{
    static const QString busca = QStringLiteral(
        "SELECT * FROM Especies WHERE NomeEspecie LIKE ? OR Sinonimos LIKE ? OR NomeVulgar LIKE ? "
        "OR Classe LIKE ? OR Ordem LIKE ? OR Familia LIKE ? OR CatTobiru LIKE ? ORDER BY NomeEspecie");
    // Both sides run these texts unchanged. "busca" has seven ? marks, one for each column
    // searched, and so repeats the same %-enclosed pattern seven times.
    static const QList<Forma> f = {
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
    return f;
}

void BM_AbreConexao(benchmark::State& estado)
{
    for (auto _ : estado) {
        // Built and destroyed inside the loop, so each pass pays for a full opening and for the
        // closing too.
        Conexao c;
        if (!c.open(textoConexao()))
            estado.SkipWithError(qPrintable(c.lastError()));
    }
}

void BM_MdbExportTodas(benchmark::State& estado)
{
    const QByteArray arquivo = caminhoBanco().toLocal8Bit();
    for (auto _ : estado) {
        // Each table starts its own shell and mdb-export, so one pass includes three process
        // starts.
        for (const char* t : {"Especies", "Foto", "Unidade_De_Conservacao"}) {
            const QByteArray cmd = "mdb-export '" + arquivo + "' " + t + " > /dev/null";
            if (std::system(cmd.constData()) != 0)
                estado.SkipWithError("mdb-export failed");
        }
    }
}

void BM_Registros(benchmark::State& estado, const Forma& f)
{
    Registros r;
    // Bound once outside the loop; the time covers opening, setting the page size, counting and
    // closing.
    r.bind(&conexao());
    qint64 linhas = 0;
    for (auto _ : estado) {
        if (!r.open(f.sql, f.parametros)) {
            estado.SkipWithError(qPrintable(r.lastError()));
            break;
        }
        r.setPageSize(5);
        linhas = r.recordCount();
        r.close();
    }
    // Reported by both sides, so equal counts show that the two figures describe the same result.
    estado.counters["linhas"] = double(linhas);
}

void BM_SqliteCru(benchmark::State& estado, const Forma& f)
{
    sqlite3* db = conexao().sqlite();
    qint64 linhas = 0;
    for (auto _ : estado) {
        sqlite3_stmt* st = nullptr;
        // The length is in bytes while size() counts UTF-16 units of two bytes: "%ara%" has 5
        // units and passes 10.
        sqlite3_prepare16_v2(db, f.sql.utf16(), int(f.sql.size() * 2), &st, nullptr);
        // SQLite numbers parameters from 1, hence i + 1. SQLITE_TRANSIENT makes it copy the text
        // during the call.
        for (int i = 0; i < f.parametros.size(); ++i)
            sqlite3_bind_text16(st, i + 1, f.parametros[i].utf16(), int(f.parametros[i].size() * 2),
                                SQLITE_TRANSIENT);
        // Set back on each pass, or the counter would add up the rows of all passes.
        linhas = 0;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Every column is fetched as UTF-16 text, numbers included, and DoNotOptimize keeps
            // the compiler from dropping the unused reads.
            for (int c = 0; c < n; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text16(st, c));
            ++linhas;
        }
        // Finalized on every pass, so preparing the statement is part of the measured time.
        sqlite3_finalize(st);
    }
    estado.counters["linhas"] = double(linhas);
}

} // namespace

int main(int argc, char** argv)
{
    // Checked before anything is registered, so a missing database gives a short hint and exit
    // code 2.
    if (caminhoBanco().isEmpty() || !QFileInfo::exists(caminhoBanco())) {
        std::fprintf(stderr, "set ORQ_BENCH_DB to a db_orquimba.mdb\n");
        return 2;
    }
    // The two opening benchmarks run a fixed 5 passes; the query ones leave the number to the
    // library.
    benchmark::RegisterBenchmark("abre_conexao", BM_AbreConexao)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("mdb_export_todas", BM_MdbExportTodas)->Unit(benchmark::kMillisecond)->Iterations(5);
    // Each shape is registered as a pair with the same ending, such as registros/geral and
    // sqlite_cru/geral, so a name filter can pick out both.
    for (const Forma& f : formas()) {
        benchmark::RegisterBenchmark((QByteArray("registros/") + f.nome).constData(), BM_Registros, f)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((QByteArray("sqlite_cru/") + f.nome).constData(), BM_SqliteCru, f)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
