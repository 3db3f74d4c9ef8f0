#pragma once
// Font fallback: a font that this machine lacks is replaced by an installed one of the same kind
// (monospaced, serif, sans serif).
#include <QString>
#include <QStringList>

// The families to ask for, best first: the font itself, then an installed one of its kind.
// `familia` is the FamiliaFonte of the font table (\fmodern and so on).
QStringList FamiliasDaFonte(const QString& nome, int familia);

// Makes Qt's font matching give a close installed font for the well-known families that the
// program's windows and documents name ("Monospac821 BT" and others). Idempotent.
void RegistraSubstitutasFontes();
