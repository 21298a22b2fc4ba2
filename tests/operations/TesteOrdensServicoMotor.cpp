/*
 * Qt Test cases for the service-order engine: order saves and their checks, number allocation,
 * linking a note, closing and reopening, service-line prices and refusals, and repeated product
 * and information lines. Every test opens a BancoTeste first, builds its rows through
 * Cenario/CenarioOrdem, fills a Registro after the engine's preparaNovo, and calls grava,
 * vinculaNota, fecha or reabre. Any dialog the engine raises must be queued beforehand with
 * banco.dialogos().espera, giving the button that answers it and its text; pendentes() and
 * textos() then show which were shown. Each _data function adds columns that its test reads with
 * QFETCH, by the same names and types.
 */
#include "BancoTeste.h"
#include "CenarioOrdem.h"
#include "InformacoesOrdemServico.h"
#include "ItensOrdemServico.h"
#include "OrdensServico.h"
#include "Registro.h"
#include "ServicosOrdem.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// The order engine over its messages: the save's checks and review questions, a new order's number,
// closing and reopening, and the lines' prices by the sender's association, cost, code and repeats.
class TesteOrdensServicoMotor : public QObject {
    Q_OBJECT

    struct Fixtura {
        // Default member initialisers call CenarioOrdem as soon as a Fixtura is built, so every
        // test declares it after its BancoTeste.
        qint64 natureza = CenarioOrdem::natureza();
        // Ana is created with the flag true and Bruno with false; preco gets the associate price
        // with Ana as sender and the other price with Bruno.
        qint64 associado = CenarioOrdem::pessoa(QStringLiteral("Ana"), true);
        qint64 outro = CenarioOrdem::pessoa(QStringLiteral("Bruno"), false);
    };

    // Sets the three parties the save refuses when they are 0, so a prepared order plus these
    // fields saves cleanly, as the last verificacoes row shows.
    static void preenche(Registro& r, const Fixtura& f) {
        r.define(QStringLiteral("IDTIPONATUREZA"), f.natureza);
        r.define(QStringLiteral("IDPRESTADOR"), f.associado);
        r.define(QStringLiteral("IDTOMADOR"), f.outro);
    }

private slots:
    // Linking a note replaces the nature and the three parties by the note's, 0 where the note has none
    // (never keeping the carrier chosen before); a note that does not exist changes nothing.
    void vinculaNota_data() {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<bool>("comTransportadora");
        QTest::newRow("completa") << true << true;
        QTest::newRow("sem transportadora") << true << false;
        QTest::newRow("inexistente") << false << true;
    }
    void vinculaNota() {
        QFETCH(bool, existe);
        QFETCH(bool, comTransportadora);
        BancoTeste banco;
        const Fixtura f;
        // A carrier set before linking, so the test can see it replaced rather than kept.
        const qint64 antes = Cenario::fornecedor(QStringLiteral("Frete Antigo"));
        const qint64 transporte = Cenario::fornecedor(QStringLiteral("Transportes Sul"));
        const qint64 natureza = Cenario::insere(QStringLiteral("insert into tipo_natureza (descricao) values ('Venda')"));
        // The note's sender is Bruno and its recipient Ana, the reverse of preenche, so a
        // successful link visibly swaps the parties; a NULL idfornecedor covers the case without a
        // carrier.
        const qint64 nota = Cenario::insere(QStringLiteral("insert into notas (numero, idnatureza, idremetente, iddestinatario, "
                                                           "idfornecedor) values (7, ?, ?, ?, ?)"),
                                            {natureza, f.outro, f.associado, comTransportadora ? QVariant(transporte) : QVariant()});
        Registro r(QStringLiteral("ordens_servico"));
        OrdensServico::preparaNovo(r);
        preenche(r, f);
        r.define(QStringLiteral("IDTERCEIRO"), antes);
        // The missing case adds 1000 to the real id to reach an id with no note; vinculaNota's
        // return must match whether the note exists.
        QCOMPARE(OrdensServico::vinculaNota(r, existe ? nota : nota + 1000), existe);
        // Expected order: note, nature, sender, recipient, carrier; unlinked keeps note 0 with the
        // Fixtura values and the earlier carrier.
        const QList<qint64> esperado = existe ? QList<qint64>{nota, natureza, f.outro, f.associado, comTransportadora ? transporte : 0}
                                              : QList<qint64>{0, f.natureza, f.associado, f.outro, antes};
        QList<qint64> obtido;
        for (const char* c : {"IDNOTA", "IDTIPONATUREZA", "IDPRESTADOR", "IDTOMADOR", "IDTERCEIRO"})
            obtido << r.valor(QLatin1String(c)).toLongLong();
        QCOMPARE(obtido, esperado);
        // Built from the note's number and its sender's and recipient's names; checked with the
        // real id in every row, including the one whose link failed.
        QCOMPARE(OrdensServico::textoNota(nota), QStringLiteral("7 / Bruno / Ana"));
    }

