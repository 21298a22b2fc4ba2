// libFuzzer target of the definition container reader. Any archive is extracted or refused with an
// Erro; whatever happens, nothing but the container's one file ever appears in the extraction folder,
// and a refused archive leaves the folder empty.
#include "Erro.h"
#include "Pacote.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static QTemporaryDir raiz;
    const QString pacote = raiz.filePath(QStringLiteral("entrada.zip"));
    const QString pasta = raiz.filePath(QStringLiteral("destino"));
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    {
        QFile f(pacote);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write(reinterpret_cast<const char*>(dados), static_cast<qint64>(tamanho));
    }
    QString nome;
    try {
        nome = Pacote::extrai(pacote, pasta, QStringLiteral("Kz7#Colm!9fQ2x"), 16 * 1024 * 1024);
    } catch (const Erro&) {
    }
    // Only the archive and the extraction folder may exist beside each other, and the folder holds files only.
    const QStringList aoLado = QDir(raiz.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (aoLado.size() != 2) {
        std::fprintf(stderr, "arquivo fora da pasta: %s\n", qPrintable(aoLado.join(QLatin1Char(' '))));
        std::abort();
    }
    const QStringList dentro = QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    const QStringList esperado = nome.isEmpty() ? QStringList() : QStringList{nome};
    if (dentro != esperado) {
        std::fprintf(stderr, "extraído \"%s\", na pasta: %s\n", qPrintable(nome), qPrintable(dentro.join(QLatin1Char(' '))));
        std::abort();
    }
    if (!nome.isEmpty() && !QFileInfo(QDir(pasta).filePath(nome)).isFile()) {
        std::fprintf(stderr, "não é um arquivo simples: %s\n", qPrintable(nome));
        std::abort();
    }
    return 0;
}
