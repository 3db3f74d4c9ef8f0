// The program's four skins, as the build puts them in the program folder, loaded with the real
// engine and driven with real mouse events. The names come from the windows' own lists, so a skin
// that lacks or misspells a name the code looks up or applies fails here.
#include "main_window/NomesSkin.h"
#include "maps/NomesSkin.h"
#include "menu/NomesSkin.h"
#include "platform/skin/Skin.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QResource>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

#include <memory>

using namespace skin;

namespace {

const QString kPrograma = QStringLiteral(ORQ_PROGRAM_DIR);

const char* nomeTipo(TipoElemento t)
{
    switch (t) {
    case TipoElemento::Botao: return "button";
    case TipoElemento::Texto: return "text";
    case TipoElemento::Rolagem: return "scrollbar";
    case TipoElemento::Area: return "area";
    }
    return "?";
}

// One skinned window on a bare widget, with the clicks it reports.
struct Janela {
    QWidget widget;
    Skin skin;
    QStringList cliques;

    bool abre(const QString& arquivo, const QString& nome)
    {
        if (!skin.CarregaSkin(kPrograma + '/' + arquivo)) {
            qWarning("%s", qPrintable(skin.ultimoErro()));
            return false;
        }
        if (!skin.AplicaJanela(&widget, nome)) {
            qWarning("%s", qPrintable(skin.ultimoErro()));
            return false;
        }
        QObject::connect(&skin, &Skin::Click, &skin, [this](ElementoSkin* e) { cliques << e->Nome(); });
        widget.show();
        return QTest::qWaitForWindowExposed(&widget);
    }
    JanelaSkin* js() { return skin.ObtemJanela(&widget); }
    ElementoSkin* el(const QString& n) { return js()->ElementoPorNome(n); }
    void estado(const QString& s) { QVERIFY2(skin.AplicaEstado(&widget, s), qPrintable(s + ": " + skin.ultimoErro())); }
    QImage imagem() { return widget.grab().toImage(); }
};

bool diferem(const QImage& a, const QImage& b, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
    return false;
}

// The runs of rows of r that carry dark ink: one per line of text, with its first and last row.
QList<std::pair<int, int>> linhasComTinta(const QImage& img, const QRect& r)
{
    QList<std::pair<int, int>> linhas;
    bool antes = false;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool aqui = false;
        for (int x = r.left(); x <= r.right() && !aqui; ++x)
            aqui = qGray(img.pixel(x, y)) < 150;
        if (aqui && !antes)
            linhas.append({y, y});
        if (aqui)
            linhas.last().second = y;
        antes = aqui;
    }
    return linhas;
}

// The main window's elements that are bars, bands, tabs or titles: the program never acts on a
// click on them, so they take none.
bool ehMoldura(const QString& n)
{
    return n.startsWith("Lat_") || n.startsWith("Tit_") || n.startsWith("Barra_");
}

// The element a main-window state shows or hides: "ScrollIn" -> "Scroll", "Sup_Cat_DDOut" ->
// "Cmd_Sup_Cat_DD", "Sup_Cat_Ame_VUIn" -> "Cmd_Sup_Cat_Am_VU".
QString elementoDoEstadoMapa(QString s)
{
    s.chop(s.endsWith("In") ? 2 : 3);
    if (s.startsWith("Scroll"))
        return s;
    s.replace("Sup_Cat_Ame_", "Sup_Cat_Am_");
    return "Cmd_" + s;
}

// The element a menu state shows: the main panel's states carry the item's own short name, the
// search panel's its parts; every other "X_Y" state shows "Cmd_X_Y".
QString elementoDoEstadoMenu(QString s)
{
    s.chop(s.endsWith("In") ? 2 : 3);
    static const QHash<QString, QString> painel = {
        {"Credito", "CmdCreditos"}, {"Agrad", "CmdAgrad"},     {"Sintese", "CmdSintese"}, {"Grupos", "CmdGrupos"},
        {"Metodos", "CmdMetodos"},  {"Prefacio", "CmdPrefacio"}, {"Apres", "CmdApres"},   {"Intro", "CmdIntro"},
        {"Busca_Seta", "Cmd_Busca_Seta"}};
    if (painel.contains(s))
        return painel[s];
    if (s == "Busca" || s == "Busca_Txt")
        return {}; // the panel and the field's frame: elements of the skin's own choice
    return "Cmd_" + s;
}

