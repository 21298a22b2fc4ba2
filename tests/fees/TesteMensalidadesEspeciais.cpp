/*
 * Exercises the rules for special fees, fee bands and the bulk replacement of an individual fee
 * amount, each test opening its own BancoTeste and seeding associates through Cenario. The
 * especial helper writes special-fee rows straight through SQL, so tests can set up existing
 * periods, and fees linked to them, before calling MensalidadesEspeciais. Records go through a
 * Registro that preparaNova fills, the test overrides, verifica judges and grava saves. Dialogs
 * the code should raise are queued on banco.dialogos() with the button to answer, in the order
 * they are expected, and tests that queue them finish by checking that pendentes() is 0.
 */
#include "BancoTeste.h"
#include "Cenario.h"
#include "DeParaMensalidade.h"
#include "Dinheiro.h"
#include "FaixasMensalidade.h"
#include "MensalidadesEspeciais.h"
#include "Registro.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// Special fees, fee bands, and the replacement of one individual amount by another.
class TesteMensalidadesEspeciais : public QObject {
    Q_OBJECT

    static qint64 especial(qint64 idPessoa, const QDate& inicio, const QDate& fim) {
        // Every row made here has the description 'Acordo' and the amount 15, and its id comes
        // back from the insert's returning clause; it goes around MensalidadesEspeciais::grava, so
        // these rows are never put through verifica.
        return Sql::valor("insert into mensalidades_especiais (idpessoa, inicio, fim, descricao, valor) values (?, ?, ?, "
                          "'Acordo', 15) returning id",
                          {idPessoa, inicio, fim})
            .toLongLong();
    }

private slots:
    void verifica_data() {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<bool>("comAssociado");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // With i and f a full year apart, each of the first six rows breaks exactly one field
        // while the others stay valid, so each message is tied to its own check.
        const QDate i(2023, 1, 1), f(2023, 12, 31);
        QTest::newRow("sem início") << QDate() << f << true << "A" << "10" << "Informe a data de início da mensalidade especial!";
        QTest::newRow("sem fim") << i << QDate() << true << "A" << "10" << "Informe a data final da mensalidade especial!";
        // Equal start and end is refused, so the end must be strictly after the start.
        QTest::newRow("fim igual ao início") << i << i << true << "A" << "10" << "A data final deve ser superior à data inicial!";
        QTest::newRow("sem associado") << i << f << false << "A" << "10"
                                       << "Informe o associado relacionado à mensalidade especial!";
        // A description made only of a space must be treated as missing.
        QTest::newRow("sem descrição") << i << f << true << " " << "10"
                                       << "Informe a descrição / justificativa para a mensalidade especial!";
        // The amount arrives as text, and "0" counts as no amount.
        QTest::newRow("sem valor") << i << f << true << "A" << "0" << "Informe o valor da mensalidade especial!";
        // The overlap message names the period already on file for ana, set up in verifica, with
        // \r as line breaks.
        const QString sobreposta = "Já existe uma outra mensalidade especial vigente para o período informado!\r\rInício: "
                                   "01/03/2024\rFinal: 30/06/2024";
        QTest::newRow("dentro de outra") << QDate(2024, 4, 1) << QDate(2024, 5, 31) << true << "A" << "10" << sobreposta;
        QTest::newRow("contém outra") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << true << "A" << "10" << sobreposta;
        // The existing period ends on the last day of June, so a period starting that same day
        // overlaps and the end day counts as inside; the next row starts one day later and is
        // accepted and saved.
        QTest::newRow("toca o último dia") << QDate(2024, 6, 30) << QDate(2024, 7, 31) << true << "A" << "10" << sobreposta;
        QTest::newRow("logo depois") << QDate(2024, 7, 1) << QDate(2024, 7, 31) << true << "A" << "10" << "";
    }
    void verifica() {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(bool, comAssociado);
        QFETCH(QString, descricao);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const qint64 ana = Cenario::associado("Ana");
        especial(ana, QDate(2024, 3, 1), QDate(2024, 6, 30));
        // Periods of another associate overlap freely.
        especial(Cenario::associado("Bia"), QDate(2023, 1, 1), QDate(2024, 12, 31));
        Registro r("mensalidades_especiais");
        MensalidadesEspeciais::preparaNova(r);
        // preparaNova starts INICIO at Cenario::hoje(); this is checked before the row's own dates
        // overwrite it.
        QCOMPARE(r.valor("INICIO").toDate(), Cenario::hoje());
        r.define("INICIO", inicio);
        r.define("FIM", fim);
        // Without comAssociado, IDPESSOA is left as preparaNova set it, and verifica must report
        // the missing associate.
        if (comAssociado)
            r.define("IDPESSOA", ana);
        r.define("DESCRICAO", descricao);
        r.define("VALOR", valor);
        // verifica gives a value that tests false when the record passes, or one whose mensagem
        // holds the problem; a pass is compared as an empty string.
        const auto f = MensalidadesEspeciais::verifica(r);
        QCOMPARE(f ? f->mensagem : QString(), mensagem);
        // Only accepted rows are saved, so grava must accept every row verifica passes.
        if (mensagem.isEmpty())
            QVERIFY(MensalidadesEspeciais::grava(r).ok());
    }

