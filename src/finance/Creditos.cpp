/*
 * Handles a person's advance credits: loading, the list, the read-only test for closed days, the
 * save and the deletion. Saves and deletions run inside a MovimentoCaixa::executa lambda, which is
 * told the affected days with tocaDia and returns ok, a message and the id. The credit row, its
 * audit row and its cash entry of origin 3 with a single value line are written together there.
 * When controla_ is false, the cash day's opening and closing are not tested. registraEstorno adds
 * a step to the cash reversal that removes the lines paid with credits.
 */
#include "Creditos.h"

#include "AcessoConexao.h"
#include "Avisos.h"
#include "BalancoCaixa.h"
#include "EstornoCaixa.h"
#include "MovimentoCaixa.h"
#include "Sessao.h"
#include "Sql.h"

Creditos::Creditos() : Creditos(Sql::banco(), BalancoCaixa::controlaCaixa()) {}

Creditos::Creditos(const QSqlDatabase& db, bool controla) : db_(db), controla_(controla) {}

Creditos::Credito Creditos::novo(qint64 idpessoa) {
    Credito c;
    c.data = sessao().relogio.hoje();
    c.idpessoa = idpessoa;
    return c;
}

// A missing row gives a default Credito with id 0 and an invalid date, which callers use as the
// "gone" test.
Creditos::Credito Creditos::carrega(qint64 id) const {
    Credito c;
    QSqlQuery q = Sql::executa(QStringLiteral("select id, data, idpessoa, descricao, valor from creditos where id=?"), {id}, db_);
    if (!q.next())
        return c;
    c.id = q.value(0).toLongLong();
    c.data = q.value(1).toDate();
    c.idpessoa = q.value(2).toLongLong();
    c.descricao = Sql::texto(q.value(3));
    c.valor = Dinheiro::deValor(q.value(4));
    return c;
}

// The list also shows saldo, the part of each credit not yet spent.
QString Creditos::consultaLista(qint64 idpessoa) {
    return QStringLiteral("select id, data, descricao, valor, saldo from creditos where idpessoa=%1 order by data desc, id desc")
        .arg(idpessoa);
}

// A day counts as closed when it has a caixa row of origin 99; with controla_ false no day is ever
// closed.
bool Creditos::diaFechado(const QDate& d) const {
    return controla_ && Sql::existe(QStringLiteral("select id from caixa where data=? and idtipoorigem=99"), {d}, db_);
}

QString Creditos::nomePessoa(qint64 id) const {
    return Sql::texto(Sql::valor(QStringLiteral("select nome from pessoas where id=?"), {id}, db_));
}

// Only a stored credit can be read-only; a new or missing id yields an empty string.
QString Creditos::somenteLeitura(qint64 id) const {
    const Credito c = carrega(id);
    if (c.id > 0 && diaFechado(c.data))
        return QStringLiteral("O caixa já foi fechado para a data da movimentação! Alterações não poderão ser feitas.");
    return {};
}

