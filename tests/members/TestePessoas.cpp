/*
 * Checks the people register against the test database. Each test opens a BancoTeste, builds its
 * people, properties, fees and dependents through Cenario, and scripts each expected dialog answer
 * before the call that raises it. A Registro stands for the edit screen's row:
 * CadastroPessoa::preparaNovo fills it, and verifica, saiDocumento and grava check or save it.
 * Status changes go through inativa, exclui and restaura, each given a password callback. Several
 * tests end by requiring that no scripted dialog is left pending, so a missing question fails
 * them.
 */
#include "BancoTeste.h"
#include "CadastroPessoa.h"
#include "Dinheiro.h"
#include "Cenario.h"
#include "ContextoMembros.h"
#include "Dependentes.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "Telefone.h"
#include "TesteMain.h"

#include <QTest>

// The people register: phones, documents, the checks and the save, status changes, dependents and the
// people view.
class TestePessoas : public QObject {
    Q_OBJECT

    static std::function<bool()> senhaConfirmada() {
        // Stands for a confirmed password window; a lambda returning false stands for a cancelled
        // one.
        return [] { return true; };
    }

private slots:
    void telefone_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        // Rows are named by digit count. 8 and 9 digits get a space before the last four, 10 and
        // 11 add the area code in parentheses, and 13 and 14 add a three-digit prefix. 12 digits
        // match no shape and stay as typed.
        QTest::newRow("8") << "33334444" << "3333 4444";
        QTest::newRow("9") << "9 8888-7777" << "98888 7777";
        QTest::newRow("10") << "3133334444" << "(31) 3333 4444";
        QTest::newRow("11") << "(31) 98888-7777" << "(31) 98888 7777";
        QTest::newRow("12 fica como digitado") << "031988887777" << "031988887777";
        QTest::newRow("13") << "0553133334444" << "055 (31) 3333 4444";
        QTest::newRow("14") << "05531988887777" << "055 (31) 98888 7777";
        QTest::newRow("vazio") << "" << "";
    }
    void telefone() {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        // Typed separators do not count toward the digits, as the 9 and 11 rows show.
        QCOMPARE(FormataTelefone(digitado), gravado);
    }

    // The filter of the "Exibir" menu makes the list query, and every form of it runs.
    void filtroDaLista() {
        // Ana is an active associate, Bia is not an associate, and Caio is an associate with
        // status 0, i.e. excluded.
        BancoTeste banco;
        Cenario::associado("Ana");
        Cenario::Pessoa naoSocio;
        naoSocio.nome = "Bia";
        naoSocio.associado = false;
        Cenario::pessoa(naoSocio);
        Cenario::Pessoa excluido;
        excluido.nome = "Caio";
        excluido.status = 0;
        Cenario::pessoa(excluido);
        struct Caso {
            CadastroPessoa::Filtro f;
            QStringList nomes;
        };
        // Filter fields in order: socios, naoSocios, excluidos. With nothing ticked the list falls
        // back to associates. Ticking excluidos adds Caio only when his group, associates, is also
        // ticked.
        const QList<Caso> casos = {{{true, false, false}, {"Ana"}},
                                   {{false, true, false}, {"Bia"}},
                                   {{true, true, false}, {"Ana", "Bia"}},
                                   {{false, false, false}, {"Ana"}},
                                   {{true, false, true}, {"Ana", "Caio"}},
                                   {{true, true, true}, {"Ana", "Bia", "Caio"}}};
        for (const Caso& c : casos) {
            // consultaLista only builds the SQL text; running it here proves each combination is
            // valid SQL.
            QSqlQuery q = Sql::executa(CadastroPessoa::consultaLista(c.f));
            QStringList nomes;
            while (q.next())
                nomes << q.value(q.record().indexOf("NOME")).toString();
            QCOMPARE(nomes, c.nomes);
        }
        // An all-off filter reads back with socios on, the same fallback the list uses.
        CadastroPessoa::gravaFiltro({false, false, false});
        const auto lido = CadastroPessoa::leFiltro();
        QVERIFY(lido.socios);
        // A non-empty combination reads back exactly as saved.
        CadastroPessoa::gravaFiltro({false, true, true});
        const auto outro = CadastroPessoa::leFiltro();
        QVERIFY(!outro.socios && outro.naoSocios && outro.excluidos);
    }

    void novoCadastro() {
        BancoTeste banco;
        Registro r("pessoas");
        CadastroPessoa::preparaNovo(r);
        // With no people yet, the next code is 1.
        QCOMPARE(r.valor("CODIGO").toLongLong(), 1);
        QCOMPARE(r.texto("ASSOCIADO"), QStringLiteral("False"));
        QVERIFY(r.nulo("IDNACIONALIDADE"));
        Cenario::Pessoa p;
        p.codigo = 41;
        Cenario::pessoa(p);
        const qint64 nac = Sql::valor("insert into tipo_nacionalidade (descricao) values ('Brasileira') returning id").toLongLong();
        CadastroPessoa::preparaNovo(r);
        // One above the code 41 already registered.
        QCOMPARE(r.valor("CODIGO").toLongLong(), 42);
        // Filled when exactly one nationality exists; adding a second leaves it null again.
        QCOMPARE(r.valor("IDNACIONALIDADE").toLongLong(), nac);
        Sql::executa("insert into tipo_nacionalidade (descricao) values ('Italiana')");
        CadastroPessoa::preparaNovo(r);
        QVERIFY(r.nulo("IDNACIONALIDADE"));
    }

    void verifica_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        // A CPF no fixture person holds, so only the field under test can fail.
        const QString livre = Cenario::cpf(900);
        QTest::newRow("sem código") << 0 << livre << "Novo" << "CODIGO" << "Informe o código!";
        QTest::newRow("sem documento") << 500 << "" << "Novo" << "CPF" << "CPF/CNPJ inválido!";
        QTest::newRow("documento inválido") << 500 << "123.456.789-00" << "Novo" << "CPF" << "CPF/CNPJ inválido!";
        QTest::newRow("sem nome") << 500 << livre << "  " << "NOME" << "Informe o nome!";
        // The fixture built in verifica has an active person with code 7 and CPF cpf(70), whose
        // name the message quotes.
        QTest::newRow("código de um ativo") << 7 << livre << "Novo" << "CODIGO"
                                            << "Já existe um outro cadastro (Nome: Ativo) com este mesmo código!";
        QTest::newRow("documento de um ativo") << 500 << Cenario::cpf(70) << "Novo" << "CPF"
                                               << "Já existe um outro cadastro (Nome: Ativo, código: 7) com este mesmo CPF/CNPJ!";
        // An excluded person's code and CPF do not block a new record. An empty field and message
        // mean verifica found nothing.
        QTest::newRow("código e documento de um excluído") << 8 << Cenario::cpf(80) << "Novo" << "" << "";
        // A valid CNPJ passes in the same CPF field.
        QTest::newRow("CNPJ") << 500 << "11.222.333/0001-81" << "Empresa" << "" << "";
    }
    void verifica() {
        QFETCH(int, codigo);
        QFETCH(QString, documento);
        QFETCH(QString, nome);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        Cenario::Pessoa ativo;
        ativo.nome = "Ativo";
        ativo.codigo = 7;
        ativo.documento = 70;
        Cenario::pessoa(ativo);
        Cenario::Pessoa excluido;
        excluido.nome = "Excluído";
        excluido.codigo = 8;
        excluido.documento = 80;
        excluido.status = 0;
        Cenario::pessoa(excluido);
        Registro r("pessoas");
        CadastroPessoa::preparaNovo(r);
        r.define("CODIGO", codigo);
        r.define("CPF", documento);
        r.define("NOME", nome);
        // f is empty when the row passes; otherwise it carries the failing field and its message.
        const auto f = CadastroPessoa::verifica(r);
        QCOMPARE(f ? f->campo : QString(), campo);
        QCOMPARE(f ? f->mensagem : QString(), mensagem);
    }

    // An existing person is not compared with himself.
    void verificaASiMesmo() {
        BancoTeste banco;
        const qint64 id = Cenario::associado("Ana");
        Registro r("pessoas");
        QVERIFY(r.abrePorId(id));
        r.edita();
        // The record is opened by id and put into editing, so its own code and CPF must not count
        // as duplicates.
        QVERIFY(!CadastroPessoa::verifica(r));
    }

    void documentoAoSair() {
        BancoTeste banco;
        Cenario::Pessoa inativo;
        inativo.nome = "Inativo";
        // Status 9 (inactive), made before the active person with the same CPF.
        inativo.status = 9;
        inativo.documento = 5;
        Cenario::pessoa(inativo);
        Cenario::Pessoa ativo;
        ativo.nome = "Ativo";
        ativo.documento = 5;
        const qint64 idAtivo = Cenario::pessoa(ativo);
        Registro r("pessoas");
        CadastroPessoa::preparaNovo(r);
        r.define("CPF", SoNumeros(Cenario::cpf(6)));
        // A new valid document returns 0 and is written back formatted.
        QCOMPARE(CadastroPessoa::saiDocumento(r), 0);
        QCOMPARE(r.texto("CPF"), Cenario::cpf(6));
        banco.dialogos().espera(Botao::Ok, "Documento inválido!");
        // All-equal digits fail the check digits and give the dialog and 0.
        r.define("CPF", "11111111111");
        QCOMPARE(CadastroPessoa::saiDocumento(r), 0);
        // A document already registered: the new row gives way to that person (the active one first).
        banco.dialogos().espera(Botao::Ok, "Pessoa já cadastrada!");
        r.define("CPF", SoNumeros(Cenario::cpf(5)));
        // Both fixtures share cpf(5). The active person's id is returned although the inactive one
        // was made first, and the row switches to editing that person.
        QCOMPARE(CadastroPessoa::saiDocumento(r), idAtivo);
        QCOMPARE(r.estado(), Registro::Estado::Editando);
        QCOMPARE(r.id(), idAtivo);
        QCOMPARE(r.texto("NOME"), QStringLiteral("Ativo"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    void associadoEDataDeAssociacao() {
        BancoTeste banco;
        Registro r("pessoas");
        CadastroPessoa::preparaNovo(r);
        r.define("DATAASSOCIACAO", QDate(2020, 5, 1));
        // Setting a date of association turns ASSOCIADO on.
        CadastroPessoa::ajustaAssociado(r, "DATAASSOCIACAO");
        QCOMPARE(r.texto("ASSOCIADO"), QStringLiteral("True"));
        r.define("GERAMENSALIDADE", "True");
        r.define("ASSOCIADO", "False");
        // Turning ASSOCIADO off clears the date and turns GERAMENSALIDADE off.
        CadastroPessoa::ajustaAssociado(r, "ASSOCIADO");
        QVERIFY(r.nulo("DATAASSOCIACAO"));
        QCOMPARE(r.texto("GERAMENSALIDADE"), QStringLiteral("False"));
        // The database keeps the rule too.
        const qint64 id = Cenario::associado("Ana");
        // The lower-case 'false' reads back as False, and geramensalidade is forced to False
        // although True was written.
        Sql::executa("update pessoas set associado='false', geramensalidade='True' where id=?", {id});
        QCOMPARE(Sql::valor("select associado || geramensalidade from pessoas where id=?", {id}).toString(),
                 QStringLiteral("FalseFalse"));
    }

    void gravaNovoComAuditoria() {
        BancoTeste banco;
        Registro r("pessoas");
        CadastroPessoa::preparaNovo(r);
        r.define("NOME", "  Maria da Silva ");
        r.define("CPF", SoNumeros(Cenario::cpf(31)));
        // Set beforehand so the check below shows that a successful grava clears it.
        sessao().Cancelado = true;
        const Resultado res = CadastroPessoa::grava(r, false);
        QVERIFY(res.ok());
        QVERIFY(!sessao().Cancelado);
        // The name is trimmed, the CPF is kept formatted and the status starts at 1.
        QCOMPARE(Sql::valor("select nome || '|' || cpf || '|' || status from pessoas where id=?", {res.id}).toString(),
                 "Maria da Silva|" + Cenario::cpf(31) + "|1");
        // The save leaves an audit row in acessos naming the Pessoas screen.
        QVERIFY(Sql::valor("select descricao from acessos order by id desc").toString().contains("\"Pessoas\""));
        banco.dialogos().espera(Botao::Ok, "CPF/CNPJ inválido!");
        CadastroPessoa::preparaNovo(r);
        r.define("NOME", "Sem documento");
        // A failed save returns the field at fault, shows its message and writes nothing, so only
        // the first person remains.
        QCOMPARE(CadastroPessoa::grava(r, false).campo, QStringLiteral("CPF"));
        QCOMPARE(Cenario::conta("select count(*) from pessoas"), 1);
    }

    // An associate who stops being one loses his dependents, only after the user agrees.
    void deixaDeSerAssociado_data() {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("não") << false;
        QTest::newRow("sim") << true;
    }
    void deixaDeSerAssociado() {
        QFETCH(bool, confirma);
        BancoTeste banco;
        const qint64 titular = Cenario::associado("Titular");
        for (const char* nome : {"Filho", "Filha"}) {
            Cenario::Pessoa d;
            d.nome = nome;
            d.associado = false;
            Sql::executa("insert into associado_dependente (idassociado, iddependente) values (?, ?)",
                         {titular, Cenario::pessoa(d)});
        }
        Registro r("pessoas");
        QVERIFY(r.abrePorId(titular));
        r.edita();
        r.define("ASSOCIADO", "False");
        CadastroPessoa::ajustaAssociado(r, "ASSOCIADO");
        // The question counts the 2 dependents; the scripted answer decides the save.
        banco.dialogos().espera(confirma ? Botao::Sim : Botao::Nao, "ATENÇÃO: existem 2 dependentes do associado atual!");
        const Resultado res = CadastroPessoa::grava(r, true);
        QCOMPARE(res.ok(), confirma);
        // Removing the dependents is the destructive answer: Enter alone must not give it.
        QCOMPARE(banco.dialogos().registros.last().padrao, Botao::Nao);
        // Declining fails the whole save, so the dependents and ASSOCIADO True both stay.
        QCOMPARE(Cenario::conta("select count(*) from associado_dependente"), confirma ? 0 : 2);
        QCOMPARE(Sql::valor("select associado from pessoas where id=?", {titular}).toString(),
                 confirma ? QStringLiteral("False") : QStringLiteral("True"));
    }

    void mudancasDeSituacao() {
        BancoTeste banco;
        Cenario::Pessoa p;
        p.nome = "Ana";
        p.codigo = 3;
        const qint64 id = Cenario::pessoa(p);
        auto situacao = [&] { return Sql::valor("select status from pessoas where id=?", {id}).toInt(); };
        auto& d = banco.dialogos();

        // Declining the question leaves status 1, and so does a cancelled password after a yes.
        d.espera(Botao::Nao, "Confirma a inativação do cadastro de \"Ana\"?");
        QVERIFY(!CadastroPessoa::inativa(id, senhaConfirmada()));
        QCOMPARE(situacao(), 1);
        d.espera(Botao::Sim, "Confirma a inativação do cadastro de \"Ana\"?");
        QVERIFY(!CadastroPessoa::inativa(id, [] { return false; }));   // password window cancelled
        QCOMPARE(situacao(), 1);
        d.espera(Botao::Sim, "inativação");
        QVERIFY(CadastroPessoa::inativa(id, senhaConfirmada()));
        // Inactivation sets 9; asking again only warns.
        QCOMPARE(situacao(), 9);
        d.espera(Botao::Ok, "O cadastro selecionado já foi inativado!");
        QVERIFY(!CadastroPessoa::inativa(id, senhaConfirmada()));
        d.espera(Botao::Sim, "Confirma a exclusão do cadastro de \"Ana\"?");
        // Exclusion is allowed from inactive and sets 0.
        QVERIFY(CadastroPessoa::exclui(id, senhaConfirmada()));
        QCOMPARE(situacao(), 0);
        d.espera(Botao::Ok, "O cadastro selecionado já foi excluído!");
        QVERIFY(!CadastroPessoa::exclui(id, senhaConfirmada()));
        // Status changes are audited with the person's name.
        QVERIFY(Sql::valor("select descricao from acessos order by id desc").toString().contains("\"Ana\""));

        // Back among the active people only while nobody active took its code.
        Cenario::Pessoa outro;
        outro.nome = "Bruno";
        outro.codigo = 3;
        // Bruno takes code 3 while Ana is excluded, so restoring Ana collides until Bruno moves to
        // code 4.
        const qint64 idOutro = Cenario::pessoa(outro);
        d.espera(Botao::Ok, "Já existe um outro cadastro (Nome: Bruno) com este mesmo código!");
        QVERIFY(!CadastroPessoa::restaura(id, senhaConfirmada()));
        Sql::executa("update pessoas set codigo=4 where id=?", {idOutro});
        d.espera(Botao::Sim, "Confirma a reativação do cadastro de \"Ana\"?");
        QVERIFY(CadastroPessoa::restaura(id, senhaConfirmada()));
        // Restoring from excluded goes straight to status 1.
        QCOMPARE(situacao(), 1);
        d.espera(Botao::Ok, "O cadastro selecionado já está ativo!");
        QVERIFY(!CadastroPessoa::restaura(id, senhaConfirmada()));
        QCOMPARE(d.pendentes(), 0);
    }

    void soAssociados() {
        BancoTeste banco;
        const qint64 socio = Cenario::associado("Sócio");
        Cenario::Pessoa p;
        p.associado = false;
        const qint64 outro = Cenario::pessoa(p);
        // Both gates pass silently for an associate and show a dialog for anyone else.
        QVERIFY(CadastroPessoa::podeAbrirMensalidades(socio));
        QVERIFY(CadastroPessoa::podeTerDependentes(socio));
        banco.dialogos().espera(Botao::Ok, "A pessoa selecionada não é associado e não possui mensalidades!");
        QVERIFY(!CadastroPessoa::podeAbrirMensalidades(outro));
        banco.dialogos().espera(Botao::Ok, "Somente associados podem conter dependentes!!");
        QVERIFY(!CadastroPessoa::podeTerDependentes(outro));
    }

    // The lookup never offers an associate, the associate himself, somebody's dependent, or an inactive person;
    // the database refuses them too.
    void dependentes() {
        BancoTeste banco;
        const qint64 titular = Cenario::associado("Titular");
        const qint64 outroSocio = Cenario::associado("Outro sócio");
        auto naoSocio = [](const char* nome, int status = 1) {
            Cenario::Pessoa p;
            p.nome = nome;
            p.associado = false;
            p.status = status;
            return Cenario::pessoa(p);
        };
        const qint64 livre = naoSocio("Livre");
        const qint64 jaDepende = naoSocio("Já depende");
        naoSocio("Inativo", 9);
        Sql::executa("insert into associado_dependente (idassociado, iddependente) values (?, ?)", {outroSocio, jaDepende});

        // Only Livre is offered: Titular and Outro sócio are associates, Já depende already
        // depends on Outro sócio, and Inativo has status 9.
        QSqlQuery q = Sql::executa(Dependentes::consultaCandidatos(titular));
        QList<qint64> ids;
        while (q.next())
            ids << q.value(0).toLongLong();
        QCOMPARE(ids, QList<qint64>{livre});

        // A new dependent starts with the first kind by description among the usual ones.
        const qint64 tipo = Sql::valor("select id from tipo_dependente where descricao='Cônjuge'").toLongLong();
        Registro r("associado_dependente");
        Dependentes::preparaNovo(r, titular);
        QCOMPARE(r.valor("IDTIPODEPENDENTE").toLongLong(), tipo);
        banco.dialogos().espera(Botao::Ok, "Informe o dependente!");
        QVERIFY(!Dependentes::grava(r).ok());
        for (const qint64 recusado : {jaDepende, outroSocio, titular}) {
            r.define("IDDEPENDENTE", recusado);
            // Each refusal is scripted without a text; the messages are checked together below.
            banco.dialogos().espera(Botao::Ok);
            QVERIFY(!Dependentes::grava(r).ok());
        }
        // mid(1) skips the missing-dependent message, leaving one text per refusal in the order
        // jaDepende, outroSocio, titular.
        QCOMPARE(banco.dialogos().textos().mid(1),
                 (QStringList{"A pessoa informada já é dependente de outro associado!",
                              "Um associado não pode ser dependente de outro associado!",
                              "O associado não pode ser dependente de si mesmo!"}));
        r.define("IDDEPENDENTE", livre);
        const Resultado res = Dependentes::grava(r);
        QVERIFY(res.ok());
        QSqlQuery lista = Sql::executa(Dependentes::consultaLista(titular));
        QVERIFY(lista.next());
        // In consultaLista, column 1 is the dependent's name and column 3 the kind of dependent.
        QCOMPARE(lista.value(1).toString(), QStringLiteral("Livre"));
        QCOMPARE(lista.value(3).toString(), QStringLiteral("Cônjuge"));

        QVERIFY(Dependentes::exclui(res.id, senhaConfirmada()));
        // The audit text names both the associate and the dependent.
        QCOMPARE(Sql::valor("select descricao from acessos order by id desc").toString(),
                 QStringLiteral("Excluiu dependente - Associado: Titular - Dependente: Livre"));
    }

    // The people view: properties, overdue receivables, the last fee paid, whom a dependent depends on.
    void visaoDePessoas() {
        BancoTeste banco;
        const qint64 id = Cenario::associado("Ana", "30");
        Cenario::propriedade(id, "10.5", 2);
        Cenario::propriedade(id, "4.25", 1);
        // Status 0 marks the property deleted, so its area and collaborators are left out.
        Cenario::propriedade(id, "100", 9, 0);   // deleted: not counted
        const QDate hoje = Cenario::hoje();
        // Only this fee is paid, through a cash entry dated today.
        const qint64 paga = Cenario::mensalidade(id, QDate(2020, 1, 1), QDate(2020, 2, 10), "30");
        Cenario::mensalidade(id, QDate(2020, 2, 1), QDate(2020, 3, 10), "30");
        Cenario::mensalidade(id, QDate(2020, 3, 1), QDate(2020, 4, 10), "31.5");
        Cenario::mensalidade(id, QDate(hoje.year(), hoje.month(), 1), hoje.addDays(40), "30");  // not due yet
        Cenario::paga(paga);
        Cenario::Pessoa d;
        d.nome = "Dependente";
        d.associado = false;
        const qint64 dep = Cenario::pessoa(d);
        Sql::executa("insert into associado_dependente (idassociado, iddependente) values (?, ?)", {id, dep});

        QSqlQuery q = Sql::executa("select propriedades, colaboradores, areatotal, contasematraso, valorematraso, "
                                   "ultimamensalidade, dstatus, dassociado, dependente, titular, ccodigo from cpessoas "
                                   "where id=?",
                                   {id});
        QVERIFY(q.next());
        // Two properties count; colaboradores is 2 + 1 = 3.
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toInt(), 3);
        // Area 10.5 + 4.25 = 14.75, read with four decimals as 147500.
        QCOMPARE(DecimalEscalado(q.value(2).toString(), 4).value_or(0), 147500);
        // February and March 2020 are unpaid and past due, and the current month's fee falls due
        // in 40 days. That gives 2 overdue receivables totalling 30 + 31.50 = 61.50, i.e. 6150
        // cents.
        QCOMPARE(q.value(3).toInt(), 2);
        QCOMPARE(Dinheiro::deValor(q.value(4)).centavos(), 6150);
        // The reference month of the January fee, the only one paid.
        QCOMPARE(q.value(5).toDate(), QDate(2020, 1, 1));
        QCOMPARE(q.value(6).toString(), QStringLiteral("Ativo"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("Sim"));
        QCOMPARE(q.value(8).toString(), QStringLiteral("Não"));
        QVERIFY(q.value(9).isNull());
        // The code equals the id by Cenario's default and is shown padded with zeros to six
        // digits.
        QCOMPARE(q.value(10).toString(), QString::number(id).rightJustified(6, '0'));
        QSqlQuery r = Sql::executa("select dependente, titular, dassociado from cpessoas where id=?", {dep});
        QVERIFY(r.next());
        // From the dependent's side, the view names the associate as titular.
        QCOMPARE(r.value(0).toString(), QStringLiteral("Sim"));
        QCOMPARE(r.value(1).toString(), QStringLiteral("Ana"));
        QCOMPARE(r.value(2).toString(), QStringLiteral("Não"));
    }

    void contextoPublicado() {
        BancoTeste banco;
        PublicaPessoaAtual(12);
        QCOMPARE(sessao().contexto.IdPessoaAtual, 12);
        PublicaPessoaAtual(std::nullopt);
        // No current person is published as -1.
        QCOMPARE(sessao().contexto.IdPessoaAtual, -1);
        PublicaPropriedadeAtual(5);
        QCOMPARE(sessao().contexto.IdPropriedadeAtual, 5);
        PublicaPropriedadeAtual(std::nullopt);
        // No current property is published as 0, not -1.
        QCOMPARE(sessao().contexto.IdPropriedadeAtual, 0);
    }
};

COLMEIA_TESTE(TestePessoas)
#include "TestePessoas.moc"
