/*
 * Builds the whole header page in memory, in a fixed order: plain fields first, then the RC4 mask
 * over one region, then the parts that must stay unmasked. The creation date is stored and also
 * supplies the four bytes that are XORed over the password field.
 */
#include "Cabecalho.h"

#include "Bytes.h"
#include "FormatoJet.h"
#include "Rc4.h"

#include <cstring>

namespace jet {

using namespace formato;

QByteArray PaginaCabecalho(double dataCriacao, const QString& senha)
{
    QByteArray p(kTamPagina, '\0');
    Poe8(p, 0, kPaginaCabecalho);
    Poe8(p, 1, 0x01);
    // The text has 15 characters; the sixteenth byte copied is its terminating NUL.
    std::memcpy(p.data() + 4, "Standard Jet DB", 16);
    Poe8(p, kCabVersao, kVersaoJet4);

    // Plain contents of the masked region, as Jet writes them.
    static const uint8_t inicio[24] = {0x00, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                                       0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
    std::memcpy(p.data() + kCabInicioRc4, inicio, sizeof inicio);
    Poe16(p, kCabCodePage, kCodePage);
    Poe32(p, kCabChaveBanco, 0);
    Poe16(p, kCabOrdem, kOrdemGeral);
    PoeDuplo(p, kCabDataCriacao, dataCriacao);

    const int32_t inteiro = int32_t(dataCriacao); // truncated toward zero
    // Low byte first: day 45413 is 0xB165, giving 65 B1 00 00. A password starting with "A" (41
    // 00) is then stored as 24 B1, before RC4.
    uint8_t mascara[4];
    for (int i = 0; i < 4; ++i)
        mascara[i] = uint8_t((uint32_t(inteiro) >> (8 * i)) & 0xFF);
    uint8_t campo[kTamSenha] = {};
    for (int i = 0; i < senha.size() && i < kMaxCaracteresSenha; ++i) {
        campo[2 * i] = uint8_t(senha[i].unicode() & 0xFF);
        campo[2 * i + 1] = uint8_t(senha[i].unicode() >> 8);
    }
    for (int i = 0; i < kTamSenha; ++i)
        Poe8(p, kCabSenha + i, campo[i] ^ mascara[i % 4]);

    // Must follow the writes to the masked region, since anything stored there later would stay
    // plain.
    AplicaRc4(kChaveRc4Cabecalho, sizeof kChaveRc4Cabecalho,
              reinterpret_cast<uint8_t*>(p.data() + kCabInicioRc4), kCabTamRc4);

    static const uint8_t assinatura[8] = {0x54, 0x06, 0x00, 0x00, 0x34, 0x2E, 0x30, 0x00};
    std::memcpy(p.data() + kCabAssinatura, assinatura, sizeof assinatura);
    // Trailing block seen on every Jet 4 file: 01 01 00 01, then 00 01 pairs.
    for (int i = kCabBlocoFinal; i < kCabBlocoFinal + 512; i += 2) {
        Poe8(p, i, 0x00);
        Poe8(p, i + 1, 0x01);
    }
    Poe8(p, kCabBlocoFinal, 0x01);
    return p;
}

} // namespace jet
