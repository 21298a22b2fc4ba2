#include "ValorMensalidade.h"

#include "Sql.h"
#include "Vencimentos.h"

DadosAssociado LeAssociado(qint64 idPessoa) {
    DadosAssociado a;
    QSqlQuery q = Sql::executa(QStringLiteral("select id, nome, ccodigo, propriedades, areatotal, colaboradores, mensalidade "
                                              "from cpessoas where id=?"),
                               {idPessoa});
    if (!q.next())
        return a;
    a.id = q.value(0).toLongLong();
    a.nome = q.value(1).toString();
    a.ccodigo = q.value(2).toString();
    a.propriedades = q.value(3).toInt();
    a.area = q.value(4).isNull() ? QStringLiteral("0") : q.value(4).toString();
    a.colaboradores = q.value(5).toInt();
    a.individual = Dinheiro::deValor(q.value(6));
    return a;
}

ValorPadrao CalculaValorPadrao(qint64 idPessoa, const QDate& referencia) {
    return CalculaValorPadrao(LeAssociado(idPessoa), referencia);
}

ValorPadrao CalculaValorPadrao(const DadosAssociado& associado, const QDate& referencia) {
    ValorPadrao r;
    const QDate dia = PrimeiroDiaDoMes(referencia);
    QSqlQuery q = Sql::executa(QStringLiteral("select first 1 id, valor from mensalidades_especiais where idpessoa=? "
                                              "and inicio<=? and fim>=? order by inicio, fim"),
                               {associado.id, dia, dia});
    if (q.next()) {
        r.idEspecial = q.value(0).toLongLong();
        r.valor = Dinheiro::deValor(q.value(1));
    }
    if (r.valor.centavos() <= 0) {
        r.idEspecial = 0;
        r.valor = associado.individual;
    }
    if (r.valor.centavos() <= 0) {
        // The area travels as text so that the database compares it exactly with the band's limits.
        const QVariant v = Sql::valor(
            QStringLiteral("select first 1 valor from valor_mensalidade where areamin<=cast(cast(? as varchar(40)) as "
                           "numeric(18,4)) and areamax>=cast(cast(? as varchar(40)) as numeric(18,4)) and "
                           "colaboradoresmin<=? and colaboradoresmax>=? order by areamin desc, colaboradoresmin desc, id"),
            {associado.area, associado.area, associado.colaboradores, associado.colaboradores});
        r.valor = v.isValid() ? Dinheiro::deValor(v) : Dinheiro();
    }
    if (r.valor.centavos() < 0)
        r.valor = Dinheiro();
    return r;
}
