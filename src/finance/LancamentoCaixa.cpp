/*
 * Holds one cash movement and its payment values in memory, validates them against the database
 * and writes them through MovimentoCaixa. novo or carrega builds the object. defineValor and
 * excluiValor change only the in-memory lists, and excluiValor remembers stored ids to delete.
 * grava writes the caixa row, deletes the removed values and writes the rest in one MovimentoCaixa
 * run, then reloads itself. Refusals and errors are shown through Informa, and each check reports
 * a bool.
 */
#include "LancamentoCaixa.h"

#include "Auditoria.h"
#include "BalancoCaixa.h"
#include "Avisos.h"
#include "MovimentoCaixa.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

LancamentoCaixa LancamentoCaixa::novo(const QDate& dia) {
    LancamentoCaixa l;
    l.data = dia;
    // Captured now, so the balance test in grava uses the setting in force when the movement was
    // opened.
    l.controla = BalancoCaixa::controlaCaixa();
    l.idusuario = sessao().IdUsuarioLogado;
    return l;
}

LancamentoCaixa LancamentoCaixa::carrega(qint64 id) {
    LancamentoCaixa l;
    l.controla = BalancoCaixa::controlaCaixa();
    QSqlQuery q = Sql::executa(QStringLiteral("select id, data, idtipo, idtipoorigem, idpessoa, idfornecedor, idplanocontas, "
                                              "descricao, idusuario from caixa where id=?"),
                               {id});
    // A missing row returns id 0 with no values, with controla still set.
    if (!q.next())
        return l;
    l.id = q.value(0).toLongLong();
    l.data = q.value(1).toDate();
    l.idtipo = q.value(2).toInt();
    l.idtipoorigem = q.value(3).toInt();
    l.idpessoa = q.value(4).toLongLong();
    l.idfornecedor = q.value(5).toLongLong();
    l.idplanocontas = q.value(6).toLongLong();
    l.descricao = Sql::texto(q.value(7));
    l.idusuario = q.value(8).toLongLong();
    // Ordered by id, so a value keeps its index across reloads.
    QSqlQuery v = Sql::executa(QStringLiteral("select id, idtipopagamento, valor, numero, data from valor_caixa where idcaixa=? "
                                              "order by id"),
                               {id});
    while (v.next())
        l.valores_.append(Valor{v.value(0).toLongLong(), v.value(1).toInt(), Dinheiro::deValor(v.value(2)),
                                Sql::texto(v.value(3)), v.value(4).toDate()});
    return l;
}

Dinheiro LancamentoCaixa::total() const {
    Dinheiro t;
    // Kind 0 is the change given back and is subtracted: 100 in kind 1 and 20 in kind 0 total 80.
    for (const Valor& v : valores_)
        t += v.idtipopagamento == 0 ? -v.valor : v.valor;
    return t;
}

bool LancamentoCaixa::validaMovimento() const {
    // Only types 1 and 2 pass; validaValor treats 2 as the withdrawal.
    if (idtipo != 1 && idtipo != 2) {
        Informa(QStringLiteral("Informe o tipo de movimento!"));
        return false;
    }
    // Checked only when a plan is chosen; the plan's idtipo must equal the movement's.
    if (idplanocontas > 0 &&
        Sql::valor(QStringLiteral("select idtipo from plano_contas where id=?"), {idplanocontas}).toInt() != idtipo) {
        Informa(QStringLiteral("O tipo de plano de contas selecionado não é compatível com o tipo de movimento informado!"));
        return false;
    }
    if (descricao.trimmed().isEmpty()) {
        Informa(QStringLiteral("Informe a descrição do movimento!"));
        return false;
    }
    return true;
}

bool LancamentoCaixa::validaValor(const Valor& v, int indice, bool dataDigitada) const {
    // The id>0 condition keeps kind 0 out, so choosing it gives the "Selecione o tipo de
    // pagamento" refusal.
    QSqlQuery t = Sql::executa(QStringLiteral("select descricao, data from tipo_pagamento where id=? and id>0"),
                               {v.idtipopagamento});
    if (!t.next()) {
        Informa(QStringLiteral("Selecione o tipo de pagamento."));
        return false;
    }
    if (v.valor <= Dinheiro()) {
        Informa(QStringLiteral("Informe o valor."));
        return false;
    }
    // A date is required only when the kind's date flag is set and something was typed in the date
    // box.
    if (t.value(1).toBool() && dataDigitada && !v.data.isValid()) {
        Informa(QStringLiteral("Informe uma data válida para o recebimento."));
        return false;
    }
    // Only withdrawals are tested against what the cash holds.
    if (idtipo != 2)
        return true;
    // What the cash holds in the kind: the stored rows of other movements plus this movement's values as
    // they stand in the editor, the one being changed left out.
    const QString tipos = v.idtipopagamento == 1 ? QStringLiteral("0, 1") : QString::number(v.idtipopagamento);
    // With openings and closings only the movement's own day counts; without them every earlier
    // day counts too, limited to origins 1 to 98.
    const QString dia = controla ? QStringLiteral("c.data=?") : QStringLiteral("c.data<=? and (c.idtipoorigem between 1 and 98)");
    // Entries (idtipo 1) in a kind other than 0 add and every other row subtracts. c.id<>? leaves
    // out this movement's stored rows; a new movement has id 0, so nothing is left out.
    Dinheiro existente = Dinheiro::deValor(Sql::valor(
        QStringLiteral("select coalesce(sum(iif(c.idtipo=1 and vc.idtipopagamento<>0, vc.valor, -vc.valor)), 0) "
                       "from caixa c left join valor_caixa vc on vc.idcaixa=c.id where vc.idtipopagamento in (") +
            tipos + QStringLiteral(") and ") + dia + QStringLiteral(" and c.id<>?"),
        {data, id}));
    // The editor's other values of the same kind leave the cash too. With 500 held and another
    // value of 200 listed, existente becomes 300, so a request of 350 is refused.
    for (int i = 0; i < valores_.size(); ++i) {
        const Valor& o = valores_[i];
        const bool mesmoTipo = o.idtipopagamento == v.idtipopagamento ||
                               (v.idtipopagamento == 1 && o.idtipopagamento == 0);
        if (i != indice && mesmoTipo)
            existente -= o.valor;
    }
    // Refused only when strictly less, so a withdrawal of exactly what the cash holds passes.
    if (existente < v.valor) {
        const QString tipo = Sql::texto(t.value(0));
        Informa(QStringLiteral("ATENÇÃO: o valor solicitado para a retirada (débito) e tipo de pagamento (") + tipo +
                QStringLiteral(") é superior ao montante existente no caixa!\n\nValor solicitado: ") +
                v.valor.formata(sessao().DecimaisMonetarios) + QStringLiteral("\nTipo de pagamento: ") + tipo +
                QStringLiteral("\nValor existente no caixa: ") + existente.formata(sessao().DecimaisMonetarios));
        return false;
    }
    return true;
}

