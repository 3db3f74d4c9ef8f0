#pragma once
// One skin source folder being written: its skin.json and the images it names.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>

namespace arte {

inline QJsonArray ret(int x, int y, int w, int h) { return QJsonArray{x, y, w, h}; }
inline QJsonArray ret(const QRect& r) { return ret(r.x(), r.y(), r.width(), r.height()); }
inline QJsonArray par(int a, int b) { return QJsonArray{a, b}; }

class Pasta {
public:
    explicit Pasta(const QString& caminho) : m_caminho(caminho) {}

    // Saves the image under `nome` (a path relative to the folder) and gives that path back.
    QString imagem(const QString& nome, const QImage& im)
    {
        m_imagens[nome] = im;
        return nome;
    }

    bool grava(const QJsonObject& descricao) const
    {
        QDir().mkpath(m_caminho);
        // Images written before that are no longer named would ship in the skin: remove them.
        QDir d(m_caminho);
        for (const QString& f : d.entryList({QStringLiteral("*.png")}, QDir::Files))
            if (!m_imagens.contains(f))
                d.remove(f);
        for (auto it = m_imagens.begin(); it != m_imagens.end(); ++it) {
            const QString arq = m_caminho + QLatin1Char('/') + it.key();
            QDir().mkpath(QFileInfo(arq).path());
            if (!gravaPng(it.value(), arq)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(arq));
                return false;
            }
        }
        QFile f(m_caminho + QStringLiteral("/skin.json"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(QJsonDocument(descricao).toJson(QJsonDocument::Indented));
        return true;
    }

private:
    // A picture of at most 256 colours goes out with a palette: the same pixels, and a quarter of
    // the rows for the reader to unfilter and convert when the skin is first painted. It is read
    // back and compared before it is kept.
    static bool gravaPng(const QImage& im, const QString& arq)
    {
        const QImage argb = im.convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> cores;
        for (int y = 0; y < argb.height() && cores.size() <= 256; ++y) {
            const auto* linha = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width() && cores.size() <= 256; ++x)
                cores.insert(linha[x]);
        }
        if (cores.size() <= 256) {
            QList<QRgb> tabela(cores.begin(), cores.end());
            std::sort(tabela.begin(), tabela.end());   // the same file on every run
            const QImage indexada =
                argb.convertToFormat(QImage::Format_Indexed8, tabela, Qt::ThresholdDither | Qt::AvoidDither);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImage lida;
            if (indexada.save(&buffer, "PNG", 9) && lida.loadFromData(bytes, "PNG")
                && lida.convertToFormat(QImage::Format_ARGB32) == argb) {
                QFile f(arq);
                return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
            }
        }
        return im.save(arq, "PNG", 9);
    }

    QString m_caminho;
    QHash<QString, QImage> m_imagens;
};

} // namespace arte
