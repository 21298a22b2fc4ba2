#pragma once

#include "ExtratoOFX.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reads a bank's OFX statement file: the SGML form of OFX 1.x (header lines, leaves without end tags,
// everything on one line or spread over many) and the XML form of 2.x. Elements are found by their
// tags, never by line positions. The character set comes from the bytes (UTF-8 when they are valid
// UTF-8, else Windows-1252), whatever the header says. A file that cannot be read exactly is refused
// whole: Import returns false, nothing is kept, and Erro names the reason and the line.
class TOFXReader {
public:
    QString OFXFile;

    // Reads OFXFile; false with Erro() when the file is missing or refused.
    bool Import();
    // The same over bytes already in memory.
    bool ImportaDados(const QByteArray& dados);
    void Clear();

    const QList<ExtratoOFX>& Extratos() const { return extratos_; }
    // Transactions of all statements.
    qsizetype Count() const;
    // "Linha N: reason", empty after a successful read.
    const QString& Erro() const { return erro_; }
    int LinhaErro() const { return linhaErro_; }

    // Largest FITID and description the movements table holds.
    static constexpr int TamanhoCodigo = 255;
    static constexpr int TamanhoDescricao = 255;

private:
    QList<ExtratoOFX> extratos_;
    QString erro_;
    int linhaErro_ = 0;
};
