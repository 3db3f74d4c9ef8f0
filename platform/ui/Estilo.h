#pragma once
// The toolkit's own controls drawn in the skins' palette and type (skins/README.md): the pop-up
// menu and the scroll bar of a text view that keeps its own.
class QMenu;
class QScrollBar;

namespace ui {

// A pop-up menu on a card: DejaVu Sans 9, dark text, the book's red under the chosen item.
void EstilizaMenu(QMenu* menu);

// A vertical scroll bar drawn as the skins draw theirs: a light track, a grey thumb (darker under
// the mouse, red while dragged) and light arrow buttons with dark triangles.
void EstilizaBarraRolagem(QScrollBar* barra);

} // namespace ui
