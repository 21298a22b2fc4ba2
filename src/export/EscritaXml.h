#pragma once

#include "PacoteDados.h"

#include <QByteArray>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

// The bytes of one XML export file for the columns of a result, written a row at a time: the data
// packet (the same bytes PacoteXml writes for the whole table) or the plain file with one <row>
// element per row. Needs no database, so that any columns and values can be put through it.
class EscritaXml {
public:
    EscritaXml(const QSqlRecord& colunas, bool pacote);

    QByteArray inicio() const;
    // One row, a value per column. Erro when the packet cannot hold a value (a text with a character
    // XML has no form for): the row is left out and the file stays whole.
    QByteArray linha(const QVariantList& valores);
    QByteArray fim() const;

    // The packet's fields for the columns (names and types, none required).
    const QList<CampoPacote>& campos() const { return cabecalho_.campos; }

private:
    QSqlRecord colunas_;
    bool pacote_;
    PacoteDados cabecalho_;
    QStringList atributos_;
    QStringList elementos_;
    int linhas_ = 0;
};
