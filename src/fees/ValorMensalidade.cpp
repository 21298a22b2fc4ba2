/*
 * Reads an associate's valuation figures from the people view and asks the database's valuation
 * routine for the standard fee of a month. The id-only overload reads the associate and then
 * delegates to the record overload, so both paths reach the same SQL. An associate that is not
 * found gives a default record, with id 0 and area "0".
 */
#include "ValorMensalidade.h"

#include "Sql.h"
#include "Vencimentos.h"

DadosAssociado LeAssociado(qint64 idPessoa) {
    DadosAssociado a;
    QSqlQuery q = Sql::executa(QStringLiteral("select id, nome, ccodigo, propriedades, areatotal, colaboradores, mensalidade "
                                              "from cpessoas where id=?"),
                               {idPessoa});
    // No row leaves every field at its default: id 0, empty name, zero counts, area "0" and a
    // default individual amount.
    if (!q.next())
        return a;
    a.id = q.value(0).toLongLong();
    a.nome = q.value(1).toString();
    a.ccodigo = q.value(2).toString();
    a.propriedades = q.value(3).toInt();
    // A null area becomes the text "0", so the routine's numeric cast always receives a number.
    a.area = q.value(4).isNull() ? QStringLiteral("0") : q.value(4).toString();
    a.colaboradores = q.value(5).toInt();
    a.individual = Dinheiro::deValor(q.value(6));
    return a;
}

ValorPadrao CalculaValorPadrao(qint64 idPessoa, const QDate& referencia) {
    return CalculaValorPadrao(LeAssociado(idPessoa), referencia);
}

// The first day of the reference month is sent, so 2013-03-20 and 2013-03-01 value the same way.
ValorPadrao CalculaValorPadrao(const DadosAssociado& associado, const QDate& referencia) {
    // The database's routine is the rule, the same one the bulk generation runs. Area and amount travel
    // as text so that the database reads them exactly.
    QSqlQuery q = Sql::executa(
        QStringLiteral("select valor, idespecial from valor_padrao_mensalidade(?, ?, cast(cast(? as varchar(40)) as "
                       "numeric(15,4)), ?, cast(cast(? as varchar(40)) as numeric(15,2)))"),
        {associado.id, PrimeiroDiaDoMes(referencia), associado.area, associado.colaboradores,
         associado.individual.sql()});
    ValorPadrao r;
    // When the routine returns no row, the result keeps its defaults: a default amount and
    // idEspecial 0.
    if (q.next()) {
        r.valor = Dinheiro::deValor(q.value(0));
        r.idEspecial = q.value(1).toLongLong();
    }
    return r;
}
