/*
 * Settles boletos from a bank's CNAB 240 return inside one database transaction. processaDados
 * checks the issuer and the bank payment kind, then lets RetornoCnab240 parse the whole file. Each
 * record is classified as refused, another occurrence or a liquidation. A liquidation that matches
 * its boleto in bank, state and amounts puts the bank's charges on the account, pays that account
 * through Pagamento and marks the boleto paid. The Item list built on the way feeds Resultado's
 * counts, totals and summary, and a recognised cash-book conflict restarts the whole pass, up to
 * kTentativas attempts.
 */
#include "RetornoCobranca.h"

#include "AcessoConexao.h"
#include "Auditoria.h"
#include "BalancoCaixa.h"
#include "CedenteCobranca.h"
#include "Erro.h"
#include "MovimentoCaixa.h"
#include "NossoNumeroCnab.h"
#include "Pagamento.h"
#include "RetornoCnab240.h"
#include "Sessao.h"
#include "Sql.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace {

// The payment kind of a boleto settled by the bank (db/098).
constexpr int kTipoBoleto = 7;
// Number of attempts of the whole pass when MovimentoCaixa::conflito recognises the failure. The
// fifth conflict is reported instead of retried.
constexpr int kTentativas = 5;

QString dataBr(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// One boleto with its account and payer, as the matching needs them. idCaixaConta is 0 while the
// account has no cash entry.
struct Boleto {
    qint64 id = 0;
    qint64 idConta = 0;
    qint64 idContaBanco = 0;
    int banco = 0;
    int status = 0;
    Dinheiro valor;
    QDate pagamento;
    qint64 idPessoa = 0;
    QString pessoa;
    qint64 idCaixaConta = 0;
    Dinheiro valorConta;
    Dinheiro multaConta;
};

// Finds the boleto by its nosso número alone; the caller compares the bank. A number of 0 or
// below, or no matching row, gives nullopt.
std::optional<Boleto> boleto(qint64 numero, const QSqlDatabase& db) {
    if (numero <= 0)
        return std::nullopt;
    QSqlQuery q = Sql::executa(QStringLiteral("select b.id, b.idconta, coalesce(b.idcontabanco, 0), b.banco, b.status, b.valor, "
                                              "b.datapagamento, c.idpessoa, p.nome, coalesce(c.idcaixa, 0), c.valor, c.multa "
                                              "from boletos b inner join contas c on c.id = b.idconta "
                                              "left join pessoas p on p.id = c.idpessoa where b.nossonumero = ?"),
                               {numero}, db);
    if (!q.next())
        return std::nullopt;
    Boleto b;
    b.id = q.value(0).toLongLong();
    b.idConta = q.value(1).toLongLong();
    b.idContaBanco = q.value(2).toLongLong();
    b.banco = q.value(3).toInt();
    b.status = q.value(4).toInt();
    b.valor = Dinheiro::deValor(q.value(5));
    b.pagamento = q.value(6).toDate();
    b.idPessoa = q.value(7).toLongLong();
    b.pessoa = Sql::texto(q.value(8));
    b.idCaixaConta = q.value(9).toLongLong();
    b.valorConta = Dinheiro::deValor(q.value(10));
    b.multaConta = Dinheiro::deValor(q.value(11));
    return b;
}

QString valor(const Dinheiro& d) { return d.formata(sessao().DecimaisMonetarios); }

} // namespace

int RetornoCobranca::Resultado::quantidade(Situacao s) const {
    int n = 0;
    for (const Item& i : itens)
        n += i.situacao == s ? 1 : 0;
    return n;
}

Dinheiro RetornoCobranca::Resultado::total(Situacao s) const {
    Dinheiro t;
    for (const Item& i : itens)
        if (i.situacao == s)
            t += i.pago > Dinheiro() ? i.pago : i.nominal;    // what was paid, or the boleto's amount when nothing was
    return t;
}

