#pragma once
// The file being built: numbered 4096-byte pages, allocated in order.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace jet {

class ArquivoJet {
public:
    uint32_t NovaPagina();
    QByteArray& Pagina(uint32_t numero) { return paginas_[numero]; }
    uint32_t NumPaginas() const { return uint32_t(paginas_.size()); }
    const std::vector<QByteArray>& Paginas() const { return paginas_; }

private:
    std::vector<QByteArray> paginas_;
};

} // namespace jet
