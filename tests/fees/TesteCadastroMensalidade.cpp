/*
 * Tests the fee entry logic in CadastroMensalidade and the bulk changes in MensalidadesEmLote
 * against a test database seeded through Cenario. It covers preparing a new fee from the member's
 * latest one, field validation, the discount that needs a right and a confirming user, and the
 * locks on paid fees. It also covers the bulk due-date change and the bulk delete by due date.
 * Dialogs are answered by queueing answers on banco.dialogos() before each call, and tests end
 * with pendentes() at 0. A last test checks that the current fee id is published into the session
 * context.
 */
#include "BancoTeste.h"
#include "CadastroMensalidade.h"
#include "Cenario.h"
#include "ContextoMensalidades.h"
#include "Dinheiro.h"
#include "MensalidadesEmLote.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"
#include "Vencimentos.h"

#include <QTest>

// One fee entered by hand, and the fee screen's bulk changes.
class TesteCadastroMensalidade : public QObject {
    Q_OBJECT

    static qint64 usuario(const QString& login, bool comDireito) {
        // Creates a COLMEIA user whose name and username are both the given login. With comDireito
        // it also grants the access level for control DBEdit2 on FrmCadMensalidade. That level is
        // upserted, matching on form and control, so a second privileged user reuses it instead of
        // duplicating it.
        const qint64 id = Sql::valor("insert into usuarios (modulo, nome, usuario) values ('COLMEIA', ?, ?) returning id",
                                     {login, login})
                              .toLongLong();
        if (comDireito) {
            const qint64 tipo = Sql::valor("update or insert into tipo_nivel_acesso (descricao, formulario, controle) values "
                                           "('Desconto', 'FrmCadMensalidade', 'DBEdit2') matching (formulario, controle) "
                                           "returning id")
                                    .toLongLong();
            Sql::executa("insert into niveis_acesso (idusuario, idnivelacesso, modulo) values (?, ?, 'COLMEIA')", {id, tipo});
        }
        return id;
    }

private slots:
    // The next reference follows the latest fee; without fees it is the current month.
    void novaMensalidade() {
        BancoTeste banco;
        // An id of 0 means no member is selected, so preparaNova warns and returns false.
        banco.dialogos().espera(Botao::Ok, "Selecione um associado antes de cadastrar mensalidades!");
        Registro r("mensalidades");
        QVERIFY(!CadastroMensalidade::preparaNova(r, 0));
        const qint64 ana = Cenario::associado("Ana", "35");
        // Property area 7.5 read at four decimal places gives 75000; 3 is the number of
        // collaborators expected back.
        Cenario::propriedade(ana, "7.5", 3);
        QVERIFY(CadastroMensalidade::preparaNova(r, ana));
        // With no fee on file, the reference is the current month.
        QCOMPARE(r.valor("REFERENCIA").toDate(), Cenario::mesAtual());
        // A January 2030 fee makes the next reference February 2030. Its due date of 11 February
        // plays no part in that.
        Cenario::mensalidade(ana, QDate(2030, 1, 1), QDate(2030, 2, 11));
        QVERIFY(CadastroMensalidade::preparaNova(r, ana));
        QCOMPARE(r.valor("REFERENCIA").toDate(), QDate(2030, 2, 1));
        // The due date is derived from the reference and the configured due day, not copied from
        // the previous fee.
        QCOMPARE(r.valor("VENCIMENTO").toDate(), VencimentoDaReferencia(QDate(2030, 2, 1), DiaDeVencimento()));
        QCOMPARE(r.valor("PROPRIEDADES").toInt(), 1);
        QCOMPARE(DecimalEscalado(r.texto("AREA"), 4).value_or(0), 75000);
        QCOMPARE(r.valor("COLABORADORES").toInt(), 3);
        QCOMPARE(Dinheiro::deValor(r.valor("VALORPADRAO")).centavos(), 3500);
        QCOMPARE(Dinheiro::deValor(r.valor("VALOR")).centavos(), 3500);
        // The description spells out the month in Portuguese together with the year.
        QCOMPARE(r.texto("DESCRICAO"), QStringLiteral("Mensalidade do mês de fevereiro de 2030"));

        // Leaving the reference moves the due date off the weekend (June 2013: the 8th is a Saturday).
        Sql::executa("update configuracoes set vencimento=8 where modulo='COLMEIA'");
        // Reopened so that the new due day 8 is used by the calls below.
        dm().abreConfiguracao();
        // Any day of the month is turned into the first, and the description follows the new
        // month.
        CadastroMensalidade::mudaReferencia(r, QDate(2013, 5, 20));
        QCOMPARE(r.valor("REFERENCIA").toDate(), QDate(2013, 5, 1));
        QCOMPARE(r.texto("DESCRICAO"), QStringLiteral("Mensalidade do mês de maio de 2013"));
        CadastroMensalidade::saiReferencia(r);
        // Day 8 of the month after the reference is 8 June 2013. That date is moved forward to
        // Monday the 10th, not back to Friday the 7th.
        QCOMPARE(r.valor("VENCIMENTO").toDate(), QDate(2013, 6, 10));
        const Resultado res = CadastroMensalidade::grava(r);
        QVERIFY(res.ok());
        // The reference is stored in the column named data.
        QCOMPARE(Sql::valor("select data from mensalidades where id=?", {res.id}).toDate(), QDate(2013, 5, 1));
        QVERIFY(Sql::valor("select descricao from acessos order by id desc").toString().contains("\"Mensalidades\""));
    }

