#pragma once
// One skin source folder being written: its skin.json and the images it names.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QString>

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
            if (!it.value().save(arq, "PNG", 9)) {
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
    QString m_caminho;
    QHash<QString, QImage> m_imagens;
};

} // namespace arte