const QStringList sempreNoMenu = {"CmdMenu", "CmdConsulta", "CmdBusca", "CmdMin", "CmdClose"};

// The states that bring a menu element on screen, in the order the menu applies them.
QStringList caminhoAte(const QString& elemento)
{
    using namespace nomes_menu;
    const struct {
        const Painel* p;
        const Painel* dentro;
    } arvore[] = {{&painelMenu, nullptr},          {&painelConsulta, nullptr},  {&painelBusca, nullptr},
                  {&submenuGrupos, &painelMenu},   {&submenuApres, &painelMenu}, {&submenuMetodos, &painelMenu},
                  {&submenuCreditos, &painelMenu}, {&linhaMetMapas, &submenuMetodos},
                  {&submenuConsCat, &painelConsulta}, {&linhaCatAme, &submenuConsCat}};
    for (const auto& a : arvore)
        for (const QString& s : a.p->abre)
            if (elementoDoEstadoMenu(s) == elemento) {
                QStringList c = a.p->abre;
                for (const Painel* pai = a.dentro; pai;) {
                    c = pai->abre + c;
                    const Painel* proximo = nullptr;
                    for (const auto& b : arvore)
                        if (b.p == pai)
                            proximo = b.dentro;
                    pai = proximo;
                }
                return c;
            }
    return {};
}


// Where and in what face a skin draws an element's text: its rectangle inside the padding and its
// font, read from the description inside the skin file the program loads.
struct Caixa {
    QRectF conteudo;
    QFont fonte;
    bool ok = false;
};
Caixa caixaDoTexto(const QString& arquivo, const QString& janela, const QString& elemento)
{
    Caixa c;
    const QString raiz = "/teste_" + QFileInfo(arquivo).baseName();
    if (!QResource::registerResource(kPrograma + '/' + arquivo, raiz))
        return c;
    QFile f(':' + raiz + "/skin.json");
    const QJsonObject j = f.open(QIODevice::ReadOnly)
                              ? QJsonDocument::fromJson(f.readAll()).object()["windows"].toObject()[janela].toObject()
                              : QJsonObject();
    QResource::unregisterResource(kPrograma + '/' + arquivo, raiz);
    auto aplica = [](QFont& fonte, const QJsonObject& o) {
        if (o.contains("family")) fonte.setFamily(o["family"].toString());
        if (o.contains("size")) fonte.setPointSizeF(o["size"].toDouble());
        if (o.contains("bold")) fonte.setBold(o["bold"].toBool());
        if (o.contains("italic")) fonte.setItalic(o["italic"].toBool());
    };
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPointSizeF(9);
    aplica(fonte, j["font"].toObject());
    for (const QJsonValue& v : j["elements"].toArray()) {
        const QJsonObject e = v.toObject();
        if (e["name"].toString() != elemento)
            continue;
        aplica(fonte, e["font"].toObject());
        const QJsonArray r = e["rect"].toArray();
        const double pad = e.contains("padding") ? e["padding"].toDouble() : 2;
        c.conteudo = QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble())
                         .adjusted(pad, pad, -pad, -pad);
        c.fonte = fonte;
        c.ok = true;
    }
    return c;
}

// The right-most column of r that carries dark ink between rows y0 and y1.
int tintaMaisADireita(const QImage& img, const QRect& r, int y0, int y1)
{
    for (int x = r.right(); x >= r.left(); --x)
        for (int y = y0; y <= y1; ++y)
            if (qGray(img.pixel(x, y)) < 150)
                return x;
    return -1;
}

QJsonArray unidadesDaAmostra()
{
    QFile f(QStringLiteral(ORQ_SOURCE_DIR) + "/sample/unidades.json");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value("unidades").toArray();
}

} // namespace

