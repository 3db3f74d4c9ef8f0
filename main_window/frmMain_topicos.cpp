// Topic texts, photos and occurrence maps of the species shown.
#include "frmMain.h"

#include "Caminhos.h"
#include "Elementos.h"
#include "Global.h"
#include "Mensagens.h"
#include "platform/richtext/VisaoRTF.h"
#include "platform/ui/CaixaImagem.h"
#include "platform/ui/Dialogos.h"

namespace {
// Shows one topic of the current species, either as scrollable text or as a picture, and its
// photos. MostraTopico finds the button's entry in a table, reads that single column and sends the
// value to the text view or to carregaFigura, depending on figura. MostraFoto uses the fotos
// entries already filled for the species and needs no query. Both switch the general panel through
// MostraGeral and copy the history, while EstimaRolagem and armaRolagemTexto size the scroller for
// text.
struct Topico {
    const char* botao;
    const char* coluna;
    const char* titulo;
    // When true, the column holds a picture's file name instead of the text to show.
    bool figura;
};

const Topico topicos[] = {
    {"CmdJustificativa", "Justificativas", "Justificativas", false},
    {"CmdDistribuicao", "Distribuicao", "Distribuição", false},
    {"CmdPresenca", "Presenca", "Presença e situação em unidades de conservação", false},
    {"CmdInfo", "InfoGerais", "Informações Gerais", false},
    {"CmdAmeacas", "Ameacas", "Ameaças", false},
    {"CmdMedidas", "Conservacao", "Medidas para conservação", false},
    {"CmdExtincao", "CausaExtincao", "Causas da extinção", false},
    {"CmdComent", "ComentAdicionais", "Comentários Adicionais", false},
    {"CmdMTB", "MapaTobiru", "Ocorrência no Estado do Tobiru", true},
    {"CmdMBR", "MapaBrasil", "Estados com registros confirmados", true},
};
} // namespace

int frmMain::EstimaRolagem(const QString& texto)
{
    // Each pass looks at no more than 52 characters from where the last one ended.
    int linhas = 0;
    const qsizetype total = texto.size();
    qsizetype inicio = 0;
    while (inicio < total) {
        const qsizetype resto = total - inicio;
        qsizetype corte;
        // The remainder is taken whole as the last line, so the search for a blank runs only on
        // longer text.
        if (resto <= 51) {
            corte = resto;
        } else {
            corte = QStringView(texto).mid(inicio, 52).lastIndexOf(QLatin1Char(' ')) + 1;
            if (corte == 0)
                corte = 52; // a run without a blank counts as one full line
        }
        ++linhas;
        inicio += corte;
    }
    // Counts the lines beyond 20; zero or less means there is nothing to scroll, and empty text
    // gives -20.
    int n = linhas - 20;
    if (n > 25)
        n -= 8;
    // Tests the value already reduced above: 100 lines give 80, then 72, then 52, while 97 lines
    // give 77, then 69, and stop there.
    if (n > 70)
        n -= 20;
    return n;
}

void frmMain::armaRolagemTexto(int n)
{
    if (!scroll)
        return;
    // A positive n gives the range 0 to n in steps of 1. Otherwise the value returns to 0 before
    // the maximum shrinks to 1, and PassoB becomes 0.
    if (n > 0) {
        scroll->setMaximo(n);
        scroll->setPassoA(1);
        scroll->setPassoB(1);
        scroll->setMinimo(0);
        scroll->setValor(0);
    } else {
        scroll->setValor(0);
        scroll->setMaximo(1);
        scroll->setPassoA(1);
        scroll->setPassoB(0);
    }
}

bool frmMain::carregaFigura(const QString& arquivo)
{
    const QString caminho = PastaPrograma() + QStringLiteral("\\pomxe7tqa\\") + arquivo;
    const QString resolvido = ResolveCaminho(caminho);
    // True implies that ImgFoto exists, which the callers rely on when they show it without
    // another test. An unresolved path counts as a failure.
    return ImgFoto && !resolvido.isEmpty() && ImgFoto->CarregaImagem(resolvido);
}