    // Each row breaks one field after preenche; an empty message means the save must succeed and
    // nothing is queued.
    void verificacoes_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("data") << "DATA" << QVariant(QDate()) << "Informe uma data válida para a ordem de serviço!";
        // Payer type 7 is refused with the payer message, unlike 0, which the next row shows is
        // accepted as a payer but then requires a requester.
        QTest::newRow("pagador") << "IDTIPOPAGADOR" << QVariant(7) << "Informe o responsável pelo pagamento da ordem de serviço!";
        QTest::newRow("natureza") << "IDTIPONATUREZA" << QVariant(0) << "Informe o tipo de natureza para ordem de serviço!";
        QTest::newRow("remetente") << "IDPRESTADOR" << QVariant(0) << "Informe rementente / prestador para ordem de serviço!";
        QTest::newRow("destinatário") << "IDTOMADOR" << QVariant(0) << "Informe o destinatário / tomador para ordem de serviço!";
        QTest::newRow("requerente que paga") << "IDTIPOPAGADOR" << QVariant(0) << "Informe o requerente para ordem de serviço!";
        // With the payer left as preparaNovo sets it, an empty requester is accepted, so this row
        // must save.
        QTest::newRow("requerente vazio, remetente paga") << "IDREQUERENTE" << QVariant(0) << "";
    }
    void verificacoes() {
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const Fixtura f;
        Registro r(QStringLiteral("ordens_servico"));
        OrdensServico::preparaNovo(r);
        // The first order in an empty test database gets code 1, which numeroNovo and
        // numeroTomadoNaGravacao rely on.
        QCOMPARE(r.valor(QStringLiteral("CODIGO")).toInt(), 1);
        preenche(r, f);
        r.define(campo, valor);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = OrdensServico::grava(r, OrdensServico::Modo::Confirma);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        // The refusal names the changed field, except payer 0, where the engine points at
        // IDREQUERENTE because the requester is what is missing.
        QCOMPARE(res.ok() ? QString() : res.campo, mensagem.isEmpty() ? QString() : (campo == "IDTIPOPAGADOR" && valor == 0
                                                                                        ? QStringLiteral("IDREQUERENTE")
                                                                                        : campo));
        // A successful save writes exactly one order and one account row with origin type 2; a
        // refusal writes neither.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from ordens_servico")).toInt(), res.ok() ? 1 : 0);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from contas where idtipoorigem=2")).toInt(), res.ok() ? 1 : 0);
    }

    // A number taken since the order was opened is not reused: the save takes the next free one.
    void numeroNovo() {
        BancoTeste banco;
        const Fixtura f;
        Registro r(QStringLiteral("ordens_servico"));
        OrdensServico::preparaNovo(r);
        preenche(r, f);
        // Inserted after preparaNovo handed out code 1, so code 1 is taken by the time grava runs
        // and the saved order must get 2.
        CenarioOrdem::ordem({1, f.associado, f.outro});
        const Resultado res = OrdensServico::grava(r, OrdensServico::Modo::Confirma);
        QVERIFY(res.ok());
        QCOMPARE(Sql::valor(QStringLiteral("select codigo from ordens_servico where id=?"), {res.id}).toInt(), 2);
    }

    // Another workstation commits the same number between the engine's reading of the next number and
    // its post (played by a trigger that posts it first in a transaction of its own): the save is
    // refused with its message and nothing of it written; the next "Confirma" takes a new number.
    void numeroTomadoNaGravacao() {
        BancoTeste banco;
        const Fixtura f;
        // Firebird trigger: fires before an insert not marked 'outra' and only while no 'outra'
        // row exists, so it acts once; the autonomous transaction commits the rival row even
        // though the engine's own insert is then refused.
        Sql::executa(QStringLiteral(
            "create trigger outra_estacao for ordens_servico active before insert position 10 as "
            "begin "
            "  if (coalesce(new.terminal, '') <> 'outra' and not exists(select 1 from ordens_servico where terminal = 'outra')) then "
            "    in autonomous transaction do "
            "      insert into ordens_servico (codigo, data, terminal) values (new.codigo, current_date, 'outra'); "
            "end"));
        Registro r(QStringLiteral("ordens_servico"));
        OrdensServico::preparaNovo(r);
        preenche(r, f);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Houve um erro ao tentar salvar a OS! Possivelmente outro usuário utilizou "
                                                          "o mesmo número de código que você estava utilizando. Clique em OK e em "
                                                          "seguida volte a tentar confirmar ao OS."));
        QVERIFY(!OrdensServico::grava(r, OrdensServico::Modo::Confirma).ok());
        // None of the engine's rows remain after the refusal; only the trigger's 'outra' row is
        // left.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from ordens_servico where coalesce(terminal, '') <> 'outra'")).toInt(), 0);
        // Exactly one origin-2 account exists after the refused save.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from contas where idtipoorigem=2")).toInt(), 1);
        const Resultado res = OrdensServico::grava(r, OrdensServico::Modo::Confirma);
        QVERIFY(res.ok());
        // Code 1 now belongs to the trigger's row, so the retry must move to 2 instead of reusing
        // the number it read first.
        QCOMPARE(Sql::valor(QStringLiteral("select codigo from ordens_servico where id=?"), {res.id}).toInt(), 2);
        // The saved order's accounts come to a single entry for the sender, Ana, with amount 0.00.
        QCOMPARE(CenarioOrdem::contas(res.id), QStringList{QString::number(f.associado) + ":0.00/1"});
        // Both queued answers were consumed, so the retry raised no dialog of its own.
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // After the sender, payer, recipient or requester of an order with services changed, "Confirma"
    // asks whether to review them; yes stops with nothing written, no saves and keeps the lines' prices.
    void revisao_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("parte");
        QTest::addColumn<bool>("rever");
        QTest::newRow("remetente, rever") << "IDPRESTADOR" << "o remetente/prestador" << true;
        QTest::newRow("remetente, gravar") << "IDPRESTADOR" << "o remetente/prestador" << false;
        QTest::newRow("pagador") << "IDTIPOPAGADOR" << "o responsável pelo pagamento" << true;
        QTest::newRow("destinatário") << "IDTOMADOR" << "o destinatário/tomador" << false;
        QTest::newRow("requerente") << "IDREQUERENTE" << "o requerente" << true;
    }
    void revisao() {
        QFETCH(QString, campo);
        QFETCH(QString, parte);
        QFETCH(bool, rever);
        BancoTeste banco;
        const Fixtura f;
        const qint64 tipo = CenarioOrdem::tipo({1, QStringLiteral("Guia")});
        // Order code 1 with Ana as sender and Bruno as recipient, carrying one line of quantity 1
        // at 50.00.
        const qint64 os = CenarioOrdem::ordem({1, f.associado, f.outro});
        CenarioOrdem::servico(os, tipo, "1", "50.00");
        Registro r(QStringLiteral("ordens_servico"));
        QVERIFY(r.abrePorId(os));
        r.edita();
        // Each new value differs from the stored one: payer 2, sender swapped to Bruno, recipient
        // or requester set to Ana.
        r.define(campo, campo == "IDTIPOPAGADOR" ? QVariant(2) : campo == "IDPRESTADOR" ? QVariant(f.outro) : QVariant(f.associado));
        banco.dialogos().espera(rever ? Botao::Sim : Botao::Nao,
                                QStringLiteral("ATENÇÃO: ") + parte + QStringLiteral(" da ordem de serviço atual foi alterado! Esta "
                                                                                     "alteração pode ser refletida nos valores de "
                                                                                     "serviços já adicionados!\r\n\r\nGostaria de rever "
                                                                                     "os serviços já adicionados?"));
        // Answering Sim (review) stops the save; Nao lets it go through.
        QCOMPARE(OrdensServico::grava(r, OrdensServico::Modo::Confirma).ok(), !rever);
        // The stored column matches the edited value only when the save went through.
        QCOMPARE(Sql::valor(QStringLiteral("select ") + campo + QStringLiteral(" from ordens_servico where id=?"), {os}).toLongLong()
                     == r.valor(campo).toLongLong(),
                 !rever);
        // Either way the existing line keeps its 50.00, so changing a party does not reprice lines
        // on its own.
        QCOMPARE(CenarioOrdem::total(os), QStringLiteral("50.00"));
        // Saving for a line asks nothing.
        if (rever)
            QVERIFY(OrdensServico::grava(r, OrdensServico::Modo::Linhas).ok());
    }

    void fechaEReabre() {
        BancoTeste banco;
        const Fixtura f;
        const qint64 os = CenarioOrdem::ordem({7, f.associado, f.outro});
        // Reopening an order that is still open only reports its status and returns false.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("O status atual da ordem é \"Aberta\"."));
        QVERIFY(!OrdensServico::reabre(os, [] { return true; }));
        // The question shows code 7 padded with zeros to six digits.
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma o fechamento da ordem de serviços \"000007\"?"));
        QVERIFY(OrdensServico::fecha(os, [] { return true; }));
        QVERIFY(OrdensServico::fechada(os));
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Confirma a reabertura da ordem de serviços \"000007\"?"));
        QVERIFY(!OrdensServico::reabre(os, [] { return true; }));
        // Queued with only the start of the reopening question, so the full text needs no
        // repeating.
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a reabertura"));
        // The user agreed, but the callback returning false still blocks the reopening and the
        // order stays closed.
        QVERIFY(!OrdensServico::reabre(os, [] { return false; }));
        QVERIFY(OrdensServico::fechada(os));
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a reabertura"));
        QVERIFY(OrdensServico::reabre(os, [] { return true; }));
        QVERIFY(!OrdensServico::fechada(os));
        // A successful reopening logs an access row naming the order with its padded code.
        QVERIFY(Sql::existe(QStringLiteral("select 1 from acessos where descricao='Reabriu ordem de serviços \"000007\"'")));
    }

    // The price follows the order's sender: associates pay `valorassociado`; with "Custo integral" the
    // cost is the price.
    void preco_data() {
        QTest::addColumn<bool>("associado");
        QTest::addColumn<bool>("integral");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("custo");
        QTest::newRow("associado") << true << false << "50.00" << "20.00";
        QTest::newRow("não associado") << false << false << "60.00" << "20.00";
        QTest::newRow("associado, custo integral") << true << true << "50.00" << "50.00";
        QTest::newRow("não associado, custo integral") << false << true << "60.00" << "60.00";
    }
    void preco() {
        QFETCH(bool, associado);
        QFETCH(bool, integral);
        QFETCH(QString, valor);
        QFETCH(QString, custo);
        BancoTeste banco;
        const Fixtura f;
        CenarioOrdem::Tipo t{1, QStringLiteral("Guia")};
        // With "Custo integral" the type's own cost is 0.00, yet the line's cost must come out
        // equal to its price.
        t.custo = integral ? QStringLiteral("0.00") : QStringLiteral("20.00");
        t.integral = integral;
        const qint64 tipo = CenarioOrdem::tipo(t);
        // The same sender is given to the order and to aplicaTipo, so the price chosen follows the
        // order's sender.
        const qint64 prestador = associado ? f.associado : f.outro;
        const qint64 os = CenarioOrdem::ordem({1, prestador, f.associado});
        Registro r(QStringLiteral("servicos_ordem"));
        ServicosOrdem::preparaNovo(r, os);
        // achado is true when the type is found, and aplicaTipo then fills VALOR and VALORCUSTO.
        QVERIFY(ServicosOrdem::aplicaTipo(r, tipo, prestador).achado);
        QCOMPARE(r.texto(QStringLiteral("VALOR")), valor);
        QCOMPARE(r.texto(QStringLiteral("VALORCUSTO")), custo);
        QVERIFY(ServicosOrdem::grava(r).ok());
        // One line of quantity 1, so the order's total is that line's price.
        QCOMPARE(CenarioOrdem::total(os), valor);
        // A price changed by hand on a "Custo integral" type passes on as the cost too.
        if (integral) {
            r.edita();
            r.define(QStringLiteral("VALOR"), QStringLiteral("70.00"));
            QVERIFY(ServicosOrdem::grava(r).ok());
            // Read back from the table and formatted with two decimals, so the check holds for the
            // stored cost, not just the Registro.
            QCOMPARE(Dinheiro::deValor(Sql::valor(QStringLiteral("select valorcusto from servicos_ordem where id=?"), {r.id()})).sql(),
                     QStringLiteral("70.00"));
        }
    }

    // The line's "Confirma": its refusals in order, and the question on a type already on the order.
    void linhaServico_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("repete");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("gravada");
        // 19.99 against a cost of 20.00 is refused; the message shows both amounts with a comma
        // decimal.
        QTest::newRow("abaixo do custo")
            << "19.99" << "1" << "A1" << false
            << QStringList{"ATENÇÃO: o valor informado para o serviço não pode ser inferior ao custo do mesmo!\r\n\r\n"
                           "Valor informado: 19,99\r\nValor de custo: 20,00"}
            << false;
        // A price equal to the cost is accepted, so the limit is inclusive.
        QTest::newRow("igual ao custo") << "20.00" << "1" << "A1" << false << QStringList{} << true;
        // A code of a single space is refused as missing; the type's name appears in the message
        // with its inner quotes as typed.
        QTest::newRow("sem código")
            << "50.00" << "1" << " " << false
            << QStringList{"ATENÇÃO: para o tipo de serviço \"Guia \"GTA\"\" a informação do campo \"código / identificação\" é "
                           "obrigatório!"}
            << false;
        // Each refusal row breaks only one rule, so exactly one message is expected per save.
        QTest::newRow("quantidade zero") << "50.00" << "0" << "A1" << false << QStringList{"Informe a quantidade do serviço!"}
                                         << false;
        // Needs the earlier line from the repete setup; answering Sim saves the second line.
        QTest::newRow("repetido, confirma") << "50.00" << "1" << "A1" << true
                                            << QStringList{"Já houve um lançamento anterior para o serviço \"Guia \"GTA\"\" para "
                                                           "esta ordem de serviço! Confirma o novo lançamento?"}
                                            << true;
    }
    void linhaServico() {
        QFETCH(QString, valor);
        QFETCH(QString, quantidade);
        QFETCH(QString, codigo);
        QFETCH(bool, repete);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, gravada);
        BancoTeste banco;
        const Fixtura f;
        CenarioOrdem::Tipo t{1, QStringLiteral("Guia \"GTA\"")};
        t.custo = QStringLiteral("20.00");
        t.exigeCodigo = true;
        const qint64 tipo = CenarioOrdem::tipo(t);
        const qint64 os = CenarioOrdem::ordem({1, f.associado, f.outro});
        if (repete)
            CenarioOrdem::servico(os, tipo, "1", "50.00");
        Registro r(QStringLiteral("servicos_ordem"));
        ServicosOrdem::preparaNovo(r, os);
        ServicosOrdem::aplicaTipo(r, tipo, f.associado);
        r.define(QStringLiteral("VALOR"), valor);
        r.define(QStringLiteral("QUANTIDADE"), quantidade);
        r.define(QStringLiteral("CODIGO"), codigo);
        for (const QString& m : mensagens)
            banco.dialogos().espera(m.startsWith("Já houve") ? Botao::Sim : Botao::Ok, m);
        QCOMPARE(ServicosOrdem::grava(r).ok(), gravada);
        // textos() must equal the queued list exactly, so no other dialog may appear and none may
        // be skipped.
        QCOMPARE(banco.dialogos().textos(), mensagens);
        // Counts the pre-existing line when repete is set, plus the new one when it was saved.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from servicos_ordem where idordemservico=?"), {os}).toInt(),
                 (repete ? 1 : 0) + (gravada ? 1 : 0));
    }

    // Repeated product and information lines ask first; No writes nothing.
    void repetidos_data() {
        QTest::addColumn<bool>("produto");
        QTest::addColumn<bool>("confirma");
        QTest::newRow("produto, não") << true << false;
        QTest::newRow("produto, sim") << true << true;
        QTest::newRow("informação, não") << false << false;
        QTest::newRow("informação, sim") << false << true;
    }
    void repetidos() {
        QFETCH(bool, produto);
        QFETCH(bool, confirma);
        BancoTeste banco;
        const Fixtura f;
        const qint64 os = CenarioOrdem::ordem({1, f.associado, f.outro});
        // Item code 3 named "Milho", whose name the repeat question shows.
        const qint64 item = Cenario::item(3, QStringLiteral("Milho"));
        const qint64 tipo = Cenario::insere(QStringLiteral("insert into tipo_informacao (descricao) values ('Placa')"));
        const QString tabela = produto ? QStringLiteral("itens_ordem_servico") : QStringLiteral("informacoes_ordem_servico");
        // The same Registro serves both passes; preparaNovo re-prepares it each time for the same
        // order.
        Registro r(tabela);
        for (int vez = 0; vez < 2; ++vez) {
            if (produto) {
                ItensOrdemServico::preparaNovo(r, os);
                r.define(QStringLiteral("IDITEM"), item);
                r.define(QStringLiteral("QUANTIDADE"), QStringLiteral("2.5"));
            } else {
                InformacoesOrdemServico::preparaNovo(r, os);
                r.define(QStringLiteral("IDTIPOINFORMACAO"), tipo);
                r.define(QStringLiteral("VALOR"), QStringLiteral("ABC-1234"));
            }
            // Only the second pass repeats the first, so only it asks; quantity 2.5 appears as
            // "2,50".
            if (vez == 1)
                banco.dialogos().espera(confirma ? Botao::Sim : Botao::Nao,
                                        produto ? QStringLiteral("Já houve um lançamento anterior com 2,50 unidade(s) para o item "
                                                                 "\"Milho\" para a mesma ordem de serviço! Confirma o novo lançamento?")
                                                : QStringLiteral("Já houve um lançamento anterior para este tipo de informação "
                                                                 "(Placa) para esta ordem de serviços! Confirma o novo lançamento?"));
            // The first save always succeeds; the second only when the question is answered Sim.
            QCOMPARE(produto ? ItensOrdemServico::grava(r).ok() : InformacoesOrdemServico::grava(r).ok(), vez == 0 || confirma);
        }
        // Nao leaves only the first line; Sim adds a second identical one.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where idordemservico=?"), {os}).toInt(),
                 confirma ? 2 : 1);
        // Products carry no charge of the order.
        QCOMPARE(CenarioOrdem::total(os), QStringLiteral("0.00"));
    }

    // digitado is what the user typed and completado the suggestion expected back, empty when none
    // applies.
    void completaInformacao_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("completado");
        QTest::newRow("início") << "AB" << "ABC-1234";
        // Matching is case-sensitive: "ab" skips "ABC-1234" and completes to "abd-0001".
        QTest::newRow("maiúsculas contam") << "ab" << "abd-0001";
        QTest::newRow("nenhum") << "Z" << "";
        // Empty input yields no suggestion even though every value starts with the empty string.
        QTest::newRow("vazio") << "" << "";
    }
    void completaInformacao() {
        QFETCH(QString, digitado);
        QFETCH(QString, completado);
        BancoTeste banco;
        const Fixtura f;
        const qint64 os = CenarioOrdem::ordem({1, f.associado, f.outro});
        const qint64 placa = Cenario::insere(QStringLiteral("insert into tipo_informacao (descricao) values ('Placa')"));
        const qint64 outro = Cenario::insere(QStringLiteral("insert into tipo_informacao (descricao) values ('Lote')"));
        // Three values for "Placa", one repeated, and one for "Lote", which must not appear among
        // the Placa values.
        for (const auto& [tipo, valor] : {std::pair{placa, "abd-0001"}, std::pair{placa, "ABC-1234"}, std::pair{placa, "ABC-1234"},
                                          std::pair{outro, "ABA"}})
            Sql::executa(QStringLiteral("insert into informacoes_ordem_servico (idordemservico, idtipoinformacao, valor) values (?, ?, ?)"),
                         {os, tipo, QString::fromUtf8(valor)});
        const QStringList valores = InformacoesOrdemServico::valoresAnteriores(placa);
        // The repeated value appears once and the Lote value is left out.
        QCOMPARE(valores, (QStringList{"ABC-1234", "abd-0001"}));
        QCOMPARE(InformacoesOrdemServico::completa(valores, digitado), completado);
    }
};

// The .moc include below is needed because this Q_OBJECT class is declared in a .cpp, where moc
// must generate its meta-object code.
COLMEIA_TESTE(TesteOrdensServicoMotor)
#include "TesteOrdensServicoMotor.moc"
