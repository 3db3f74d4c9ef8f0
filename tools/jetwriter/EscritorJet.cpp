#include "EscritorJet.h"

#include "ArquivoJet.h"
#include "Cabecalho.h"
#include "Catalogo.h"
#include "Codificadores.h"
#include "DefinicaoTabela.h"
#include "ErroJet.h"
#include "FormatoJet.h"
#include "Linhas.h"
#include "MapasUso.h"
#include "PaginasDados.h"

#include <QSaveFile>
#include <QSet>
#include <cmath>
#include <limits>

namespace jet {

using namespace formato;

namespace {

void ValidaNome(const QString& nome, const QString& oQue)
{
    static const QString proibidos = QStringLiteral(".!`[]");
    bool ok = !nome.isEmpty() && nome.size() <= kMaxNome && !nome.front().isSpace();
    for (QChar c : nome)
        ok = ok && c.unicode() >= 0x20 && !proibidos.contains(c);
    if (!ok)
        Falha(QStringLiteral("Nome de %1 inválido: \"%2\" (1 a %3 caracteres, sem . ! ` [ ], sem "
                             "caracteres de controle nem espaço no início).")
                  .arg(oQue, nome)
                  .arg(kMaxNome));
}

uint8_t CodigoTipo(TipoColuna t)
{
    switch (t) {
    case TipoColuna::Long: return kTipoLongo;
    case TipoColuna::Integer: return kTipoInteiro;
    case TipoColuna::Text: return kTipoTexto;
    case TipoColuna::Memo: return kTipoMemo;
    case TipoColuna::Double: return kTipoDuplo;
    case TipoColuna::Boolean: return kTipoBooleano;
    case TipoColuna::Date: return kTipoData;
    }
    Falha(QStringLiteral("Tipo de coluna desconhecido."));
}

DefinicaoTabela Definicao(const Tabela& t)
{
    ValidaNome(t.nome, QStringLiteral("tabela"));
    if (t.colunas.isEmpty() || t.colunas.size() > kMaxColunas)
        Falha(QStringLiteral("A tabela \"%1\" tem %2 colunas; são permitidas de 1 a %3.")
                  .arg(t.nome)
                  .arg(t.colunas.size())
                  .arg(kMaxColunas));
    DefinicaoTabela d;
    d.nome = t.nome;
    d.tipoTabela = kTabelaUsuario;
    QSet<QString> vistos;
    for (const Coluna& c : t.colunas) {
        ValidaNome(c.nome, QStringLiteral("coluna"));
        if (vistos.contains(c.nome.toCaseFolded()))
            Falha(QStringLiteral("Coluna \"%1\" repetida na tabela \"%2\".").arg(c.nome, t.nome));
        vistos.insert(c.nome.toCaseFolded());
        if (c.tipo == TipoColuna::Text && (c.tamanho < 1 || c.tamanho > 255))
            Falha(QStringLiteral("Tamanho %1 inválido na coluna de texto \"%2\" (1 a 255).").arg(c.tamanho).arg(c.nome));
        d.colunas.append(ColunaDeUsuario(c.nome, CodigoTipo(c.tipo), uint16_t(2 * c.tamanho), c.compressao));
    }
    DistribuiColunas(d);
    return d;
}

bool Numerico(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

bool Inteiro(const QVariant& v, qint64 minimo, qint64 maximo, qint64* saida)
{
    if (!Numerico(v))
        return false;
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d) || d < double(minimo) || d > double(maximo))
            return false;
        *saida = qint64(d);
        return true;
    }
    if (v.metaType().id() == QMetaType::ULongLong && v.toULongLong() > quint64(maximo))
        return false;
    const qint64 i = v.toLongLong();
    if (i < minimo || i > maximo)
        return false;
    *saida = i;
    return true;
}

bool SemNul(const QString& s) { return !s.contains(QChar(u'\0')); }

bool DataValida(const QDate& d) { return d.isValid() && d.year() >= 100 && d.year() <= 9999; }

