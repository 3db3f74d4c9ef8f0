#pragma once
#include "Desenhos.h"
#include "Livro.h"

// The window assets (maps window background and the icon at 16, 24, 32 and 48 px) into `pasta`.
bool EscreveAtivos(const Contorno& contorno, const QString& pasta, QString* erro);

// The program folder's book: db_orquimba.mdb, orquimba.ini, logo.jpg and the data folder
// pomxe7tqa/ (made anew: documents as named, pictures under their names in lower case, since the
// program finds data files without regard to case). Other files of `pasta` are left alone.
bool EscrevePastaPrograma(const Livro& livro, const Contorno& contorno, const QString& pasta, QString* erro);
