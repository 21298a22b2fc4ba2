#pragma once

#include "CursorOrigem.h"
#include "DadosConexao.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

// A source query run on a connection of its own: a Firebird database (kinds 3 to 6) or the program's
// own database (kind 9). The query runs inside one snapshot transaction of that connection, rolled back
// at the end, so the run's own commits never close the source and nothing the query did stays. Closing
// the object closes the connection.
class OrigemSql : public CursorOrigem {
public:
    ~OrigemSql() override;
    OrigemSql(const OrigemSql&) = delete;
    OrigemSql& operator=(const OrigemSql&) = delete;

    // Kinds 3 to 6: a blank server is a local file opened with the embedded engine; the port when
    // given. With an empty `sql` only the connection is made (the connection test). Nothing on a
    // failure; `erro` then says why, in Portuguese where the reason is known.
    static std::unique_ptr<OrigemSql> abreFirebird(const DadosConexao& dados, const QString& sql, QString* erro);
    // Kind 9: a second connection to the database the program is connected to.
    static std::unique_ptr<OrigemSql> abreProprioBanco(const QString& sql, QString* erro);

    QVector<ColunaOrigem> colunas() const override { return colunas_; }
    bool proxima() override;
    QVariant valor(int coluna) const override;
    QString erro() const override { return erro_; }

    // The number of rows the query gives, counted in the same snapshot; -1 when it could not be counted.
    qint64 total() const { return total_; }

private:
    explicit OrigemSql(QString conexao) : conexao_(std::move(conexao)) {}
    static std::unique_ptr<OrigemSql> abre(std::unique_ptr<OrigemSql> o, const QString& sql, QString* erro);
    QSqlDatabase banco() const;

    QString conexao_;
    std::unique_ptr<QSqlQuery> q_;
    QVector<ColunaOrigem> colunas_;
    qint64 total_ = -1;
    QString erro_;
};
