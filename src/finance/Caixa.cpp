/*
 * Holds the rules of the daily cash book. lista and total give the day's listing and balance.
 * abertura and fechamento write the day's opening row (idtipoorigem 0) and closing row (99), and
 * podeNovo, somenteLeitura and podeExcluir guard changes to entries. The mode read once into
 * controla_ selects the behavior. When it is set, days are opened and closed in date order and the
 * listing shows one day. When it is not set, the listing starts with a carried balance row and the
 * day-state checks of the guards are skipped. Writes run inside MovimentoCaixa::executa, told the
 * day through tocaDia, and its result's ok, id, message and database error decide what is returned
 * or shown.
 */
#include "Caixa.h"

#include "Auditoria.h"
#include "BalancoCaixa.h"
#include "Avisos.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

// The column list shared by both parts of the listing query, so the union's columns line up.
const QString kColunas = QStringLiteral("id, codigo, data, tipo, idtipoorigem, tipoorigem, origem, valor, contabilizado, "
                                        "descricao, pessoa, fornecedor, usuario, planocontas");

QString dataBr(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// The mode is read at construction only, so a change to the setting reaches a new Caixa, not an
// existing one.
Caixa::Caixa() : controla_(BalancoCaixa::controlaCaixa()) {}

Caixa::Consulta Caixa::lista(const QDate& dia) const {
    // With control on, each day stands alone, its rows newest first.
    if (controla_)
        return {QStringLiteral("select ") + kColunas + QStringLiteral(" from ccaixa where data=? order by id desc"), {dia}};
    // Without control, a first row with id -1 carries the balance of every earlier entry of origin
    // 1 to 98, leaving out openings and closings: idtipo 1 rows add and the others subtract.
    // Example: earlier entries of +100 and -30 give a "Saldo anterior" of 70. The day's rows
    // follow, and ordering by id puts the -1 row first. The date is bound three times, once for
    // each "?".
    return {QStringLiteral("select * from (select -1 as id, '' as codigo, cast(? as date) as data, '' as tipo, 0 as idtipoorigem, "
                           "'Saldo anterior' as tipoorigem, '' as origem, "
                           "coalesce(sum(iif(idtipo=1, valor, -valor)), 0) as valor, "
                           "coalesce(sum(iif(idtipo=1, contabilizado, -contabilizado)), 0) as contabilizado, '' as descricao, "
                           "'' as pessoa, '' as fornecedor, '' as usuario, '' as planocontas from ccaixa "
                           "where (idtipoorigem between 1 and 98) and data<? "
                           "union all select ") +
                kColunas +
                QStringLiteral(" from ccaixa where (idtipoorigem between 1 and 98) and data=?) t order by id"),
            {dia, dia, dia}};
}

QString Caixa::rotuloTotal() const {
    return controla_ ? QStringLiteral("Valor total do movimento:") : QStringLiteral("Saldo total:");
}

// With control on, the day's counted values are summed, opening and closing included; with it off,
// every counted entry of origin 1 to 98 up to and including the day. A negative sum is reported as
// zero, so -15 shows as 0.
Dinheiro Caixa::total(const QDate& dia) const {
    const QString onde = controla_ ? QStringLiteral("data=?") : QStringLiteral("(idtipoorigem between 1 and 98) and data<=?");
    const Dinheiro t = Dinheiro::deValor(
        Sql::valor(QStringLiteral("select coalesce(sum(iif(idtipo=1, contabilizado, -contabilizado)), 0) from caixa where ") + onde,
                   {dia}));
    return t > Dinheiro() ? t : Dinheiro();
}

QString Caixa::titulo(const QDate& dia) { return QStringLiteral("Movimento de caixa do dia ") + dataBr(dia); }

// Open and closed are judged by the presence of that day's opening row or closing row.
bool Caixa::aberto(const QDate& dia) const {
    return Sql::existe(QStringLiteral("select id from caixa where data=? and idtipoorigem=0"), {dia});
}

bool Caixa::fechado(const QDate& dia) const {
    return Sql::existe(QStringLiteral("select id from caixa where data=? and idtipoorigem=99"), {dia});
}

// excetoId lets a row's own check skip itself; the earliest later opening date is returned.
std::optional<QDate> Caixa::aberturaPosterior(const QDate& dia, qint64 excetoId) const {
    const QVariant d = Sql::valor(QStringLiteral("select first 1 data from caixa where idtipoorigem=0 and data>? and id<>? "
                                                 "order by data"),
                                  {dia, excetoId});
    // No later opening yields an invalid or null value, and both read as none.
    if (!d.isValid() || d.isNull())
        return std::nullopt;
    return d.toDate();
}

std::optional<qint64> Caixa::abertura(const QDate& dia) {
    if (aberto(dia)) {
        Informa(QStringLiteral("O caixa já foi aberto para a data informada!"));
        return std::nullopt;
    }
    // The subquery looks for a closing row on the latest earlier day that has rows; a null there
    // means that day was never closed. With no earlier day at all, the check passes.
    QSqlQuery q = Sql::executa(QStringLiteral("select first 1 data, (select first 1 id from caixa where idtipoorigem=99 "
                                              "and data=c.data) from caixa c where data<? order by data desc"),
                               {dia});
    if (q.next() && q.value(1).isNull()) {
        Informa(QStringLiteral("O caixa anterior (") + dataBr(q.value(0).toDate()) +
                QStringLiteral(") ainda não foi fechado! Não é possível abrir o caixa para a data informada!"));
        return std::nullopt;
    }
    // An opening is also refused when a later day is already open, which keeps openings in date
    // order.
    if (const auto posterior = aberturaPosterior(dia)) {
        Informa(QStringLiteral("Já houve abertura de um caixa posterior ao atual (") + dataBr(*posterior) +
                QStringLiteral(")! Não é possível abrir o caixa para a data informada!"));
        return std::nullopt;
    }
    return escreveAberturaFechamento(dia, false);
}

std::optional<qint64> Caixa::fechamento(const QDate& dia) {
    // Any row on the day counts as opened here, not only an opening row.
    if (!Sql::existe(QStringLiteral("select first 1 id from caixa where data=?"), {dia})) {
        Informa(QStringLiteral("O caixa ainda não foi aberto para a data informada!"));
        return std::nullopt;
    }
    if (fechado(dia)) {
        Informa(QStringLiteral("O caixa atual já foi fechado!"));
        return std::nullopt;
    }
    return escreveAberturaFechamento(dia, true);
}

// The opening carries the balance per counted kind of the latest earlier day with rows; the closing takes
// out the day's own. Either is written with its values in one step, so no half-opened day is left.
std::optional<qint64> Caixa::escreveAberturaFechamento(const QDate& dia, bool fechamento) {
    // The insert, the value rows and the audit row all run in the one executa call.
    MovimentoCaixa m(Sql::banco(), controla_);
    const auto r = m.executa([&](MovimentoCaixa& mc) {
        mc.tocaDia(dia);
        const qint64 id = Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, descricao, idusuario) "
                                                    "values (?, ?, ?, ?, ?) returning id"),
                                     {dia, fechamento ? 2 : 1, fechamento ? 99 : 0,
                                      fechamento ? QStringLiteral("Fechamento de caixa") : QStringLiteral("Abertura de caixa"),
                                      sessao().IdUsuarioLogado})
                               .toLongLong();
        // The day whose balance the values take: this one for the closing, the latest earlier one for the opening.
        const QVariant diaSaldo =
            fechamento ? QVariant(dia) : Sql::valor(QStringLiteral("select max(data) from caixa where data<?"), {dia});
        // Sums the chosen day's counted values per payment kind, leaving out the row just
        // inserted. Kind 0 is folded into kind 1 and always subtracted, as is every value of an
        // idtipo 2 row. Only kinds whose contabilizar is 'TRUE' count. Example for a closing: an
        // opening worth 200 in kind 1, an idtipo 1 entry of 80 and an idtipo 2 entry of 30 in kind
        // 1 give 250 for kind 1.
        QSqlQuery s = Sql::executa(QStringLiteral("select iif(vc.idtipopagamento=0, 1, vc.idtipopagamento), "
                                                  "sum(iif(c.idtipo=2 or vc.idtipopagamento=0, -vc.valor, vc.valor)) "
                                                  "from caixa c left join valor_caixa vc on vc.idcaixa=c.id "
                                                  "left join tipo_pagamento tp on tp.id=vc.idtipopagamento "
                                                  "where c.data=? and c.id<>? and vc.id is not null "
                                                  "and upper(tp.contabilizar)='TRUE' group by 1"),
                                   {diaSaldo, id});
        QList<std::pair<int, Dinheiro>> valores;
        while (s.next())
            valores.append({s.value(0).toInt(), Dinheiro::deValor(s.value(1))});
        // Only positive balances get a value row; a kind at zero or below is skipped.
        for (const auto& [tipo, valor] : valores)
            if (valor > Dinheiro())
                Sql::executa(QStringLiteral("insert into valor_caixa (idcaixa, idtipopagamento, valor) values (?, ?, ?)"),
                             {id, tipo, valor.sql()});
        GravaAcesso((fechamento ? QStringLiteral("Fechou o caixa do dia ") : QStringLiteral("Abriu o caixa do dia ")) +
                    dataBr(dia));
        // The new row's id is handed to mc, and on success this function returns r.id.
        mc.defineId(id);
    });
    if (r.ok)
        return r.id;
    // Another workstation opened or closed the same day a moment before.
    if (r.erroBanco.contains(QLatin1String("UX_CAIXA_ABERTURA"), Qt::CaseInsensitive))
        Informa(QStringLiteral("O caixa já foi aberto para a data informada!"));
    else if (r.erroBanco.contains(QLatin1String("UX_CAIXA_FECHAMENTO"), Qt::CaseInsensitive))
        Informa(QStringLiteral("O caixa atual já foi fechado!"));
    else
        Informa(r.mensagem);
    return std::nullopt;
}

