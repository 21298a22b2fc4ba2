/*
 * Holds the rules of an account payable or receivable: defaults for a new one, the lock on
 * accounts made from an origin, the checks and questions before saving, and deletion. grava first
 * brings a locked account's origin fields back to their stored values, recomputes the total and
 * runs verifica. It then asks about large discounts and likely duplicates, stamps the user and
 * saves with audit. exclui refuses accounts with an origin and needs a confirmation and the
 * password. All messages go through the session's dialogs.
 */
#include "CadastroConta.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Funcoes.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QDate>

namespace {

Dialogos& dialogos() {
    return *sessao().dialogos;
}

Dinheiro dinheiro(const Registro& r, const QString& campo) {
    return Dinheiro::deValor(r.valor(campo));
}

bool receber(const Registro& r) {
    // Type 1 is handled as receivable, owed by a person; any other type as payable to a supplier.
    return r.valor(QStringLiteral("IDTIPO")).toInt() == 1;
}

bool dataValida(const QVariant& v) {
    // The date must be set, be a valid QDate and also pass DataValida on its dd/MM/yyyy text.
    return !v.isNull() && v.toDate().isValid() && DataValida(v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
}

// The fields that an account of a fee or a service order takes from its origin.
const QStringList& camposDaOrigem() {
    static const QStringList campos{QStringLiteral("DATA"), QStringLiteral("IDPESSOA"), QStringLiteral("IDFORNECEDOR"),
                                    QStringLiteral("IDPLANOCONTAS"), QStringLiteral("VALOR")};
    return campos;
}

} // namespace

void CadastroConta::preparaNova(Registro& r, int idTipo) {
    const QDate hoje = sessao().relogio.hoje();
    r.novo();
    r.define(QStringLiteral("IDTIPO"), idTipo);
    r.define(QStringLiteral("IDTIPOORIGEM"), 0);
    r.define(QStringLiteral("DATA"), hoje);
    // The account falls due 30 days after today, and every money field starts at zero.
    r.define(QStringLiteral("VENCIMENTO"), hoje.addDays(30));
    for (const char* campo : {"VALOR", "JUROS", "MULTA", "DESCONTO", "TOTAL"})
        r.define(QString::fromLatin1(campo), Dinheiro().sql());
}

bool CadastroConta::bloqueada(const Registro& r) {
    // Any origin other than 0 marks an account made elsewhere, whose origin fields are kept on
    // save.
    return r.valor(QStringLiteral("IDTIPOORIGEM")).toInt() != 0;
}

bool CadastroConta::avisaBloqueio(const Registro& r) {
    if (!bloqueada(r))
        return false;
    dialogos().informacao(QStringLiteral("Esta conta não foi gerada de forma direta e alguns de seus dados não podem "
                                         "ser alterados!"));
    return true;
}

bool CadastroConta::abreParaAlterar(Registro& r, qint64 id) {
    if (!r.abrePorId(id))
        return false;
    r.edita();
    // The warning is shown, but the account still opens for editing; grava protects the origin
    // fields.
    avisaBloqueio(r);
    return true;
}

void CadastroConta::recalculaTotal(Registro& r) {
    // Example: value 100, fine 2, interest 1 and discount 5 give a total of 98. The field is
    // written only when it differs.
    const Dinheiro total = dinheiro(r, QStringLiteral("VALOR")) + dinheiro(r, QStringLiteral("MULTA"))
                           + dinheiro(r, QStringLiteral("JUROS")) - dinheiro(r, QStringLiteral("DESCONTO"));
    if (total != dinheiro(r, QStringLiteral("TOTAL")))
        r.define(QStringLiteral("TOTAL"), total.sql());
}

std::optional<Falha> CadastroConta::verifica(const Registro& r) {
    // Read afresh: another workstation may have paid the account while it was open here.
    if (r.estado() == Registro::Estado::Editando
        && Sql::existe(QStringLiteral("select id from contas where id=? and (idcaixa>0 or saldo=0)"), {r.id()}))
        return Falha{QStringLiteral("VENCIMENTO"), QStringLiteral("Esta conta já foi quitada e não pode mais ser alterada!")};
    const QVariant data = r.valor(QStringLiteral("DATA"));
    const QVariant vencimento = r.valor(QStringLiteral("VENCIMENTO"));
    if (!dataValida(data))
        return Falha{QStringLiteral("DATA"), QStringLiteral("Informe uma data válida para a conta!")};
    if (!dataValida(vencimento))
        return Falha{QStringLiteral("VENCIMENTO"), QStringLiteral("Informe uma data de vencimento válida para a conta!")};
    // Equal dates pass; only a date after the due date fails.
    if (data.toDate() > vencimento.toDate())
        return Falha{QStringLiteral("VENCIMENTO"),
                     QStringLiteral("A data de vencimento da conta deve ser superior a sua data de cadastro!")};
    // Accounts with an origin skip the debtor and creditor checks.
    if (r.valor(QStringLiteral("IDORIGEM")).toLongLong() < 1) {
        if (receber(r) && r.valor(QStringLiteral("IDPESSOA")).toLongLong() < 1)
            return Falha{QStringLiteral("IDPESSOA"), QStringLiteral("Informe o devedor da conta!")};
        if (!receber(r) && r.valor(QStringLiteral("IDFORNECEDOR")).toLongLong() < 1)
            return Falha{QStringLiteral("IDFORNECEDOR"), QStringLiteral("Informe o credor da conta!")};
    }
    const Dinheiro valor = dinheiro(r, QStringLiteral("VALOR"));
    const Dinheiro desconto = dinheiro(r, QStringLiteral("DESCONTO"));
    if (valor.centavos() <= 0)
        return Falha{QStringLiteral("VALOR"), QStringLiteral("Informe o valor da conta!")};
    if (r.valor(QStringLiteral("IDTIPOORIGEM")).toInt() == 2 && desconto.centavos() > 0)
        return Falha{QStringLiteral("DESCONTO"),
                     QStringLiteral("Contas originadas em \"ordens de serviço\" não podem ter descontos!")};
    // Example: value 100 with discount 100 fails. A discount of 99.99 passes here, and grava then
    // asks about it.
    if (desconto >= valor)
        return Falha{QStringLiteral("DESCONTO"),
                     QStringLiteral("O \"desconto\" não pode ser igual ou superior ao \"valor\" da própria conta!")};
    return std::nullopt;
}

Resultado CadastroConta::grava(Registro& r) {
    // Values typed into a locked account's origin fields are replaced by the stored ones, before
    // the total and the checks use them.
    if (r.estado() == Registro::Estado::Editando && bloqueada(r))
        for (const QString& campo : camposDaOrigem())
            r.define(campo, r.valorGravado(campo));
    recalculaTotal(r);
    if (const auto f = verifica(r)) {
        dialogos().informacao(f->mensagem);
        return {0, f->campo};
    }
    const Dinheiro valor = dinheiro(r, QStringLiteral("VALOR"));
    const Dinheiro desconto = dinheiro(r, QStringLiteral("DESCONTO"));
    // Example: value 100 and discount 50 give 100 >= 100 and a question; 49.99 goes on without
    // one. Declining returns focus to the discount.
    if (desconto * 2 >= valor
        && !dialogos().pergunta(QStringLiteral("ATENÇÃO: o valor do \"desconto\" esta superando os 50% do \"valor\" original "
                                               "da conta!\r\n\r\nConfirma o desconto informado?"),
                                QStringLiteral("Informação")))
        return {0, QStringLiteral("DESCONTO")};
    const bool rec = receber(r);
    const QString parte = rec ? QStringLiteral("IDPESSOA") : QStringLiteral("IDFORNECEDOR");
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    // Another account with the same date, due date, kind, origin kind, party and value only
    // triggers a question; accepting saves the duplicate.
    if (Sql::existe(QStringLiteral("select id from contas where id<>? and data=? and vencimento=? and idtipo=? and "
                                   "idtipoorigem=? and ")
                        + parte + QStringLiteral("=? and valor=?"),
                    {id, r.valor(QStringLiteral("DATA")), r.valor(QStringLiteral("VENCIMENTO")),
                     r.valor(QStringLiteral("IDTIPO")), r.valor(QStringLiteral("IDTIPOORIGEM")).toInt(), r.valor(parte),
                     valor.sql()})
        && !dialogos().pergunta(rec ? QStringLiteral("ATENÇÃO: já existe uma conta com esta mesma data, validade, valor e "
                                                     "devedor!\r\n\r\nConfirma a nova conta?")
                                    : QStringLiteral("ATENÇÃO: já existe uma conta com esta mesma data, validade, valor e "
                                                     "credor!\r\n\r\nConfirma a nova conta?")))
        return {0, QStringLiteral("VALOR")};
    r.define(QStringLiteral("IDUSUARIO"), sessao().IdUsuarioLogado);
    // The user is stamped last, after every question has been answered.
    return GravaComAuditoria(r, QStringLiteral("contas"), QStringLiteral("VALOR"));
}

bool CadastroConta::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select idtipoorigem, idtipo, descricao, idcaixa, datapagamento from contas "
                                              "where id=?"),
                               {id});
    if (!q.next())
        return false;
    // Any account with an origin is refused before any question is asked.
    if (q.value(0).toInt() != 0) {
        dialogos().informacao(QStringLiteral("Esta conta não foi gerada de forma direta e não pode ser excluída!"));
        return false;
    }
    const bool rec = q.value(1).toInt() == 1;
    const QString descricao = Sql::texto(q.value(2));
    const qint64 idCaixa = q.value(3).toLongLong();
    const QDate pagamento = q.value(4).toDate();
    if (!dialogos().pergunta(rec ? QStringLiteral("Confirma a exclusão da conta a receber selecionada?")
                                 : QStringLiteral("Confirma a exclusão da conta a pagar selecionada?")))
        return false;
    // A missing password callback counts as a refusal.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // Both audit rows and the deletion share one transaction, committed only after all of them.
    Transacao t;
    GravaAcesso((rec ? QStringLiteral("Exclui conta a receber (") : QStringLiteral("Exclui conta a pagar ("))
                + descricao + QLatin1Char(')'));
    // The cash entry that paid it stays in the cash book; the trail says which one it was.
    if (idCaixa > 0)
        GravaAcesso(QStringLiteral("Conta excluída já quitada em ") + pagamento.toString(QStringLiteral("dd/MM/yyyy"))
                    + QStringLiteral(": o lançamento de caixa nº ") + QString::number(idCaixa)
                    + QStringLiteral(" foi mantido."));
    Sql::executa(QStringLiteral("delete from contas where id=?"), {id});
    t.confirma();
    return true;
}
