/*
 * Unpacks a resource file held in memory into a map from path to contents. LeRecurso reads the
 * header, then the tree is walked from its root folder: pasta goes through a folder's range of
 * children, and no reads each child, either descending or unpacking a file. Counts and positions
 * are checked before they are followed, and the first failure ends the walk with a message and no
 * result.
 */
#include "platform/skin/recurso/ArquivoRecurso.h"

#include "platform/skin/recurso/Cabecalho.h"
#include "platform/skin/recurso/Dados.h"
#include "platform/skin/recurso/FormatoRecurso.h"
#include "platform/skin/recurso/Nomes.h"

#include <vector>

namespace skin::recurso {

using namespace formato;

namespace {

// Good for one walk, as the visited marks and the running total are not reset. It holds
// references, so the file bytes and the header must outlive it.
class Arvore {
public:
    Arvore(const QByteArray& arquivo, const Cabecalho& cab)
        : m_arq(arquivo), m_cab(cab), m_nos(cab.arvore.tamanho() / cab.tamNo), m_visto(size_t(m_nos), false)
    {
    }

    bool le(Arquivos* saida, QString* erro)
    {
        m_saida = saida;
        m_erro = erro;
        if (m_nos < 1)
            return falha(QStringLiteral("árvore do arquivo de skin vazia"));
        uint16_t flags = 0;
        Le16(m_arq, m_cab.arvore, kNoFlags, &flags);
        if (!(flags & kFlagPasta))
            return falha(QStringLiteral("a raiz do arquivo de skin não é uma pasta"));
        // With the root marked, a folder that lists node 0 as a child is refused.
        m_visto[0] = true;
        return pasta(0, QString(), 0);
    }

private:
    const QByteArray& m_arq;
    const Cabecalho& m_cab;
    // Must stay declared before m_visto, whose size is built from it.
    const qint64 m_nos;
    std::vector<bool> m_visto;
    Arquivos* m_saida = nullptr;
    QString* m_erro = nullptr;
    uint64_t m_inflado = 0;

    bool falha(const QString& msg)
    {
        *m_erro = msg;
        return false;
    }

    qint64 base(qint64 indice) const { return indice * m_cab.tamNo; }

    bool pasta(qint64 indice, const QString& caminho, int profundidade)
    {
        // pasta and no call each other, so this limit also bounds the stack.
        if (profundidade > kMaxProfundidade)
            return falha(QStringLiteral("pastas aninhadas demais no arquivo de skin"));
        uint32_t filhos = 0, primeiro = 0;
        Le32(m_arq, m_cab.arvore, base(indice) + kNoFilhos, &filhos);
        Le32(m_arq, m_cab.arvore, base(indice) + kNoPrimeiroFilho, &primeiro);
        // Subtracting avoids an overflowing sum. With 10 nodes and a first child of 8, 2 children
        // pass and 3 are refused.
        if (qint64(primeiro) > m_nos || qint64(filhos) > m_nos - qint64(primeiro))
            return falha(QStringLiteral("nó da árvore fora do arquivo de skin"));
        for (qint64 i = primeiro; i < qint64(primeiro) + filhos; ++i) {
            // No node is visited twice, so loops and shared folders cannot make the walk endless.
            if (m_visto[size_t(i)])
                return falha(QStringLiteral("nó da árvore repetido no arquivo de skin"));
            m_visto[size_t(i)] = true;
            if (!no(i, caminho, profundidade))
                return false;
        }
        return true;
    }

    bool no(qint64 indice, const QString& pai, int profundidade)
    {
        uint32_t nome = 0, dado = 0;
        uint16_t flags = 0;
        Le32(m_arq, m_cab.arvore, base(indice) + kNoNome, &nome);
        Le16(m_arq, m_cab.arvore, base(indice) + kNoFlags, &flags);
        Le32(m_arq, m_cab.arvore, base(indice) + kNoDado, &dado);
        if (flags & ~kFlagsConhecidas)
            return falha(QStringLiteral("nó da árvore com marcas desconhecidas"));
        const std::optional<QString> n = LeNome(m_arq, m_cab.nomes, nome);
        if (!n)
            return falha(QStringLiteral("nome inválido na árvore do arquivo de skin"));
        // The root passes an empty path, so names at the top carry no leading slash.
        const QString caminho = pai.isEmpty() ? *n : pai + '/' + *n;
        if (flags & kFlagPasta) {
            if (flags & (kFlagZlib | kFlagZstd))
                return falha(QStringLiteral("pasta comprimida no arquivo de skin"));
            return pasta(indice, caminho, profundidade + 1);
        }
        if (m_saida->size() >= kMaxArquivos)
            return falha(QStringLiteral("arquivos demais na skin"));
        if (m_saida->contains(caminho))
            return falha(QStringLiteral("arquivo repetido na skin \"%1\"").arg(caminho));
        QString erro;
        std::optional<QByteArray> bytes = LeDado(m_arq, m_cab.dados, dado, flags, &erro);
        if (!bytes)
            return falha(QStringLiteral("%1: %2").arg(caminho, erro));
        // Counts unpacked bytes over all files, so many small ones cannot together pass the limit.
        m_inflado += uint64_t(bytes->size());
        if (m_inflado > kMaxInfladoTotal)
            return falha(QStringLiteral("conteúdo da skin grande demais"));
        m_saida->insert(caminho, std::move(*bytes));
        return true;
    }
};

} // namespace

// On failure the result is empty and the reason is in erro, which must not be null.
std::optional<Arquivos> LeRecurso(const QByteArray& arquivo, QString* erro)
{
    Cabecalho cab;
    if (!LeCabecalho(arquivo, &cab, erro))
        return std::nullopt;
    Arquivos arquivos;
    if (!Arvore(arquivo, cab).le(&arquivos, erro))
        return std::nullopt;
    return arquivos;
}

} // namespace skin::recurso