    void verifica_data() {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QDate>("referencia");
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        // Each row breaks one rule against a member who already has a January 2023 fee. campo and
        // mensagem name the field and the warning expected. Empty values mean verifica must find
        // nothing.
        QTest::newRow("sem valor padrão") << "0" << "10" << QDate(2023, 3, 1) << QDate(2023, 4, 10) << "VALORPADRAO"
                                          << "O valor padrão para a mensalidade, com base no número de colaboradores e "
                                             "da área total das propriedades não foi localizado!";
        // A due date of 28 February 2023 falls before the 1 March reference.
        QTest::newRow("vence antes da referência") << "10" << "10" << QDate(2023, 3, 1) << QDate(2023, 2, 28) << "VENCIMENTO"
                                                   << "ATENÇÃO: o vencimento da mensalidade não pode ser anterior a data de "
                                                      "referência!";
        QTest::newRow("valor zero") << "10" << "0" << QDate(2023, 3, 1) << QDate(2023, 4, 10) << "VALOR"
                                    << "O valor da mensalidade deve ser superior a zero!";
        QTest::newRow("sábado") << "10" << "10" << QDate(2023, 3, 1) << QDate(2023, 4, 8) << "VENCIMENTO"
                                << "A data informada para o vencimento da mensalidade irá cair em um \"sábado\"! Altere a "
                                   "data de vencimento da mensalidade!";
        QTest::newRow("domingo") << "10" << "10" << QDate(2023, 3, 1) << QDate(2023, 4, 9) << "VENCIMENTO"
                                 << "A data informada para o vencimento da mensalidade irá cair em um \"domingo\"! Altere a "
                                    "data de vencimento da mensalidade!";
        // January 2023 is already taken by the seeded fee.
        QTest::newRow("mês repetido") << "10" << "10" << QDate(2023, 1, 1) << QDate(2023, 2, 10) << "REFERENCIA"
                                      << "Já existe uma mensalidade para este associado com esta mesma referência!";
        // Same month as the existing fee but a year later, due on Friday 9 February 2024, so every
        // check passes.
        QTest::newRow("mesmo mês de outro ano") << "10" << "10" << QDate(2024, 1, 1) << QDate(2024, 2, 9) << "" << "";
    }
    void verifica() {
        QFETCH(QString, padrao);
        QFETCH(QString, valor);
        QFETCH(QDate, referencia);
        QFETCH(QDate, vencimento);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const qint64 ana = Cenario::associado("Ana", "10");
        Cenario::mensalidade(ana, QDate(2023, 1, 1), QDate(2023, 2, 10));
        Registro r("mensalidades");
        QVERIFY(CadastroMensalidade::preparaNova(r, ana));
        // Set after preparaNova so that each row's values replace the prepared defaults.
        r.define("VALORPADRAO", padrao);
        r.define("VALOR", valor);
        r.define("REFERENCIA", referencia);
        r.define("VENCIMENTO", vencimento);
        const auto f = CadastroMensalidade::verifica(r);
        QCOMPARE(f ? f->campo : QString(), campo);
        QCOMPARE(f ? f->mensagem : QString(), mensagem);
    }