// An index outside the list, such as -1 for a new value, appends.
void LancamentoCaixa::defineValor(const Valor& v, int indice) {
    if (indice >= 0 && indice < valores_.size())
        valores_[indice] = v;
    else
        valores_.append(v);
}

// An index out of range is ignored.
void LancamentoCaixa::excluiValor(int indice) {
    if (indice < 0 || indice >= valores_.size())
        return;
    // Only stored values (id not 0) need a delete at grava; unsaved ones just leave the list.
    if (valores_[indice].id)
        excluidos_.append(valores_[indice].id);
    valores_.removeAt(indice);
}

bool LancamentoCaixa::grava() {
    // Runs before any transaction; the values are not checked again here.
    if (!validaMovimento())
        return false;
    MovimentoCaixa m(Sql::banco(), controla);
    // MovimentoCaixa may run this lambda more than once; it reads only the object's fields, so
    // each run writes the same thing.
    const auto r = m.executa([&](MovimentoCaixa& mc) {
        Registro c(QStringLiteral("caixa"));
        if (id) {
            c.abrePorId(id);
            // Touching the stored day as well as the new one makes a date change test both the day
            // left and the day entered.
            mc.tocaDia(c.valor(QStringLiteral("data")).toDate());
            c.edita();
        } else {
            c.novo();
            // Type, origin and user are set only on creation; an edit keeps the stored ones.
            c.define(QStringLiteral("idtipo"), idtipo);
            c.define(QStringLiteral("idtipoorigem"), idtipoorigem);
            c.define(QStringLiteral("idusuario"), idusuario);
        }
        mc.tocaDia(data);
        c.define(QStringLiteral("data"), data);
        // Only the side matching the type is kept: an entry clears the supplier and an exit clears
        // the person.
        c.define(QStringLiteral("idpessoa"), idtipo == 1 ? idpessoa : 0);
        c.define(QStringLiteral("idfornecedor"), idtipo == 2 ? idfornecedor : 0);
        c.define(QStringLiteral("idplanocontas"), idplanocontas);
        c.define(QStringLiteral("descricao"), descricao.trimmed());
        GravaAcesso({}, &c, QStringLiteral("caixa"));
        const qint64 novoId = c.grava();
        // Each removed value is looked up under the saved movement's id, so an id that belongs to
        // another movement is skipped. Its kind and amount are logged before the delete.
        for (const qint64 e : excluidos_) {
            QSqlQuery q = Sql::executa(QStringLiteral("select tp.descricao, vc.valor from valor_caixa vc inner join tipo_pagamento tp "
                                                      "on tp.id=vc.idtipopagamento where vc.id=? and vc.idcaixa=?"),
                                       {e, novoId});
            if (!q.next())
                continue;
            GravaAcesso(QStringLiteral("Excluiu valor lançado no caixa. Tipo de pagamento: ") + Sql::texto(q.value(0)) +
                        QStringLiteral(" - Valor: ") + Dinheiro::deValor(q.value(1)).formata(sessao().DecimaisMonetarios));
            Sql::executa(QStringLiteral("delete from valor_caixa where id=?"), {e});
        }
        for (const Valor& v : valores_) {
            Registro r(QStringLiteral("valor_caixa"));
            if (v.id) {
                r.abrePorId(v.id);
                r.edita();
            } else {
                r.novo();
                r.define(QStringLiteral("idcaixa"), novoId);
            }
            r.define(QStringLiteral("idtipopagamento"), v.idtipopagamento);
            r.define(QStringLiteral("valor"), v.valor.sql());
            r.define(QStringLiteral("numero"), v.numero.isEmpty() ? QVariant() : QVariant(v.numero));
            r.define(QStringLiteral("data"), v.data.isValid() ? QVariant(v.data) : QVariant());
            GravaAcesso({}, &r, QStringLiteral("Valor_caixa"));
            r.grava();
        }
        // Passes the saved id out as r.id for the reload below.
        mc.defineId(novoId);
    });
    if (!r.ok) {
        Informa(r.mensagem);
        return false;
    }
    // carrega reads the setting afresh, so the value in use is kept across the reload. The reload
    // also empties excluidos_ and gives new values their ids.
    const bool modo = controla;
    *this = carrega(r.id);
    controla = modo;
    return true;
}
