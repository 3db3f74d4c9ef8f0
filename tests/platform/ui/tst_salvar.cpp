// The real save dialog and Qt's own menus, under an English-speaking C locale, with the user's
// folders at a fresh place: Portuguese texts, the filter's entries, and nothing written.
#include "platform/ui/Dialogos.h"
#include "platform/ui/Plataforma.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The user's folders of this run (set before the application exists).
QTemporaryDir* casa = nullptr;
QTemporaryDir* cache = nullptr;

QFileDialog* dialogoAberto()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Shows the real dialog and runs `acao` on it once it is up; `acao` closes it.
std::optional<QString> salvar(const dialogos::PedidoSalvar& pedido, const std::function<void(QFileDialog*)>& acao)
{
    bool feito = false;
    std::function<void()> espera;
    espera = [&] {
        if (QFileDialog* d = dialogoAberto()) {
            feito = true;
            acao(d);
            // A check that failed inside `acao` returned early: the dialog still goes.
            if (!QTest::currentTestFailed() || !d->isVisible())
                return;
            d->reject();
        } else {
            QTimer::singleShot(20, espera);
        }
    };
    QTimer::singleShot(20, espera);
    std::optional<QString> r = dialogos::MostraSalvar(pedido);
    if (!feito)
        qWarning("the dialog never showed");
    return r;
}

QStringList arquivosSob(const QString& pasta)
{
    QStringList t;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        t << QDir(pasta).relativeFilePath(it.next());
    return t;
}

// The texts of a menu's actions, without their shortcuts; separators left out.
QStringList textos(const QMenu* menu)
{
    QStringList t;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            t << a->text().section(QLatin1Char('\t'), 0, 0);
    return t;
}

// The texts of the visible pop-up menu, which is then closed; empty when none is up.
QStringList fechaMenuVisivel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) {
            const QStringList t = textos(m);
            m->close();
            return t;
        }
    return {};
}

// Sends a real context-menu event and reads the menu that pops up (shown modally or not).
QStringList menuDeContexto(QWidget* alvo)
{
    auto vistos = std::make_shared<QStringList>();
    QTimer::singleShot(50, [vistos] {
        if (vistos->isEmpty())
            *vistos = fechaMenuVisivel();
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), alvo->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(alvo, &e);
    QTest::qWait(100);
    if (vistos->isEmpty())
        *vistos = fechaMenuVisivel();
    return *vistos;
}

const QString filtroSalvar = QStringLiteral("Todos arquivos (*.*)|*.*|Fotos JPG (*.jpg)|*.jpg|");

} // namespace

class TstSalvar : public QObject {
    Q_OBJECT
private slots:
    void ambiente()
    {
        // The rows below mean something only under a locale that is not Portuguese.
        QCOMPARE(QLocale::system().name(), QStringLiteral("C"));
        QVERIFY(arquivosSob(casa->path()).isEmpty());
    }

