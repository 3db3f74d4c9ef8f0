#pragma once
// Usage maps: rows (owner-0 data pages) that list a set of pages as a bitmap, either inline
// (type 0, a 512-page window) or by reference to bitmap pages (type 1, type-0x05 pages).
#include "ArquivoJet.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace jet {

// A table-sized (69-byte) map row listing exactly `paginas`; allocates bitmap pages when the
// pages do not fit one inline window.
QByteArray MapaDePaginas(ArquivoJet& arquivo, std::vector<uint32_t> paginas);

// A 69-byte inline map that lists nothing.
QByteArray MapaVazio();

// Fills page 1, the global map: a set bit marks a page as free. Call when every other page
// exists; may allocate bitmap pages for very large files.
void EscreveMapaGlobal(ArquivoJet& arquivo);

} // namespace jet