// Lists the situations in a fixed order and skips those with no items. With no items at all, the
// single line says the file has no boleto records.
QString RetornoCobranca::Resultado::resumo() const {
    QStringList l;
    for (const Situacao s : {Situacao::Pago, Situacao::JaPago, Situacao::SemBoleto, Situacao::Divergente, Situacao::Recusado,
                             Situacao::Outro}) {
        const int n = quantidade(s);
        if (n > 0)
            l << QStringLiteral("%1: %2 - %3").arg(nome(s)).arg(n).arg(valor(total(s)));
    }
    if (l.isEmpty())
        l << QStringLiteral("O arquivo não tem registros de boletos.");
    return l.join(QLatin1Char('\n'));
}

QString RetornoCobranca::nome(Situacao s) {
    switch (s) {
    case Situacao::Pago: return QStringLiteral("Pagos");
    case Situacao::JaPago: return QStringLiteral("Já pagos antes");
    case Situacao::SemBoleto: return QStringLiteral("Sem boleto correspondente");
    case Situacao::Divergente: return QStringLiteral("Divergentes");
    case Situacao::Recusado: return QStringLiteral("Recusados pelo banco");
    case Situacao::Outro: return QStringLiteral("Outras ocorrências");
    }
    // Reached only by a value outside the enum, which gets an empty name.
    return {};
}

QString RetornoCobranca::rotulo(Situacao s) {
    switch (s) {
    case Situacao::Pago: return QStringLiteral("Pago");
    case Situacao::JaPago: return QStringLiteral("Já pago antes");
    case Situacao::SemBoleto: return QStringLiteral("Sem boleto");
    case Situacao::Divergente: return QStringLiteral("Divergente");
    case Situacao::Recusado: return QStringLiteral("Recusado pelo banco");
    case Situacao::Outro: return QStringLiteral("Outra ocorrência");
    }
    return {};
}

RetornoCobranca::RetornoCobranca(const QSqlDatabase& db) : db_(db) {}

// Reads the whole file into memory and hands it to processaDados. A file that cannot be opened
// refuses before any check.
RetornoCobranca::Resultado RetornoCobranca::processa(const QString& arquivo, bool simular) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Resultado r;
        r.mensagem = QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivo);
        return r;
    }
    return processaDados(f.readAll(), simular);
}