// Without control, new entries are always allowed.
bool Caixa::podeNovo(const QDate& dia) {
    if (!controla_)
        return true;
    if (!Sql::existe(QStringLiteral("select first 1 id from caixa where data=?"), {dia})) {
        Informa(QStringLiteral("O caixa ainda não foi aberto para a data informada!"));
        return false;
    }
    if (fechado(dia)) {
        Informa(QStringLiteral("O caixa já foi fechado para a data informada! Não é possível fazer novos lançamentos!"));
        return false;
    }
    return true;
}

// An empty result means the row may be edited, and a row not found also returns empty. Otherwise
// the reason is returned, checked in this order: closed day or later opening (control on only),
// entry from another register, entry of another user.
QString Caixa::somenteLeitura(qint64 id) const {
    QSqlQuery q = Sql::executa(QStringLiteral("select data, idtipoorigem, idusuario from caixa where id=?"), {id});
    if (!q.next())
        return {};
    const QDate dia = q.value(0).toDate();
    const int origem = q.value(1).toInt();
    if (controla_) {
        if (fechado(dia))
            return QStringLiteral("O caixa já foi fechado para a data informada! Não é possível fazer alterações nos lançamentos!");
        if (const auto posterior = aberturaPosterior(dia, id))
            return QStringLiteral("Houve uma abertura de caixa para uma data posterior a data informada (") + dataBr(*posterior) +
                   QStringLiteral(")! Não é possível fazer alterações nos lançamentos!");
    }
    // Origins 2 to 98 come from other registers; openings, direct entries and closings are the
    // ones edited here.
    if (origem >= 2 && origem <= 98)
        return QStringLiteral("O movimento selecionado não foi originado de forma direta no caixa! Não é possível fazer "
                              "alterações neste lançamento!");
    const qint64 usuario = q.value(2).toLongLong();
    // An entry with user 0 has no owner, so any user may change it.
    if (usuario != 0 && usuario != sessao().IdUsuarioLogado) {
        const QString nome = Sql::texto(Sql::valor(QStringLiteral("select nome from usuarios where id=?"), {usuario}));
        return QStringLiteral("ATENÇÃO: o movimento de caixa selecionado foi inserido pelo usuário \"") + nome +
               QStringLiteral("\"! Somente este usuário pode fazer alterações no movimento selecionado!");
    }
    return {};
}

