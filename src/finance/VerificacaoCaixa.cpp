/*
 * Checks the cash book without writing anything and reports per-day balances and inconsistencies.
 * verifica collects the days with entries in the period and their balances from BalancoCaixa. It
 * then runs one query per kind of inconsistency and turns each row into a text finding. comando
 * parses the command-line dates, connects through the given callback, prints the balances and
 * findings and turns the result into an exit code.
 */
#include "VerificacaoCaixa.h"

#include "Console.h"
#include "Erro.h"
#include "Sql.h"

namespace {

QString br(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Tries dd/MM/yyyy first and then ISO yyyy-MM-dd. A text matching neither format gives an invalid
// date.
QDate leData(const QString& texto) {
    QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(texto, Qt::ISODate);
    return d;
}

} // namespace

namespace VerificacaoCaixa {

Resultado verifica(const QDate& de, const QDate& ate, bool controla) {
    // A null bound is replaced by a far-past or far-future date, so the between filters below
    // leave that end open.
    const QDate inicio = de.isValid() ? de : QDate(1900, 1, 1);
    const QDate fim = ate.isValid() ? ate : QDate(9999, 12, 31);
    const QSqlDatabase db = Sql::banco();
    Resultado r;
    QList<QDate> dias;
    QSqlQuery q = Sql::executa(QStringLiteral("select distinct data from caixa where data between ? and ? order by data"),
                               {inicio, fim});
    while (q.next())
        dias << q.value(0).toDate();
    // Only days that have entries get balances. A negative counted kind becomes one finding per
    // day and kind.
    for (const QDate& dia : dias) {
        SaldoDia s{dia, BalancoCaixa::saldos(dia, controla, db)};
        for (const BalancoCaixa::Saldo& k : s.saldos)
            if (k.contabiliza && k.valor < Dinheiro())
                r.achados << br(dia) + QStringLiteral(": ") + BalancoCaixa::mensagemNegativo(k.valor, k.descricao);
        r.dias << s;
    }
    // Not limited to the period: every account whose idcaixa names a missing entry is reported.
    QSqlQuery orfas = Sql::executa(QStringLiteral("select co.codigo, co.idcaixa from contas co where co.idcaixa > 0 and "
                                                  "not exists(select 1 from caixa c where c.id = co.idcaixa) order by co.codigo"));
    while (orfas.next())
        r.achados << QStringLiteral("Conta %1 quitada pelo lançamento de caixa %2, que não existe.")
                         .arg(orfas.value(0).toLongLong())
                         .arg(orfas.value(1).toLongLong());
    // Only entries that have accounts are compared, so an entry paying no account is never a
    // finding here.
    QSqlQuery difere = Sql::executa(
        QStringLiteral("select c.id, c.data, c.valor, (select sum(total) from contas where idcaixa = c.id) from caixa c "
                       "where c.data between ? and ? and exists(select 1 from contas where idcaixa = c.id) "
                       "and c.valor <> (select sum(total) from contas where idcaixa = c.id) order by c.data, c.id"),
        {inicio, fim});
    while (difere.next())
        r.achados << QStringLiteral("Lançamento de caixa %1 de %2: valores %3, contas %4.")
                         .arg(difere.value(0).toLongLong())
                         .arg(br(difere.value(1).toDate()), Dinheiro::deValor(difere.value(2)).formata(),
                              Dinheiro::deValor(difere.value(3)).formata());
    // A credit's saldo is what its lines left of it.
    QSqlQuery creditos = Sql::executa(
        QStringLiteral("select cr.id, cr.valor, cr.saldo, cr.valor - coalesce((select sum(v.valor) from valor_caixa v where "
                       "v.idcredito = cr.id), 0) from creditos cr where cr.saldo <> cr.valor - coalesce((select sum(v.valor) "
                       "from valor_caixa v where v.idcredito = cr.id), 0) or cr.saldo < 0 order by cr.id"));
    // Scans every credit regardless of the period. A credit of 100 whose lines sum to 30 must have
    // a saldo of 70, and any negative saldo is reported as well.
    while (creditos.next())
        r.achados << QStringLiteral("Crédito %1 de %2: saldo %3, pelos pagamentos %4.")
                         .arg(creditos.value(0).toLongLong())
                         .arg(Dinheiro::deValor(creditos.value(1)).formata(), Dinheiro::deValor(creditos.value(2)).formata(),
                              Dinheiro::deValor(creditos.value(3)).formata());
    // A line into a bank account has exactly one movement of its account and value; no payment movement
    // outlives its line.
    QSqlQuery bancos = Sql::executa(
        QStringLiteral("select v.id, v.idcaixa, (select count(*) from movimento_contas m where m.idvalorcaixa = v.id and "
                       "m.idconta = v.idconta and m.valor = v.valor and m.status = 1) from valor_caixa v inner join caixa c on "
                       "c.id = v.idcaixa where v.idconta > 0 and c.data between ? and ? and (select count(*) from "
                       "movimento_contas m where m.idvalorcaixa = v.id) <> 1 or v.idconta > 0 and c.data between ? and ? and "
                       "not exists(select 1 from movimento_contas m where m.idvalorcaixa = v.id and m.idconta = v.idconta and "
                       "m.valor = v.valor and m.status = 1) order by v.id"),
        {inicio, fim, inicio, fim});
    // A line is reported when its movements number other than 1, or when none matches its account,
    // value and status 1. The printed count is of matching movements only, so a single movement of
    // the wrong value shows 0.
    while (bancos.next())
        r.achados << QStringLiteral("Valor %1 do lançamento de caixa %2 com conta bancária: %3 movimento(s) bancário(s) "
                                    "correspondente(s), em vez de 1.")
                         .arg(bancos.value(0).toLongLong())
                         .arg(bancos.value(1).toLongLong())
                         .arg(bancos.value(2).toLongLong());
    // The reverse check, over all movements: a movement tied to a cash line that is gone or has no
    // bank account.
    QSqlQuery soltos = Sql::executa(QStringLiteral("select m.id, m.idvalorcaixa from movimento_contas m where m.idvalorcaixa > 0 and "
                                                   "not exists(select 1 from valor_caixa v where v.id = m.idvalorcaixa and "
                                                   "coalesce(v.idconta, 0) > 0) order by m.id"));
    while (soltos.next())
        r.achados << QStringLiteral("Movimento bancário %1 de um valor de caixa (%2) que não existe ou não tem conta bancária.")
                         .arg(soltos.value(0).toLongLong())
                         .arg(soltos.value(1).toLongLong());
    return r;
}

// args[0] is not read; args[1] and args[2] are the optional start and end dates.
int comando(const QStringList& args, const std::function<bool()>& conecta) {
    if (args.size() > 3) {
        Console::erro() << "uso: colmeia cash-check [DE [ATE]]" << Qt::endl;
        return 2;
    }
    QDate de, ate;
    for (int i = 1; i < args.size(); ++i) {
        const QDate d = leData(args[i]);
        if (!d.isValid()) {
            Console::erro() << "Data inválida: " << args[i] << Qt::endl;
            return 2;
        }
        (i == 1 ? de : ate) = d;
    }
    // Argument errors exit with 2 before connecting, and a failed connection exits with 1.
    if (!conecta())
        return 1;
    try {
        const Resultado r = verifica(de, ate, BalancoCaixa::controlaCaixa());
        // Balances print as one tab-separated line per day and kind, followed by the findings, one
        // per line.
        for (const SaldoDia& d : r.dias)
            for (const BalancoCaixa::Saldo& s : d.saldos)
                Console::saida() << br(d.dia) << '\t' << s.descricao << '\t' << s.valor.formata() << Qt::endl;
        for (const QString& a : r.achados)
            Console::saida() << a << Qt::endl;
        // Any finding makes the exit code 1, the same as a failure.
        return r.achados.isEmpty() ? 0 : 1;
    } catch (const Erro& e) {
        Console::erro() << e.texto() << Qt::endl;
        return 1;
    }
}

} // namespace VerificacaoCaixa
