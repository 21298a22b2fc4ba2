/*
 * Runs the payment screen without widgets. Carregar loads one owner's accounts, Carregar2 loads an
 * existing cash entry's payment lines, and the marks on the accounts drive totais. The line editor
 * calls novaLinha, then validaLinha, then defineLinha. The validation helpers rebuild totais and
 * re-read payment kinds from the database on each call, and a candidate line can replace the line
 * at its index or be added after the rest. Messages go out through informa or the session dialogs.
 */
#include "Pagamento.h"

#include "Avisos.h"
#include "BalancoCaixa.h"
#include "Sessao.h"
#include "Sql.h"

#include <QSqlError>

#include <algorithm>
#include <tuple>

namespace {

// The accounts with the texts the screen shows, from the table itself: the lists' views join the chart,
// the supplier and the person for every row, which a long list pays for; the owner's name is read once.
QString selecao(bool receber) {
    // Receivables are owned by a person and payables by a supplier, so both the selected owner
    // column and the where clause switch on the same column name. The column order here is what
    // leConta reads by index.
    const QString dono = receber ? QStringLiteral("idpessoa") : QStringLiteral("idfornecedor");
    return QStringLiteral("select c.id, c.data, c.vencimento, c.idtipo, c.idtipoorigem, c.idorigem, c.") + dono +
           QStringLiteral(", cast(case c.idtipoorigem when 0 then 'Direta' when 1 then 'Mensalidade' when 2 then 'Ordem de serviço' "
                          "else '' end as varchar(20)), cast(case c.idtipoorigem when 1 then 'Mensalidade ' || "
                          "coalesce(upper(formatdatetime('mmm/yyyy', m.referencia)), '') when 2 then 'O.S. nº ' || c.idorigem "
                          "else '' end as varchar(60)), c.descricao, c.valor, c.multa, c.juros, c.desconto, c.total, "
                          "coalesce(c.idcaixa, 0) from contas c left join mensalidades m on c.idtipoorigem = 1 and m.id = c.idorigem "
                          "where c.idtipo=? and c.") +
           dono + QStringLiteral("=? ");
}

QString dataBr(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A long list read once from the first row to the last, without keeping the rows read.
QSqlQuery percorre(const QString& sql, const QVariantList& binds, const QSqlDatabase& db) {
    // The query is forward-only, so rows are not kept once read. Each row must be consumed in
    // order by the single while loop in Carregar.
    QSqlQuery q = Sql::consulta(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErroBanco(q.lastError().text(), sql);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        throw ErroBanco(q.lastError().text(), sql);
    return q;
}

// The indices match selecao's column list: the owner column at 6, the two label texts at 7 and 8,
// and the entry id at 15, already coalesced to 0 when missing.
ContaPagamento leConta(const QSqlQuery& q) {
    ContaPagamento c;
    c.id = q.value(0).toLongLong();
    c.data = q.value(1).toDate();
    c.vencimento = q.value(2).toDate();
    c.idtipo = q.value(3).toInt();
    c.idtipoorigem = q.value(4).toInt();
    c.idorigem = q.value(5).toLongLong();
    c.idpessoa = q.value(6).toLongLong();
    c.tipoorigem = Sql::texto(q.value(7));
    c.origem = Sql::texto(q.value(8));
    c.descricao = Sql::texto(q.value(9));
    c.valor = Dinheiro::deValor(q.value(10));
    c.multa = Dinheiro::deValor(q.value(11));
    c.juros = Dinheiro::deValor(q.value(12));
    c.desconto = Dinheiro::deValor(q.value(13));
    c.total = Dinheiro::deValor(q.value(14));
    c.idcaixa = q.value(15).toLongLong();
    return c;
}

} // namespace

Pagamento::Pagamento(const Entrada& e) : Pagamento(e, Sql::banco(), BalancoCaixa::controlaCaixa()) {}

// A missing payment day becomes the session's today, so the cash-balance and closed-day checks
// always have a date to work with.
Pagamento::Pagamento(const Entrada& e, const QSqlDatabase& db, bool controla) : e_(e), db_(db), controla_(controla) {
    if (!e_.data.isValid())
        e_.data = sessao().relogio.hoje();
}

void Pagamento::Carregar(const QSet<qint64>& manterMarcadas) {
    // Type 1 lists a person's receivables; any other type lists the supplier's payables.
    const bool receber = e_.tipo == 1;
    const qint64 idDono = receber ? e_.idPessoa : e_.idFornecedor;
    QSqlQuery q;
    // When changing an entry, its own accounts are loaded even when fully paid, together with
    // other accounts that still have a balance. The coalesce lets accounts with no entry pass the
    // inequality. A new payment loads only accounts with a balance.
    if (e_.idCaixa > 0)
        q = percorre(selecao(receber) + QStringLiteral("and (c.idcaixa=? or (c.saldo>0 and coalesce(c.idcaixa, 0)<>?))"),
                     {e_.tipo, idDono, e_.idCaixa, e_.idCaixa}, db_);
    else
        q = percorre(selecao(receber) + QStringLiteral("and c.saldo>0"), {e_.tipo, idDono}, db_);
    // The owner's name is read once here instead of being joined into every row.
    nome_ = Sql::texto(Sql::valor(receber ? QStringLiteral("select nome from pessoas where id=?")
                                          : QStringLiteral("select razao from fornecedores where id=?"),
                                  {idDono}, db_));
    contas_.clear();
    while (q.next()) {
        ContaPagamento c = leConta(q);
        // An account starts marked when the edited entry already pays it, when it is an origin-2
        // account with the screen's origin, when it is the account the screen was opened from, or
        // when the caller asked to keep it marked.
        c.cb = c.idcaixa > 0 || (c.idtipoorigem == 2 && e_.idOrigem > 0 && c.idorigem == e_.idOrigem) ||
               (e_.idConta > 0 && c.id == e_.idConta) || manterMarcadas.contains(c.id);
        // A discount waiting for this entry's booking replaces the stored one, and the total is
        // recomputed. For example valor 100 + multa 5 + juros 2 − desconto 10 gives 97.
        if (c.idcaixa > 0 && descontosPendentes_.contains(c.id)) {
            c.desconto = descontosPendentes_.value(c.id);
            c.total = c.valor + c.multa + c.juros - c.desconto;
            c.descontoPendente = true;
        }
        contas_.append(c);
    }
    // The entry's accounts first, then by due date and date. Sorted here: the server would sort whole
    // rows, descriptions and all, which for a long list spills to disk.
    std::stable_sort(contas_.begin(), contas_.end(), [this](const ContaPagamento& a, const ContaPagamento& b) {
        // Accounts of the entry being changed sort before all others; a new payment (idCaixa 0)
        // has none, so only the date order applies.
        const bool da = e_.idCaixa > 0 && a.idcaixa == e_.idCaixa, db = e_.idCaixa > 0 && b.idcaixa == e_.idCaixa;
        if (da != db)
            return da;
        // Within each group the order is due date, then date, then id; the id makes the order
        // total.
        return std::tie(a.vencimento, a.data, a.id) < std::tie(b.vencimento, b.data, b.id);
    });
}

void Pagamento::Carregar2() {
    linhas_.clear();
    // A new payment has no stored lines, so the list stays empty.
    if (e_.idCaixa <= 0)
        return;
    // Lines of payment kind 0 are left out, in id order, so the editor shows only the lines the
    // user entered.
    QSqlQuery q = Sql::executa(QStringLiteral("select v.id, v.idcaixa, v.idtipopagamento, v.tipopagamento, v.valor, v.idcredito, "
                                              "v.numero, v.data, v.idconta from cvalor_caixa v inner join caixa c on "
                                              "c.id=v.idcaixa where v.idtipopagamento<>0 and c.id=? order by v.id"),
                               {e_.idCaixa}, db_);
    while (q.next()) {
        LinhaPagamento l;
        l.id = q.value(0).toLongLong();
        l.idcaixa = q.value(1).toLongLong();
        l.idtipopagamento = q.value(2).toInt();
        l.tipopagamento = Sql::texto(q.value(3));
        l.valor = Dinheiro::deValor(q.value(4));
        l.idcredito = q.value(5).toLongLong();
        l.numero = Sql::texto(q.value(6));
        l.data = q.value(7).toDate();
        l.idconta = q.value(8).toLongLong();
        linhas_.append(l);
    }
}

// Only marked accounts add to the sums, while every line adds to pago. Change appears only when
// payment exceeds what is due: aPagar 100 and pago 120 give troco 20, otherwise troco keeps its
// default.
Pagamento::Totais Pagamento::totais() const {
    Totais t;
    for (const ContaPagamento& c : contas_) {
        if (!c.cb)
            continue;
        t.total += c.valor;
        t.multaJuros += c.multa + c.juros;
        t.descontos += c.desconto;
        t.aPagar += c.total;
    }
    for (const LinhaPagamento& l : linhas_)
        t.pago += l.valor;
    if (t.pago > t.aPagar)
        t.troco = t.pago - t.aPagar;
    return t;
}

// Indices outside the list are ignored.
void Pagamento::marca(int indice, bool marcada) {
    if (indice >= 0 && indice < contas_.size())
        contas_[indice].cb = marcada;
}

void Pagamento::marcaTodas(bool marcadas) {
    for (ContaPagamento& c : contas_)
        c.cb = marcadas;
}

// Accounts due today or without a valid due date end up unmarked, and every other mark is
// overwritten.
void Pagamento::marcaAtrasadas() {
    const QDate hoje = sessao().relogio.hoje();
    for (ContaPagamento& c : contas_)
        c.cb = c.vencimento.isValid() && c.vencimento < hoje;
}

// Re-reads one account by id with the same owner filter. If it no longer matches, the row is left
// as it was. The mark is carried over, but a pending discount set in Carregar is not.
void Pagamento::releConta(int indice) {
    if (indice < 0 || indice >= contas_.size())
        return;
    const bool receber = e_.tipo == 1;
    QSqlQuery q = Sql::executa(selecao(receber) + QStringLiteral("and c.id=?"),
                               {e_.tipo, receber ? e_.idPessoa : e_.idFornecedor, contas_[indice].id}, db_);
    if (!q.next())
        return;
    ContaPagamento c = leConta(q);
    c.cb = contas_[indice].cb;
    contas_[indice] = c;
}

// Offers the kinds with id above 0 whose idtipo is 0 or the entry's type, plus every credit kind.
// contabilizar is read as text and is true only for "true" in any case.
QList<TipoPagamento> Pagamento::tipos() const {
    QList<TipoPagamento> r;
    QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao, idtipo, creditos, banco, numero, data, contabilizar from "
                                              "tipo_pagamento where id>0 and (idtipo in (0, ?) or creditos) order by id"),
                               {e_.tipo}, db_);
    while (q.next()) {
        TipoPagamento t;
        t.id = q.value(0).toInt();
        t.descricao = Sql::texto(q.value(1));
        t.idtipo = q.value(2).toInt();
        t.creditos = q.value(3).toBool();
        t.banco = q.value(4).toBool();
        t.numero = q.value(5).toBool();
        t.data = q.value(6).toBool();
        t.contabilizar = Sql::texto(q.value(7)).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        r.append(t);
    }
    return r;
}

