#pragma once

#include "CursorOrigem.h"

#include <memory>

// A query on a foreign database through the unixODBC C API (Qt's ODBC driver insists on cursors that
// mdbtools does not have). Texts travel as UTF-8 and come whole, however long, so a value Windows-1252
// cannot hold still arrives as it was. Columns: texts as QString; integers as Int or LongLong; bits as
// Bool; floating numbers as Double; DECIMAL/NUMERIC (and money) as Double columns whose values are
// exact decimal texts; dates, times and timestamps as QDate, QTime, QDateTime; binaries as QByteArray.
class CursorOdbc : public CursorOrigem {
public:
    // Connects (waiting at most `segundosLogin` for the server), runs `consulta` and stands before
    // its first row. Nothing when any of it fails; then `erro` says why. `driver` names the driver
    // for the message when it cannot be loaded. The connection text carries the password: it is
    // never kept, shown or logged.
    static std::unique_ptr<CursorOdbc> abre(const QString& driver, const QString& textoConexao, const QString& consulta,
                                            int segundosLogin, QString* erro);
    ~CursorOdbc() override;

    QVector<ColunaOrigem> colunas() const override { return colunas_; }
    bool proxima() override;
    QVariant valor(int coluna) const override { return valores_.value(coluna); }
    QString erro() const override { return erro_; }

private:
    CursorOdbc() = default;
    bool descreve();
    bool le(int coluna, QVariant* valor);
    bool leBytes(int coluna, bool texto, QByteArray* dados, bool* nulo);

    void* ambiente_ = nullptr;
    void* conexao_ = nullptr;
    void* comando_ = nullptr;
    QVector<ColunaOrigem> colunas_;
    QVector<short> tiposSql_;
    QVector<QVariant> valores_;
    qint64 linha_ = 0;
    bool fim_ = false;
    QString erro_;
};
