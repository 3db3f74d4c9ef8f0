#pragma once
// Shared types of the three windows.
#include <QString>
#include <cstdint>

// Booleans of the windows are 16-bit integers: true is -1, false is 0; toggles flip with ~.
using Booleano = std::int16_t;
inline constexpr Booleano Verdadeiro = -1;
inline constexpr Booleano Falso = 0;

// Group id held in idGrupo: 1 birds, 2 reptiles, 3 amphibians, 4 mammals, 5 marine fish,
// 6 freshwater fish, 7 bees, 8 butterflies; 0 means all groups.
using GrupoAnimal = std::int16_t;

// Two-letter proposed threat category: "RE", "CR", "EN", "VU" (threatened), "NT", "DD".
using CodigoCategoria = QString;

// Query kind held in tipoCons: "Geral", "busca" or a CodigoCategoria.
using TipoConsulta = QString;

// Reference map kind: "mapabio", "mapauc" or empty; also the base name of the maps skin file.
using MapaReferencia = QString;
