#pragma once

#include <QSqlDatabase>
#include <QString>

// Another attachment to a database file with the program's account, as a second workstation would
// hold; closed and removed at the end.
class ConexaoExtra {
public:
    explicit ConexaoExtra(const QString& arquivo);
    ~ConexaoExtra();
    ConexaoExtra(const ConexaoExtra&) = delete;
    ConexaoExtra& operator=(const ConexaoExtra&) = delete;

    bool aberta() const { return aberta_; }
    QString erro() const { return erro_; }
    QSqlDatabase banco() const;

private:
    QString nome_;
    bool aberta_ = false;
    QString erro_;
};