    // A negative discount becomes 0; without the right it goes back to 0; an authorised one records who
    // confirmed it and lowers the amount.
    void desconto() {
        BancoTeste banco;
        const qint64 ana = Cenario::associado("Ana", "50");
        const qint64 semDireito = usuario("caixa", false);
        const qint64 gerente = usuario("gerente", true);
        // Starts with the user who lacks the discount right.
        sessao().IdUsuarioLogado = semDireito;
        Registro r("mensalidades");
        QVERIFY(CadastroMensalidade::preparaNova(r, ana));
        auto& d = banco.dialogos();
        // A negative discount is turned into 0 with no message.
        r.define("DESCONTO", "-5");
        CadastroMensalidade::saiDesconto(r, [] { return qint64(0); });
        QCOMPARE(Dinheiro::deValor(r.valor("DESCONTO")).centavos(), 0);
        r.define("DESCONTO", "5");
        // Without the right a positive discount is refused and reset to 0, and VALOR stays at
        // 5000.
        d.espera(Botao::Ok, "Você não tem acesso a esta função!");
        CadastroMensalidade::saiDesconto(r, [] { return qint64(0); });
        QCOMPARE(Dinheiro::deValor(r.valor("DESCONTO")).centavos(), 0);
        QCOMPARE(Dinheiro::deValor(r.valor("VALOR")).centavos(), 5000);
        sessao().IdUsuarioLogado = gerente;
        r.define("DESCONTO", "5");
        // With the right, the user is asked for a password. The callback returns the id of the
        // user who confirmed, and 0 means nobody confirmed.
        d.espera(Botao::Ok, "Informe a senha de usuário para confirmar o desconto!");
        CadastroMensalidade::saiDesconto(r, [] { return qint64(0); });   // password window cancelled
        QCOMPARE(Dinheiro::deValor(r.valor("DESCONTO")).centavos(), 0);
        r.define("DESCONTO", "5");
        d.espera(Botao::Ok, "Informe a senha de usuário para confirmar o desconto!");
        // A confirmed discount of 5 records the confirming user and lowers 5000 cents to 4500.
        CadastroMensalidade::saiDesconto(r, [&] { return gerente; });
        QCOMPARE(r.valor("IDUSUARIO").toLongLong(), gerente);
        QCOMPARE(Dinheiro::deValor(r.valor("VALOR")).centavos(), 4500);
        QCOMPARE(CadastroMensalidade::loginDoUsuario(gerente), QStringLiteral("gerente"));
        r.define("DESCONTO", "0");
        // A discount of 0 clears the recorded user. No confirmer is passed because a zero discount
        // asks for none.
        CadastroMensalidade::saiDesconto(r, {});
        QCOMPARE(r.valor("IDUSUARIO").toLongLong(), 0);
        QCOMPARE(d.pendentes(), 0);
    }

