#include "Dialogos.h"

#include "Plataforma.h"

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
// On this platform "*.*" would leave out every name without a dot: all files is "*".
QString padraoQt(const QString& padrao)
{
    QStringList partes = padrao.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : partes) {
        p = p.trimmed();
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
    }
    return partes.join(QLatin1Char(' '));
}
} // namespace

QStringList FiltrosDoDialogo(const QString& filtro)
{
    // "Todos arquivos (*.*)|*.*|Fotos JPG (*.jpg)|*.jpg|" -> "description (patterns)" entries; the
    // dialog reads the patterns from the last parentheses and, with their details hidden, shows
    // the description alone.
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList saida;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        if (partes[i].isEmpty())
            continue;
        saida << partes[i] + QStringLiteral(" (") + padraoQt(partes[i + 1]) + QLatin1Char(')');
    }
    return saida;
}

std::optional<QString> MostraSalvar(const PedidoSalvar& pedido, QWidget* pai)
{
    if (ganchos().salvar)
        return ganchos().salvar(pedido);
    ui::PreparaPlataforma(); // Portuguese, and no settings file of the dialog's own
    QFileDialog dlg(pai);
    // Qt's own dialog on every desktop: a native one would ignore the filter's form and the
    // translations and keep its own list of recent files.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setOption(QFileDialog::HideNameFilterDetails, true);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    const QStringList filtros = FiltrosDoDialogo(pedido.filtro);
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
