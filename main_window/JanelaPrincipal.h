#pragma once
// The on-screen main window: forwards the platform's close request and the keys that reach the
// window itself to frmMain.
#include <QWidget>

class frmMain;

class JanelaPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit JanelaPrincipal(frmMain* dono);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    frmMain* m_dono;
    friend class frmMain;
};

// Virtual-key codes of the keys the windows look at; 0 for any other key.
int CodigoTecla(int teclaQt);
