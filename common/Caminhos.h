#pragma once
#include <QString>

// The folder that holds the program; every file path is built from it. By default the folder of
// the executable; tests point it at a fixture folder.
QString PastaPrograma();
void DefinePastaPrograma(const QString& pasta);

// The data folder "pomxe7tqa" inside PastaPrograma.
QString NomePastaDados();
QString PastaDados();

// Resolves a path built as PastaPrograma followed by a literal: "\" and "/" are one separator,
// names inside the data folder are matched without regard to case (component by component when
// the exact name is absent), and a name may not climb out of the program folder. Gives the path
// to open; a path that is refused gives the empty string, a missing file gives its normalised path.
QString ResolveCaminho(const QString& caminho);