// Each call runs the kinds query again. An unknown id returns a default-built TipoPagamento.
TipoPagamento Pagamento::tipo(int id) const {
    for (const TipoPagamento& t : tipos())
        if (t.id == id)
            return t;
    return {};
}

// For example aPagar 150 with lines of 100 gives a kind-1 line of 50; with lines of 150 or more,
// nothing is created.
bool Pagamento::novaLinha(LinhaPagamento& l) const {
    const Totais t = totais();
    if (t.pago >= t.aPagar) {
        informa(QStringLiteral("O valor inserido anteriormente já é suficiente para o pagamento total das contas selecionadas!"));
        return false;
    }
    // l is reset first, so no field of an earlier line leaks into the new one.
    l = LinhaPagamento();
    l.idtipopagamento = 1;
    l.tipopagamento = tipo(1).descricao;
    l.valor = t.aPagar - t.pago;
    return true;
}

// Bank and credit lines give no change: together they stay within what is due (each one alone within
// it let two lines of 60 pay 100 and hand 20 back in cash).
bool Pagamento::testaLinhasSemTroco(const LinhaPagamento* nova, int indice) const {
    const Totais t = totais();
    Dinheiro soma;
    for (int i = 0; i < linhas_.size(); ++i) {
        // A line at the candidate's index is replaced by the candidate, so an edited line is
        // counted once with its new value.
        const LinhaPagamento& l = (nova && i == indice) ? *nova : linhas_[i];
        const TipoPagamento k = tipo(l.idtipopagamento);
        if (k.banco || k.creditos)
            soma += l.valor;
    }
    if (nova && indice < 0) {
        const TipoPagamento k = tipo(nova->idtipopagamento);
        if (k.banco || k.creditos)
            soma += nova->valor;
    }
    // The bank and credit lines are compared with aPagar together. For example 60 + 60 against 100
    // refuses even though each line alone fits.
    if (soma <= t.aPagar)
        return true;
    informa(QStringLiteral("O valor dos pagamentos em banco e em créditos não pode ser superior ao valor a ser pago! Não é "
                           "permitido troco para estes tipos de pagamento.\r\n\r\nValor total da conta: ") +
            t.aPagar.formata(sessao().DecimaisMonetarios) + QStringLiteral("\r\nValor destes pagamentos: ") + soma.formata(sessao().DecimaisMonetarios));
    return false;
}

