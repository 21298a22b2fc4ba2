#pragma once

#include "CampoLivreBanco.h"
#include "Sql.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Issuing boletos for accounts receivable. An account that already has a live boleto (issued, sent or
// paid) keeps it, number and codes included; the others get the next "nosso número" from the database
// and their barcode and line in the layout of the issuer's bank. Everything asked for is issued in one
// transaction, or nothing: a bank without a layout, settings that do not fit it or an account that is
// not open refuse the whole run with the reason. A turn lost to another workstation issuing at the same
// moment runs the issue again from the start, so numbers are never shared. Nothing here talks to the
// user: the result carries the message.
class EmissaoBoletos {
public:
    struct Resultado {
        bool ok = false;
        QString mensagem;
        QList<qint64> boletos; // one per account asked for, in the same order
        int novos = 0;         // how many were numbered by this run
        qint64 lote = 0;       // the run's number, which the "Boleto" report prints
    };

    explicit EmissaoBoletos(const QSqlDatabase& db = Sql::banco());

    Resultado emite(const QList<qint64>& contas);

    // The issuer's data from the settings row and its bank account; throws Erro with the reason.
    DadosCedente cedente() const;

private:
    // What every boleto of a run shares: the issuer, its layout, the institution's Pix data.
    struct Emissor {
        DadosCedente cedente;
        const CampoLivreBanco* layout = nullptr;
        QVariant idContaBanco;
        QString chavePix;
        QString nome;
        QString cidade;
    };
    Emissor emissor(const CampoLivreBanco& layout) const;
    qint64 emiteConta(qint64 idconta, const Emissor& e, qint64 lote, int& novos);

    QSqlDatabase db_;
};
