/*
 * Checks that CalculaValorPadrao and the database's geramensalidade routine choose the same amount
 * and special fee for a month, how bands match area and workers, and how due dates are derived and
 * moved off weekends, both by VencimentoDaReferencia and by the database's vencimento_mensalidade.
 * pelaRotina links the two sides: it has the routine make the month's fee and reads the row back,
 * so each amount row is checked in the program and in the database. Due dates are checked on fixed
 * months with known weekdays, then across two years of months for the database rule.
 */
#include "BancoTeste.h"
#include "Cenario.h"
#include "Dinheiro.h"
#include "Registro.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"
#include "ValorMensalidade.h"
#include "Vencimentos.h"

#include <QTest>

// The fee's amount and due date, computed by the program and by the database's bulk routine alike.
class TesteValorMensalidade : public QObject {
    Q_OBJECT

    // The amount the database's routine gives a month that it makes for the associate.
    static ValorPadrao pelaRotina(qint64 idPessoa, const QDate& referencia) {
        // From and to the same reference, so at most one month is made; the inserted count is not
        // used, as the row is read below.
        Sql::valor("select inseridos from geramensalidade(?, ?, ?, null, null, null, null)", {idPessoa, referencia, referencia});
        // Stored references are the first of the month, so a mid-month referencia is moved to day
        // 1 for the lookup.
        QSqlQuery q = Sql::executa("select valorpadrao, idmensalidadeespecial from mensalidades where idpessoa=? and referencia=?",
                                   {idPessoa, PrimeiroDiaDoMes(referencia)});
        ValorPadrao v;
        // If the routine made no fee, v keeps its defaults, which the test expects to read as 0
        // and no special fee.
        if (q.next()) {
            v.valor = Dinheiro::deValor(q.value(0));
            v.idEspecial = q.value(1).toLongLong();
        }
        return v;
    }

private slots:
    // A special fee in force on the first day of the month wins over the individual amount, which wins
    // over the band; with none of them the amount is 0 (and the routine makes no fee).
    void ordem_data() {
        QTest::addColumn<bool>("especial");
        QTest::addColumn<QString>("individual");
        QTest::addColumn<bool>("faixa");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<bool>("usaEspecial");
        // The special 15,00 wins over the individual 40,00 and the band's 25,00.
        QTest::newRow("especial, individual e faixa") << true << "40" << true << qint64(1500) << true;
        QTest::newRow("individual e faixa") << false << "40" << true << qint64(4000) << false;
        // An individual amount of "0" counts as none, leaving the band.
        QTest::newRow("só a faixa") << false << "0" << true << qint64(2500) << false;
        QTest::newRow("especial e faixa") << true << "0" << true << qint64(1500) << true;
        QTest::newRow("nenhum") << false << "0" << false << qint64(0) << false;
    }
    void ordem() {
        QFETCH(bool, especial);
        QFETCH(QString, individual);
        QFETCH(bool, faixa);
        QFETCH(qint64, centavos);
        QFETCH(bool, usaEspecial);
        BancoTeste banco;
        const qint64 id = Cenario::associado("Ana", individual);
        // 10 ha and 2 workers fall inside the band of 0 to 20 ha and 0 to 5 workers.
        Cenario::propriedade(id, "10", 2);
        if (faixa)
            Cenario::faixa("Pequenos", "0", "20", 0, 5, "25");
        qint64 idEspecial = 0;
        if (especial) {
            // In force from the 1st of March: March takes it, February does not.
            idEspecial = Sql::valor("insert into mensalidades_especiais (idpessoa, inicio, fim, descricao, valor) "
                                    "values (?, '2023-03-01', '2023-12-31', 'Acordo', 15) returning id",
                                    {id})
                             .toLongLong();
            // February ends before the special fee starts, so it is not used there.
            QCOMPARE(CalculaValorPadrao(id, QDate(2023, 2, 1)).idEspecial, 0);
        }
        // A mid-month day on purpose: both sides must decide by the month, not by the day given.
        const QDate marco(2023, 3, 20);
        const ValorPadrao v = CalculaValorPadrao(id, marco);
        QCOMPARE(v.valor.centavos(), centavos);
        QCOMPARE(v.idEspecial, usaEspecial ? idEspecial : 0);
        const ValorPadrao r = pelaRotina(id, marco);
        QCOMPARE(r.valor.centavos(), centavos);
        QCOMPARE(r.idEspecial, v.idEspecial);
        // The routine makes a fee only when the amount is above 0.
        QCOMPARE(Cenario::conta("select count(*) from mensalidades"), centavos > 0 ? 1 : 0);
    }

