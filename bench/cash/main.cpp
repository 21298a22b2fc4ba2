// A cash day (opening, one movement, the day's list, the balance test, closing) on a cash book holding
// three years of movements, against the same on an empty one: the day's work must not grow with the
// history.
#include "BalancoCaixa.h"
#include "Caixa.h"
#include "DialogosConsole.h"
#include "Erro.h"
#include "Esquema.h"
#include "LancamentoCaixa.h"
#include "Sessao.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDias = 3 * 365;
// Each day then holds 46 cash rows: the opening, 44 movements and the closing. Over 1,095 days
// this gives 50,370 rows.
constexpr int kPorDia = 44;   // movements a day besides the opening and the closing
// Seven rounds, so each median is the fourth value after sorting.
constexpr int kRodadas = 7;
const QDate kInicio(2021, 1, 4);

double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// This is called again after each TDM::reinicia, because the rounds switch between the empty file
// and the full one.
void conecta(const QString& arquivo) {
    sessao().config.PathBanco = QDir::toNativeSeparators(arquivo);
    dm().conecta();
    dm().abreConfiguracao();
}

// Three years of days, each opened, moved and closed, written by the database in one statement.
void historico() {
    Transacao t;
    // On each day the opening records 500 under payment type 1. Movement i is type 2 when i mod 4
    // = 3 (11 of the 44) and is paid with type 2 when i mod 5 = 4, for 10 + i mod 7. The closing
    // adds up the day per payment type, folding type 0 into type 1 and subtracting type-2 rows and
    // type-0 payments, and writes only positive totals.
    Sql::executa(QStringLiteral(
                     "execute block (inicio date = ?, dias integer = ?, pordia integer = ?) as "
                     "declare d integer = 0; declare i integer; declare dia date; declare id integer; begin "
                     "while (d < dias) do begin "
                     "  dia = inicio + d; "
                     "  insert into caixa (data, idtipo, idtipoorigem, descricao) values (:dia, 1, 0, 'Abertura de caixa') "
                     "    returning id into :id; "
                     "  insert into valor_caixa (idcaixa, idtipopagamento, valor) values (:id, 1, 500); "
                     "  i = 0; "
                     "  while (i < pordia) do begin "
                     "    insert into caixa (data, idtipo, idtipoorigem, descricao) "
                     "      values (:dia, iif(mod(:i, 4) = 3, 2, 1), 1, 'Movimento ' || :i) returning id into :id; "
                     "    insert into valor_caixa (idcaixa, idtipopagamento, valor) "
                     "      values (:id, iif(mod(:i, 5) = 4, 2, 1), 10 + mod(:i, 7)); "
                     "    i = i + 1; "
                     "  end "
                     "  insert into caixa (data, idtipo, idtipoorigem, descricao) values (:dia, 2, 99, 'Fechamento de caixa') "
                     "    returning id into :id; "
                     "  insert into valor_caixa (idcaixa, idtipopagamento, valor) "
                     "    select :id, iif(vc.idtipopagamento = 0, 1, vc.idtipopagamento), "
                     "           sum(iif(c.idtipo = 2 or vc.idtipopagamento = 0, -vc.valor, vc.valor)) "
                     "    from caixa c left join valor_caixa vc on vc.idcaixa = c.id "
                     "    where c.data = :dia and c.id <> :id and vc.id is not null "
                     "    group by 2 having sum(iif(c.idtipo = 2 or vc.idtipopagamento = 0, -vc.valor, vc.valor)) > 0; "
                     "  d = d + 1; "
                     "end end"),
                 {kInicio, kDias, kPorDia});
    t.confirma();
}

