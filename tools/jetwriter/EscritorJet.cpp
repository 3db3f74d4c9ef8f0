/*
 * Assembles a complete database in memory and then saves it. Gera fixes the page numbers that
 * others refer to, writes the catalog and each user table through EscreveTabela, and finishes with
 * the global map and the header. All of these share one ArquivoJet, whose growing page list sets
 * the order of the steps. Failures inside travel as ErroJet exceptions, and GeraBanco turns them
 * into a false result with a message.
 */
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
#include "Validacao.h"

#include <QSaveFile>
#include <QSet>

namespace jet {

using namespace formato;

namespace {

// Encodes all rows, packs them into data pages, stores the page maps and last writes the
// definition that points to them. `origem` is null for the catalog, whose values are already in
// the encoder's form; for user tables it supplies the column descriptions used by Normaliza.
void EscreveTabela(ArquivoJet& arquivo, const DefinicaoTabela& def, uint32_t paginaTdef,
                   const QList<QVariantList>& linhas, const Tabela* origem)
{
    CodificadorLinhas codificador(arquivo, def);
    std::vector<QByteArray> codificadas;
    codificadas.reserve(size_t(linhas.size()));
    QVariantList valores;
    for (qsizetype r = 0; r < linhas.size(); ++r) {
        const QVariantList& linha = linhas[r];
        // Checked before the loop below, which indexes the columns by the position of each value.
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
                // An empty reason means the value was accepted.
                if (!porque.isEmpty())
                    Falha(QStringLiteral("Valor inválido na linha %1, coluna \"%2\" da tabela \"%3\": %4.")
                              .arg(r + 1)
                              .arg(def.colunas[c].nome, def.nome, porque));
            }
            entrada = &valores;
        }
        // Adds the row number and table name, which the encoder's own message is given without
        // here.
        try {
            codificadas.push_back(codificador.Codifica(*entrada));
        } catch (const ErroJet& e) {
            Falha(QStringLiteral("Linha %1 da tabela \"%2\": %3").arg(r + 1).arg(def.nome, e.mensagem));
        }
    }

    EmpacotadorLinhas dados(arquivo, paginaTdef);
    for (const QByteArray& l : codificadas)
        dados.Acrescenta(l);
    // The rows are packed by now, so their encoded bytes can be dropped before the maps are built.
    codificadas = {};

    // Row 0 owned pages, row 1 free space, then two per long-value column.
    QByteArray mapaDono = MapaDePaginas(arquivo, dados.Paginas());
    QList<QPair<int, QByteArray>> mapasLongos;
    // Runs after all rows are encoded, when each column's list of long-value pages is complete.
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
    // Comes last because it needs the references to the stored maps. The page itself was allocated
    // by Gera, so its number was already known to the catalog and to the data packer.
    GravaTdef(arquivo, paginaTdef, MontaTdef(def, uint32_t(linhas.size()), pgDono, pgLivre, refs));
}

QByteArray Gera(const QList<Tabela>& tabelas, const OpcoesBanco& opcoes)
{
    if (opcoes.senha.size() > kMaxCaracteresSenha || !SemNul(opcoes.senha))
        Falha(QStringLiteral("A senha do banco deve ter no máximo %1 caracteres, sem U+0000.")
                  .arg(kMaxCaracteresSenha));
    const QDateTime criacao = opcoes.criacao.isValid() ? opcoes.criacao : QDateTime::currentDateTime();
    // Keeps the day number at 0 or above, so DataJet's branch for earlier days is not used for the
    // creation date.
    if (criacao.date() < QDate(1899, 12, 30) || criacao.date().year() > 9999)
        Falha(QStringLiteral("Data de criação fora do intervalo de 30/12/1899 a 9999."));
    const double dataCriacao = DataJet(criacao);

    QList<DefinicaoTabela> defs;
    // Holds case-folded names, so "Especies" and "ESPECIES" clash and no user table can take the
    // catalog's name.
    QSet<QString> nomes{QStringLiteral("msysobjects")};
    for (const Tabela& t : tabelas) {
        defs.append(DefinicaoDeUsuario(t));
        if (nomes.contains(t.nome.toCaseFolded()))
            Falha(QStringLiteral("Tabela \"%1\" repetida ou reservada.").arg(t.nome));
        nomes.insert(t.nome.toCaseFolded());
    }

    ArquivoJet arquivo;
    // Pages are numbered in allocation order, so these three must be the first ones: pages 0, 1
    // and 2.
    for (int i = 0; i < 3; ++i)
        arquivo.NovaPagina(); // header, global map, catalog definition
    QList<TabelaNoCatalogo> noCatalogo;
    // One definition page per table, from page 3 on, is reserved before the catalog is written
    // because its rows store these numbers. Two tables get pages 3 and 4.
    for (const DefinicaoTabela& d : defs)
        noCatalogo.append({d.nome, arquivo.NovaPagina()});

    EscreveTabela(arquivo, DefinicaoCatalogo(), kPaginaCatalogo, LinhasCatalogo(noCatalogo, dataCriacao),
                  nullptr);
    // defs, noCatalogo and tabelas run in the same order, so one index serves all three.
    for (int i = 0; i < defs.size(); ++i)
        EscreveTabela(arquivo, defs[i], noCatalogo[i].paginaTdef, tabelas[i].linhas, &tabelas[i]);
    // Called once the tables have allocated all their pages.
    EscreveMapaGlobal(arquivo);
    arquivo.Pagina(0) = PaginaCabecalho(dataCriacao, opcoes.senha);

    QByteArray banco;
    banco.reserve(qsizetype(arquivo.NumPaginas()) * kTamPagina);
    // Pages are joined in number order, so page n starts at byte n * 4096: page 2 at 8192.
    for (const QByteArray& p : arquivo.Paginas())
        banco.append(p);
    return banco;
}

} // namespace

// `banco` is assigned only on success, and `erro` may be null. Exceptions other than the two
// caught here pass through to the caller.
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
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file at `caminho` intact.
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
    // The empty second member leaves the creation date unset, so Gera uses the current time.
    return EscreveBancoComOpcoes(caminho, tabelas, OpcoesBanco{senha, {}}, erro);
}

} // namespace jet