    void pagaNaoMudaNemSai() {
        BancoTeste banco;
        const qint64 ana = Cenario::associado("Ana", "50");
        const qint64 id = Cenario::mensalidade(ana, QDate(2023, 3, 1), QDate(2023, 4, 10));
        auto& d = banco.dialogos();
        // An unpaid fee can be changed.
        QVERIFY(CadastroMensalidade::podeAlterar(id));
        // The delete question names the reference as MAR/2023. Answering No keeps the fee, so
        // exclui returns false.
        d.espera(Botao::Nao, "Confirma a exclusão da mensalidade de MAR/2023?");
        QVERIFY(!CadastroMensalidade::exclui(id, [] { return true; }));
        // Paying the fee returns the cash entry that is later reversed.
        const qint64 caixa = Cenario::paga(id);
        const QString dia = Cenario::hoje().toString("dd/MM/yyyy");
        // Both refusals quote the payment date, which is today, in dd/MM/yyyy form.
        d.espera(Botao::Ok, "A mensalidade selecionada não pode ser alterada por já ter sido quitada em \"" + dia + "\"!");
        QVERIFY(!CadastroMensalidade::podeAlterar(id));
        d.espera(Botao::Ok, "A mensalidade selecionada não pode ser excluída por já ter sido quitada em \"" + dia + "\"!");
        QVERIFY(!CadastroMensalidade::exclui(id, [] { return true; }));
        // Once the payment is reversed, the fee can be deleted again.
        Cenario::estorna(caixa);
        d.espera(Botao::Sim, "MAR/2023");
        QVERIFY(CadastroMensalidade::exclui(id, [] { return true; }));
        QCOMPARE(Cenario::conta("select count(*) from mensalidades"), 0);
        // The audit row names the reference and the member.
        QCOMPARE(Sql::valor("select descricao from acessos order by id desc").toString(),
                 QStringLiteral("Excluiu mensalidade de referência \"MAR/2023\" de \"Ana\"."));
        QCOMPARE(d.pendentes(), 0);
    }

    void novoVencimento_data() {
        QTest::addColumn<QDate>("atual");
        QTest::addColumn<QDate>("novo");
        QTest::addColumn<QString>("mensagem");
        // The new due date must keep the original month and year and must not fall on a weekend.
        // Monday 17 April 2023 is the only row that passes. mensagem is a fragment expected inside
        // the warning.
        QTest::newRow("outro mês") << QDate(2023, 4, 10) << QDate(2023, 5, 10)
                                   << "ATENÇÃO: o mês e o ano de vencimento da nova data devem ser os mesmos da data original!";
        QTest::newRow("outro ano") << QDate(2023, 4, 10) << QDate(2024, 4, 10)
                                   << "ATENÇÃO: o mês e o ano de vencimento da nova data devem ser os mesmos da data original!";
        QTest::newRow("sábado") << QDate(2023, 4, 10) << QDate(2023, 4, 15) << "\"sábado\"";
        QTest::newRow("domingo") << QDate(2023, 4, 10) << QDate(2023, 4, 16) << "\"domingo\"";
        QTest::newRow("certo") << QDate(2023, 4, 10) << QDate(2023, 4, 17) << "";
    }
    void novoVencimento() {
        QFETCH(QDate, atual);
        QFETCH(QDate, novo);
        QFETCH(QString, mensagem);
        const auto f = MensalidadesEmLote::verificaNovoVencimento(atual, novo);
        QCOMPARE(f.has_value(), !mensagem.isEmpty());
        if (f)
            QVERIFY2(f->mensagem.contains(mensagem), qPrintable(f->mensagem));
    }

