#pragma once
// Element operations of the main window that tolerate an empty reference: a missing element
// counts as a failing step (the load step's mark) and changes nothing.
#include "platform/skin/Skin.h"

#include <QPointer>

namespace elem {

inline void oculta(const QPointer<skin::BotaoSkin>& b, bool oculto, bool& falha)
{
    if (b)
        b->setOculto(oculto);
    else
        falha = true;
}
inline void esconde(const QPointer<skin::BotaoSkin>& b, bool& falha) { oculta(b, true, falha); }
inline void mostra(const QPointer<skin::BotaoSkin>& b, bool& falha) { oculta(b, false, falha); }

// A hidden element, or one the skin lacks, counts as hidden.
inline bool escondido(const QPointer<skin::BotaoSkin>& b) { return !b || b->Oculto(); }

inline void texto(const QPointer<skin::TextoSkin>& t, const QString& s, bool& falha)
{
    if (t)
        t->setTexto(s);
    else
        falha = true;
}
inline void cor(const QPointer<skin::TextoSkin>& t, const skin::CorSkin& c, bool& falha)
{
    if (t)
        t->setCor(c);
    else
        falha = true;
}
inline void rotulo(const QPointer<skin::BotaoSkin>& b, const QString& s, bool& falha)
{
    if (b)
        b->setRotulo(s);
    else
        falha = true;
}
inline void redesenha(const QPointer<skin::AreaSkin>& a, bool& falha)
{
    if (a)
        a->Redesenha();
    else
        falha = true;
}

} // namespace elem