// The value in the form the row encoder takes, or an explanation of why it does not fit.
QVariant Normaliza(const Coluna& c, const QVariant& v, QString* porque)
{
    if (v.isNull())
        return c.tipo == TipoColuna::Boolean ? QVariant(false) : QVariant();
    const int id = v.metaType().id();
    qint64 i = 0;
    switch (c.tipo) {
    case TipoColuna::Long:
        if (Inteiro(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), &i))
            return qlonglong(i);
        *porque = QStringLiteral("esperava um inteiro de 32 bits");
        return {};
    case TipoColuna::Integer:
        if (Inteiro(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), &i))
            return int(i);
        *porque = QStringLiteral("esperava um inteiro de 16 bits");
        return {};
    case TipoColuna::Double:
        if (Numerico(v) && std::isfinite(v.toDouble()))
            return v.toDouble();
        *porque = QStringLiteral("esperava um número finito");
        return {};
    case TipoColuna::Boolean:
        if (id == QMetaType::Bool)
            return v.toBool();
        *porque = QStringLiteral("esperava verdadeiro ou falso");
        return {};
    case TipoColuna::Date:
        if (id == QMetaType::QDateTime && v.toDateTime().isValid() && DataValida(v.toDateTime().date()))
            return v;
        if (id == QMetaType::QDate && DataValida(v.toDate()))
            return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
        *porque = QStringLiteral("esperava uma data entre os anos 100 e 9999");
        return {};
    case TipoColuna::Text:
        if (id == QMetaType::QString && SemNul(v.toString()) && v.toString().size() <= c.tamanho)
            return v;
        *porque = QStringLiteral("esperava um texto de até %1 caracteres, sem U+0000").arg(c.tamanho);
        return {};
    case TipoColuna::Memo:
        if (id == QMetaType::QString && SemNul(v.toString()))
            return v;
        *porque = QStringLiteral("esperava um texto sem U+0000");
        return {};
    }
    return {};
}

void EscreveTabela(ArquivoJet& arquivo, const DefinicaoTabela& def, uint32_t paginaTdef,
                   const QList<QVariantList>& linhas, const Tabela* origem)
{
    CodificadorLinhas codificador(arquivo, def);
    std::vector<QByteArray> codificadas;
    codificadas.reserve(size_t(linhas.size()));
    QVariantList valores;
    for (qsizetype r = 0; r < linhas.size(); ++r) {
        const QVariantList& linha = linhas[r];
        if (linha.size() != def.colunas.size())
            Falha(QStringLiteral("A linha %1 da tabela \"%2\" tem %3 valores; a tabela tem %4 colunas.")
                      .arg(r + 1)
                      .arg(def.nome)
                      .arg(linha.size())
                      .arg(def.colunas.size()));
        const QVariantList* entrada = &linha;
        if (origem) {
            valores = linha;
            for (qsizetype c = 0; c < linha.size(); ++c) {
                QString porque;
                valores[c] = Normaliza(origem->colunas[c], linha[c], &porque);
                if (!porque.isEmpty())
                    Falha(QStringLiteral("Valor inválido na linha %1, coluna \"%2\" da tabela \"%3\": %4.")
                              .arg(r + 1)
                              .arg(def.colunas[c].nome, def.nome, porque));
            }
            entrada = &valores;
        }
        try {
            codificadas.push_back(codificador.Codifica(*entrada));
        } catch (const ErroJet& e) {
            Falha(QStringLiteral("Linha %1 da tabela \"%2\": %3").arg(r + 1).arg(def.nome, e.mensagem));
        }
    }

    EmpacotadorLinhas dados(arquivo, paginaTdef);
    for (const QByteArray& l : codificadas)
        dados.Acrescenta(l);
    codificadas = {};

    // Row 0 owned pages, row 1 free space, then two per long-value column.
    QByteArray mapaDono = MapaDePaginas(arquivo, dados.Paginas());
    QList<QPair<int, QByteArray>> mapasLongos;
    for (const ColunaJet& c : def.colunas)
        if (c.Longa())
            mapasLongos.append({c.numero, MapaDePaginas(arquivo, codificador.PaginasLongas(c.numero))});
    EmpacotadorLinhas mapas(arquivo, kDonoMapas);
    const uint32_t pgDono = mapas.Acrescenta(mapaDono);
    const uint32_t pgLivre = mapas.Acrescenta(MapaVazio());
    QList<MapaColunaLonga> refs;
    for (const auto& [numero, mapa] : mapasLongos) {
        MapaColunaLonga m;
        m.numeroColuna = numero;
        m.dono = mapas.Acrescenta(mapa);
        m.livre = mapas.Acrescenta(MapaVazio());
        refs.append(m);
    }
    GravaTdef(arquivo, paginaTdef, MontaTdef(def, uint32_t(linhas.size()), pgDono, pgLivre, refs));
}

