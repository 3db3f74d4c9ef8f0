// Species queries and result pages.
#include "frmMain.h"

#include "Elementos.h"
#include "Global.h"

namespace {
// Runs the species query described by tipoCons, tBusca and idGrupo and fills one page of up to
// five results. Consulta builds the SQL and title, stores the state in the history, then reads
// rows from the shared Global::registros into the parallel slots idRes, cmdRes and lblRes. The
// helpers turn a row into display text, which AjustaTresLinhas shortens, and into a 16-bit id.
// Ampersands are doubled where a caption would take a single one as a shortcut marker. scrollPos
// selects the page, and scroll2 is set up afterwards from the page count.
QString dobraE(QString s) { return s.replace(QLatin1Char('&'), QStringLiteral("&&")); }

QString textoDe(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

// The search text as a LIKE pattern in which its own pattern characters match themselves.
QString padraoBusca(const QString& texto) { return QLatin1Char('%') + Registros::escapaPadrao(texto) + QLatin1Char('%'); }

// These names go into the SQL as they stand, and the loop in Consulta adds one LIKE clause and one
// parameter per entry, so a column added here needs no other change to be searched.
const char* const colunasBusca[] = {"NomeEspecie", "Sinonimos", "NomeVulgar", "Classe", "Ordem", "Familia", "CatTobiru"};

QString descricao(const Registros& r)
{
    QString d = dobraE(textoDe(r.field(QStringLiteral("Autores")))) + QStringLiteral(" - ");
    const QString sinonimos = textoDe(r.field(QStringLiteral("Sinonimos")));
    // Synonyms are left out with their label when empty; the fields below keep their labels even
    // without a value.
    if (!sinonimos.isEmpty())
        d += QStringLiteral("Sinônimos: ") + dobraE(sinonimos) + QStringLiteral(" - ");
    d += QStringLiteral("Nomes vulgares: ") + textoDe(r.field(QStringLiteral("NomeVulgar"))) + QStringLiteral(" - ");
    d += QStringLiteral("Classe: ") + textoDe(r.field(QStringLiteral("Classe"))) + QStringLiteral(" - Ordem: ") +
         textoDe(r.field(QStringLiteral("Ordem"))) + QStringLiteral(" - ");
    d += QStringLiteral("Familia: ") + textoDe(r.field(QStringLiteral("Familia"))) +
         QStringLiteral(" - Categoria proposta: ") + textoDe(r.field(QStringLiteral("CatTobiru")));
    return d;
}

// An IdEspecie that does not fit in 16 bits cannot be addressed: its row opens nothing.
std::int16_t idCurto(const QVariant& v)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // The range is tested before the cast because a narrowed value could name another species:
    // 65537 would become 1. Zero also stands for a null or non-numeric field.
    return ok && n >= 1 && n <= 32767 ? static_cast<std::int16_t>(n) : 0;
}
} // namespace

// Simulates wrapping at 70 characters and cuts the text if something remains after three lines.
// Three lines that each break after 70 characters consume 210, so 207 are kept and the dots bring
// the result back to 210. Text that fits is returned unchanged.
QString frmMain::AjustaTresLinhas(const QString& descricao)
{
    QString resto = descricao;
    int consumidos = 0;
    int linhas = 0;
    while (!resto.isEmpty()) {
        int corte;
        if (resto.size() <= 70)
            corte = resto.size();
        else
            corte = resto.left(71).lastIndexOf(QLatin1Char(' ')) + 1; // 0 when no blank
        // The line is counted even when nothing was consumed, which is what ends the loop on a
        // long run without blanks: the third pass returns.
        ++linhas;
        consumidos += corte;
        resto = resto.mid(corte);
        if (linhas == 3 && !resto.isEmpty()) {
            // Fewer than three consumed (runs of 71 without a blank): the first line's worth
            // is shown rather than a cut of negative length.
            const int n = consumidos >= 3 ? consumidos - 3 : 67;
            return descricao.left(n) + QStringLiteral("...");
        }
    }
    return descricao;
}

