// The species record.
#include "frmMain.h"

#include "Elementos.h"
#include "Global.h"
#include "platform/richtext/VisaoRTF.h"

#include <QFrame>

namespace {
// Shows the record of the species in idEspecie: coloured name, author, formatted summary, topic
// buttons and up to two photos. MostraEspecie first builds the summary as one plain string, noting
// where each part starts, and then applies bold, italic and colour to the view by those offsets.
// Two queries run in turn on the shared Global::registros, so the first is closed before the
// second opens. Null topic columns hide their buttons, and the photo rows fill fotos for later
// display.
const QString CRLF = QStringLiteral("\r\n");

QString textoDe(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }
bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

struct Faixa {
    // Callers skip a range that still has this value, since a line without markers returns one
    // unset entry.
    int inicio = -1; // unset
    int comprimento = 0;
};

// The italic ranges of the synonyms line: a ":" or ";" opens a range right after it, a "-"
// closes the open one; a range no dash closed makes nothing italic.
QList<Faixa> faixasItalico(const QString& linha)
{
    // Starting with one unset entry lets last() be used without an empty check; the first marker
    // fills it and later ones append.
    QList<Faixa> faixas{Faixa{}};
    bool aberta = false;
    // p counts from 1, so it is also the zero-based index of the character after the one examined.
    // In "Sinônimos: Aus bus - X" the colon gives inicio 10 and the dash, at index 19, gives
    // comprimento 9, the dash itself excluded.
    for (int p = 1; p <= linha.size(); ++p) {
        const QChar c = linha.at(p - 1);
        if (c == QLatin1Char(':') || c == QLatin1Char(';')) {
            if (faixas.last().inicio >= 0)
                faixas.append(Faixa{});
            faixas.last().inicio = p;
            faixas.last().comprimento = 0;
            aberta = true;
        } else if (c == QLatin1Char('-') && aberta) {
            faixas.last().comprimento = p - 1 - faixas.last().inicio;
            aberta = false;
        }
    }
    return faixas;
}
} // namespace

