/*
 * Holds the rules of the bank account register. formataNumero normalizes branch and account
 * numbers. grava formats and trims the fields, then runs verifica, whose duplicate queries compare
 * those stored forms against the active rows of contas_banco. exclui reads the account's bank,
 * branch and number for the audit text and refuses while movimento_contas has rows for it. It then
 * asks for the password and marks the row status 0 in one transaction.
 */
#include "CadastroContaBanco.h"

#include "Auditoria.h"
#include "Avisos.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sql.h"

// Worked example: " 1-2345 " is trimmed to "1-2345", loses its dash to become "12345", then splits
// into "1234" + "-" + "5". A single character such as "7" is returned as it is, with no dash.
QString CadastroContaBanco::formataNumero(const QString& texto) {
    QString s = texto.trimmed();
    s.remove(QLatin1Char('-'));
    if (s.size() < 2)
        return s;
    return s.left(s.size() - 1) + QLatin1Char('-') + s.right(1);
}

std::optional<Falha> CadastroContaBanco::verifica(const Registro& r) {
    // A new row has no id yet, so 0 is used and the "id<>?" of the duplicate queries excludes
    // nothing; an edited row excludes itself.
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    const QVariant banco = r.valor(QStringLiteral("IDBANCO"));
    if (banco.isNull() || banco.toLongLong() <= 0)
        return Falha{QStringLiteral("IDBANCO"), QStringLiteral("Informe o banco ao qual pertence a conta!")};
    const QVariant tipo = r.valor(QStringLiteral("IDTIPO"));
    if (tipo.isNull() || tipo.toInt() <= 0)
        return Falha{QStringLiteral("IDTIPO"), QStringLiteral("Informe o tipo da conta!")};
    const QString descricao = r.texto(QStringLiteral("DESCRICAO")).trimmed();
    if (descricao.isEmpty())
        return Falha{QStringLiteral("DESCRICAO"), QStringLiteral("Informe uma descrição para a conta!")};
    const QString agencia = r.texto(QStringLiteral("AGENCIA")).trimmed();
    if (agencia.isEmpty())
        return Falha{QStringLiteral("AGENCIA"), QStringLiteral("Informe a agência para a conta!")};
    const QString conta = r.texto(QStringLiteral("CONTA")).trimmed();
    if (conta.isEmpty())
        return Falha{QStringLiteral("CONTA"), QStringLiteral("Informe o número da conta!")};
    // Only active accounts (status 1) count, so a removed account's description or numbers may be
    // used again.
    if (Sql::existe(QStringLiteral("select id from contas_banco where id<>? and status=1 and descricao=?"), {id, descricao}))
        return Falha{QStringLiteral("DESCRICAO"), QStringLiteral("Já existe uma conta cadastrada com esta mesma descrição!")};
    if (Sql::existe(QStringLiteral("select id from contas_banco where id<>? and status=1 and idbanco=? and idtipo=? and "
                                   "agencia=? and conta=?"),
                    {id, banco, tipo, agencia, conta}))
        return Falha{QStringLiteral("AGENCIA"), QStringLiteral("Já existe uma conta cadastrada com estas mesmas características "
                                                               "(banco, agência e conta)!")};
    return std::nullopt;
}

Resultado CadastroContaBanco::grava(Registro& r) {
    // Formatting runs before verifica so that "1-2345" and "12345" both reach the duplicate query
    // as "1234-5" and match each other; null fields are left null.
    for (const char* campo : {"AGENCIA", "CONTA"}) {
        const QString nome = QString::fromLatin1(campo);
        if (!r.nulo(nome))
            r.define(nome, formataNumero(r.texto(nome)));
    }
    r.define(QStringLiteral("DESCRICAO"), r.texto(QStringLiteral("DESCRICAO")).trimmed());
    if (const auto f = verifica(r)) {
        Informa(f->mensagem);
        return {0, f->campo};
    }
    return GravaComAuditoria(r, QStringLiteral("contas_banco"), QStringLiteral("DESCRICAO"));
}

bool CadastroContaBanco::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select banco, agencia, conta from ccontas_banco where id=?"), {id});
    if (!q.next())
        return false;
    if (Sql::valor(QStringLiteral("select count(id) from movimento_contas where idconta=?"), {id}).toLongLong() > 0) {
        Informa(QStringLiteral("A conta atual apresenta movimentação! Não é possível excluir uma conta enquanto houver "
                               "movimento registrado."));
        return false;
    }
    // A missing callback counts as a refusal, so nothing is removed without the password step.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu conta bancária - Banco: ") + Sql::texto(q.value(0)) + QStringLiteral(" - Agência: ")
                + Sql::texto(q.value(1)) + QStringLiteral(" - Conta: ") + Sql::texto(q.value(2)));
    // The row is kept with status 0 rather than deleted, and the audit row is written in the same
    // transaction.
    Sql::executa(QStringLiteral("update contas_banco set status=0 where id=?"), {id});
    t.confirma();
    return true;
}
