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
        return data.addDays(2);
    case FimDeSemana::Domingo:
        return data.addDays(1);
    default:
        return data;
    }
}

QDate PrimeiroDiaDoMes(const QDate& data) {
    return QDate(data.year(), data.month(), 1);
}

QDate VencimentoDaReferencia(const QDate& referencia, int dia) {
    const QDate proximo = PrimeiroDiaDoMes(referencia).addMonths(1);
    const int d = std::clamp(dia, 1, proximo.daysInMonth());
    return ForaDoFimDeSemana(QDate(proximo.year(), proximo.month(), d));
}

int DiaDeVencimento() {
    Registro& c = dm().configuracao();
    bool ok = false;
    const int dia = c.ativo() ? c.valor(QStringLiteral("VENCIMENTO")).toInt(&ok) : 0;
    return ok && dia > 0 ? dia : 10;
}

QString DescricaoMensalidade(const QDate& referencia) {
    return QStringLiteral("Mensalidade do mês de ") + FormataDataHora(QStringLiteral("mmmm \"de\" yyyy"), referencia);
}

QDate HojeNoServidor() {
    return Sql::valor(QStringLiteral("select current_date from rdb$database")).toDate();
}
