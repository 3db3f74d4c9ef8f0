#include "CaixaImagem.h"

#include "platform/files/ArquivoRegular.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>

// paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
CaixaImagem::CaixaImagem(QWidget* pai) : QWidget(pai) { setAttribute(Qt::WA_OpaquePaintEvent); }

QImage LeImagem(const QString& caminho)
{
    // Exactly the named file, and only a regular one: a reader given the name itself would try
    // other names (the name with each image suffix appended) when it is missing.
    std::optional<QByteArray> dados = arquivos::LeArquivo(caminho, arquivos::LimiteImagem);
    if (!dados || dados->isEmpty())
        return {};
    QBuffer buffer(&*dados);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader leitor(&buffer); // the format comes from the content
    leitor.setAutoTransform(true);
    return leitor.read();
}

bool CaixaImagem::CarregaImagem(const QString& caminho)
{
    QImage nova = LeImagem(caminho);
    if (nova.isNull())
        return false;
    m_imagem = std::move(nova);
    update();
    return true;
}

void CaixaImagem::Limpa()
{
    m_imagem = QImage();
    update();
}

void CaixaImagem::DefineCorFundo(const QColor& cor)
{
    m_fundo = cor;
    update();
}

bool CaixaImagem::SalvaBMP(const QString& caminho) const
{
    if (m_imagem.isNull())
        return false;
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    if (!m_imagem.save(&arquivo, "BMP")) {
        arquivo.cancelWriting();
        return false;
    }
    return arquivo.commit();
}

void CaixaImagem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_fundo);
    if (m_imagem.isNull())
        return;
    // Unscaled from the top left when it fits; a larger picture is scaled down to fit, centred.
    if (m_imagem.width() <= width() && m_imagem.height() <= height()) {
        p.drawImage(QPoint((width() - m_imagem.width()) / 2, (height() - m_imagem.height()) / 2), m_imagem);
        return;
    }
    // A 400 x 200 picture in a 200 x 200 box becomes 200 x 100, drawn from y 50.
    const QSize alvo = m_imagem.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect r(QPoint((width() - alvo.width()) / 2, (height() - alvo.height()) / 2), alvo);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r, m_imagem);
}

void CaixaImagem::mouseReleaseEvent(QMouseEvent* e)
{
    emit botaoSolto(e->button(), e->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(e);
}
