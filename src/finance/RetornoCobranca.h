#pragma once

#include "Dinheiro.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Reads the bank's CNAB 240 return and settles the boletos it liquidates: each liquidation is matched to
// its boleto by "nosso número" and paid through the payment engine as one bank line into the issuer's
// account (kind "Boleto bancário"), its cash entry dated the credit date, the fine and interest the bank
// collected put on the account first; the boleto becomes paid with its cash entry. A boleto already paid
// pays nothing again, so a file read twice books nothing the second time. Liquidations that match no
// boleto, or whose amounts differ from it, are listed and left alone; registrations the bank refused
// mark their boleto refused. The whole file is one transaction: a damaged file, or a payment the cash
// book refuses, leaves everything as it was. `simular` runs it all and rolls it back. Nothing here talks
// to the user: the result carries the lists and the texts.
class RetornoCobranca {
public:
    enum class Situacao { Pago, JaPago, SemBoleto, Divergente, Recusado, Outro };

    struct Item {
        int linha = 0;
        QString nossoNumero;
        int movimento = 0;
        Situacao situacao = Situacao::Outro;
        QString pessoa;
        Dinheiro nominal;
        Dinheiro pago;
        Dinheiro acrescimos;
        QDate credito;
        QString motivo;             // why it was not paid, or the bank's reason codes
        qint64 idCaixa = 0;         // the entry that paid it
    };

    struct Resultado {
        bool ok = false;            // read and booked (or simulated)
        QString mensagem;           // the refusal, when not ok
        QList<Item> itens;

        int quantidade(Situacao s) const;
        Dinheiro total(Situacao s) const;
        bool temRecusados() const { return quantidade(Situacao::Recusado) > 0; }
        // One line per situation with records: "Pagos: 3 - R$ 150,00".
        QString resumo() const;
    };

    explicit RetornoCobranca(const QSqlDatabase& db);

    Resultado processa(const QString& arquivo, bool simular);
    Resultado processaDados(const QByteArray& dados, bool simular);

    // The situation's name in the totals ("Pagos") and of one record ("Pago").
    static QString nome(Situacao s);
    static QString rotulo(Situacao s);

private:
    QSqlDatabase db_;
};