    // A band covers an area and a number of workers when both lie within its ranges, ends included.
    void limitesDaFaixa_data() {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("colaboradores");
        QTest::addColumn<qint64>("centavos");
        QTest::newRow("área no mínimo") << "10.25" << 3 << qint64(2000);
        QTest::newRow("área no máximo") << "20.29" << 3 << qint64(2000);
        // One ten-thousandth of a hectare past the top leaves no band, so the amount is 0.
        QTest::newRow("área acima") << "20.2901" << 3 << qint64(0);
        QTest::newRow("área abaixo") << "10.2499" << 3 << qint64(0);
        QTest::newRow("colaboradores no mínimo") << "15" << 2 << qint64(2000);
        QTest::newRow("colaboradores no máximo") << "15" << 4 << qint64(2000);
        QTest::newRow("colaboradores acima") << "15" << 5 << qint64(0);
        // 12 ha and 3 workers fit both bands; the narrower band's 30,00 is expected.
        QTest::newRow("faixa mais específica") << "12" << 3 << qint64(3000);
    }
    void limitesDaFaixa() {
        QFETCH(QString, area);
        QFETCH(int, colaboradores);
        QFETCH(qint64, centavos);
        BancoTeste banco;
        // Média covers 10.25 to 20.29 ha and 2 to 4 workers at 20,00; Estreita covers 11.5 to 12.5
        // ha and exactly 3 workers at 30,00.
        Cenario::faixa("Média", "10.25", "20.29", 2, 4, "20");
        Cenario::faixa("Estreita", "11.5", "12.5", 3, 3, "30");
        const qint64 id = Cenario::associado("Ana");
        Cenario::propriedade(id, area, colaboradores);
        QCOMPARE(CalculaValorPadrao(id, QDate(2023, 5, 1)).valor.centavos(), centavos);
        QCOMPARE(pelaRotina(id, QDate(2023, 5, 1)).valor.centavos(), centavos);
    }

    void fimDeSemana_data() {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QDate>("util");
        QTest::newRow("sexta") << QDate(2013, 4, 12) << QDate(2013, 4, 12);
        // Saturday and Sunday move on to the following Monday; weekdays stay.
        QTest::newRow("sábado") << QDate(2013, 4, 13) << QDate(2013, 4, 15);
        QTest::newRow("domingo") << QDate(2013, 4, 14) << QDate(2013, 4, 15);
        QTest::newRow("segunda") << QDate(2013, 4, 15) << QDate(2013, 4, 15);
    }
    void fimDeSemana() {
        QFETCH(QDate, data);
        QFETCH(QDate, util);
        QCOMPARE(ForaDoFimDeSemana(data), util);
    }

    void vencimento_data() {
        QTest::addColumn<QDate>("referencia");
        QTest::addColumn<int>("dia");
        QTest::addColumn<QDate>("vencimento");
        // The due date falls in the month after the reference, on the given day.
        QTest::newRow("março de 2013, dia 10") << QDate(2013, 3, 1) << 10 << QDate(2013, 4, 10);
        // The day of the reference has no effect.
        QTest::newRow("referência no meio do mês") << QDate(2013, 3, 17) << 10 << QDate(2013, 4, 10);
        // Day 13 is a Saturday and day 14 a Sunday; both move to Monday the 15th.
        QTest::newRow("cai num sábado") << QDate(2013, 3, 1) << 13 << QDate(2013, 4, 15);
        QTest::newRow("cai num domingo") << QDate(2013, 3, 1) << 14 << QDate(2013, 4, 15);
        QTest::newRow("dezembro") << QDate(2013, 12, 1) << 10 << QDate(2014, 1, 10);
        // Day 31 past the end of February is cut to its last day, the 29th in a leap year.
        QTest::newRow("dia além do fim do mês") << QDate(2024, 1, 1) << 31 << QDate(2024, 2, 29);
    }
    void vencimento() {
        QFETCH(QDate, referencia);
        QFETCH(int, dia);
        QFETCH(QDate, vencimento);
        BancoTeste banco;
        QCOMPARE(VencimentoDaReferencia(referencia, dia), vencimento);
    }

    // The database's due-date rule agrees with the program's over every day of the week and month length.
    void vencimentoNoBanco() {
        BancoTeste banco;
        // Six due days over 24 consecutive months, including day 31 in short months.
        for (int dia : {1, 6, 7, 10, 28, 31}) {
            for (QDate ref(2023, 1, 1); ref < QDate(2025, 1, 1); ref = ref.addMonths(1)) {
                // banco here shadows the BancoTeste object; rdb$database is Firebird's one-row
                // system table.
                const QDate banco = Sql::valor("select vencimento_mensalidade(?, ?) from rdb$database", {ref, dia}).toDate();
                QCOMPARE(banco, VencimentoDaReferencia(ref, dia));
                // No date the database gives falls on a weekend.
                QVERIFY(DiaDeFimDeSemana(banco) == FimDeSemana::Nao);
            }
        }
        // The settings' due day drives the fees the routine makes.
        Registro& c = dm().configuracao();
        c.define("VENCIMENTO", 13);
        // Saved before the routine runs, so the database reads the due day 13.
        c.grava();
        c.edita();
        QCOMPARE(DiaDeVencimento(), 13);
        const qint64 id = Cenario::associado("Ana", "10");
        QCOMPARE(Sql::valor("select inseridos from geramensalidade(?, '2013-03-01', '2013-03-01', null, null, null, null)", {id}).toInt(), 1);
        // Day 13 of the month after is a Saturday, so the fee is due on Monday the 15th.
        QCOMPARE(Sql::valor("select vencimento from mensalidades where idpessoa=?", {id}).toDate(), QDate(2013, 4, 15));
        QCOMPARE(Sql::valor("select descricao from mensalidades where idpessoa=?", {id}).toString(),
                 QStringLiteral("Mensalidade do mês de março de 2013"));
        // The program builds the same description the routine stored.
        QCOMPARE(DescricaoMensalidade(QDate(2013, 3, 1)), QStringLiteral("Mensalidade do mês de março de 2013"));
    }
};

COLMEIA_TESTE(TesteValorMensalidade)
#include "TesteValorMensalidade.moc"
