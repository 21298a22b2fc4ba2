#pragma once

#include "CursorDados.h"

#include <QSqlDatabase>
#include <QSqlQuery>

// Rows of a SQL query, read forward only so that a long report never holds its whole result.
// The SQL is the report's own stored text (already expanded); filter values are always bound.
class CursorSql : public CursorDados {
public:
    CursorSql(const QString& sql, const QSqlDatabase& banco);

    void primeiro() override;
    void proximo() override;
    bool fim() const override { return fim_; }
    int numeroCampos() const override;
    QString nomeCampo(int i) const override;
    QVariant valor(int i) const override;
    QMetaType tipoCampo(int i) const override;
    int numeroRegistro() const override { return registro_; }
    void filtra(const QStringList& campos, const QVariantList& valores) override;
    using CursorDados::valor;

private:
    void executa();

    QString sql_;
    QSqlDatabase banco_;
    QSqlQuery consulta_;
    QStringList filtroCampos_;
    QVariantList filtroValores_;
    QStringList nomes_;
    QList<QMetaType> tipos_;
    bool executada_ = false;
    bool fim_ = true;
    int registro_ = 0;
};