void frmMain::MostraTopico(const QString& nome)
{
    bool& f = m_falhou;
    // Must keep the order of topicos, because one index addresses both arrays and the loop expects
    // ten entries in each.
    const QPointer<skin::BotaoSkin>* botoes[] = {&cmdJustificativa, &cmdDistribuicao, &cmdPresenca, &cmdInfo,
                                                 &cmdAmeacas,       &cmdMedidas,      &cmdExtincao, &cmdComent,
                                                 &cmdMTB,           &cmdMBR};
    const Topico* t = nullptr;
    for (int i = 0; i < 10; ++i) {
        // The comparison is case-sensitive, so nome needs the capital "Cmd" of the table. A hidden
        // or unknown button leaves t null, and just the redraw at the end runs.
        if (nome == QLatin1String(topicos[i].botao) && !elem::escondido(*botoes[i])) {
            t = &topicos[i];
            break;
        }
    }
    if (t) {
        Registros& r = Global::registros;
        r.close();
        Global::sql = QStringLiteral("SELECT ") + QLatin1String(t->coluna) +
                      QStringLiteral(" FROM Especies WHERE IdEspecie = ") + QString::number(idEspecie);
        // Stays empty when the query fails, finds no row or returns null; a text topic then shows
        // a blank view without scrolling.
        QString valor;
        if (r.open(Global::sql)) {
            if (!r.eof()) {
                const QVariant v = r.field(QLatin1String(t->coluna));
                valor = v.isValid() && !v.isNull() ? v.toString() : QString();
            }
            r.close();
        }
        elem::texto(txtCrdFoto, QString(), f);
        // Titles contain accented letters and are decoded as UTF-8; the column names are plain
        // ASCII, so Latin-1 is enough for them.
        elem::texto(txtTitGeral, QString::fromUtf8(t->titulo), f);
        CopiaHistorico();

        if (t->figura) {
            if (!carregaFigura(valor)) {
                dialogos::MsgBox(MsgArquivosAlterados, m_janela);
                if (ImgFoto)
                    ImgFoto->Limpa();
                return;
            }
            // Set after the load succeeded, so a failed picture leaves the previous name in place.
            FotoAtual = valor;
            MostraGeral(Falso);
            ImgFoto->setVisible(true);
            aplicaEstado(QStringLiteral("ScrollIn"));
        } else {
            if (ImgFoto)
                ImgFoto->setVisible(false);
            // One estimate serves both the scroller's range and the choice between the bar's in
            // and out states, keeping the two in agreement.
            const int n = EstimaRolagem(valor);
            if (TxtScroll) {
                TxtScroll->FonteNegrito(false);
                TxtScroll->DefineTexto(valor);
                TxtScroll->Seleciona(0, TxtScroll->Texto().size());
                TxtScroll->SelecaoNegrito(false);
                TxtScroll->Seleciona(0, 0);
            }
            elem::redesenha(radarArea, f);
            armaRolagemTexto(n);
            aplicaEstado(n > 0 ? QStringLiteral("ScrollOut") : QStringLiteral("ScrollIn"));
            MostraGeral(Verdadeiro);
        }
    }
    elem::redesenha(radarArea, f);
}

void frmMain::MostraFoto(int p)
{
    bool& f = m_falhou;
    if (p < 1 || p > 2)
        return;
    const Foto& foto = fotos[p - 1];
    // A slot without a file name shows nothing new and leads straight to the redraw.
    if (!foto.arquivo.isEmpty()) {
        if (!carregaFigura(foto.arquivo)) {
            dialogos::MsgBox(MsgArquivosAlterados, m_janela);
            if (ImgFoto)
                ImgFoto->Limpa();
            return;
        }
        MostraGeral(Falso);
        ImgFoto->setVisible(true);
        FotoAtual = foto.arquivo;
        QString credito;
        // The separator is added only with a caption: legenda "L" and autor "A" give "L - Foto:
        // A", and without a caption "Foto: A".
        if (!foto.legenda.isEmpty())
            credito = foto.legenda + QStringLiteral(" - ");
        credito += QStringLiteral("Foto: ") + foto.autor;
        elem::texto(txtCrdFoto, credito, f);
        elem::texto(txtTitGeral, QString(), f);
        aplicaEstado(QStringLiteral("ScrollIn"));
        // Reached only once the picture has loaded, whereas MostraTopico copies the history before
        // trying its picture.
        CopiaHistorico();
    }
    elem::redesenha(radarArea, f);
}
