// The discount spread over the marked accounts ("Aplicar desconto nas contas selecionadas").

#include "AcessoConexao.h"
#include "Avisos.h"
#include "Erro.h"
#include "Pagamento.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

// Service orders take no discount on their accounts.
bool aceitaDesconto(const ContaPagamento& c) { return c.cb && c.idtipoorigem != 2; }

// "1.234,5678": the share before rounding, as the audit row keeps it.
QString semArredondar(const Dinheiro& desconto, const Dinheiro& parte, const Dinheiro& base) {
    // Computes the share as desconto * parte / base in cents, then writes it in currency units
    // with up to six decimals and a comma. Example: desconto 10,00, parte 30,00 and base 90,00
    // give 1000 * 3000 / 9000 = 333.33 cents, written "3,333333". Trailing zeros and a bare point
    // are dropped, so 5.000000 becomes "5".
    const long double v = (long double)desconto.centavos() * parte.centavos() / base.centavos() / 100.0L;
    QString t = QString::number(double(v), 'f', 6);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// Sums valor + multa + juros over the accounts that accept a discount. Both the percentage and the
// shares are measured against this base.
Dinheiro Pagamento::baseDesconto() const {
    Dinheiro base;
    for (const ContaPagamento& c : contas_)
        if (aceitaDesconto(c))
            base += c.valor + c.multa + c.juros;
    return base;
}

// Checked before the discount is offered: something must be due, and at least one marked account
// must accept a discount.
bool Pagamento::podeDescontar() const {
    if (totais().aPagar <= Dinheiro()) {
        Informa(QStringLiteral("O \"Valor Total a Pagar\" deve ser maior que zero para que seja oferecido um desconto!"));
        return false;
    }
    if (baseDesconto() <= Dinheiro()) {
        Informa(QStringLiteral("Contas de ordens de serviço não recebem desconto! Selecione outras contas para o desconto."));
        return false;
    }
    return true;
}

QString Pagamento::percentual(const Dinheiro& desconto) const {
    const Dinheiro base = baseDesconto();
    if (base <= Dinheiro())
        return QStringLiteral("0,00%");
    // Scales 100,00 by desconto / base to get the percentage, capped at 100%. Example: 25,00 over
    // a base of 100,00 gives "25,00%".
    const Dinheiro p = Dinheiro::deCentavos(10000).proporcao(desconto.centavos(), base.centavos());
    return std::min(p, Dinheiro::deCentavos(10000)).formata(2) + QLatin1Char('%');
}

QList<std::pair<qint64, Dinheiro>> Pagamento::partesDesconto(const Dinheiro& desconto) const {
    QList<std::pair<qint64, Dinheiro>> partes;
    const Dinheiro base = baseDesconto();
    if (base <= Dinheiro())
        return partes;
    Dinheiro soma;
    for (const ContaPagamento& c : contas_)
        if (aceitaDesconto(c)) {
            // Each account's share is proportional to its own base. Whatever rounding leaves out
            // goes to the last account, so the shares always add up to desconto. The list is never
            // empty here, since base > 0 requires an accepted account.
            const Dinheiro parte = desconto.proporcao((c.valor + c.multa + c.juros).centavos(), base.centavos());
            partes.append({c.id, parte});
            soma += parte;
        }
    partes.last().second += desconto - soma;
    return partes;
}

bool Pagamento::aplicaDesconto(const Dinheiro& desconto) {
    const Dinheiro base = baseDesconto();
    // A discount that reaches the whole base is refused with a message. A negative one is refused
    // silently.
    if (base - desconto <= Dinheiro()) {
        Informa(QStringLiteral("O \"Valor a pagar\" não pode ser igual ou inferior a zero!"));
        return false;
    }
    if (desconto < Dinheiro())
        return false;
    if (!sessao().dialogos->pergunta(QStringLiteral("ATENÇÃO: será oferecido um desconto de \"") + desconto.formata(sessao().DecimaisMonetarios) +
                                     QStringLiteral("\" (") + percentual(desconto) +
                                     QStringLiteral(") que será dividido proporcionalmente para as contas selecionadas, "
                                                    "reajustando eventuais descontos já existentes.\r\n\r\nConfirma o desconto?"),
                                     QStringLiteral("Confirmação"), true))
        return false;
    const QList<std::pair<qint64, Dinheiro>> partes = partesDesconto(desconto);
    // Pending discounts are built on a copy, which replaces the member only after the transaction
    // commits.
    QHash<qint64, Dinheiro> pendentes = descontosPendentes_;
    try {
        Transacao t(db_);
        for (const auto& [id, parte] : partes) {
            const ContaPagamento* c = nullptr;
            for (const ContaPagamento& k : contas_)
                if (k.id == id)
                    c = &k;
            // An account already on a cash entry keeps its share as pending, and grava writes it
            // when the payment is booked. An open account gets its discount written now.
            if (c->idcaixa > 0) {
                pendentes.insert(id, parte);
            } else {
                QSqlQuery u = Sql::executa(QStringLiteral("update contas set desconto=? where id=? and coalesce(idcaixa, 0)=0"),
                                           {parte.sql(), id}, db_);
                // The update is limited to open accounts, so zero affected rows means another
                // entry took the account.
                if (u.numRowsAffected() != 1)
                    throw Erro(QStringLiteral("A conta selecionada já foi quitada por outro lançamento de caixa!"));
            }
            // Writes one audit row per account, with its unrounded share.
            GravaAcessoEm(db_, QStringLiteral("Ofereceu desconto de ") + semArredondar(desconto, c->valor + c->multa + c->juros, base) +
                                   QStringLiteral(" em conta de referência \"") + c->descricao + QStringLiteral("\" de \"") +
                                   nome_ + QStringLiteral("\""));
        }
        t.confirma();
    } catch (const ErroBanco& e) {
        Informa(QStringLiteral("Erro: ") + ExtraiMensagem(e.texto()));
        return false;
    } catch (const Erro& e) {
        Informa(QStringLiteral("Erro: ") + e.texto());
        return false;
    }
    descontosPendentes_ = pendentes;
    QSet<qint64> manter;
    for (const ContaPagamento& c : contas_)
        if (c.cb)
            manter.insert(c.id);
    // Reloads with the same accounts marked, so the new discounts are shown.
    Carregar(manter);
    return true;
}
