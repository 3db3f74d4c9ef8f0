#pragma once
#include <QString>

namespace nomes_mapas {
// One skin file per map kind, named by the kind: "mapabio.skn", "mapauc.skn".
inline const QString janelaSkin = QStringLiteral("Mapas");
} // namespace nomes_mapas
