#pragma once

#include "SaidaPlanilha.h"

#include "ArquivoSaida.h"

// A CSV file as Brazilian spreadsheets read it: fields separated by ";", decimal comma, dates as
// dd/mm/yyyy, a field with ";", quotes or line breaks between quotes. Windows-1252 (characters it
// lacks become "?"), or UTF-8 with a byte-order mark so that spreadsheets recognise it.
class SaidaPlanilhaCsv : public SaidaPlanilha {
public:
    SaidaPlanilhaCsv(const QString& caminho, bool utf8);

    void cabecalho(const QList<ColunaPlanilha>& colunas) override;
    void linha(const QVariantList& valores) override;
    void conclui() override;

    // The text of one value as it goes into the file (before quoting).
    static QString texto(const QVariant& v, const ColunaPlanilha& coluna);

private:
    void escreveLinha(const QStringList& campos);

    ArquivoSaida arquivo_;
    bool utf8_;
    QList<ColunaPlanilha> colunas_;
    QByteArray buffer_;
};