QByteArray Gera(const QList<Tabela>& tabelas, const OpcoesBanco& opcoes)
{
    if (opcoes.senha.size() > kMaxCaracteresSenha || !SemNul(opcoes.senha))
        Falha(QStringLiteral("A senha do banco deve ter no máximo %1 caracteres, sem U+0000.")
                  .arg(kMaxCaracteresSenha));
    const QDateTime criacao = opcoes.criacao.isValid() ? opcoes.criacao : QDateTime::currentDateTime();
    if (criacao.date() < QDate(1899, 12, 30) || criacao.date().year() > 9999)
        Falha(QStringLiteral("Data de criação fora do intervalo de 30/12/1899 a 9999."));
    const double dataCriacao = DataJet(criacao);

    QList<DefinicaoTabela> defs;
    QSet<QString> nomes{QStringLiteral("msysobjects")};
    for (const Tabela& t : tabelas) {
        defs.append(Definicao(t));
        if (nomes.contains(t.nome.toCaseFolded()))
            Falha(QStringLiteral("Tabela \"%1\" repetida ou reservada.").arg(t.nome));
        nomes.insert(t.nome.toCaseFolded());
    }

    ArquivoJet arquivo;
    for (int i = 0; i < 3; ++i)
        arquivo.NovaPagina(); // header, global map, catalog definition
    QList<TabelaNoCatalogo> noCatalogo;
    for (const DefinicaoTabela& d : defs)
        noCatalogo.append({d.nome, arquivo.NovaPagina()});

    EscreveTabela(arquivo, DefinicaoCatalogo(), kPaginaCatalogo, LinhasCatalogo(noCatalogo, dataCriacao),
                  nullptr);
    for (int i = 0; i < defs.size(); ++i)
        EscreveTabela(arquivo, defs[i], noCatalogo[i].paginaTdef, tabelas[i].linhas, &tabelas[i]);
    EscreveMapaGlobal(arquivo);
    arquivo.Pagina(0) = PaginaCabecalho(dataCriacao, opcoes.senha);

    QByteArray banco;
    banco.reserve(qsizetype(arquivo.NumPaginas()) * kTamPagina);
    for (const QByteArray& p : arquivo.Paginas())
        banco.append(p);
    return banco;
}

} // namespace

bool GeraBanco(const QList<Tabela>& tabelas, const OpcoesBanco& opcoes, QByteArray* banco, QString* erro)
{
    try {
        *banco = Gera(tabelas, opcoes);
        return true;
    } catch (const ErroJet& e) {
        if (erro)
            *erro = e.mensagem;
    } catch (const std::bad_alloc&) {
        if (erro)
            *erro = QStringLiteral("Memória insuficiente para montar o banco.");
    }
    return false;
}

bool EscreveBancoComOpcoes(const QString& caminho, const QList<Tabela>& tabelas, const OpcoesBanco& opcoes,
                           QString* erro)
{
    QByteArray banco;
    if (!GeraBanco(tabelas, opcoes, &banco, erro))
        return false;
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(banco) != banco.size() || !arquivo.commit()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar \"%1\": %2").arg(caminho, arquivo.errorString());
        return false;
    }
    return true;
}

bool EscreveBanco(const QString& caminho, const QList<Tabela>& tabelas, const QString& senha, QString* erro)
{
    return EscreveBancoComOpcoes(caminho, tabelas, OpcoesBanco{senha, {}}, erro);
}

} // namespace jet
