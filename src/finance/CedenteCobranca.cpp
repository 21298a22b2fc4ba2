/*
 * Reads the settings row of the session's module, with the issuer's bank account and bank joined
 * in, into the CNAB issuer data. Agency and account are split at their last '-' into number and
 * check digit. A missing settings row returns at once with erro set. Otherwise every field is
 * filled, and erro names the first gap the user must fix.
 */
#include "CedenteCobranca.h"

#include "Sessao.h"
#include "Sql.h"

namespace {

// "1234-5" gives agency "1234" and check digit "5"; without a "-" the whole text is the number.
void separaDigito(const QString& texto, QString& numero, QString& digito) {
    const QString t = texto.trimmed();
    const qsizetype traco = t.lastIndexOf(QLatin1Char('-'));
    numero = traco >= 0 ? t.left(traco) : t;
    // Only the last '-' splits, so "12-34-5" gives "12-34" and "5".
    digito = traco >= 0 ? t.mid(traco + 1).trimmed() : QString();
}

} // namespace

CedenteCobranca CedenteCobranca::le(const QSqlDatabase& db) {
    CedenteCobranca r;
    // The left joins keep the settings row when the account or bank row is absent. Those columns
    // then read null, so idContaBanco or banco come out as 0 and the check below reports it.
    QSqlQuery q = Sql::executa(QStringLiteral("select c.nome, c.cnpj, c.cedentecodigo, c.cedentecarteira, c.cedenteidconta, "
                                              "cb.agencia, cb.conta, b.codigo, b.descricao from configuracoes c "
                                              "left join contas_banco cb on cb.id = c.cedenteidconta "
                                              "left join bancos b on b.id = cb.idbanco where c.modulo=?"),
                               {sessao().modulo}, db);
    if (!q.next()) {
        r.erro = QStringLiteral("As configurações do sistema não foram encontradas!");
        return r;
    }
    CedenteCnab& c = r.cnab;
    c.nome = Sql::texto(q.value(0));
    c.inscricao = Sql::texto(q.value(1));
    c.convenio = Sql::texto(q.value(2)).trimmed();
    c.carteira = Sql::texto(q.value(3)).trimmed();
    r.idContaBanco = q.value(4).toLongLong();
    separaDigito(Sql::texto(q.value(5)), c.agencia, c.dvAgencia);
    separaDigito(Sql::texto(q.value(6)), c.conta, c.dvConta);
    c.banco = q.value(7).toInt();
    c.nomeBanco = Sql::texto(q.value(8));
    QString digitos;
    for (const QChar ch : c.inscricao)
        if (ch.isDigit())
            digitos.append(ch);
    // Eleven digits (a CPF) gives type 1. Any other count, including 14 or none, gives 2.
    c.tipoInscricao = digitos.size() == 11 ? 1 : 2;
    // The account is checked before the code, and only the first missing item becomes the message.
    if (r.idContaBanco <= 0 || c.banco <= 0)
        r.erro = QStringLiteral("Informe a conta bancária do cedente nas configurações do sistema (página \"Boletos\")!");
    else if (c.convenio.isEmpty())
        r.erro = QStringLiteral("Informe o código do cedente nas configurações do sistema (página \"Boletos\")!");
    return r;
}
