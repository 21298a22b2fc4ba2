#pragma once

#include <QDate>
#include <QString>

// Dates of the fees.

enum class FimDeSemana { Nao, Sabado, Domingo };

FimDeSemana DiaDeFimDeSemana(const QDate& data);
// A due date on a Saturday moves 2 days on, on a Sunday 1 day: always to the Monday.
QDate ForaDoFimDeSemana(const QDate& data);
QDate PrimeiroDiaDoMes(const QDate& data);
// Due date of a reference month, by the database's function `vencimento_mensalidade`: day `dia` of the
// following month (its last day when the month is shorter), moved off the weekend.
QDate VencimentoDaReferencia(const QDate& referencia, int dia);
// The due day of the settings row (`vencimento`), 10 when it is not set.
int DiaDeVencimento();
// "Mensalidade do mês de março de 2013".
QString DescricaoMensalidade(const QDate& referencia);
// Today on the database server: fees, due dates and the readjustment follow the server's calendar, the
// same for every workstation.
QDate HojeNoServidor();
