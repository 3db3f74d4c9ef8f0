#pragma once
// What the toolkit needs before the program's first window is made: its own dialogs and menus
// in Brazilian Portuguese whatever the user's locale, and no settings file of its own written in
// the user's folders.

namespace ui {

// Installs Qt's Brazilian Portuguese translations (qtbase_pt_BR, from Qt's translations folder)
// once for the run. Gives false when they cannot be read; the toolkit then speaks its own texts.
bool CarregaTraducoes();

// Points Qt's user settings scope at a place that can never be written, so that no part of the
// toolkit (the file dialog keeps its history and view there) writes or reads a file of the user.
void DesviaConfiguracoes();

// Both of the above; safe to call more than once.
void PreparaPlataforma();

} // namespace ui