void frmMain::MostraEspecie()
{
    bool& f = m_falhou;
    // Tested before anything is cleared, so without a species the screen and the history stay as
    // they are.
    if (idEspecie == 0)
        return;
    LimpaEspecie();
    aplicaEstado(QStringLiteral("Scroll2In"));
    EmpilhaHistorico(QStringLiteral("Especie"), std::int16_t(0), std::int16_t(0), QString(), QString(), idEspecie);
    elem::mostra(cmdVoltar, f);

    Registros& r = Global::registros;
    r.close();
    Global::sql = QStringLiteral("SELECT * FROM Especies WHERE IdEspecie = ") + QString::number(idEspecie);
    if (!r.open(Global::sql))
        return;

    if (!r.eof()) {
        // Kept as a QVariant so that a null group can be told from a number further down.
        const QVariant grupo = r.field(QStringLiteral("IdGrupo"));
        const QString cat = textoDe(r.field(QStringLiteral("CatTobiru")));
        // The first two characters decide the colour; text after the code has no effect on it.
        const QString codigo = cat.left(2);
        elem::cor(imgEspecie,
                  codigo == QLatin1String("NT") || codigo == QLatin1String("DD") ? corNaoAmeacada : corAmeacada, f);
        elem::texto(txtEspecie, textoDe(r.field(QStringLiteral("NomeEspecie"))), f);
        elem::texto(txtAutor, textoDe(r.field(QStringLiteral("Autores"))).replace(QLatin1Char('&'), QStringLiteral("&&")),
                    f);

        // The summary, recording where each piece starts.
        QString s;
        QList<Faixa> italicos;
        const QString sinonimos = textoDe(r.field(QStringLiteral("Sinonimos")));
        const bool temSinonimos = !sinonimos.isEmpty();
        if (temSinonimos) {
            s = QStringLiteral("Sinônimos: ") + sinonimos + CRLF;
            // The synonyms open the summary, so positions found in this line are valid in the
            // finished text as well.
            italicos = faixasItalico(s);
        }
        // Offsets are taken just before each append and count CRLF as two characters. With the
        // synonyms "X" this is 11 + 1 + 2 = 14; without synonyms it is 0.
        const int oNomes = s.size();
        s += QStringLiteral("Nomes vulgares: ") + textoDe(r.field(QStringLiteral("NomeVulgar"))) + CRLF;
        const int oClasse = s.size();
        s += QStringLiteral("Classe: ") + textoDe(r.field(QStringLiteral("Classe"))) + CRLF;
        const int oOrdem = s.size();
        s += QStringLiteral("Ordem: ") + textoDe(r.field(QStringLiteral("Ordem"))) + CRLF;
        const int oFamilia = s.size();
        s += QStringLiteral("Familia: ") + textoDe(r.field(QStringLiteral("Familia"))) + CRLF + CRLF;
        const int oTitulo = s.size();
        s += QStringLiteral("Categoria proposta para o estado do Tobiru") + CRLF;
        const int oCategoria = s.size();
        s += cat;
        // A category that already contains a line break gets one fewer here, before the break that
        // follows in either case.
        if (!cat.contains(CRLF))
            s += CRLF;
        s += CRLF;
        const int oSituacao = s.size();
        s += QStringLiteral("Situação") + CRLF + textoDe(r.field(QStringLiteral("Situacao")));

        if (TxtScroll) {
            VisaoRTF* v = TxtScroll;
            v->FonteNegrito(false);
            v->DefineTexto(s);
            v->Seleciona(0, s.size());
            // Bold is removed from the whole text first; doing it later would undo the headings
            // set below.
            v->SelecaoNegrito(false);
            if (temSinonimos) {
                v->Seleciona(0, 10);
                v->SelecaoNegrito(true);
                for (const Faixa& fx : italicos) {
                    if (fx.inicio < 0)
                        continue;
                    v->Seleciona(fx.inicio, fx.comprimento);
                    v->SelecaoItalico(true);
                }
            }
            // The lengths are those of the labels as written above, colon included, such as 15 for
            // "Nomes vulgares:". Changing a label means changing its length here.
            const std::pair<int, int> negritos[] = {{oNomes, 15}, {oClasse, 7}, {oOrdem, 6}, {oFamilia, 8}, {oTitulo, 42}};
            for (auto [inicio, comprimento] : negritos) {
                v->Seleciona(inicio, comprimento);
                v->SelecaoNegrito(true);
            }
            // The whole category turns red, and its first two characters also become bold.
            v->Seleciona(oCategoria, cat.size());
            v->SelecaoCor(QColor(255, 0, 0));
            v->Seleciona(oCategoria, 2);
            v->SelecaoNegrito(true);
            v->Seleciona(oSituacao, 8);
            v->SelecaoNegrito(true);
            v->Seleciona(0, 0);
        }
        // The text scroller follows the record's own text, as for a topic text, so that the
        // keys never move the record by the range of a text shown before; the bar stays hidden.
        armaRolagemTexto(EstimaRolagem(s));

        // A species without a group shows no group band.
        if (!nulo(grupo))
            LoadLat(static_cast<GrupoAnimal>(grupo.toInt()));
        if (FrGeral)
            FrGeral->setVisible(true);

        // Pairs a button with the column that feeds it. MostraTopico ignores hidden buttons, so a
        // null column also blocks its topic there.
        const std::pair<const QPointer<skin::BotaoSkin>*, const char*> topicos[] = {
            {&cmdJustificativa, "Justificativas"}, {&cmdDistribuicao, "Distribuicao"}, {&cmdPresenca, "Presenca"},
            {&cmdInfo, "InfoGerais"},              {&cmdAmeacas, "Ameacas"},           {&cmdMedidas, "Conservacao"},
            {&cmdExtincao, "CausaExtincao"},       {&cmdComent, "ComentAdicionais"},   {&cmdMTB, "MapaTobiru"},
            {&cmdMBR, "MapaBrasil"}};
        for (auto [botao, coluna] : topicos)
            elem::oculta(*botao, nulo(r.field(QString::fromLatin1(coluna))), f);
        // Both photo buttons start hidden; the photo query below brings back one for each row it
        // reads, up to two.
        elem::esconde(cmdMaq1, f);
        elem::esconde(cmdMaq2, f);
        elem::redesenha(radarArea, f);
    }
    r.close();

    Global::sql = QStringLiteral("SELECT * FROM Foto WHERE IdEspecie = ") + QString::number(idEspecie);
    if (!r.open(Global::sql))
        return;
    // Rows after the second are not read. Slots count from 0 here, while MostraFoto takes 1 or 2.
    for (int p = 0; p < 2 && !r.eof(); ++p) {
        elem::mostra(p == 0 ? cmdMaq1 : cmdMaq2, f);
        fotos[p].arquivo = textoDe(r.field(QStringLiteral("NomeFoto")));
        fotos[p].autor = textoDe(r.field(QStringLiteral("AutorFoto")));
        fotos[p].legenda = textoDe(r.field(QStringLiteral("Legenda")));
        r.moveNext();
    }
    r.close();
}