    void portugues_data()
    {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("diálogo: rótulos e botões")
            << "dialogo"
            << QStringList{"Procurar em:", "&Nome do arquivo:", "Arquivos do tipo:", "&Salvar", "Cancelar"};
        QTest::newRow("texto só de leitura") << "texto" << QStringList{"&Copiar", "Selecionar tudo"};
        QTest::newRow("linha de texto") << "linha"
                                        << QStringList{"&Desfazer", "&Refazer", "Recor&tar", "&Copiar", "C&olar",
                                                       "Excluir", "Selecionar tudo"};
    }
    void portugues()
    {
        QFETCH(QString, alvo);
        QFETCH(QStringList, esperados);
        QStringList vistos;
        if (alvo == QLatin1String("dialogo")) {
            QTemporaryDir pasta;
            salvar({filtroSalvar, 2, pasta.path(), QStringLiteral("x.jpg")}, [&](QFileDialog* d) {
                for (const char* n : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                    if (auto* l = d->findChild<QLabel*>(QLatin1String(n)))
                        vistos << l->text();
                auto* caixa = d->findChild<QDialogButtonBox*>();
                for (QAbstractButton* b : caixa ? caixa->buttons() : QList<QAbstractButton*>())
                    vistos << b->text();
                // The tool buttons' tips are Portuguese too.
                for (auto* b : d->findChildren<QToolButton*>())
                    if (!b->toolTip().isEmpty())
                        QVERIFY2(!QStringList({"Back", "Forward", "Parent Directory", "Create New Folder",
                                               "List View", "Detail View"})
                                      .contains(b->toolTip()),
                                 qPrintable(b->toolTip()));
                d->reject();
            });
        } else if (alvo == QLatin1String("texto")) {
            ui::PreparaPlataforma();
            QTextEdit t;
            t.setReadOnly(true);
            t.setPlainText(QStringLiteral("Texto do capítulo"));
            t.show();
            QVERIFY(QTest::qWaitForWindowExposed(&t));
            vistos = menuDeContexto(t.viewport());
        } else {
            ui::PreparaPlataforma();
            QLineEdit l(QStringLiteral("busca"));
            l.show();
            QVERIFY(QTest::qWaitForWindowExposed(&l));
            vistos = menuDeContexto(&l);
        }
        QCOMPARE(vistos, esperados);
    }

    // Each entry's description shows once; "Todos arquivos (*.*)" lists every file, names
    // without a dot included.
    void filtro_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("escolhido");
        QTest::addColumn<QStringList>("listados");
        QTest::newRow("Fotos JPG, a proposta") << 2 << "Fotos JPG (*.jpg)" << QStringList{"foto.jpg"};
        QTest::newRow("Todos arquivos") << 1 << "Todos arquivos (*.*)"
                                        << QStringList{"LEIAME", "foto.jpg", "nota.txt"};
    }
    void filtro()
    {
        QFETCH(int, indice);
        QFETCH(QString, escolhido);
        QFETCH(QStringList, listados);
        QTemporaryDir pasta;
        for (const char* n : {"LEIAME", "foto.jpg", "nota.txt"}) {
            QFile f(pasta.filePath(QLatin1String(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QStringList entradas, vistos;
        QString atual;
        salvar({filtroSalvar, indice, pasta.path(), QStringLiteral("foto.jpg")}, [&](QFileDialog* d) {
            if (auto* tipos = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                for (int i = 0; i < tipos->count(); ++i)
                    entradas << tipos->itemText(i);
                atual = tipos->currentText();
            }
            auto* lista = d->findChild<QListView*>(QStringLiteral("listView"));
            auto listaAgora = [&] {
                QStringList t;
                const QModelIndex raiz = lista->rootIndex();
                for (int i = 0; i < lista->model()->rowCount(raiz); ++i) {
                    const QModelIndex ix = lista->model()->index(i, 0, raiz);
                    if (!lista->isRowHidden(i) && (lista->model()->flags(ix) & Qt::ItemIsEnabled))
                        t << ix.data().toString();
                }
                t.sort();
                return t;
            };
            if (lista) {
                QTRY_COMPARE_WITH_TIMEOUT(listaAgora(), listados, 5000);
                vistos = listaAgora();
            }
            d->reject();
        });
        QCOMPARE(entradas, (QStringList{"Todos arquivos (*.*)", "Fotos JPG (*.jpg)"}));
        QCOMPARE(atual, escolhido);
        QCOMPARE(vistos, listados);
    }

    // Accepted or cancelled, the dialog leaves the user's folders as they were, and an existing
    // file is chosen without a question.
    void nadaEscrito_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("escolha"); // the name typed; "" cancels
        QTest::newRow("cancelar") << "cancelar" << "";
        QTest::newRow("aceitar um nome novo") << "aceitar" << "nova.jpg";
        QTest::newRow("aceitar um arquivo que existe") << "aceitar" << "existe.jpg";
        QTest::newRow("aceitar um nome sem extensao") << "aceitar" << "semext";
    }
    void nadaEscrito()
    {
        QFETCH(QString, acao);
        QFETCH(QString, escolha);
        QTemporaryDir pasta;
        {
            QFile f(pasta.filePath(QStringLiteral("existe.jpg")));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("antigo") == 6);
        }
        bool perguntou = false;
        const std::optional<QString> r =
            salvar({filtroSalvar, 2, pasta.path(), QStringLiteral("foto.jpg")}, [&](QFileDialog* d) {
                if (acao == QLatin1String("cancelar")) {
                    QTest::keyClick(d, Qt::Key_Escape);
                    return;
                }
                auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(nome);
                nome->selectAll();
                QTest::keyClicks(nome, escolha);
                // A question would come up as a message box over the dialog.
                QTimer::singleShot(300, [&] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* mb = qobject_cast<QMessageBox*>(w); mb && mb->isVisible()) {
                            perguntou = true;
                            mb->reject();
                        }
                    if (QFileDialog* ainda = dialogoAberto())
                        ainda->reject();
                });
                QTest::keyClick(nome, Qt::Key_Return);
            });
        QCoreApplication::processEvents();
        QVERIFY(!perguntou);
        if (escolha.isEmpty())
            QVERIFY(!r.has_value());
        else
            QCOMPARE(r.value_or(QString()), pasta.filePath(escolha));
        QCOMPARE(arquivosSob(casa->path()), QStringList());
        // The dialog itself writes nothing where it shows either.
        QCOMPARE(arquivosSob(pasta.path()), QStringList{"existe.jpg"});
    }
};

int main(int argc, char** argv)
{
    // An English-speaking C locale, and the user's folders at a fresh place; the font cache is
    // the system's, kept apart.
    QTemporaryDir c, f;
    casa = &c;
    cache = &f;
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    qunsetenv("LANGUAGE");
    qputenv("HOME", c.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (c.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (c.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", f.path().toLocal8Bit());
    QApplication app(argc, argv);
    TstSalvar t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_salvar.moc"
