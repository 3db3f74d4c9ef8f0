#pragma once
// A picture box: shows one picture loaded from a file, reports mouse-button releases and saves
// the picture it shows as a bitmap.
#include <QImage>
#include <QWidget>

// The picture in exactly the file named (a regular file within the picture limit), decoded by its
// content; a null image when the file is refused or holds no picture.
QImage LeImagem(const QString& caminho);

class CaixaImagem : public QWidget {
    Q_OBJECT
public:
    explicit CaixaImagem(QWidget* pai = nullptr);

    // Replaces the picture by the file's; on failure the box keeps its picture and gives false.
    bool CarregaImagem(const QString& caminho);
    void Limpa();
    const QImage& imagem() const { return m_imagem; }
    bool vazia() const { return m_imagem.isNull(); }

    void DefineCorFundo(const QColor& cor);

    // Writes the picture as BMP under exactly `caminho`, through a temporary file and a rename,
    // so a failed write leaves an existing file whole. An empty box writes nothing.
    bool SalvaBMP(const QString& caminho) const;

signals:
    void botaoSolto(Qt::MouseButton botao, const QPoint& posicaoGlobal);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage m_imagem;
    QColor m_fundo{239, 239, 239};
};