bool Creditos::grava(Credito& c) {
    if (!c.data.isValid()) {
        Informa(QStringLiteral("Informe a data do crédito!"));
        return false;
    }
    // Zero and negative values are both refused.
    if (c.valor <= Dinheiro()) {
        Informa(QStringLiteral("Informe um valor válido para o crédito!"));
        return false;
    }
    const QString naoAberto = QStringLiteral("O caixa não foi aberto para a data informada!");
    const QString fechado = QStringLiteral("O caixa já foi fechado para a data informada!");
    // The opening is tested before the closing, so a day with neither row reports "não foi
    // aberto".
    if (controla_) {
        if (!Sql::existe(QStringLiteral("select id from caixa where data=? and idtipoorigem=0"), {c.data}, db_)) {
            Informa(naoAberto);
            return false;
        }
        if (diaFechado(c.data)) {
            Informa(fechado);
            return false;
        }
    }
    // For an edit the stored version is read before the change, so the audit can show the old
    // value and the old date can be touched; for a new credit antes has an invalid date.
    const Credito antes = c.id > 0 ? carrega(c.id) : Credito();
    MovimentoCaixa m(db_, controla_);
    const auto r = m.executa([&](MovimentoCaixa& mm) {
        // Both the new and the old day are touched, so moving a credit from one day to another
        // covers both days.
        mm.tocaDia(c.data);
        mm.tocaDia(antes.data);
        // The opening is tested again inside the transaction, where it may have changed since the
        // first test; throwing stops the routine.
        if (controla_ && !Sql::existe(QStringLiteral("select id from caixa where data=? and idtipoorigem=0"), {c.data}, db_))
            throw Erro(naoAberto);
        qint64 id = c.id;
        const qint64 usuario = sessao().IdUsuarioLogado;
        // An edit never changes idpessoa; only the date, description, value and user are updated.
        if (id > 0) {
            Sql::executa(QStringLiteral("update creditos set data=?, descricao=?, valor=?, idusuario=? where id=?"),
                         {c.data, c.descricao, c.valor.sql(), usuario, id}, db_);
            GravaAcessoEm(db_, QStringLiteral("Alterou crédito de ") + nomePessoa(c.idpessoa) + QStringLiteral(" - Valor anterior: ") +
                                   antes.valor.formata(sessao().DecimaisMonetarios) + QStringLiteral(", valor novo: ") + c.valor.formata(sessao().DecimaisMonetarios));
        } else {
            id = Sql::valor(QStringLiteral("insert into creditos (data, idpessoa, descricao, valor, idusuario) values (?, ?, ?, ?, ?) "
                                           "returning id"),
                            {c.data, c.idpessoa, c.descricao, c.valor.sql(), usuario}, db_)
                     .toLongLong();
            GravaAcessoEm(db_, QStringLiteral("Cadastrou crédito de ") + nomePessoa(c.idpessoa) + QStringLiteral(" - Valor: ") +
                                   c.valor.formata(sessao().DecimaisMonetarios));
        }
        const QString descricao = QStringLiteral("Valor destinado a crédito para pagamentos futuros");
        // The cash entry is found by origin 3 and the credit's id; when there is none, one of type
        // 1 is inserted.
        QVariant idcaixa = Sql::valor(QStringLiteral("select id from caixa where idtipoorigem=3 and idorigem=?"), {id}, db_);
        if (idcaixa.isValid())
            Sql::executa(QStringLiteral("update caixa set data=?, idpessoa=?, idusuario=?, descricao=? where id=?"),
                         {c.data, c.idpessoa, usuario, descricao, idcaixa}, db_);
        else
            idcaixa = Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, idorigem, idpessoa, descricao, idusuario) "
                                                "values (?, 1, 3, ?, ?, ?, ?) returning id"),
                                 {c.data, id, c.idpessoa, descricao, usuario}, db_);
        // The value lines are rebuilt each time: all are deleted, then one line of payment type 1
        // with the credit's full value, so an edited value replaces the old line.
        Sql::executa(QStringLiteral("delete from valor_caixa where idcaixa=?"), {idcaixa}, db_);
        Sql::executa(QStringLiteral("insert into valor_caixa (idcaixa, idtipopagamento, valor) values (?, 1, ?)"),
                     {idcaixa, c.valor.sql()}, db_);
        // The credit's id is handed back through the routine, and c.id takes it only after
        // success.
        mm.defineId(id);
    });
    if (!r.ok) {
        Informa(r.mensagem);
        return false;
    }
    c.id = r.id;
    return true;
}

// Checks run as missing, closed day, question, password; stopping at any of them returns false
// with nothing written.
bool Creditos::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    const Credito c = carrega(id);
    if (c.id <= 0)
        return false;
    if (diaFechado(c.data)) {
        Informa(QStringLiteral("O caixa já foi fechado para a data do movimento!"));
        return false;
    }
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do crédito no valor de ") + c.valor.formata(sessao().DecimaisMonetarios) +
                                     QStringLiteral("?")))
        return false;
    if (confirmaSenha && !confirmaSenha())
        return false;
    MovimentoCaixa m(db_, controla_);
    const auto r = m.executa([&](MovimentoCaixa& mm) {
        mm.tocaDia(c.data);
        Sql::executa(QStringLiteral("delete from creditos where id=?"), {id}, db_);
        GravaAcessoEm(db_, QStringLiteral("Exclui crédito no valor de ") + c.valor.formata(sessao().DecimaisMonetarios) + QStringLiteral(" de ") +
                               nomePessoa(c.idpessoa));
    });
    if (!r.ok) {
        // A database refusal shows the message extracted from the database's text; otherwise the
        // routine's own message is shown.
        Informa(r.erroBanco.isEmpty() ? r.mensagem : ExtraiMensagem(r.erroBanco));
        return false;
    }
    return true;
}

// The static flag makes later calls return at once, so the step is added only once in a run of the
// program.
void Creditos::registraEstorno() {
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    // The lines that spent credits go first, so each credit gets its value back before the entry goes.
    EstornoCaixa::adicionaPasso([](MovimentoCaixa& m, qint64 idcaixa) {
        // Only the reversed entry's lines that drew on a credit (idcredito>0) are deleted.
        Sql::executa(QStringLiteral("delete from valor_caixa where idcaixa=? and idcredito>0"), {idcaixa}, m.banco());
    });
}
