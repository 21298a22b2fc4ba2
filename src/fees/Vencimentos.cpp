/*
 * Date helpers for fees. Weekend detection feeds the shift to Monday, and the due date, the
 * current day and the due day come from the database and its settings row. The server's calendar
 * is used because every workstation must agree on dates.
 */
#include "Vencimentos.h"

#include "Funcoes.h"
#include "Registro.h"
#include "Sql.h"
#include "TDM.h"

FimDeSemana DiaDeFimDeSemana(const QDate& data) {
    switch (data.dayOfWeek()) {
    case Qt::Saturday:
        return FimDeSemana::Sabado;
    case Qt::Sunday:
        return FimDeSemana::Domingo;
    default:
        return FimDeSemana::Nao;
    }
}

QDate ForaDoFimDeSemana(const QDate& data) {
    switch (DiaDeFimDeSemana(data)) {
    case FimDeSemana::Sabado:
        // Saturday 2013-03-16 plus 2 days is Monday 2013-03-18, and Sunday plus 1 day is also that
        // Monday.
        return data.addDays(2);
    case FimDeSemana::Domingo:
        return data.addDays(1);
    default:
        return data;
    }
}

QDate PrimeiroDiaDoMes(const QDate& data) {
    // Keeps the year and month and resets the day, so 2013-03-20 becomes 2013-03-01.
    return QDate(data.year(), data.month(), 1);
}

QDate VencimentoDaReferencia(const QDate& referencia, int dia) {
    // The database's function is the rule, the same one the bulk generation runs.
    return Sql::valor(QStringLiteral("select vencimento_mensalidade(?, ?) from rdb$database"), {referencia, dia}).toDate();
}

int DiaDeVencimento() {
    Registro& c = dm().configuracao();
    bool ok = false;
    // An inactive settings row gives 0 with ok false. Text that is not a number also leaves ok
    // false, and 0 or a negative day fails the check below, so each of these cases yields 10.
    const int dia = c.ativo() ? c.valor(QStringLiteral("VENCIMENTO")).toInt(&ok) : 0;
    return ok && dia > 0 ? dia : 10;
}

QString DescricaoMensalidade(const QDate& referencia) {
    return QStringLiteral("Mensalidade do mês de ") + FormataDataHora(QStringLiteral("mmmm \"de\" yyyy"), referencia);
}

// This costs one query per call, so callers that need the date several times should read it once.
QDate HojeNoServidor() {
    return Sql::valor(QStringLiteral("select current_date from rdb$database")).toDate();
}
