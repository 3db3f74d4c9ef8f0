#pragma once
// Text comparison in the manner of Jet's "General" sort order, and the LIKE match built on it.
//
// Order: letters compare by their base letter without regard to case; an accented letter sorts
// right after its plain letter ("a" < "á" < "b"); spaces and punctuation come before digits, digits
// before letters. Two texts that differ only in case are equal (as Jet's "=" finds them); texts that
// differ in accents are not.
//
// LIKE: "%" any run of characters, "_" one character, "[abc]", "[a-z]", "[!abc]" one character of
// (or not of) a set; case-insensitive over all of Unicode, accent-sensitive. Inside brackets "%", "_"
// and "[" are plain characters, so "[%]" matches a percent sign.
#include <QString>
#include <QStringView>

struct sqlite3;

namespace orqdb {

// <0, 0, >0 as a sorts before, with or after b.
int comparaGeral(QStringView a, QStringView b);

// Whether texto matches padrao. escape, when not null, makes the character after it literal.
bool casaPadrao(QStringView padrao, QStringView texto, QChar escape = QChar());

// Registers the collation "GERAL" and replaces the engine's like(X,Y) and like(X,Y,Z) by casaPadrao.
bool registraColacao(sqlite3* db);

inline constexpr const char* kNomeColacao = "GERAL";

} // namespace orqdb
