#pragma once
#include <QString>

// Settings of the program, read from the INI file NomeArquivoConfiguracao() in PastaPrograma:
//   [banco]        senha=<database password, six characters>
//   [fabricantes]  host=<the makers' web host>
// A missing file or key gives the empty string. The values are never logged or shown.
QString NomeArquivoConfiguracao();
QString SenhaBanco();
QString HostFabricantes();
