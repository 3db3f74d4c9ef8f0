#pragma once
// The four skins' source folders, each written whole (skin.json and its images) from `raiz`,
// the repository's root.
#include <QString>

namespace arte {

bool geraMapa(const QString& raiz);
bool geraMenu(const QString& raiz);
bool geraMapas(const QString& raiz);

inline QString notaGerado()
{
    return QStringLiteral("Written by skins/arte (target skins_arte); edit the generator, not this file.");
}

} // namespace arte
