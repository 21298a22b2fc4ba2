#pragma once

#include "Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

// What the CNAB 240 collection files carry, as the program uses it.

// The issuer: the office as the bank knows it (file and batch headers, segment P).
struct CedenteCnab {
    int banco = 0;              // "Código do banco na compensação"
    QString nomeBanco;
    int tipoInscricao = 2;      // 1 CPF, 2 CNPJ
    QString inscricao;          // digits only
    QString convenio;           // "Código do convênio no banco"
    QString agencia;            // digits
    QString dvAgencia;
    QString conta;              // digits
    QString dvConta;
    QString nome;               // "Nome da empresa"
    QString carteira;           // "Código da carteira"
};

// The payer of a boleto (segment Q).
struct PagadorCnab {
    int tipoInscricao = 1;      // 1 CPF, 2 CNPJ, 0 none
    QString inscricao;
    QString nome;
    QString endereco;
    QString bairro;
    QString cep;                // 8 digits
    QString cidade;
    QString uf;
};

// One boleto of a remittance (segments P and Q).
struct TituloRemessa {
    QString nossoNumero;
    QString numeroDocumento;    // "Seu número"
    QDate emissao;
    QDate vencimento;
    Dinheiro valor;
    Dinheiro jurosDia;          // "Juros de mora por dia" (value per day; none when zero)
    QString identificacao;      // "Identificação do título na empresa"
    PagadorCnab pagador;
};

// One boleto of a return (segment T with its segment U).
struct TituloRetorno {
    int linha = 0;              // the line of its segment T
    int movimento = 0;          // "Código de movimento retorno"
    QString nossoNumero;
    QString numeroDocumento;
    QDate vencimento;
    Dinheiro valorNominal;
    Dinheiro tarifa;
    QString motivos;            // "Motivo da ocorrência"
    Dinheiro acrescimos;        // "Juros / multa / encargos"
    Dinheiro desconto;
    Dinheiro abatimento;
    Dinheiro iof;
    Dinheiro pago;              // "Valor pago pelo pagador"
    Dinheiro liquido;           // "Valor líquido a ser creditado"
    Dinheiro outrasDespesas;
    Dinheiro outrosCreditos;
    QDate ocorrencia;
    QDate credito;              // "Data da efetivação do crédito"

    // 06 liquidation, 17 liquidation after a write-off (or of a boleto the bank had not registered).
    bool liquidado() const { return movimento == 6 || movimento == 17; }
    // 03 entry refused, 26 instruction refused, 30 change of data refused.
    bool recusado() const { return movimento == 3 || movimento == 26 || movimento == 30; }
};