    // The bulk changes touch unpaid fees only, in one transaction that "No" rolls back.
    void emLote() {
        BancoTeste banco;
        const qint64 ana = Cenario::associado("Ana", "50");
        const qint64 bia = Cenario::associado("Bia", "50");
        const QDate venc(2023, 4, 10);
        // Only a qualifies for the bulk changes. b shares the due date but gets paid, and outroDia
        // is due on another date, which gives the count of 1 in every question.
        const qint64 a = Cenario::mensalidade(ana, QDate(2023, 3, 1), venc);
        const qint64 b = Cenario::mensalidade(bia, QDate(2023, 3, 1), venc);
        const qint64 outroDia = Cenario::mensalidade(bia, QDate(2023, 4, 1), QDate(2023, 5, 10));
        Cenario::paga(b);
        auto vencimento = [](qint64 id) { return Sql::valor("select vencimento from mensalidades where id=?", {id}).toDate(); };
        auto& d = banco.dialogos();
        d.espera(Botao::Nao, "1 mensalidades terão sua data de vencimento alteradas. Confirma a alteração");
        // Answering No returns -1, changes nothing, and the question has No preselected.
        QCOMPARE(MensalidadesEmLote::alteraVencimentos(venc, QDate(2023, 4, 17)), -1);
        QCOMPARE(d.registros.last().padrao, Botao::Nao);
        QCOMPARE(vencimento(a), venc);
        // Answering Yes changes the one unpaid fee and returns the count.
        d.espera(Botao::Sim, "1 mensalidades terão").espera(Botao::Ok, "1 mensalidades foram alteradas com sucesso.");
        QCOMPARE(MensalidadesEmLote::alteraVencimentos(venc, QDate(2023, 4, 17)), 1);
        QCOMPARE(vencimento(a), QDate(2023, 4, 17));
        // The paid fee keeps its old due date.
        QCOMPARE(vencimento(b), venc);
        // The linked receivable in contas moves together with the fee.
        QCOMPARE(Sql::valor("select vencimento from contas where idorigem=?", {a}).toDate(), QDate(2023, 4, 17));
        d.espera(Botao::Ok, "\"sábado\"");
        // A Saturday target is refused with -1 before any confirmation is asked.
        QCOMPARE(MensalidadesEmLote::alteraVencimentos(QDate(2023, 4, 17), QDate(2023, 4, 15)), -1);

        // Puts a back on the original due date so the delete by date finds it.
        Sql::executa("update mensalidades set vencimento=? where id=?", {venc, a});
        // The delete flow runs as a notice, then a date prompt answered with venc, then the
        // confirmation. No keeps all three fees.
        d.espera(Botao::Ok, "Somente mensalidades ainda não quitadas serão excluídas!")
            .esperaData(venc)
            .espera(Botao::Nao, "1 mensalidades serão excluídas. Confirma a exclusão");
        QCOMPARE(MensalidadesEmLote::excluiPorVencimento(), -1);
        QCOMPARE(Cenario::conta("select count(*) from mensalidades"), 3);
        d.espera(Botao::Ok).esperaData(venc).espera(Botao::Sim).espera(Botao::Ok, "1 mensalidades foram excluídas com sucesso.");
        QCOMPARE(MensalidadesEmLote::excluiPorVencimento(), 1);
        // The paid fee and the fee with the other due date survive, and a's receivable is removed
        // with it.
        QCOMPARE(Cenario::conta("select count(*) from mensalidades where id in (?, ?)", {b, outroDia}), 2);
        QCOMPARE(Cenario::conta("select count(*) from contas where idorigem=?", {a}), 0);
        // A cancelled date prompt returns -1 without asking anything more.
        d.espera(Botao::Ok).esperaData(std::nullopt);
        QCOMPARE(MensalidadesEmLote::excluiPorVencimento(), -1);
        QCOMPARE(d.pendentes(), 0);
    }

    void contextoPublicado() {
        BancoTeste banco;
        // Publishing an id writes it into the session context, and publishing no id resets that
        // value to 0.
        PublicaMensalidadeAtual(33);
        QCOMPARE(sessao().contexto.IdMensalidadeAtual, 33);
        PublicaMensalidadeAtual(std::nullopt);
        QCOMPARE(sessao().contexto.IdMensalidadeAtual, 0);
    }
};

COLMEIA_TESTE(TesteCadastroMensalidade)
#include "TesteCadastroMensalidade.moc"