class TstSkins : public QObject {
    Q_OBJECT

private slots:
    // Every name the main window binds, and every command its clicks name, with its kind.
    void principal_nomes_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        for (const auto& v : nomes_mapa::vinculos)
            QTest::newRow(v.nome) << QString::fromLatin1(v.nome) << int(v.tipo);
        for (const QString& n : nomes_mapa::botoesComandos)
            QTest::newRow(qPrintable(n)) << n << int(TipoElemento::Botao);
    }
    void principal_nomes()
    {
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        Janela j;
        QVERIFY(j.abre(nomes_mapa::arquivoSkin, nomes_mapa::janelaSkin));
        QCOMPARE(j.widget.size(), QSize(802, 513));
        ElementoSkin* e = j.el(nome);
        QVERIFY2(e, qPrintable(j.skin.ultimoErro()));
        QCOMPARE(e->Nome(), nome);
        QCOMPARE(nomeTipo(e->tipo()), nomeTipo(TipoElemento(tipo)));
    }

    // Each state the main window applies exists and shows or hides the element it is named for.
    void principal_estados_data()
    {
        QTest::addColumn<QString>("estado");
        for (const QString& s : nomes_mapa::estados)
            QTest::newRow(qPrintable(s)) << s;
    }
    void principal_estados()
    {
        QFETCH(QString, estado);
        Janela j;
        QVERIFY(j.abre(nomes_mapa::arquivoSkin, nomes_mapa::janelaSkin));
        const QString alvo = elementoDoEstadoMapa(estado);
        ElementoSkin* e = j.el(alvo);
        QVERIFY2(e, qPrintable(alvo));
        // "In" opens a part of the category bar but hides a scroll bar.
        const bool mostra = estado.startsWith("Scroll") ? estado.endsWith("Out") : estado.endsWith("In");
        j.estado(estado.endsWith("In") ? estado.left(estado.size() - 2) + "Out" : estado.left(estado.size() - 3) + "In");
        j.estado(estado);
        QCOMPARE(e->visivel(), mostra);
        if (auto* b = qobject_cast<BotaoSkin*>(e))
            QCOMPARE(b->Oculto(), !mostra);
        QTest::qWait(180); // the slide ends where the state put the element
        QCOMPARE(e->visivel(), mostra);
    }

    // What the main window expects before it acts: the logos shown, the category bar and the two
    // scroll bars hidden, the head band's commands shown.
    void principal_inicio()
    {
        Janela j;
        QVERIFY(j.abre(nomes_mapa::arquivoSkin, nomes_mapa::janelaSkin));
        for (const char* n : {"Crd_Tessam", "Crd_Lomira", "CmdMenu", "CmdConsulta", "CmdBusca", "CmdMin", "CmdClose"})
            QVERIFY2(j.el(n)->visivel(), n);
        for (const QString& n : nomes_mapa::botoesComandos.mid(5))
            QVERIFY2(!j.el(n)->visivel(), qPrintable(n));
        QVERIFY(!j.el("Scroll")->visivel());
        QVERIFY(!j.el("Scroll2")->visivel());
        QVERIFY(j.js()->nomesItens().contains(nomes_mapa::itemClique));
    }

    // Each command button of the main window, shown in a browsing view, takes a real click at its
    // centre (nothing covers it), shows the hand, and answers hover and press with a look of its own.
    // Bars, bands and tabs take no click.
    void principal_cliques_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("clicavel");
        for (const auto& v : nomes_mapa::vinculos)
            if (v.tipo == TipoElemento::Botao)
                QTest::newRow(v.nome) << QString::fromLatin1(v.nome) << !ehMoldura(v.nome);
        for (const QString& n : nomes_mapa::botoesComandos)
            QTest::newRow(qPrintable(n)) << n << true;
    }
    void principal_cliques()
    {
        QFETCH(QString, nome);
        QFETCH(bool, clicavel);
        Janela j;
        QVERIFY(j.abre(nomes_mapa::arquivoSkin, nomes_mapa::janelaSkin));
        // Leave the start screen (the logos go) unless the element is a logo, then show the element;
        // the category bar's entries come with their states.
        if (!nome.startsWith("Crd_")) {
            qobject_cast<BotaoSkin*>(j.el("Crd_Tessam"))->setOculto(true);
            qobject_cast<BotaoSkin*>(j.el("Crd_Lomira"))->setOculto(true);
        }
        if (nome.startsWith("Cmd_Sup_Cat_")) {
            for (const char* s : {"Sup_Cat_AmeIn", "Sup_Cat_DDIn", "Sup_Cat_NTIn", "Sup_Cat_Ame_REIn", "Sup_Cat_Ame_CRIn",
                                  "Sup_Cat_Ame_ENIn", "Sup_Cat_Ame_VUIn"})
                j.estado(s);
            QTest::qWait(180);
        }
        auto* b = qobject_cast<BotaoSkin*>(j.el(nome));
        QVERIFY(b);
        b->setOculto(false);
        if (nome.startsWith("Cmd_Res"))
            b->setRotulo("Amazona brasiliensis");
        QWidget* tela = j.skin.tela();
        QVERIFY(tela);
        const QRect r = b->geometria();
        QVERIFY2(QRect(0, 0, 802, 513).contains(r), qPrintable(nome));
        const QPoint c = r.center();
        QTest::mouseMove(tela, QPoint(1, 300));
        QTest::qWait(20);
        const QImage antes = j.imagem();
        QTest::mouseMove(tela, c);
        QTest::qWait(20);
        const QImage sobre = j.imagem();
        QCOMPARE(tela->cursor().shape() == Qt::PointingHandCursor, clicavel);
        QTest::mouseClick(tela, Qt::LeftButton, {}, c);
        QCOMPARE(j.cliques, clicavel ? QStringList{nome} : QStringList{});
        if (!clicavel)
            return;
        QVERIFY2(diferem(antes, sobre, r), "no hover look");
        QTest::mousePress(tela, Qt::LeftButton, {}, c);
        QTest::qWait(20);
        const QImage apertado = j.imagem();
        QTest::mouseRelease(tela, Qt::LeftButton, {}, c);
        QVERIFY2(diferem(sobre, apertado, r), "no pressed look");
    }

    // The elements a view shows together with a plain control never lie under it: the controls are
    // drawn over the skin and would hide them.
    void principal_controles_data()
    {
        QTest::addColumn<QRect>("controle");
        QTest::addColumn<QStringList>("elementos");
        const QStringList registro = {"TxtEspecie", "txtAutor", "ImgEspecie", "txtTit_Geral", "txtCrd_Foto", "Scroll",
                                      "CmdJustificativa", "CmdDistribuicao", "CmdPresenca", "CmdInfo", "CmdAmeacas",
                                      "CmdMedidas", "CmdExtincao", "CmdComent", "CmdMTB", "CmdMBR", "CmdMaq1",
                                      "CmdMaq2", "CmdVoltar", "Cmd_Sup_Cat", "Lat_Vermelha"};
        const QStringList comando = {"CmdMenu", "CmdConsulta", "CmdBusca", "CmdMin", "CmdClose", "Barra_Menu_Sup",
                                     "Txt_Barra_Sup"};
        // The category bar opens over any view of a group.
        QStringList barra = nomes_mapa::botoesComandos.mid(5);
        barra << "Cmd_Sup_Intro" << "Cmd_Sup_Ref" << "Cmd_Sup_Agrad";
        QTest::newRow("FrGeral") << QRect(110, 163, 366, 280) << registro + comando + barra;
        QTest::newRow("ImgFoto") << QRect(110, 162, 366, 276) << registro + comando + barra;
        QTest::newRow("TxtGrande") << QRect(106, 110, 498, 315)
                                   << comando + barra + QStringList{"Lat_Vermelha", "Lat_Aves", "Lat_PAg", "CmdVoltar"};
        QTest::newRow("PicAbert") << QRect(171, 79, 358, 301) << comando.mid(0, 5) + QStringList{"Crd_Tessam", "Crd_Lomira"};
    }
    void principal_controles()
    {
        QFETCH(QRect, controle);
        QFETCH(QStringList, elementos);
        Janela j;
        QVERIFY(j.abre(nomes_mapa::arquivoSkin, nomes_mapa::janelaSkin));
        for (const QString& n : elementos) {
            ElementoSkin* e = j.el(n);
            QVERIFY2(e, qPrintable(n));
            QVERIFY2(!e->geometria().intersects(controle), qPrintable(n));
        }
    }

    // Every title the windows put into an element fits it whole in the element's face (the
    // engine elides a one-line text that does not): the topic titles over the content, the
    // chapter titles in the top bar (bold 9 pt, as the window's style sets them) and the query
    // titles with the largest count in the bottom bar.
    void principal_titulos_cabem_data()
    {
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<double>("pontos"); // the size a style sets, 0 for the skin's own
        QTest::addColumn<bool>("negrito");
        for (const char* t : {"Justificativas", "Distribuição", "Presença e situação em unidades de conservação",
                              "Informações Gerais", "Ameaças", "Medidas para conservação", "Causas da extinção",
                              "Comentários Adicionais", "Ocorrência no Estado do Tobiru",
                              "Estados com registros confirmados"})
            QTest::newRow(t) << "txtTit_Geral" << QString::fromUtf8(t) << 0.0 << false;
        for (const char* t : {"APRESENTAÇÃO - INSTITUIÇÃO PROPONENTE", "APRESENTAÇÃO - INSTITUIÇÃO EXECUTORA",
                              "MÉTODOS - ANEXOS", "MÉTODOS - ORGANIZAÇÃO DA OBRA", "CRÉDITOS - GERAIS",
                              "CRÉDITOS - PARTICIPANTES DO WORKSHOP", "CRÉDITOS - AUTORES", "INTRODUÇÃO GERAL",
                              "PREFÁCIO", "SÍNTESE", "AGRADECIMENTOS"})
            QTest::newRow(t) << "Txt_Barra_Sup" << QString::fromUtf8(t) << 9.0 << true;
        const QString conta = QStringLiteral("  -  Encontrados: 32767");
        QTest::newRow("lista geral") << "TxtBarra_Inf" << "Consulta por: Lista Geral" + conta << 0.0 << false;
        for (const char* c : {"RE", "CR", "EN", "VU"})
            QTest::newRow(c) << "TxtBarra_Inf" << QString::fromUtf8("Consulta por: Ameaçadas - ") + c + conta << 0.0
                             << false;
        for (const char* c : {"DD", "NT"})
            QTest::newRow(c) << "TxtBarra_Inf" << QStringLiteral("Consulta por: ") + c + conta << 0.0 << false;
    }
    void principal_titulos_cabem()
    {
        QFETCH(QString, elemento);
        QFETCH(QString, titulo);
        QFETCH(double, pontos);
        QFETCH(bool, negrito);
        Caixa c = caixaDoTexto(nomes_mapa::arquivoSkin, nomes_mapa::janelaSkin, elemento);
        QVERIFY(c.ok);
        if (pontos > 0)
            c.fonte.setPointSizeF(pontos);
        if (negrito)
            c.fonte.setBold(true);
        const QFontMetricsF m(c.fonte);
        QVERIFY2(m.horizontalAdvance(titulo) <= c.conteudo.width(),
                 qPrintable(QString("%1 px in %2").arg(m.horizontalAdvance(titulo)).arg(c.conteudo.width())));
        QCOMPARE(m.elidedText(titulo, Qt::ElideRight, c.conteudo.width(), Qt::TextHideMnemonic), titulo);
        QVERIFY(m.height() <= c.conteudo.height() + 4);
    }

    // The result rows' descriptions: a monospaced face in which 70 characters fill the label's
    // width and a 71st does not fit, three lines high; a description of three lines of 70
    // characters, cut at blanks as the window cuts it, is drawn as exactly those three lines.
    void principal_descricao_em_70_colunas()
    {
        for (int i = 1; i <= 5; ++i) {
            const Caixa c = caixaDoTexto(nomes_mapa::arquivoSkin, nomes_mapa::janelaSkin, QString("Lbl_Res%1").arg(i));
            QVERIFY(c.ok);
            QVERIFY(QFontInfo(c.fonte).fixedPitch());
            const QFontMetricsF m(c.fonte);
            QVERIFY(m.horizontalAdvance(QString(70, 'm')) <= c.conteudo.width());
            QVERIFY(m.horizontalAdvance(QString(71, 'm')) > c.conteudo.width());
            QVERIFY(3 * m.lineSpacing() <= c.conteudo.height());
        }
        // Each line: six words of nine letters and one of ten, 70 characters, then a blank.
        QString linha;
        for (int w = 0; w < 6; ++w)
            linha += QString("abcdefgh%1 ").arg(w);
        linha += QStringLiteral("abcdefghij");
        QCOMPARE(linha.size(), 70);
        const QString descricao = linha + ' ' + linha + ' ' + linha;
        QCOMPARE(descricao.size(), 212);

        Janela j;
        QVERIFY(j.abre(nomes_mapa::arquivoSkin, nomes_mapa::janelaSkin));
        for (int i = 1; i <= 5; ++i) {
            auto* t = j.js()->ElementoPorNome<TextoSkin>(QString("Lbl_Res%1").arg(i));
            QVERIFY(t);
            t->setTexto(descricao);
            const QImage img = j.imagem();
            const QRect r = t->geometria();
            const auto linhas = linhasComTinta(img, r);
            QCOMPARE(linhas.size(), 3);
            // Each line runs to the label's right edge, less than two characters short of it.
            for (const auto& l : linhas)
                QVERIFY2(tintaMaisADireita(img, r, l.first, l.second) >= r.right() - 14,
                         qPrintable(QString("line %1..%2 ends at %3 of %4")
                                        .arg(l.first).arg(l.second)
                                        .arg(tintaMaisADireita(img, r, l.first, l.second)).arg(r.right())));
        }
    }

    // The label breaks its lines at blanks only: a hyphenated name that does not fit the rest of
    // the line moves whole to the next line, as the window's three-line fit counts it.
    void principal_descricao_quebra_so_em_brancos()
    {
        // Six words of nine letters and a blank each: 60 characters; then a hyphenated name of 26
        // that would reach column 86.
        QString linha1;
        for (int w = 0; w < 6; ++w)
            linha1 += QString("abcdefgh%1 ").arg(w);
        const QString descricao = linha1 + QStringLiteral("cagado-do-tobiru-da-serra fim");
        Janela j;
        QVERIFY(j.abre(nomes_mapa::arquivoSkin, nomes_mapa::janelaSkin));
        auto* t = j.js()->ElementoPorNome<TextoSkin>(QStringLiteral("Lbl_Res1"));
        QVERIFY(t);
        const Caixa c = caixaDoTexto(nomes_mapa::arquivoSkin, nomes_mapa::janelaSkin, QStringLiteral("Lbl_Res1"));
        QVERIFY(c.ok);
        const qreal coluna = QFontMetricsF(c.fonte).horizontalAdvance(QLatin1Char('m'));
        t->setTexto(descricao);
        const QImage img = j.imagem();
        const QRect r = t->geometria();
        const auto linhas = linhasComTinta(img, r);
        QCOMPARE(linhas.size(), 2);
        // The first line ends with the sixth word (59 columns), not with "cagado-do-".
        const int fim = tintaMaisADireita(img, r, linhas[0].first, linhas[0].second);
        QVERIFY2(fim < c.conteudo.left() + 60 * coluna,
                 qPrintable(QString("first line ends at %1, column 60 at %2").arg(fim).arg(c.conteudo.left() + 60 * coluna)));
    }

    // A result row's label holds the three lines of about 70 characters the window cuts its
    // description to, each on a line of its own and none cut at the bottom: every line carries a
    // parenthesis, so each line's ink is as tall as the first's.
    void principal_tres_linhas()
    {
        Janela j;
        QVERIFY(j.abre(nomes_mapa::arquivoSkin, nomes_mapa::janelaSkin));
        const QString linha1 = QString::fromUtf8("(Wied-Neuwied, 1820) - Sinônimos: Psittacus brasiliensis - Nomes ");
        const QString linha2 = QString::fromUtf8("vulgares: papagaio-de-cara-roxa (chauá), papagaio-verdadeiro-do-mangue ");
        const QString linha3 = QString::fromUtf8("- Ordem: Psittaciformes (papagaios) - Familia: Psittacidae - Categ...");
        QVERIFY(linha1.size() <= 71 && linha2.size() <= 71 && linha3.size() <= 70);
        for (int i = 1; i <= 5; ++i) {
            auto* t = j.js()->ElementoPorNome<TextoSkin>(QString("Lbl_Res%1").arg(i));
            QVERIFY(t);
            t->setTexto(linha1 + linha2 + linha3);
            const auto linhas = linhasComTinta(j.imagem(), t->geometria());
            QCOMPARE(linhas.size(), 3);
            const int altura = linhas[0].second - linhas[0].first;
            for (const auto& l : linhas)
                QVERIFY2(l.second - l.first >= altura - 1, "a line is cut");
        }
    }

    // Every element the menu's commands name is a button; every state its toggles apply exists.
    void menu_nomes_data()
    {
        QTest::addColumn<QString>("nome");
        for (const QString& n : nomes_menu::elementos)
            QTest::newRow(qPrintable(n)) << n;
    }
    void menu_nomes()
    {
        QFETCH(QString, nome);
        Janela j;
        QVERIFY(j.abre(nomes_menu::arquivoSkin, nomes_menu::janelaSkin));
        QCOMPARE(j.widget.size(), QSize(842, 485));
        ElementoSkin* e = j.el(nome);
        QVERIFY2(e, qPrintable(j.skin.ultimoErro()));
        QCOMPARE(nomeTipo(e->tipo()), nomeTipo(TipoElemento::Botao));
        // Shown at start only if it is one of the always-shown buttons; otherwise a state brings it.
        QCOMPARE(e->visivel(), sempreNoMenu.contains(nome));
        if (!sempreNoMenu.contains(nome))
            QVERIFY2(!caminhoAte(nome).isEmpty(), "no state shows it");
        QVERIFY(j.js()->nomesItens().contains(nomes_menu::itemClique));
    }

    // Each state shows (In) or hides (Out) the element it is named for; the search panel's states
    // bring the panel, the arrow and the field's frame under the search text box.
    void menu_estados_data()
    {
        QTest::addColumn<QString>("estado");
        for (const QString& s : nomes_menu::todosEstados())
            QTest::newRow(qPrintable(s)) << s;
    }
    void menu_estados()
    {
        QFETCH(QString, estado);
        Janela j;
        QVERIFY(j.abre(nomes_menu::arquivoSkin, nomes_menu::janelaSkin));
        const bool abre = estado.endsWith("In");
        const QString par = abre ? estado.left(estado.size() - 2) + "Out" : estado.left(estado.size() - 3) + "In";
        const QStringList antes = j.js()->nomesElementos();
        QSet<QString> visiveis;
        for (const QString& n : antes)
            if (j.el(n)->visivel())
                visiveis.insert(n);
        if (!abre)
            j.estado(par);
        QSet<QString> meio;
        for (const QString& n : antes)
            if (j.el(n)->visivel())
                meio.insert(n);
        j.estado(estado);
        QSet<QString> depois;
        for (const QString& n : antes)
            if (j.el(n)->visivel())
                depois.insert(n);
        const QString alvo = elementoDoEstadoMenu(estado);
        if (!alvo.isEmpty()) {
            QVERIFY2(nomes_menu::elementos.contains(alvo), qPrintable(alvo));
            QCOMPARE(j.el(alvo)->visivel(), abre);
        } else {
            // The panel or the field's frame: some element other than the named ones comes and goes.
            const QSet<QString> mudou = abre ? depois - meio : meio - depois;
            QVERIFY2(!mudou.isEmpty(), "the state changes nothing");
            if (estado.startsWith("Busca_Txt")) {
                bool moldura = false;
                for (const QString& n : mudou)
                    moldura = moldura || j.el(n)->geometria().contains(QRect(573, 348, 108, 16));
                QVERIFY2(moldura, "no frame under the search text box");
            }
        }
        // Closing gives back exactly the window as it was.
        if (!abre)
            QCOMPARE(depois, visiveis);
    }

    // Each menu element, once the states that lead to it have been applied in the menu's order, takes
    // a real click at its centre, shows the hand, and answers hover and press.
    void menu_cliques_data() { menu_nomes_data(); }
    void menu_cliques()
    {
        QFETCH(QString, nome);
        Janela j;
        QVERIFY(j.abre(nomes_menu::arquivoSkin, nomes_menu::janelaSkin));
        for (const QString& s : caminhoAte(nome))
            j.estado(s);
        QTest::qWait(180);
        ElementoSkin* e = j.el(nome);
        QVERIFY(e->visivel());
        QWidget* tela = j.skin.tela();
        const QRect r = e->geometria();
        QVERIFY(QRect(0, 0, 842, 485).contains(r));
        QTest::mouseMove(tela, r.center());
        QTest::qWait(20);
        const QImage sobre = j.imagem();
        QCOMPARE(tela->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(tela, Qt::LeftButton, {}, r.center());
        QCOMPARE(j.cliques, QStringList{nome});
        QTest::mouseMove(tela, QPoint(2, 2));
        QTest::qWait(20);
        QVERIFY2(diferem(j.imagem(), sobre, r), "no hover look");
    }

    // No menu element lies under the search text box, which the program shows over whatever is
    // there (and leaves up for a moment after the search panel closes).
    void menu_caixa_de_busca_livre()
    {
        Janela j;
        QVERIFY(j.abre(nomes_menu::arquivoSkin, nomes_menu::janelaSkin));
        for (const QString& n : nomes_menu::elementos)
            QVERIFY2(!j.el(n)->geometria().intersects(QRect(573, 348, 108, 16)), qPrintable(n));
    }

    // Both maps: the one window name, the window's size, and the unit map numbered like the
    // sample book's units, each number on its own, clear of the unit lists' frame.
    void mapas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("mapabio") << "mapabio";
        QTest::newRow("mapauc") << "mapauc";
    }
    void mapas()
    {
        QFETCH(QString, tipo);
        Janela j;
        QVERIFY(j.abre(tipo + ".skn", nomes_mapas::janelaSkin));
        QCOMPARE(j.widget.size(), QSize(803, 512));
        QStringList marcas;
        for (const QString& n : j.js()->nomesElementos())
            if (n.startsWith("UC_"))
                marcas << n;
        if (tipo == "mapabio") {
            QVERIFY(marcas.isEmpty());
            return;
        }
        const QJsonArray unidades = unidadesDaAmostra();
        QVERIFY(!unidades.isEmpty());
        QCOMPARE(marcas.size(), unidades.size());
        QList<QRect> lugares;
        for (const auto& u : unidades) {
            const QString numero = QString::number(u.toObject().value("Numero").toInt());
            auto* t = j.js()->ElementoPorNome<TextoSkin>("UC_" + numero);
            QVERIFY2(t, qPrintable(numero));
            QCOMPARE(t->Texto(), numero);
            const QRect r = t->geometria();
            QVERIFY(QRect(0, 0, 803, 512).contains(r));
            QVERIFY2(!r.intersects(QRect(430, 4, 317, 27)), qPrintable(numero));
            for (const QRect& o : lugares)
                QVERIFY2(!r.intersects(o), qPrintable(numero));
            lugares << r;
        }
    }
};

QTEST_MAIN(TstSkins)
#include "tst_skins.moc"