// What this entry's stored lines already take from the credit: its saldo gives it back on a rewrite.
Dinheiro Pagamento::gastoNestaEntrada(qint64 idcredito) const {
    if (e_.idCaixa <= 0)
        return {};
    return Dinheiro::deValor(Sql::valor(QStringLiteral("select coalesce(sum(valor), 0) from valor_caixa where idcaixa=? and "
                                                       "idcredito=?"),
                                        {e_.idCaixa, idcredito}, db_));
}

// Every credit's lines together within its saldo.
bool Pagamento::testaCreditos(const LinhaPagamento* nova, int indice) const {
    // Lines are grouped per credit, so two lines on the same credit must fit its saldo together.
    QHash<qint64, Dinheiro> porCredito;
    for (int i = 0; i < linhas_.size(); ++i) {
        const LinhaPagamento& l = (nova && i == indice) ? *nova : linhas_[i];
        if (l.idcredito > 0)
            porCredito[l.idcredito] += l.valor;
    }
    if (nova && indice < 0 && nova->idcredito > 0)
        porCredito[nova->idcredito] += nova->valor;
    for (auto it = porCredito.cbegin(); it != porCredito.cend(); ++it) {
        const QVariant saldo = Sql::valor(QStringLiteral("select saldo from creditos where id=? and idpessoa=?"),
                                          {it.key(), e_.idPessoa}, db_);
        // A credit that does not belong to the entry's person returns no saldo and is refused.
        // Otherwise the stored saldo plus what this entry already took is the limit: saldo 30 with
        // 20 already used here allows lines up to 50.
        if (!saldo.isValid() || Dinheiro::deValor(saldo) + gastoNestaEntrada(it.key()) < it.value()) {
            sessao().dialogos->informacao(QStringLiteral("O saldo do crédito selecionado não é suficiente para o valor pretendido!"),
                    QStringLiteral("Information"));
            return false;
        }
    }
    return true;
}

