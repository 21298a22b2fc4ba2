#pragma once

#include "Dinheiro.h"

#include <QDate>
#include <QString>

// The rows of the payment screen's two working lists.

// One listed account (of a person, or of a supplier for payables: `idpessoa` then holds the supplier).
struct ContaPagamento {
    bool cb = false;
    qint64 id = 0;
    QDate data;
    QDate vencimento;
    int idtipo = 1;
    int idtipoorigem = 0;
    qint64 idorigem = 0;
    qint64 idpessoa = 0;
    QString tipoorigem;
    QString origem;
    QString descricao;
    Dinheiro valor;
    Dinheiro multa;
    Dinheiro juros;
    Dinheiro desconto;
    Dinheiro total;
    qint64 idcaixa = 0;
    // A discount given while the account is paid by the entry being changed: the database takes it only
    // inside the booking, so it is written there.
    bool descontoPendente = false;
};

// One payment line; `id` 0 for a line not written yet.
struct LinhaPagamento {
    qint64 id = 0;
    qint64 idcaixa = 0;
    int idtipopagamento = 1;
    QString tipopagamento;
    Dinheiro valor;
    qint64 idcredito = 0;
    QString numero;
    QDate data;
    qint64 idconta = 0;
};

// A payment kind as `tipo_pagamento` describes it.
struct TipoPagamento {
    int id = 0;
    QString descricao;
    int idtipo = 0;
    bool creditos = false;
    bool banco = false;
    bool numero = false;
    bool data = false;
    bool contabilizar = false;
};
