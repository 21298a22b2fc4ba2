#pragma once

#include "CursorDados.h"
#include "ObjetoRelatorio.h"

#include <QStringList>
#include <memory>

// A sub-detail (kind 4): a report inside the report, with its own query, printed for each row of its
// master (the data of the container it sits in). The master fields of the master row select the
// detail rows whose linked fields hold the same values.
class SubDetalhe : public ObjetoRelatorio {
public:
    explicit SubDetalhe(const QString& nome = {});

    QString sql;  // expanded query; used when no cursor is given
    std::shared_ptr<CursorDados> dados;
    QStringList camposMestre;
    QStringList camposLigados;  // empty: the same names as the master fields
    QuebraPagina quebraPagina = QuebraPagina::Nenhuma;

    bool aplicaPropriedade(int id, const QByteArray& valor) override;
};