Dinheiro Pagamento::saldoCaixa(int idtipopagamento) const {
    // Cash (kind 1) also counts kind-0 lines; any other kind counts only itself.
    const QString tipos = idtipopagamento == 1 ? QStringLiteral("0, 1") : QString::number(idtipopagamento);
    // With cash openings controlled, only entries of the payment day count. Otherwise entries with
    // origin 1 to 98 up to that day count.
    const QString fim = controla_ ? QStringLiteral(") and c.data=?") : QStringLiteral(") and (c.idtipoorigem between 1 and 98) and c.data<=?");
    // Lines of type-1 entries with a non-zero kind add to the balance, and every other line
    // subtracts.
    return Dinheiro::deValor(Sql::valor(QStringLiteral("select sum((case when (c.idtipo=1 and vc.idtipopagamento<>0) then vc.valor "
                                                       "else vc.valor*-1 end)) as total from valor_caixa vc inner join caixa c on "
                                                       "c.id=vc.idcaixa where vc.idtipopagamento in (") +
                                            tipos + fim,
                                        {e_.data}, db_));
}

// Checks run in a fixed order and stop at the first refusal. A non-bank kind clears the account
// and a non-credit kind clears the credit. Date and number are dropped when the kind does not take
// them. The bank and credit sum is tested last, with the cleaned line.
bool Pagamento::validaLinha(LinhaPagamento& l, int indice, bool dataDigitada) {
    const Totais t = totais();
    const TipoPagamento k = tipo(l.idtipopagamento);
    if (k.id <= 0) {
        informa(QStringLiteral("Selecione o tipo de pagamento"));
        return false;
    }
    if (k.banco) {
        if (l.idconta <= 0) {
            informa(QStringLiteral("Selecione a conta bancária relacionado ao pagamento!"));
            return false;
        }
        if (l.valor > t.aPagar) {
            informa(QStringLiteral("O valor do pagamento não pode ser superior ao valor a ser pago! Não é permitido troco para este "
                                   "tipo de pagamento.\r\n\r\nValor total da conta: ") +
                    t.aPagar.formata(sessao().DecimaisMonetarios) + QStringLiteral("\r\nValor do pagamento: ") + l.valor.formata(sessao().DecimaisMonetarios));
            return false;
        }
    } else {
        l.idconta = 0;
    }
    if (l.valor <= Dinheiro()) {
        informa(QStringLiteral("Informe o valor do pagamento"));
        return false;
    }
    // The typed date is checked before it may be dropped for a kind without dates, so a bad date
    // is refused even then.
    if (dataDigitada && !l.data.isValid()) {
        informa(QStringLiteral("Informe uma data válida para o recebimento."));
        return false;
    }
    // Only payables of a counted kind must find that amount in cash on the payment day.
    if (e_.tipo == 2 && k.contabilizar) {
        const Dinheiro existe = saldoCaixa(k.id);
        if (existe < l.valor) {
            informa(QStringLiteral("ATENÇÃO: o valor solicitado (débito) e tipo de pagamento (") + k.descricao +
                    QStringLiteral(") é superior ao montante existente no caixa para a data informada!\r\n\r\nData para retirada do "
                                   "caixa: ") +
                    dataBr(e_.data) + QStringLiteral("\r\nValor solicitado: ") + l.valor.formata(sessao().DecimaisMonetarios) +
                    QStringLiteral("\r\nTipo de pagamento: ") + k.descricao + QStringLiteral("\r\nValor existente no caixa: ") +
                    existe.formata(sessao().DecimaisMonetarios));
            return false;
        }
    }
    if (k.creditos) {
        if (l.valor > t.aPagar) {
            sessao().dialogos->informacao(QStringLiteral("O valor solicitado não pode ser superior ao valor total das contas!"),
                                          QStringLiteral("Information"));
            return false;
        }
        informa(QStringLiteral("Informe o crédito ao qual deve ser vinculado o pagamento atual."));
        Localizacao loc;
        // The person's id is written into the lookup text as a number, and only credits with a
        // positive saldo are listed.
        loc.ConsultaLista = QStringLiteral("select id, data as \"Data\", descricao as \"Descrição\", valor as \"Valor\", saldo as "
                                           "\"Saldo\" from creditos where saldo>0 and idpessoa=%1 order by data")
                                .arg(e_.idPessoa);
        loc.Campo = QStringLiteral("Descrição");
        loc.MensagemVazio = QStringLiteral("Não existem créditos com saldo para a pessoa atual!");
        loc.IdSelecionado = l.idcredito;
        // Closing the lookup or choosing nothing refuses the line without a message.
        if (!sessao().dialogos->localiza(loc) || loc.IdSelecionado <= 0)
            return false;
        l.idcredito = loc.IdSelecionado;
        if (!testaCreditos(&l, indice))
            return false;
    } else {
        l.idcredito = 0;
    }
    if (!k.data)
        l.data = QDate();
    if (!k.numero)
        l.numero.clear();
    l.tipopagamento = k.descricao;
    return testaLinhasSemTroco(&l, indice);
}

// An index outside the list, such as -1 for a new line, appends.
void Pagamento::defineLinha(const LinhaPagamento& l, int indice) {
    if (indice >= 0 && indice < linhas_.size())
        linhas_[indice] = l;
    else
        linhas_.append(l);
}

void Pagamento::excluiLinha(int indice) {
    if (indice >= 0 && indice < linhas_.size())
        linhas_.removeAt(indice);
}

// Without controlled openings a day is never closed. Otherwise a cash row with origin 99 on that
// date counts as closed.
bool Pagamento::diaFechado(const QDate& d) const {
    return controla_ && Sql::existe(QStringLiteral("select id from caixa where data=? and idtipoorigem=99"), {d}, db_);
}