    // A special fee that fees were made from keeps them inside its period, and cannot be deleted.
    void usada() {
        BancoTeste banco;
        const qint64 ana = Cenario::associado("Ana", "40");
        const qint64 id = especial(ana, QDate(2023, 1, 1), QDate(2023, 12, 31));
        // geramensalidade over June and July makes one fee per month, so inseridos is 2, and both
        // fees link to the special fee covering all of 2023.
        QCOMPARE(Sql::valor("select inseridos from geramensalidade(?, '2023-06-01', '2023-07-01', null, null, null, null)", {ana})
                     .toInt(),
                 2);
        QCOMPARE(Cenario::conta("select count(*) from mensalidades where idmensalidadeespecial=?", {id}), 2);
        Registro r("mensalidades_especiais");
        QVERIFY(r.abrePorId(id));
        r.edita();
        // Ending the period in June would leave the July fee outside it, so verifica refuses and
        // its message gives that fee's date.
        r.define("FIM", QDate(2023, 6, 30));
        const auto f = MensalidadesEspeciais::verifica(r);
        QVERIFY(f);
        QCOMPARE(f->mensagem, QStringLiteral("ATENÇÃO: existe ao menos uma mensalidade gerada com base na mensalidade especial "
                                             "atual, porém, com data fora do novo período pretendido!\r\rData: 01/07/2023\r\r"
                                             "A alteração não é possível!"));
        // Ending in July keeps both fees inside, so the change is saved.
        r.define("FIM", QDate(2023, 7, 31));
        QVERIFY(MensalidadesEspeciais::grava(r).ok());
        auto& d = banco.dialogos();
        d.espera(Botao::Ok, "ATENÇÃO: existem mensalidades geradas associadas a esta mensalidade especial! A exclusão não pode ser feita!");
        // Even with the callback answering true, exclui shows the warning and returns false
        // because fees are linked to this special fee.
        QVERIFY(!MensalidadesEspeciais::exclui(id, [] { return true; }));
        // A period with no fees made from it, so only the callback decides whether it is deleted.
        const qint64 livre = especial(ana, QDate(2025, 1, 1), QDate(2025, 2, 1));
        // With the callback answering false nothing is deleted, and no dialog is queued for it.
        QVERIFY(!MensalidadesEspeciais::exclui(livre, [] { return false; }));
        QVERIFY(MensalidadesEspeciais::exclui(livre, [] { return true; }));
        // Only the used special fee of 2023 is left.
        QCOMPARE(Cenario::conta("select count(*) from mensalidades_especiais"), 1);
        QCOMPARE(d.pendentes(), 0);
    }

