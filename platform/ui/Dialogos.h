#pragma once
// Thin layers over the platform's dialogs. Each goes through a hook that tests set to answer or
// record the call instead of blocking on a real dialog.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QMenu;
class QAction;
class QWidget;

namespace dialogos {

// A message box with only an OK button and the program's caption.
void MsgBox(const QString& texto, QWidget* pai = nullptr);

// What the save dialog is given before it shows.
struct PedidoSalvar {
    QString filtro;        // description|pattern pairs separated by "|", closing "|"
    int indiceFiltro = 1;  // 1-based entry preselected
    QString pastaInicial;
    QString nomeArquivo;
};

// The dialog's entries for a description|pattern filter: "description (patterns)", with "*.*"
// written "*" so that it lists every file.
QStringList FiltrosDoDialogo(const QString& filtro);

// Shows a modal save dialog (Qt's own, in Portuguese, writing no settings of its own); the chosen full path, or nothing when the user cancels.
std::optional<QString> MostraSalvar(const PedidoSalvar& pedido, QWidget* pai = nullptr);

// Opens a web address in the user's browser (never through a shell). Gives false on failure.
bool AbreEndereco(const QUrl& endereco);

// Pops a menu up at a global position; the action picked, or nullptr when dismissed.
QAction* MostraPopup(QMenu* menu, const QPoint& posicaoGlobal);

// The hooks. An unset hook lets the real platform call run.
struct Ganchos {
    std::function<void(const QString& texto)> msgBox;
    std::function<std::optional<QString>(const PedidoSalvar&)> salvar;
    std::function<bool(const QUrl&)> abreEndereco;
    std::function<QAction*(QMenu*, const QPoint&)> popup;
};
Ganchos& ganchos();

// The program's caption in message boxes.
QString TituloPrograma();

} // namespace dialogos
