#pragma once

#include "ObjetoRelatorio.h"

#include <QStringList>

// A group (kind 3): its bands print for each run of consecutive rows whose break fields hold the same
// values. Header-type bands open a run, footer and summary bands close it, the others print per row.
class Grupo : public ObjetoRelatorio {
public:
    explicit Grupo(const QString& nome = {});

    QStringList camposQuebra;  // no field: the whole data is one run
    QuebraPagina quebraPagina = QuebraPagina::Nenhuma;

    // Field lists are stored separated by ";" (also "," or blanks).
    static QStringList listaCampos(const QString& texto);
    bool aplicaPropriedade(int id, const QByteArray& valor) override;
};
