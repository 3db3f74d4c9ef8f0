/*
 * Appends one zero-filled page per call and returns its index, throwing through Falha once
 * kMaxPaginas pages exist.
 */
#include "ArquivoJet.h"

#include "ErroJet.h"
#include "FormatoJet.h"


namespace jet {

uint32_t ArquivoJet::NovaPagina()
{
    if (paginas_.size() >= formato::kMaxPaginas)
        Falha(QStringLiteral("O banco passaria do limite de 2 GB do formato Jet 4."));
    paginas_.emplace_back(formato::kTamPagina, '\0');
    return uint32_t(paginas_.size() - 1);
}

} // namespace jet
