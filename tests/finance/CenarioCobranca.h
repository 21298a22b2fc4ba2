#pragma once

// The office as an issuer of boletos at Banco do Brasil (agreement 1234567), and boletos of fees sent to
// the bank, written straight to the tables as the boleto engine leaves them.

#include "ArquivoCnab.h"
#include "CenarioCaixa.h"
#include "CenarioPagamento.h"
#include "Fixtura.h"
#include "Sql.h"

#include <QDate>
#include <QString>

namespace CenarioCobranca {

inline const QDate kCredito{2025, 3, 17};

// The settings' issuer: its bank account; the credit day's cash opened.
inline qint64 cedente() {
    const qint64 banco = Sql::valor(QStringLiteral("update or insert into bancos (codigo, descricao) values (1, 'Banco do Brasil') "
                                                   "matching (codigo) returning id"))
                             .toLongLong();
    const qint64 conta = Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta) "
                                                   "values (?, 1, 'Cobrança', '1234-5', '98765-X') returning id"),
                                    {banco})
                             .toLongLong();
    Sql::executa(QStringLiteral("update configuracoes set nome='Sindicato Rural', cnpj='12.345.678/0001-95', cedentecodigo='1234567', "
                                "cedentecarteira='17', cedenteidconta=? where modulo='COLMEIA'"),
                 {conta});
    CenarioCaixa::lanca(kCredito, 1, 0, {});
    return conta;
}

// A fee of `centavos` for a new associate and its boleto numbered `numero` in `status`; the boleto's id.
inline qint64 boleto(int numero, qint64 centavos, int status = 2, int banco = 1) {
    const qint64 pessoa = Fixtura::pessoa(QStringLiteral("Associado %1").arg(numero));
    const qint64 conta = CenarioPagamento::mensalidade(pessoa, QDate(2025, 3, 1), centavos);
    return Sql::valor(QStringLiteral("insert into boletos (idconta, nossonumero, banco, carteira, valor, vencimento, emissao, status, "
                                     "codigobarras, linhadigitavel) values (?, ?, ?, '17', ?, '2025-03-10', '2025-03-01', ?, ?, ?) "
                                     "returning id"),
                      {conta, numero, banco, Dinheiro::deCentavos(centavos).sql(), status, QString(44, QLatin1Char('1')),
                       QString(47, QLatin1Char('1'))})
        .toLongLong();
}

// The "nosso número" of Banco do Brasil's 7-digit agreements: the agreement and 10 digits.
inline QByteArray nosso(int numero) { return "1234567" + ArquivoCnab::numero(numero, 10); }

// "numero:status" of every boleto, by number.
inline QString estados() {
    QSqlQuery q = Sql::executa(QStringLiteral("select nossonumero, status from boletos order by nossonumero"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return r.join(QLatin1Char(' '));
}

} // namespace CenarioCobranca
