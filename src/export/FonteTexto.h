#pragma once

#include <QHash>
#include <QList>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

#include <memory>

// One data source of a TXT/CSV file while it is written. A master source is read row by row while its
// lines are written; a detail source is read once, when the file's sources are loaded, and indexed by
// the value of its relation column, so finding a master row's details costs no query.
struct FonteTexto {
    qint64 id = 0;
    QString descricao;
    QString sql;
    qint64 mestre = 0;      // the master source's id; 0 for a master
    QString relacao;        // "CampoDetalhe=CampoMestre", or empty
    int nulos = 0;

    bool aberta = false;    // a SELECT that gave its rows
    std::unique_ptr<QSqlQuery> consulta;   // master: the open result
    QSqlRecord registro;                   // the columns of the result
    QList<QSqlField> campos;               // the same, read once (a record copies a field on each call)
    QList<bool> complementares;            // columns written only to the log
    QList<QVariantList> linhas;            // detail: every row
    bool indexada = false;
    int colunaMestre = -1;                 // the master's column named by the relation
    QHash<QString, QList<int>> indice;     // detail rows by the text of their relation column
};
