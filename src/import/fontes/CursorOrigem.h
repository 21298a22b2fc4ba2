#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVector>

// One forward-only walk over the rows of an import source (a foreign
// database, a table file, a CSV or data-packet file, or the program's own
// database). The import engine reads every kind of source through this.
struct ColunaOrigem {
    QString nome;                                  // as the source names it
    QMetaType::Type tipo = QMetaType::QString;     // QString, Int, LongLong, Double, QDate, QDateTime, Bool, QByteArray...
    int tamanho = 0;                               // characters for text, 0 when unknown
    int decimais = 0;                              // digits after the point for exact numbers
};

class CursorOrigem {
public:
    virtual ~CursorOrigem() = default;

    virtual QVector<ColunaOrigem> colunas() const = 0;

    // Moves to the next row; false at the end or on an error (then erro()
    // tells which, naming the row where it can).
    virtual bool proxima() = 0;

    // Value of a column of the current row; a null QVariant of the column's
    // type for a null. Exact decimals come as QString with a '.' point so
    // that no cent is lost to a double.
    virtual QVariant valor(int coluna) const = 0;

    // Empty while everything went well.
    virtual QString erro() const = 0;
};
