#pragma once
#include "Livro.h"

// A synthetic book of `especies` species (1..32767) with realistic text lengths, for the
// benchmarks: the documents and settings of `amostra`, a small pool of pictures shared by the
// species, and 200 conservation units. The same arguments give the same book.
bool CriaLivroSintetico(int especies, const Livro& amostra, Livro* saida, QString* erro);
