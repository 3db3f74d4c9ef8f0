#include "CabecalhoJet.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace orqdb {
namespace {

constexpr int kOffVersao = 0x14;
// Bytes before this offset, the version at 0x14 among them, are not masked, so the version can be
// read first and then choose the length to unmask.
constexpr int kInicioRc4 = 0x18;
constexpr int kOffPaginaCodigo = 0x3C;
constexpr int kOffChaveBanco = 0x3E;
constexpr int kOffSenha = 0x42;
constexpr int kOffDataCriacao = 0x72;
constexpr qint64 kMaxBytesJet4 = qint64(2) * 1024 * 1024 * 1024;
constexpr qint64 kMaxBytesJet3 = qint64(1) * 1024 * 1024 * 1024;
const unsigned char kChaveCabecalho[4] = {0xC7, 0xDA, 0x39, 0x6B};

quint32 le32(const unsigned char* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const unsigned char* p)
{
    return quint16(p[0] | p[1] << 8);
}

// Page 0's first bytes with the fixed obfuscation removed.
QByteArray cabecalhoClaro(const QByteArray& arquivo, int versao)
{
    QByteArray h = arquivo.left(0x100);
    // 126 masked bytes in Jet 3 (0x96 - 0x18), 128 in Jet 4. The RC4 stream depends on position,
    // so decoding must begin exactly at kInicioRc4.
    const int fim = versao == 0 ? 0x96 : 0x98;
    rc4(kChaveCabecalho, 4, reinterpret_cast<unsigned char*>(h.data()) + kInicioRc4, fim - kInicioRc4);
    return h;
}

// Double to 32-bit integer the way the password mask is made (toward zero, saturating).
qint32 paraInt32(double d)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for a value
    // that does not fit.
    if (std::isnan(d))
        return 0;
    if (d >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (d <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(d);
}

QString senhaGuardada(const QByteArray& arquivo, const CabecalhoJet& cab)
{
    const QByteArray h = cabecalhoClaro(arquivo, cab.versao);
    const auto* b = reinterpret_cast<const unsigned char*>(h.constData());
    if (cab.versao == 0) {
        // Jet 3: 20 bytes in the code page, no further mask.
        QString s;
        for (int i = 0; i < 20 && b[kOffSenha + i]; ++i)
            s += QChar(b[kOffSenha + i]);
        return QString::fromLatin1(s.toLatin1()); // single-byte text, as stored
    }
    double data;
    std::memcpy(&data, b + kOffDataCriacao, 8);
    // The mask is the whole part of the double at 0x72, low byte first. For 36526.75, k is 36526 =
    // 0x8EAE and the mask AE 8E 00 00, so the letter A (41 00) is stored as EF 8E.
    const quint32 k = quint32(paraInt32(data));
    const unsigned char mascara[4] = {uchar(k), uchar(k >> 8), uchar(k >> 16), uchar(k >> 24)};
    char16_t unidades[21] = {};
    int n = 0;
    for (; n < 20; ++n) {
        const unsigned char lo = b[kOffSenha + 2 * n] ^ mascara[(2 * n) % 4];
        const unsigned char hi = b[kOffSenha + 2 * n + 1] ^ mascara[(2 * n + 1) % 4];
        const char16_t u = char16_t(lo | hi << 8);
        // A zero unit ends a shorter password; one of 20 characters has no terminator and ends
        // with the loop.
        if (u == 0)
            break;
        unidades[n] = u;
    }
    return QString(reinterpret_cast<const QChar*>(unidades), n);
}

} // namespace

// Shuffles s by the key, then XORs dados in place with the stream drawn from it, so the same call
// encodes and decodes. tamanhoChave must be at least 1 because of the modulo.
void rc4(const unsigned char* chave, int tamanhoChave, unsigned char* dados, qsizetype n)
{
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = uchar(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + chave[i % tamanhoChave]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    int i = 0, j = 0;
    for (qsizetype k = 0; k < n; ++k) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        dados[k] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

bool verificaCabecalho(const QByteArray& arquivo, CabecalhoJet* cab, QString* erro)
{
    return verificaCabecalho(arquivo, arquivo.size(), cab, erro);
}

bool verificaCabecalho(const QByteArray& arquivo, qint64 tamanho, CabecalhoJet* cab, QString* erro)
{
    auto falha = [erro](const QString& m) {
        if (erro)
            *erro = m;
        return false;
    };
    if (tamanho == 0)
        return falha(QStringLiteral("O arquivo do banco de dados está vazio"));
    if (tamanho < 2048 || arquivo.size() < 2048)
        return falha(QStringLiteral("O arquivo não é um banco de dados do Access (curto demais)"));
    const auto* b = reinterpret_cast<const unsigned char*>(arquivo.constData());
    if (b[0] != 0x00 || b[1] != 0x01)
        return falha(QStringLiteral("O arquivo não é um banco de dados do Access"));
    const QByteArray motor(arquivo.constData() + 4, 15);
    const int versao = b[kOffVersao];
    if (motor == "Standard ACE DB" || (motor == "Standard Jet DB" && versao >= 2 && versao <= 6))
        return falha(QStringLiteral("Formato ACCDB (Access 2007 ou posterior) não suportado"));
    if (motor != "Standard Jet DB" || b[4 + 15] != 0)
        return falha(QStringLiteral("O arquivo não é um banco de dados do Access"));
    if (versao > 1 || b[0x15] || b[0x16] || b[0x17])
        return falha(QStringLiteral("Versão do banco de dados não suportada"));

    CabecalhoJet c;
    c.versao = versao;
    c.tamanhoPagina = versao == 0 ? 2048 : 4096;
    if (tamanho > (versao == 0 ? kMaxBytesJet3 : kMaxBytesJet4))
        return falha(QStringLiteral("O arquivo do banco de dados é grande demais"));
    if (tamanho % c.tamanhoPagina != 0 || tamanho < 3 * c.tamanhoPagina
        || arquivo.size() < 3 * c.tamanhoPagina)
        return falha(QStringLiteral("O arquivo do banco de dados está truncado"));

    const QByteArray h = cabecalhoClaro(arquivo, versao);
    const auto* hc = reinterpret_cast<const unsigned char*>(h.constData());
    c.paginaCodigo = le16(hc + kOffPaginaCodigo);
    c.chaveBanco = le32(hc + kOffChaveBanco);

    // Page 2 holds the catalog's table definition; decode it if the database is encoded.
    QByteArray p2 = arquivo.mid(2 * c.tamanhoPagina, c.tamanhoPagina);
    if (c.chaveBanco != 0) {
        unsigned char chave[4];
        const quint32 k = c.chaveBanco ^ 2u;
        for (int i = 0; i < 4; ++i)
            chave[i] = uchar(k >> (8 * i));
        rc4(chave, 4, reinterpret_cast<unsigned char*>(p2.data()), p2.size());
    }
    const auto* t = reinterpret_cast<const unsigned char*>(p2.constData());
    const int offNumColunas = versao == 0 ? 25 : 45;
    const int numColunas = le16(t + offNumColunas);
    if (t[0] != 0x02 || t[1] != 0x01 || numColunas < 1 || numColunas > 255)
        return falha(QStringLiteral("O arquivo do banco de dados está corrompido (catálogo)"));

    if (cab)
        *cab = c;
    return true;
}

bool senhaConfere(const QByteArray& arquivo, const CabecalhoJet& cab, const QString& senha)
{
    const QString guardada = senhaGuardada(arquivo, cab);
    return guardada.isEmpty() || guardada == senha;
}

} // namespace orqdb
