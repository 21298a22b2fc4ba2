#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The rows a report prints from: walked forward from the first row. A sub-detail's cursor is narrowed
// to the rows that belong to the current master row with filtra().
class CursorDados {
public:
    virtual ~CursorDados() = default;

    // Positions on the first row (running the query again when needed); fim() tells if there is none.
    virtual void primeiro() = 0;
    virtual void proximo() = 0;
    virtual bool fim() const = 0;

    virtual int numeroCampos() const = 0;
    virtual QString nomeCampo(int i) const = 0;
    virtual QVariant valor(int i) const = 0;
    // The column's type; numeric columns may deliver exact decimal text as their values.
    virtual QMetaType tipoCampo(int i) const { return valor(i).metaType(); }
    // 1 for the first row of the current pass.
    virtual int numeroRegistro() const = 0;

    // Keeps only the rows whose fields `campos` hold `valores` (a master-detail link), from the next
    // primeiro() on. Empty lists remove the restriction.
    virtual void filtra(const QStringList& campos, const QVariantList& valores) = 0;

    // Field position by name, ignoring case; -1 when there is no such field.
    virtual int indiceCampo(const QString& nome) const;
    QVariant valor(const QString& nome) const;
    QStringList campos() const;
};
