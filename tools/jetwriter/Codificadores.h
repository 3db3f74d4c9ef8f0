#pragma once
// Value encoders: text (UCS-2 with optional "Unicode compression") and Jet dates.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace jet {

// Jet 4 text bytes. With `compressao`, a value of 3..1024 characters all in U+0001..U+00FF is
// stored as FF FE + one byte per character. A value starting with U+FEFF is stored in the
// mode-switching compressed form, because plain UCS-2 would begin with the FF FE marker;
// gives nothing when such a value cannot be represented (a character whose low byte is 0).
std::optional<QByteArray> CodificaTexto(const QString& texto, bool compressao);

// Days since 1899-12-30 with the time of day as fraction; before that day the whole part is
// negative and the fraction still counts forward (-1.25 = 1899-12-29 06:00).
double DataJet(const QDateTime& momento);

} // namespace jet
