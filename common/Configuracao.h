#pragma once
#include <QByteArray>
#include <QString>

// Settings of the program, read from the INI file NomeArquivoConfiguracao() in PastaPrograma:
//   [banco]        senha=<database password, six characters>
//   [fabricantes]  host=<the makers' web host>
// The file is read as QSettings writes it (INI format). A value with "," or blanks at its ends is
// written in double quotes ("a,b", " x"); inside quotes \" and \\ stand for " and \. A value that
// reads as a list (an unquoted ",") or as a typed value ("@...") is refused: it gives the empty
// string, as a missing file or key does. The file is read only when it is a regular file of at
// most 64 KB. The values are never logged or shown.
QString NomeArquivoConfiguracao();
QString SenhaBanco();
QString HostFabricantes();

// The value of `chave` ("section/key") in the INI text `ini`; a null QString when it is absent or
// refused as above.
QString ValorConfiguracao(const QByteArray& ini, const QString& chave);
