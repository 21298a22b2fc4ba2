#pragma once

#include "DadosCnab.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// Writes a CNAB 240 collection remittance (FEBRABAN layout): the file header, one batch ("lote 0001")
// with segments P and Q for each boleto ("Entrada de títulos"), the batch trailer with its record count
// and totals, and the file trailer. Lines of 240 characters ended by CR LF.
class RemessaCnab240 {
public:
    RemessaCnab240(const CedenteCnab& cedente, int sequencial, const QDateTime& geracao);

    // Raises Erro when a field does not fit its positions (nothing of the file is worth sending then).
    QByteArray gera(const QList<TituloRemessa>& titulos) const;

private:
    CedenteCnab cedente_;
    int sequencial_;
    QDateTime geracao_;
};