// One cash day on the connected database; its time in ms. The day is removed afterwards.
double dia(const QDate& d) {
    Caixa caixa(true);
    QElapsedTimer t;
    t.start();
    // The day after the history, so on the full file the opening follows a closed day.
    const auto abertura = caixa.abertura(d);
    LancamentoCaixa l = LancamentoCaixa::novo(d);
    l.controla = true;
    l.idtipo = 1;
    l.descricao = QStringLiteral("Recebimento");
    // The same value is validated first and only then set on the movement.
    if (!abertura || !l.validaValor({0, 1, Dinheiro::deCentavos(100), {}, {}}, -1))
        throw Erro(QStringLiteral("abertura ou recebimento recusado"));
    l.defineValor({0, 1, Dinheiro::deCentavos(100), {}, {}}, -1);
    if (!l.grava())
        throw Erro(QStringLiteral("movimento recusado"));
    // The list query is executed and its rows are counted. The count must be 2, and it is checked
    // only after the timer is read.
    const Caixa::Consulta c = caixa.lista(d);
    QSqlQuery q = Sql::executa(c.sql, c.binds);
    int linhas = 0;
    while (q.next())
        ++linhas;
    // The total's result is unused. The call is there so that its cost is part of the timed day.
    caixa.total(d);
    if (!ChecaCaixa(d))
        throw Erro(QStringLiteral("saldo negativo"));
    const auto fechamento = caixa.fechamento(d);
    // The time is read before the checks and the cleanup, so deleting the day is not measured.
    const double ms = t.nsecsElapsed() / 1e6;
    if (!fechamento || linhas != 2)
        throw Erro(QStringLiteral("fechamento recusado ou lista errada"));
    // The closing, the day's movements and the opening are deleted in one transaction. Each round
    // can then repeat the same date on both files.
    Transacao x;
    Sql::executa(QStringLiteral("delete from caixa where id=?"), {*fechamento});
    Sql::executa(QStringLiteral("delete from caixa where data=? and idtipoorigem=1"), {d});
    Sql::executa(QStringLiteral("delete from caixa where id=?"), {*abertura});
    x.confirma();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SessaoBench bench;
    Sessao& s = sessao();
    const QString cheio = bench.dir.filePath(QStringLiteral("BD/CHEIO.FDB"));
    try {
        const QString vazio = bench.criaBanco(QStringLiteral("VAZIO.FDB"));
        // The full file starts as a copy of the empty one, so both share the schema and differ
        // only by the history.
        QFile::copy(vazio, cheio);
        conecta(cheio);
        QElapsedTimer t;
        t.start();
        historico();
        const int movimentos = Sql::valor(QStringLiteral("select count(*) from caixa")).toInt();
        std::printf("histórico: %d lançamentos de %d dias gravados em %.0f ms\n", movimentos, kDias, t.nsecsElapsed() / 1e6);
        TDM::reinicia();
        // The day after the history, on both: the opening finds a closed day before it.
        const QDate d = kInicio.addDays(kDias);
        QList<double> semHistorico, comHistorico;
        for (int i = 0; i < kRodadas; ++i) {
            // Each round measures the empty file first and then the full one, on the same date,
            // resetting the data module between them.
            conecta(vazio);
            const double a = dia(d);
            TDM::reinicia();
            conecta(cheio);
            const double b = dia(d);
            TDM::reinicia();
            semHistorico << a;
            comHistorico << b;
            std::printf("rodada %d: caixa vazio %.1f ms, com histórico %.1f ms\n", i + 1, a, b);
        }
        const double sv = mediana(semHistorico), ch = mediana(comHistorico);
        std::printf("dia de caixa (abertura, recebimento, lista, teste de saldo, fechamento): vazio %.1f ms, "
                    "com histórico %.1f ms (medianas de %d rodadas)\n",
                    sv, ch, kRodadas);
        // The ratio is full over empty. The target is only printed.
        std::printf("BENCH cash-history ratio=%.2f target=1.3\n", ch / sv);
    } catch (const Erro& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.texto()));
        return 1;
    }
    TDM::reinicia();
    // The session must stop pointing at the console dialogs owned by bench, which are destroyed
    // when main returns.
    s.dialogos = nullptr;
    return 0;
}
