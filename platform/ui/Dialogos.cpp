/*
 * Runs each dialog or browser call through one shared set of hooks: a set hook answers in place of
 * the platform, otherwise the Qt call runs. The hooks live in a single static object that
 * ganchos() hands out by reference, so a hook stays in force until it is cleared. The save dialog
 * also turns its request's filter string into Qt name filters before it shows.
 */
#include "Dialogos.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

namespace dialogos {

Ganchos& ganchos()
{
    static Ganchos g;
    return g;
}

QString TituloPrograma() { return QStringLiteral("Orquimba"); }

void MsgBox(const QString& texto, QWidget* pai)
{
    if (ganchos().msgBox) {
        ganchos().msgBox(texto);
        return;
    }
    QMessageBox caixa(QMessageBox::NoIcon, TituloPrograma(), texto, QMessageBox::Ok, pai);
    caixa.exec();
}

namespace {
// "Todos arquivos (*.*)|*.*|Fotos JPG (*.jpg)|*.jpg|" -> Qt's "Desc (patterns)" entries.
QStringList filtrosQt(const QString& filtro)
{
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList saida;
    // The closing "|" leaves an empty last part, and i + 1 keeps it from being read as a
    // description: "A|*.a|" splits into three parts and gives one entry.
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        if (partes[i].isEmpty())
            continue;
        QString desc = partes[i];
        // Qt reads the patterns from the last parentheses; make them the pair's pattern.
        saida << desc + QStringLiteral(" (") + QString(partes[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                     QLatin1Char(')');
    }
    return saida;
}
} // namespace

std::optional<QString> MostraSalvar(const PedidoSalvar& pedido, QWidget* pai)
{
    if (ganchos().salvar)
        return ganchos().salvar(pedido);
    QFileDialog dlg(pai);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The dialog accepts an existing file without asking, so the caller receives the path
    // unconfirmed.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filtros = filtrosQt(pedido.filtro);
    dlg.setNameFilters(filtros);
    if (pedido.indiceFiltro >= 1 && pedido.indiceFiltro <= filtros.size())
        dlg.selectNameFilter(filtros[pedido.indiceFiltro - 1]);
    dlg.setDirectory(pedido.pastaInicial);
    dlg.selectFile(pedido.nomeArquivo);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

bool AbreEndereco(const QUrl& endereco)
{
    if (ganchos().abreEndereco)
        return ganchos().abreEndereco(endereco);
    return QDesktopServices::openUrl(endereco);
}

QAction* MostraPopup(QMenu* menu, const QPoint& posicaoGlobal)
{
    if (ganchos().popup)
        return ganchos().popup(menu, posicaoGlobal);
    return menu->exec(posicaoGlobal);
}

} // namespace dialogos