RetornoCobranca::Resultado RetornoCobranca::processaDados(const QByteArray& dados, bool simular) {
    Resultado r;
    const CedenteCobranca cedente = CedenteCobranca::le(db_);
    if (!cedente.erro.isEmpty()) {
        r.mensagem = cedente.erro;
        return r;
    }
    const CedenteCnab& c = cedente.cnab;
    // The payment kind must exist with its banco flag set, since every liquidation is paid as a
    // bank line of that kind.
    if (!Sql::existe(QStringLiteral("select id from tipo_pagamento where id = ? and banco"), {kTipoBoleto}, db_)) {
        r.mensagem = QStringLiteral("O tipo de pagamento \"Boleto bancário\" não foi encontrado!");
        return r;
    }
    RetornoCnab240 leitor;
    // The file is parsed in full before any transaction starts, so a refused file writes nothing.
    if (!leitor.le(dados, c.banco, c.convenio)) {
        r.mensagem = QStringLiteral("O arquivo de retorno foi recusado; nada foi gravado.\n\n") + leitor.erro();
        return r;
    }
    // Read once, outside the retries, and passed to every Pagamento.
    const bool controla = BalancoCaixa::controlaCaixa();
    for (int tentativa = 1;; ++tentativa) {
        // Each attempt rebuilds the list from scratch, so a retried pass does not repeat items.
        r.itens.clear();
        try {
            Transacao t(db_);
            for (const TituloRetorno& tr : leitor.titulos()) {
                Item it;
                it.linha = tr.linha;
                it.nossoNumero = tr.nossoNumero;
                it.movimento = tr.movimento;
                it.nominal = tr.valorNominal;
                it.pago = tr.pago;
                it.acrescimos = tr.acrescimos;
                it.credito = tr.credito;
                // The person is shown only when the boleto is of the issuer's bank, the same test
                // the liquidation uses.
                const std::optional<Boleto> b = boleto(NossoNumeroCnab::numero(c.banco, c.convenio, tr.nossoNumero), db_);
                if (b && b->banco == c.banco)
                    it.pessoa = b->pessoa;
                if (tr.recusado()) {
                    it.situacao = Situacao::Recusado;
                    // The occurrence is padded to two digits, so 3 shows as "03".
                    it.motivo = QStringLiteral("Ocorrência %1, motivos \"%2\"").arg(tr.movimento, 2, 10, QLatin1Char('0')).arg(tr.motivos);
                    // Occurrence 3 on a sent boleto (state 2) marks it refused (state 5). The
                    // guard leaves boletos in any other state alone.
                    if (tr.movimento == 3 && b && b->banco == c.banco && b->status == 2)
                        Sql::executa(QStringLiteral("update boletos set status = 5 where id = ? and status = 2"), {b->id}, db_);
                    r.itens << it;
                    continue;
                }
                if (!tr.liquidado()) {
                    it.situacao = Situacao::Outro;
                    it.motivo = QStringLiteral("Ocorrência %1").arg(tr.movimento, 2, 10, QLatin1Char('0'));
                    r.itens << it;
                    continue;
                }
                // The amount the bank should have collected, which the paid value must equal. For
                // example, nominal 100.00 with 2.00 charges, 5.00 discount and no rebate gives
                // 97.00.
                const Dinheiro devido = tr.valorNominal + tr.acrescimos - tr.desconto - tr.abatimento;
                // The item stays divergent unless every test below passes. The first failing test
                // names the reason, in this order: no boleto, already paid, cancelled or refused,
                // nominal differs, paid differs, account already paid, account amount differs.
                it.situacao = Situacao::Divergente;
                if (!b || b->banco != c.banco) {
                    it.situacao = Situacao::SemBoleto;
                    it.motivo = QStringLiteral("Nenhum boleto com este nosso número");
                } else if (b->status == 3) {
                    it.situacao = Situacao::JaPago;
                    it.motivo = QStringLiteral("Pago em ") + dataBr(b->pagamento);
                } else if (b->status == 4 || b->status == 5) {
                    it.motivo = b->status == 4 ? QStringLiteral("O boleto foi cancelado") : QStringLiteral("O boleto foi recusado pelo banco");
                } else if (tr.valorNominal != b->valor) {
                    it.motivo = QStringLiteral("Valor do título (%1) diferente do boleto (%2)").arg(valor(tr.valorNominal), valor(b->valor));
                } else if (tr.pago != devido) {
                    it.motivo = QStringLiteral("Valor pago (%1) diferente do devido com encargos e descontos (%2)")
                                    .arg(valor(tr.pago), valor(devido));
                } else if (b->idCaixaConta > 0) {
                    it.motivo = QStringLiteral("A conta já foi paga por outro lançamento de caixa (nº %1)").arg(b->idCaixaConta);
                } else if (b->valorConta != b->valor) {
                    it.motivo = QStringLiteral("Valor da conta (%1) diferente do boleto (%2)").arg(valor(b->valorConta), valor(b->valor));
                } else {
                    it.situacao = Situacao::Pago;
                }
                if (it.situacao != Situacao::Pago) {
                    r.itens << it;
                    continue;
                }

                // The bank's charges as the account's: its own fine first, the rest as interest.
                const Dinheiro multa = std::min(b->multaConta, tr.acrescimos);
                // The fine is capped by the account's own fine: charges of 3.50 on a fine of 2.00
                // give fine 2.00 and interest 1.50, while charges of 1.00 give fine 1.00 and
                // interest 0. Discount and rebate are stored together as the discount.
                Sql::executa(QStringLiteral("update contas set multa = ?, juros = ?, desconto = ? where id = ?"),
                             {multa.sql(), (tr.acrescimos - multa).sql(), (tr.desconto + tr.abatimento).sql(), b->idConta}, db_);
                Pagamento::Entrada e;
                e.tipo = 1;
                e.idPessoa = b->idPessoa;
                e.idConta = b->idConta;
                e.data = tr.credito;
                Pagamento p(e, db_, controla);
                QString recusa;
                Pagamento::Servicos s;
                // Pagamento's refusal message lands in recusa instead of a dialog, for the
                // conflict test and the error text below.
                s.semDialogos = [&recusa](const QString& m) { recusa = m; };
                p.defineServicos(s);
                p.Carregar();
                // Only the boleto's account is marked. If Carregar did not list that account, the
                // throw stops the whole file.
                p.marcaTodas(false);
                bool marcada = false;
                for (int i = 0; i < p.contas().size(); ++i)
                    if (p.contas()[i].id == b->idConta) {
                        p.marca(i, true);
                        marcada = true;
                    }
                if (!marcada)
                    throw Erro(QStringLiteral("Linha %1: a conta do boleto %2 não está em aberto.").arg(tr.linha).arg(tr.nossoNumero));
                LinhaPagamento l;
                l.idtipopagamento = kTipoBoleto;
                l.valor = tr.pago;
                // Uses the boleto's own bank account when it has one, else the issuer's.
                l.idconta = b->idContaBanco > 0 ? b->idContaBanco : cedente.idContaBanco;
                // Keeps the last 20 characters of the nosso número as the line's number.
                l.numero = tr.nossoNumero.right(20);
                l.data = tr.credito;
                p.defineLinha(l, -1);
                const bool pago = p.confirma();
                // A refusal that MovimentoCaixa::conflito recognises is rethrown as ErroBanco with
                // the same text. Any other refusal becomes an Erro naming the line and the nosso
                // número.
                if (!pago && MovimentoCaixa::conflito(recusa))
                    throw ErroBanco(recusa);
                if (!pago)
                    throw Erro(QStringLiteral("Linha %1: o pagamento do boleto %2 foi recusado.\n\n%3").arg(tr.linha).arg(tr.nossoNumero, recusa));
                it.idCaixa = p.idCaixaGravado();
                // Guarded by status in (1, 2): if the boleto left those states since it was read,
                // no row changes and the file stops. The payment date is the occurrence date when
                // it is valid, else the credit date.
                QSqlQuery u = Sql::executa(QStringLiteral("update boletos set status = 3, idcaixa = ?, valorpago = ?, jurosmulta = ?, "
                                                          "datapagamento = ?, datacredito = ? where id = ? and status in (1, 2)"),
                                           {it.idCaixa, tr.pago.sql(), tr.acrescimos.sql(),
                                            tr.ocorrencia.isValid() ? tr.ocorrencia : tr.credito, tr.credito, b->id},
                                           db_);
                if (u.numRowsAffected() != 1)
                    throw Erro(QStringLiteral("Linha %1: o boleto %2 mudou em outra estação.").arg(tr.linha).arg(tr.nossoNumero));
                r.itens << it;
            }
            // Written inside the same transaction, it counts only paid items and uses the header's
            // sequential number and generation date.
            GravaAcessoEm(db_, QStringLiteral("Leu o retorno de cobrança nº %1 de %2 - %3 boletos pagos - Valor: %4")
                                   .arg(leitor.cabecalho().sequencial)
                                   .arg(dataBr(leitor.cabecalho().geracao))
                                   .arg(r.quantidade(Situacao::Pago))
                                   .arg(valor(r.total(Situacao::Pago))));
            // A simulation skips confirma but still reports ok with the full list.
            if (!simular)
                t.confirma();
            r.ok = true;
            return r;
        } catch (const Erro& e) {
            // Another workstation booked these boletos first: read again, they are found paid.
            if (MovimentoCaixa::conflito(e.texto()) && tentativa < kTentativas)
                continue;
            // Reached on an error that is not a conflict, or on the fifth conflict. The list is
            // cleared so a failed result shows only the message.
            r.itens.clear();
            const QString propria = ExtraiMensagem(e.texto());
            // When ExtraiMensagem yields text, that text replaces the raw error text.
            r.mensagem = QStringLiteral("Nada foi gravado.\n\n") + (propria.isEmpty() ? e.texto() : propria);
            return r;
        }
    }
}