    void faixas() {
        BancoTeste banco;
        Registro r("valor_mensalidade");
        // preparaNova starts MULTA at zero.
        FaixasMensalidade::preparaNova(r);
        QCOMPARE(Dinheiro::deValor(r.valor("MULTA")).centavos(), 0);
        auto& d = banco.dialogos();
        d.espera(Botao::Ok, "Informe a descrição para o tipo de valor de mensalidade!");
        // grava names the field at fault in campo; with both empty it reports DESCRICAO before
        // VALOR.
        QCOMPARE(FaixasMensalidade::grava(r).campo, QStringLiteral("DESCRICAO"));
        // The surrounding spaces do not count: the later "Pequenos" is refused as a duplicate and
        // the deletion log quotes it without them.
        r.define("DESCRICAO", " Pequenos ");
        d.espera(Botao::Ok, "Informe o valor para o tipo de valor de mensalidade!");
        QCOMPARE(FaixasMensalidade::grava(r).campo, QStringLiteral("VALOR"));
        r.define("VALOR", "25");
        r.define("AREAMAX", "20");
        const Resultado primeira = FaixasMensalidade::grava(r);
        QVERIFY(primeira.ok());
        FaixasMensalidade::preparaNova(r);
        r.define("DESCRICAO", "Pequenos");
        r.define("VALOR", "30");
        d.espera(Botao::Ok, "Já existe um outro tipo de valor de mensalidade cadastrado anteriormente com esta descrição!");
        QVERIFY(!FaixasMensalidade::grava(r).ok());
        QVERIFY(r.abrePorId(primeira.id));
        r.edita();
        r.define("VALOR", "26");
        // Saving the first band again with a new amount passes, so the duplicate check leaves the
        // record itself out.
        QVERIFY(FaixasMensalidade::grava(r).ok());
        d.espera(Botao::Sim, "Confirma a exclusão do tipo de valor de mensalidade selecionado?");
        // Deletion is confirmed through the queued Sim dialog and then writes an entry in acessos
        // naming the band.
        QVERIFY(FaixasMensalidade::exclui(primeira.id, [] { return true; }));
        QCOMPARE(Sql::valor("select descricao from acessos order by id desc").toString(),
                 QStringLiteral("Excluiu valor de mensalidade \"Pequenos\""));
        QCOMPARE(d.pendentes(), 0);
    }

    // Replacing 10,00 by another amount changes the active associates who have it, after the count is confirmed.
    void dePara() {
        BancoTeste banco;
        const qint64 a = Cenario::associado("Ana", "10");
        const qint64 b = Cenario::associado("Bia", "10");
        // 12,00 does not match the old amount, so this associate is never touched.
        Cenario::associado("Caio", "12");
        Cenario::Pessoa inativo;
        inativo.mensalidade = "10";
        // Status 9 with the same 10,00 amount; the replacement must leave this person alone.
        inativo.status = 9;
        const qint64 c = Cenario::pessoa(inativo);
        auto valor = [](qint64 id) {
            return Dinheiro::deValor(Sql::valor("select mensalidade from pessoas where id=?", {id})).centavos();
        };
        auto& d = banco.dialogos();
        d.espera(Botao::Ok, "Informe o novo valor das mensalidades a serem alteradas!");
        // A negative new amount is refused with a message before any question, and -1 reports that
        // nothing was done.
        QCOMPARE(SubstituiValorMensalidade(Dinheiro::deCentavos(1000), Dinheiro::deCentavos(-1)), -1);
        // The count is 2: a and b, not the status-9 person nor the one at 12,00.
        d.espera(Botao::Nao, "Confirma a alteração do valor de 2 mensalidades de 10,00 para 15,50?");
        // Answering Nao also returns -1 and leaves every amount as it was.
        QCOMPARE(SubstituiValorMensalidade(Dinheiro::deCentavos(1000), Dinheiro::deCentavos(1550)), -1);
        // Overwriting the values of many fees is not undone: Enter alone must not do it.
        QCOMPARE(d.registros.last().padrao, Botao::Nao);
        QCOMPARE(valor(a), 1000);
        d.espera(Botao::Sim, "2 mensalidades de 10,00 para 15,50");
        // After Sim the result is the number of associates changed.
        QCOMPARE(SubstituiValorMensalidade(Dinheiro::deCentavos(1000), Dinheiro::deCentavos(1550)), 2);
        QCOMPARE(valor(a), 1550);
        QCOMPARE(valor(b), 1550);
        QCOMPARE(valor(c), 1000);
        // A zero new amount adds a warning before the usual count question, and both must be
        // answered Sim.
        d.espera(Botao::Sim, "ATENÇÃO: todas as mensalidades com valor igual a 15,50 terão seu valor zerado! Confirma a alteração?")
            .espera(Botao::Sim, "Confirma a alteração do valor de 2 mensalidades de 15,50 para 0,00?");
        // Dinheiro() is the zero amount, shown as 0,00 in the question.
        QCOMPARE(SubstituiValorMensalidade(Dinheiro::deCentavos(1550), Dinheiro()), 2);
        d.espera(Botao::Sim, "Confirma a alteração do valor de 0 mensalidades de 99,00 para 1,00?");
        // With no associate at the old amount it still asks, then returns 0, so 0 means nothing
        // matched while -1 means refused or cancelled.
        QCOMPARE(SubstituiValorMensalidade(Dinheiro::deCentavos(9900), Dinheiro::deCentavos(100)), 0);
        QCOMPARE(d.pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteMensalidadesEspeciais)
#include "TesteMensalidadesEspeciais.moc"
