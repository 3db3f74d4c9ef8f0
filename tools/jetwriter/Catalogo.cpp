/*
 * Describes the system catalog as an ordinary table definition plus its rows, so that the writer
 * can store it through the same path as user tables. The definition and the rows are tied only by
 * column position: a row built here is a list indexed by the enum, and the encoder reads it
 * against the definition's column list. Each user table's row carries its TDEF page number as Id,
 * so those pages must be allocated before the rows are made.
 */
#include "Catalogo.h"

#include "FormatoJet.h"

namespace jet {

using namespace formato;

namespace {

// The order must match the column list in DefinicaoCatalogo. NumColunas stays last because it
// gives the row length, which EscreveTabela compares with the number of columns.
enum Coluna { Id, ParentId, Name, Type, DateCreate, DateUpdate, Owner, Flags, Database, Connect,
              ForeignName, RmtInfoShort, RmtInfoLong, Lv, LvProp, LvModule, LvExtra, NumColunas };

ColunaJet Col(const char* nome, uint8_t tipo, uint16_t tamanho, uint8_t flags)
{
    ColunaJet c;
    c.nome = QString::fromLatin1(nome);
    c.tipo = tipo;
    c.tamanho = tamanho;
    c.flags = flags;
    return c;
}

// Columns not assigned here, such as Owner and LvProp, keep an invalid QVariant. Dates are passed
// as Jet day numbers because catalog rows skip Normaliza.
QVariantList Linha(uint32_t id, uint32_t pai, const QString& nome, int16_t tipo, uint32_t flags, double data)
{
    QVariantList l(NumColunas);
    // qlonglong holds the whole uint32_t range without turning large values negative.
    l[Id] = qlonglong(id);
    l[ParentId] = qlonglong(pai);
    l[Name] = nome;
    l[Type] = int(tipo);
    l[DateCreate] = data;
    l[DateUpdate] = data;
    l[Flags] = qlonglong(flags);
    return l;
}

} // namespace

DefinicaoTabela DefinicaoCatalogo()
{
    const uint8_t fixa = kFlagSistema | kFlagAtualizavel | kFlagFixa;
    const uint8_t var = kFlagSistema | kFlagAtualizavel;
    const uint8_t dono = kFlagDono | kFlagSistema | kFlagAtualizavel;
    DefinicaoTabela d;
    d.nome = QStringLiteral("MSysObjects");
    d.tipoTabela = kTabelaSistema;
    d.colunas = {Col("Id", kTipoLongo, 4, fixa),         Col("ParentId", kTipoLongo, 4, fixa),
                 Col("Name", kTipoTexto, 510, var),      Col("Type", kTipoInteiro, 2, fixa),
                 Col("DateCreate", kTipoData, 8, fixa),  Col("DateUpdate", kTipoData, 8, fixa),
                 Col("Owner", kTipoBinario, 510, dono),  Col("Flags", kTipoLongo, 4, fixa),
                 Col("Database", kTipoMemo, 0, var),     Col("Connect", kTipoMemo, 0, var),
                 Col("ForeignName", kTipoTexto, 510, var), Col("RmtInfoShort", kTipoBinario, 510, var),
                 Col("RmtInfoLong", kTipoOle, 0, var),   Col("Lv", kTipoOle, 0, var),
                 Col("LvProp", kTipoOle, 0, var),        Col("LvModule", kTipoOle, 0, var),
                 Col("LvExtra", kTipoOle, 0, var)};
    // Needs the flags set above. The six fixed columns take 4+4+2+8+8+4 = 30 bytes, and the other
    // eleven get variable slots 0 to 10.
    DistribuiColunas(d);
    return d;
}

QList<QVariantList> LinhasCatalogo(const QList<TabelaNoCatalogo>& tabelas, double dataCriacao)
{
    QList<QVariantList> linhas{
        Linha(kIdTabelas, kIdRaiz, QStringLiteral("Tables"), kObjContainer, kFlagObjetoSistema, dataCriacao),
        Linha(kIdBancos, kIdRaiz, QStringLiteral("Databases"), kObjContainer, kFlagObjetoSistema, dataCriacao),
        Linha(kIdRelacoes, kIdRaiz, QStringLiteral("Relationships"), kObjContainer, kFlagObjetoSistema,
              dataCriacao),
        Linha(kIdMSysDb, kIdBancos, QStringLiteral("MSysDb"), kObjBanco, kFlagObjetoSistema, dataCriacao),
        Linha(kPaginaCatalogo, kIdTabelas, QStringLiteral("MSysObjects"), kObjTabela, kFlagObjetoSistema,
              dataCriacao)};
    for (const TabelaNoCatalogo& t : tabelas)
        linhas.append(Linha(t.paginaTdef, kIdTabelas, t.nome, kObjTabela, 0, dataCriacao));
    return linhas;
}

} // namespace jet
