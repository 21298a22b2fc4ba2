/*
 * Keeps a supplier's bank accounts: the list query, the defaults of a new record, the checks, the
 * save and the deletion. Reads use ccontas_fornecedor, which also carries the supplier's name,
 * while updates and deletes go to contas_fornecedor. grava first trims the text fields and
 * rewrites the preference flag, then runs verifica, and only when that passes opens a transaction.
 * Inside it the audit row, the clearing of the other preferred accounts and the record's post
 * happen together. exclui reads the names for its question and audit row before it deletes.
 */
#include "ContasFornecedor.h"

#include "Auditoria.h"
#include "Avisos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

// True only when PAGAMENTOS holds "True" in any letter case; any other text counts as not
// preferred.
bool preferida(const Registro& r) {
    return r.texto(QStringLiteral("PAGAMENTOS")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The id is appended as a number, so it needs no quoting; rows come sorted by bank name, then
// agency, then account.
QString ContasFornecedor::consultaLista(qint64 idFornecedor) {
    return QStringLiteral("select id, idfornecedor, codbanco, banco, agencia, tipoconta, conta, pagamentos, cpagamentos, "
                          "fornecedor from ccontas_fornecedor where idfornecedor=")
           + QString::number(idFornecedor) + QStringLiteral(" order by banco, agencia, conta");
}

// A new account starts linked to its supplier and not preferred; grava may set the mark later.
void ContasFornecedor::preparaNovo(Registro& r, qint64 idFornecedor) {
    r.define(QStringLiteral("IDFORNECEDOR"), idFornecedor);
    r.define(QStringLiteral("PAGAMENTOS"), QStringLiteral("False"));
}

// The checks run in the order bank, agency, type, account, duplicate, and stop at the first
// failure. Bank and type must be present and positive; agency and account must be non-blank after
// trimming.
std::optional<Falha> ContasFornecedor::verifica(const Registro& r) {
    const QVariant banco = r.valor(QStringLiteral("CODBANCO"));
    if (banco.isNull() || banco.toLongLong() <= 0)
        return Falha{QStringLiteral("CODBANCO"), QStringLiteral("Informe o banco de origem para a conta!")};
    const QString agencia = r.texto(QStringLiteral("AGENCIA")).trimmed();
    if (agencia.isEmpty())
        return Falha{QStringLiteral("AGENCIA"), QStringLiteral("Informe a agência para a conta!")};
    const QVariant tipo = r.valor(QStringLiteral("TIPOCONTA"));
    if (tipo.isNull() || tipo.toLongLong() <= 0)
        return Falha{QStringLiteral("TIPOCONTA"), QStringLiteral("Informe o tipo \\ variação da conta!")};
    const QString conta = r.texto(QStringLiteral("CONTA")).trimmed();
    if (conta.isEmpty())
        return Falha{QStringLiteral("CONTA"), QStringLiteral("Informe o número da conta!")};
    // A record being inserted has no id yet, so 0 goes into the "id<>?" test; an edited record
    // excludes only its own row.
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    // Any other row with the same bank, agency, type and account refuses the save, whichever
    // supplier owns it, and the message names that row's supplier.
    const QVariant outro = Sql::valor(QStringLiteral("select fornecedor from ccontas_fornecedor where id<>? and codbanco=? and "
                                                     "agencia=? and tipoconta=? and conta=?"),
                                      {id, banco, agencia, tipo, conta});
    if (outro.isValid())
        return Falha{QStringLiteral("CONTA"), QStringLiteral("Esta conta já foi adicionada anteriormente para o fornecedor \"")
                                                  + Sql::texto(outro) + QLatin1Char('!')};
    return std::nullopt;
}

Resultado ContasFornecedor::grava(Registro& r) {
    // Agency and account are stored trimmed, so " 123" and "123" match in verifica's duplicate
    // test; null fields stay null.
    for (const char* campo : {"AGENCIA", "CONTA"})
        if (!r.nulo(QString::fromLatin1(campo)))
            r.define(QString::fromLatin1(campo), r.texto(QString::fromLatin1(campo)).trimmed());
    // The flag is rewritten as exactly "True" or "False", so a stored "true" becomes the text that
    // the update below compares against.
    r.define(QStringLiteral("PAGAMENTOS"), preferida(r) ? QStringLiteral("True") : QStringLiteral("False"));
    // The message is shown here and the field comes back with id 0 so the caller can focus it;
    // nothing has been written at this point.
    if (const auto f = verifica(r)) {
        Informa(f->mensagem);
        return {0, f->campo};
    }
    const qint64 fornecedor = r.valor(QStringLiteral("IDFORNECEDOR")).toLongLong();
    // The supplier's company name is read only for the audit text.
    const QString razao = Sql::texto(Sql::valor(QStringLiteral("select razao from fornecedores where id=?"), {fornecedor}));
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    // The transaction opens before the audit row, so the audit, the preference change and the post
    // are confirmed together.
    Transacao t;
    GravaAcesso(QStringLiteral("Conta bancária para fornecedor - Conta: ") + r.texto(QStringLiteral("CONTA"))
                    + QStringLiteral(" - Fornecedor: ") + razao,
                &r, QStringLiteral("Contas_Fornecedor"));
    // The mark leaves the other accounts first: the database keeps one preferred account per supplier.
    if (preferida(r))
        Sql::executa(QStringLiteral("update contas_fornecedor set pagamentos='False' where idfornecedor=? and id<>? and "
                                    "pagamentos='True'"),
                     {fornecedor, id});
    const qint64 gravado = r.grava();
    t.confirma();
    sessao().Cancelado = false;
    return {gravado, QString()};
}

// Returns false without asking when the account is no longer found, and false when the user
// declines the question.
bool ContasFornecedor::exclui(qint64 id) {
    QSqlQuery q = Sql::executa(QStringLiteral("select conta, banco, fornecedor from ccontas_fornecedor where id=?"), {id});
    if (!q.next())
        return false;
    const QString conta = Sql::texto(q.value(0));
    const QString banco = Sql::texto(q.value(1));
    const QString razao = Sql::texto(q.value(2));
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão da conta \"") + conta + QStringLiteral("\" do banco \"")
                                         + banco + QStringLiteral("\" do fornecedor \"") + razao + QStringLiteral("\"?"),
                                     QStringLiteral("Confirmação"), false))
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu conta bancária de fornecedor - Conta: ") + conta + QStringLiteral(" - Banco: ") + banco
                + QStringLiteral(" - Fornecedor: ") + razao);
    Sql::executa(QStringLiteral("delete from contas_fornecedor where id=?"), {id});
    t.confirma();
    return true;
}
