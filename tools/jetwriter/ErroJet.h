#pragma once
// Failure raised inside the writer and reported by EscreveBanco as its error text.
#include <QString>

namespace jet {

struct ErroJet {
    QString mensagem;
};

[[noreturn]] inline void Falha(const QString& mensagem) { throw ErroJet{mensagem}; }

} // namespace jet
