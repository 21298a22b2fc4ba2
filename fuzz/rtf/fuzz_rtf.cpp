// libFuzzer target of the RTF reader. Any input must read without a fault, and what the writer
// makes of the document must read back as the same document.
#include "DescricaoDocumento.h"
#include "EscritorRtf.h"
#include "LeitorRtf.h"
#include "TextoRtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void confere(const QTextDocument& doc) {
    const QByteArray escrito = EscritorRtf::escreve(doc);
    QTextDocument relido;
    LeitorRtf::le(escrito, relido);
    const QString antes = descreve(doc, true);
    const QString depois = descreve(relido, true);
    if (antes != depois) {
        std::fprintf(stderr, "lido:\n%s\nrelido:\n%s\nescrito:\n%s\n", qPrintable(antes), qPrintable(depois),
                     escrito.constData());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));

    QTextDocument doc;
    LeitorRtf::le(rtf, doc);
    confere(doc);

    // The same bytes as text from the database, where characters above 0x7F are Unicode.
    QTextDocument texto;
    LeitorRtf::le(QString::fromUtf8(rtf), texto);
    confere(texto);

    TextoRtf::substituiMarcas(texto, {{QStringLiteral("<a>"), QStringLiteral("{\\x}\n<a>")}});
    confere(texto);
    return 0;
}
