#pragma once

#include "DescricaoComando.h"
#include "PreenchimentoModelo.h"

#include <map>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

// Runs the pieces of filled templates on a connection: each piece's SQL is prepared once and told the
// types of its parameters, so every row only binds its values, each converted to the type of its place.
// Failures raise ErroBanco whose SQL is the piece with the row's values as safe literals.
class ExecutorPecas {
public:
    explicit ExecutorPecas(const QSqlDatabase& db) : db_(db) {}

    // Runs a statement; the rows it affected (0 when `contar` is false: one request less).
    int executa(const PreenchimentoModelo& modelo, const PreenchimentoModelo::Peca& peca, const QVariantList& valores,
                bool contar = true);
    // Opens a query; its rows are read from the result until the next call with the same piece.
    QSqlQuery& abre(const PreenchimentoModelo& modelo, const PreenchimentoModelo::Peca& peca, const QVariantList& valores);
    // The names of the columns a query piece returns, without running it.
    QStringList colunas(const PreenchimentoModelo::Peca& peca);

    // The piece as it would run with these values (types of its places when it can be prepared).
    QString texto(const PreenchimentoModelo& modelo, const PreenchimentoModelo::Peca& peca, const QVariantList& valores);

    // Drops the prepared statements: before a commit, and when the connection's transaction ends.
    void esquece() { preparados_.clear(); }

private:
    struct Preparado {
        std::unique_ptr<QSqlQuery> q;
        QList<TipoParametro> tipos;
    };
    Preparado& prepara(const QString& sql);
    QSqlQuery& roda(const PreenchimentoModelo& modelo, const PreenchimentoModelo::Peca& peca, const QVariantList& valores);

    QSqlDatabase db_;
    std::map<QString, Preparado> preparados_;
};
