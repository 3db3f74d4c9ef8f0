// libFuzzer target: any bytes into the RTF reader, then the document is laid out.
// Built with -DORQ_FUZZ=ON and clang; run by fuzz/fuzz.sh, not by ctest.
#include "platform/richtext/LeitorRTF.h"
#include "tests/platform/richtext/fuzz/inicio_fuzz.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    QTextDocument doc;
    if (LeRTF(bytes, &doc)) {
        doc.setTextWidth(400);
        doc.documentLayout()->documentSize();
        doc.toRawText();
    }
    return 0;
}