bool Caixa::podeExcluir(qint64 id) {
    QSqlQuery q = Sql::executa(QStringLiteral("select data, idtipoorigem from caixa where id=?"), {id});
    if (!q.next())
        return false;
    const QDate dia = q.value(0).toDate();
    const int origem = q.value(1).toInt();
    // Only openings, direct entries (1) and closings may be deleted here; the others go with the
    // account that made them.
    if (origem != 0 && origem != 1 && origem != 99) {
        Informa(QStringLiteral("O movimento selecionado não foi originado de forma direta no caixa! Faça a exclusão da conta "
                               "que deu origem ao lançamento para que o movimento seja excluído automaticamente!"));
        return false;
    }
    if (!controla_)
        return true;
    // An opening may be deleted only while it is the day's only row.
    if (origem == 0 && Sql::existe(QStringLiteral("select first 1 id from caixa where data=? and id<>?"), {dia, id})) {
        Informa(QStringLiteral("Já houve movimentação para o caixa atual! Não é possível excluir a abertura!"));
        return false;
    }
    // The closing itself is exempt from the closed-day check, since deleting it undoes the
    // closing, but only while no later day has been opened.
    if (origem != 99 && fechado(dia)) {
        Informa(QStringLiteral("O caixa já foi fechado para a data informada! Não é possível excluir o lançamento!"));
        return false;
    }
    if (origem == 99)
        if (const auto posterior = aberturaPosterior(dia)) {
            Informa(QStringLiteral("Já houve abertura de um caixa posterior ao atual (") + dataBr(*posterior) +
                    QStringLiteral(")! Não é possível excluir o lançamento!"));
            return false;
        }
    return true;
}

bool Caixa::exclui(qint64 id) {
    MovimentoCaixa m(Sql::banco(), controla_);
    // No permission checks run inside this call; a row not found returns from the callback before
    // anything is written.
    const auto r = m.executa([&](MovimentoCaixa& mc) {
        // The row is read from ccaixa for its tipo and tipoorigem text before deletion, so the
        // audit row can describe what was removed.
        QSqlQuery q = Sql::executa(QStringLiteral("select data, tipo, tipoorigem, valor, descricao from ccaixa where id=?"), {id});
        if (!q.next())
            return;
        mc.tocaDia(q.value(0).toDate());
        GravaAcesso(QStringLiteral("Excluiu lançamento do caixa - Data: ") + dataBr(q.value(0).toDate()) +
                    QStringLiteral(", Tipo: ") + Sql::texto(q.value(1)) + QStringLiteral(", Tipo de origem: ") +
                    Sql::texto(q.value(2)) + QStringLiteral(", Valor: ") + Dinheiro::deValor(q.value(3)).formata(2) +
                    QStringLiteral(", Descrição: ") + Sql::texto(q.value(4)));
        Sql::executa(QStringLiteral("delete from caixa where id=?"), {id});
    });
    if (!r.ok)
        Informa(r.mensagem);
    return r.ok;
}
