/*
 * Loads an OFX statement: Import reads the whole file into memory and hands it to ImportaDados,
 * which runs AnalisadorOFX and either moves its statements in or copies its error and line.
 */
#include "TOFXReader.h"

#include "AnalisadorOFX.h"

#include <QFile>

bool TOFXReader::Import() {
    // Cleared first, so a file that cannot be opened leaves no earlier result.
    Clear();
    QFile f(OFXFile);
    if (!f.open(QIODevice::ReadOnly)) {
        erro_ = QStringLiteral("Não foi possível abrir o arquivo %1.").arg(OFXFile);
        return false;
    }
    return ImportaDados(f.readAll());
}

bool TOFXReader::ImportaDados(const QByteArray& dados) {
    Clear();
    AnalisadorOFX a(dados);
    if (!a.analisa()) {
        erro_ = a.erro();
        linhaErro_ = a.linha();
        return false;
    }
    // extratos() returns a non-const reference, so the list is moved, not copied.
    extratos_ = std::move(a.extratos());
    return true;
}

void TOFXReader::Clear() {
    extratos_.clear();
    erro_.clear();
    linhaErro_ = 0;
}

qsizetype TOFXReader::Count() const {
    qsizetype n = 0;
    for (const ExtratoOFX& e : extratos_)
        n += e.Count();
    return n;
}
