/*
 * Builds rows straight in the test database through Sql helpers and returns each new id, so a test
 * can chain people to properties, fees and cash entries. pessoa() fills a person's code and CPF
 * from the id the insert returns unless the Pessoa asks for others, so a fixture person needs no
 * document of its own. Amounts travel as decimal text and are cast in SQL through varchar to the
 * column's numeric type. paga() and estorna() set ALTINTERNO to 1 before their update of contas
 * and back to 0 after it, and hoje() reads the date from the database rather than from the
 * machine.
 */
#pragma once

// Small fixtures of people, properties, bands and fees for the members' and fees' tests.

#include "Funcoes.h"
#include "Sql.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>

namespace Cenario {

// A valid CPF built from a number: its nine first digits, then the two check digits.
inline QString cpf(int n) {
    // Nine digits: 100000000 + n, padded, with the last nine kept, so n = 5 gives 100000005.
    QString base = QStringLiteral("%1").arg(100000000 + n, 9, 10, QLatin1Char('0')).right(9);
    // Two passes, each adding one check digit computed over all digits so far, with weights
    // running from size + 1 down to 2. For n = 5: 1×10 + 5×2 = 20, 20 % 11 = 9, 11 − 9 = 2; then
    // 1×11 + 5×3 + 2×2 = 30, 30 % 11 = 8, digit 3, giving 10000000523.
    for (int passo = 0; passo < 2; ++passo) {
        int soma = 0;
        for (int i = 0; i < base.size(); ++i)
            soma += (base[i].unicode() - '0') * (base.size() + 1 - i);
        // A remainder of 0 or 1 makes r 11 or 10, and both become the digit 0.
        const int r = 11 - soma % 11;
        base += QString::number(r >= 10 ? 0 : r);
    }
    // The result goes through FormataCPF, so tests that need bare digits wrap it in SoNumeros.
    return FormataCPF(base);
}

// Options for pessoa(); the defaults make an active associate named Fulano with a zero fee and fee
// generation on.
struct Pessoa {
    QString nome = QStringLiteral("Fulano");
    // Booleans here are written to the table as the text True or False.
    bool associado = true;
    int codigo = 0;            // 0: the id
    // Decimal text, cast in SQL to numeric(15,2).
    QString mensalidade = QStringLiteral("0");
    // 1 is active; the tests also use 9 for inactive and 0 for excluded.
    int status = 1;
    bool geraMensalidade = true;
    int documento = 0;         // 0: the id
};

// Inserts first and sets CODIGO and CPF in a second statement, because their defaults come from
// the id the insert returns.
inline qint64 pessoa(const Pessoa& p = {}) {
    const qint64 id = Sql::valor(QStringLiteral("insert into pessoas (nome, associado, mensalidade, status, geramensalidade) "
                                                "values (?, ?, cast(cast(? as varchar(20)) as numeric(15,2)), ?, ?) returning id"),
                                 {p.nome, p.associado ? QStringLiteral("True") : QStringLiteral("False"), p.mensalidade,
                                  p.status, p.geraMensalidade ? QStringLiteral("True") : QStringLiteral("False")})
                          .toLongLong();
    // With the defaults, the person with id 5 gets code 5 and CPF cpf(5). Giving two people the
    // same documento gives them the same CPF, which the duplicate-document tests rely on.
    Sql::executa(QStringLiteral("update pessoas set codigo=?, cpf=? where id=?"),
                 {p.codigo > 0 ? p.codigo : id, cpf(p.documento > 0 ? p.documento : int(id)), id});
    return id;
}

inline qint64 associado(const QString& nome, const QString& mensalidade = QStringLiteral("0")) {
    Pessoa p;
    p.nome = nome;
    p.mensalidade = mensalidade;
    return pessoa(p);
}

// A property named Sítio; area is decimal text cast to numeric(15,4). A serie of 0 stores an
// integer-typed null instead of 0.
inline qint64 propriedade(qint64 idPessoa, const QString& area, int colaboradores, int status = 1, int serie = 0) {
    return Sql::valor(QStringLiteral("insert into propriedades (idpessoa, nome, razao, area, colaboradores, status, serie) "
                                     "values (?, 'Sítio', 'Sítio', cast(cast(? as varchar(20)) as numeric(15,4)), ?, ?, ?) "
                                     "returning id"),
                      {idPessoa, area, colaboradores, status, serie > 0 ? QVariant(serie) : QVariant(QMetaType(QMetaType::Int))})
        .toLongLong();
}

// The series of a person's properties, in the order they were made.
inline QList<int> series(qint64 idPessoa) {
    QList<int> r;
    QSqlQuery q = Sql::executa("select serie from propriedades where idpessoa=? order by id", {idPessoa});
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

// A fee band: a description, area and collaborator ranges, and its value, fine and interest. Areas
// and interest keep four decimals; value and fine keep two.
inline qint64 faixa(const QString& descricao, const QString& areaMin, const QString& areaMax, int colabMin, int colabMax,
                    const QString& valor, const QString& multa = QStringLiteral("0"),
                    const QString& juros = QStringLiteral("0")) {
    return Sql::valor(QStringLiteral("insert into valor_mensalidade (descricao, areamin, areamax, colaboradoresmin, "
                                     "colaboradoresmax, valor, multa, juros) values (?, cast(cast(? as varchar(20)) as "
                                     "numeric(15,4)), cast(cast(? as varchar(20)) as numeric(15,4)), ?, ?, "
                                     "cast(cast(? as varchar(20)) as numeric(15,2)), cast(cast(? as varchar(20)) as "
                                     "numeric(15,2)), cast(cast(? as varchar(20)) as numeric(15,4))) returning id"),
                      {descricao, areaMin, areaMax, colabMin, colabMax, valor, multa, juros})
        .toLongLong();
}

// A fee written straight into the table (the database makes its receivable).
inline qint64 mensalidade(qint64 idPessoa, const QDate& referencia, const QDate& vencimento,
                          const QString& valor = QStringLiteral("50")) {
    // valor fills both the default value and the charged value.
    return Sql::valor(QStringLiteral("insert into mensalidades (idpessoa, referencia, vencimento, valorpadrao, valor) "
                                     "values (?, ?, ?, cast(cast(? as varchar(20)) as numeric(15,2)), "
                                     "cast(cast(? as varchar(20)) as numeric(15,2))) returning id"),
                      {idPessoa, referencia, vencimento, valor, valor})
        .toLongLong();
}

// Settles a fee's receivable with a cash entry of today, as the payment screen does (the link moves only
// while ALTINTERNO is on); the entry's id.
inline qint64 paga(qint64 idMensalidade) {
    // A cash entry dated today; pointing a receivable at its id is what marks it paid.
    const qint64 idCaixa = Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, descricao) values "
                                                     "(current_date, 1, 2, 'Pagamentos de contas') returning id"))
                               .toLongLong();
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 1)"));
    // idtipoorigem=1 picks receivables whose origin is a fee, and idorigem names the fee.
    Sql::executa(QStringLiteral("update contas set idcaixa=? where idtipoorigem=1 and idorigem=?"), {idCaixa, idMensalidade});
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 0)"));
    return idCaixa;
}

// Undoes the payment made by the cash entry `idCaixa`, as a reversal does.
inline void estorna(qint64 idCaixa) {
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 1)"));
    // idcaixa=0 puts every receivable this entry paid back to unpaid.
    Sql::executa(QStringLiteral("update contas set idcaixa=0 where idcaixa=?"), {idCaixa});
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 0)"));
}

inline QDate hoje() {
    // The server's date, so fixtures agree with current_date as the database sees it.
    return Sql::valor(QStringLiteral("select current_date from rdb$database")).toDate();
}

inline QDate mesAtual() {
    const QDate h = hoje();
    // First day of the database's current month.
    return QDate(h.year(), h.month(), 1);
}

inline int conta(const QString& sql, const QVariantList& binds = {}) {
    // First column of the first row, as an int; meant for count(*) queries.
    return Sql::valor(sql, binds).toInt();
}

} // namespace Cenario