void frmMain::Consulta()
{
    bool& f = m_falhou;
    LimpaEspecie();

    QString titulo;
    QStringList parametros;
    if (tipoCons == QLatin1String("busca")) {
        titulo = QStringLiteral("Busca por: ") + dobraE(tBusca);
        QString onde;
        for (const char* c : colunasBusca) {
            if (!onde.isEmpty())
                onde += QStringLiteral(" OR ");
            onde += QString::fromLatin1(c) + QStringLiteral(" LIKE ?");
            // The parameters must match the question marks in number and order. The raw tBusca is
            // used here; the doubled ampersand belongs to the title alone.
            parametros << padraoBusca(tBusca);
        }
        Global::sql = QStringLiteral("SELECT * FROM Especies WHERE ") + onde + QStringLiteral(" ORDER BY NomeEspecie");
    } else if (tipoCons == QLatin1String("Geral")) {
        titulo = QStringLiteral("Consulta por: ") + QStringLiteral("Lista Geral");
        Global::sql = QStringLiteral("SELECT * FROM Especies ORDER BY NomeEspecie");
    } else {
        const QString& c = tipoCons;
        titulo = QStringLiteral("Consulta por: ");
        if (c != QLatin1String("DD") && c != QLatin1String("NT"))
            titulo += QStringLiteral("Ameaçadas - ");
        titulo += c;
        Global::sql = QStringLiteral("SELECT * FROM Especies WHERE");
        if (idGrupo != 0)
            Global::sql += QStringLiteral(" IdGrupo = ") + QString::number(idGrupo) + QStringLiteral(" AND");
        // The category is matched as a prefix, so "NT" also finds values with more text after the
        // code.
        Global::sql += QStringLiteral(" CatTobiru LIKE '") + c + QStringLiteral("%' ORDER BY NomeEspecie");
    }

    // Stored before the query runs, so a search that finds nothing is in the history too.
    EmpilhaHistorico(QStringLiteral("Consulta"), scrollPos, idGrupo, tipoCons, tBusca, idEspecie);
    elem::mostra(cmdVoltar, f);
    if (idGrupo != 0)
        LoadLat(idGrupo);

    Registros& r = Global::registros;
    // The recordset is shared with the other pages, so it is closed before being opened with new
    // SQL.
    r.close();
    const bool aberto = r.open(Global::sql, parametros);
    if (aberto)
        r.setPageSize(5);

    if (!aberto || r.eof()) {
        // The not-found page; a query the database refuses shows the same page.
        elem::texto(lblRes[2],
                    QStringLiteral("Não foi encontrada nenhuma ocorrência para esta ") +
                        (tipoCons == QLatin1String("busca") ? QStringLiteral("busca") : QStringLiteral("consulta")),
                    f);
        elem::texto(txtBarraInf, titulo, f);
        elem::mostra(barraInf, f);
        aplicaEstado(QStringLiteral("Scroll2In"));
    } else {
        elem::mostra(barraInf, f);
        elem::texto(txtBarraInf, titulo + QStringLiteral("  -  Encontrados: ") + QString::number(r.recordCount()), f);

        const int paginas = r.pageCount();
        // Keeps the page within 1 to paginas: with 3 pages, a scrollPos of 7 gives 3 and one of 0
        // gives 1.
        const int pagina = scrollPos <= paginas ? (scrollPos > 0 ? scrollPos : 1) : paginas;
        r.setAbsolutePage(pagina);

        // The last page may hold fewer than five rows, hence the eof test beside the slot limit.
        for (int i = 0; i < 5 && !r.eof(); ++i) {
            idRes[i] = idCurto(r.field(QStringLiteral("IdEspecie")));
            elem::rotulo(cmdRes[i], textoDe(r.field(QStringLiteral("NomeEspecie"))), f);
            elem::mostra(cmdRes[i], f);
            elem::texto(lblRes[i], AjustaTresLinhas(descricao(r)), f);
            r.moveNext();
        }

        if (paginas > 1) {
            // The bar is configured once per new query; clearing newCons leaves its range and
            // position alone while the user moves between pages.
            if (newCons != Falso && scroll2) {
                scroll2->setMaximo(paginas);
                scroll2->setPassoA(1);
                scroll2->setPassoB(1);
                scroll2->setMinimo(1);
                scroll2->setValor(scrollPos);
                newCons = Falso;
            }
            aplicaEstado(QStringLiteral("Scroll2Out"));
        } else {
            // With a single page the bar is parked at 1 with zero steps, so it has nowhere to
            // move.
            if (scroll2) {
                scroll2->setValor(1);
                scroll2->setMaximo(1);
                scroll2->setPassoA(0);
                scroll2->setPassoB(0);
            }
            aplicaEstado(QStringLiteral("Scroll2In"));
        }
    }
    r.close();
    elem::redesenha(radarArea, f);
}
