/*
 * Holds the bank register's save and delete rules. grava trims the description, runs verifica and
 * passes a row that clears the checks to the audited save. exclui reads the bank and refuses it
 * while accounts refer to it. Only then does it ask for the password and delete the bank with its
 * audit row in one transaction.
 */
#include "CadastroBanco.h"

#include "Auditoria.h"
#include "Avisos.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sql.h"

std::optional<Falha> CadastroBanco::verifica(const Registro& r) {
    // A new row uses id 0, so the id<>? filters below exclude no bank and the row is compared with
    // all of them.
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    const QVariant codigo = r.valor(QStringLiteral("CODIGO"));
    if (codigo.isNull() || codigo.toLongLong() <= 0)
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Informe o código do banco!")};
    const QString descricao = r.texto(QStringLiteral("DESCRICAO")).trimmed();
    if (descricao.isEmpty())
        return Falha{QStringLiteral("DESCRICAO"), QStringLiteral("Informe a descrição do banco!")};
    const QVariant outro = Sql::valor(QStringLiteral("select descricao from bancos where id<>? and codigo=?"), {id, codigo});
    if (outro.isValid())
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Já existe outro banco (") + Sql::texto(outro)
                                                   + QStringLiteral(") utilizando este código!")};
    if (Sql::existe(QStringLiteral("select id from bancos where id<>? and descricao=?"), {id, descricao}))
        return Falha{QStringLiteral("DESCRICAO"), QStringLiteral("Já existe outro banco utilizando esta mesma descrição!")};
    return std::nullopt;
}

Resultado CadastroBanco::grava(Registro& r) {
    // The description is trimmed before the checks, so spaces alone neither pass the empty test
    // nor slip past the duplicate description test.
    r.define(QStringLiteral("DESCRICAO"), r.texto(QStringLiteral("DESCRICAO")).trimmed());
    if (const auto f = verifica(r)) {
        Informa(f->mensagem);
        return {0, f->campo};
    }
    return GravaComAuditoria(r, QStringLiteral("bancos"), QStringLiteral("CODIGO"));
}

bool CadastroBanco::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select descricao, codigo from bancos where id=?"), {id});
    if (!q.next())
        return false;
    const QString descricao = Sql::texto(q.value(0));
    // Suppliers' accounts name the bank by its number; the database would refuse the deletion anyway.
    const qint64 contas = Sql::valor(QStringLiteral("select (select count(id) from contas_banco where idbanco=?) + "
                                                    "(select count(id) from contas_fornecedor where codbanco=?) "
                                                    "from rdb$database"),
                                     {id, q.value(1)})
                              .toLongLong();
    // The count adds office accounts matched by bank id and supplier accounts matched by the bank
    // code read above.
    if (contas > 0) {
        Informa(QStringLiteral("Existem ") + QString::number(contas)
                + QStringLiteral(" contas relacionadas ao banco atual! O banco não pode ser excluído."));
        return false;
    }
    // A missing callback counts as a refusal.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // The audit row and the deletion share one transaction, committed only after both.
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu banco ") + descricao);
    Sql::executa(QStringLiteral("delete from bancos where id=?"), {id});
    t.confirma();
    return true;
}
