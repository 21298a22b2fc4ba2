/*
 * Tests fiscal notes against a fresh BancoTeste database seeded through CenarioDocumentos. It
 * checks the list query that FiltroNotas builds, and how the filter is saved to and read from the
 * ini file. It checks the four status commands with their scripted dialogs, password callback and
 * audit rows in acessos. It also covers item validation and note totals, and the editor's apply
 * methods for sender, property, recipient, vehicle and driver, which fill a Registro opened on an
 * empty result. Each scripted dialog is queued with espera before the call, and pendentes() must
 * be 0 afterwards.
 */
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "Cenario.h"
#include "ItensNota.h"
#include "Notas.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QSqlQuery>
#include <QTest>

namespace C = CenarioDocumentos;

// Fiscal notes: what the list shows, the status commands, the items' checks and the editor's lookups.
class TesteComandosNotas : public QObject {
    Q_OBJECT

    static QList<int> numerosListados(const FiltroNotas& f) {
        // consultaLista gives the SQL and its binds as a pair; the third column of each row holds
        // the note number.
        const auto [sql, binds] = Notas::consultaLista(f);
        QSqlQuery q = Sql::executa(sql, binds);
        QList<int> numeros;
        while (q.next())
            numeros << q.value(2).toInt();
        return numeros;
    }

    static int status(qint64 id) {
        return Sql::valor(QStringLiteral("select status from notas where id=?"), {id}).toInt();
    }

private slots:
    // Notes 1 (active, Ana, 2024-03-01), 2 (closed, Bia), 3 (cancelled, Ana); newest first.
    void lista_data() {
        QTest::addColumn<bool>("ativas");
        QTest::addColumn<bool>("fechadas");
        QTest::addColumn<bool>("canceladas");
        // With -1, filtrar is off but pagina is clamped to 0 below, so the stored page is never
        // negative.
        QTest::addColumn<int>("pagina");        // -1 the bar hidden
        QTest::addColumn<QDate>("data");
        QTest::addColumn<bool>("remetenteAna");
        QTest::addColumn<QList<int>>("numeros");
        const QDate antes(2024, 1, 1);
        // These ticks match the defaults that filtroNoArquivo reads: active and closed on,
        // cancelled off. Note 3, which is cancelled, is therefore left out.
        QTest::newRow("padrao") << true << true << false << -1 << antes << false << QList<int>{2, 1};
        QTest::newRow("todas") << true << true << true << -1 << antes << false << QList<int>{3, 2, 1};
        QTest::newRow("nenhuma marca") << false << false << false << -1 << antes << false << QList<int>{};
        QTest::newRow("so canceladas") << false << false << true << -1 << antes << false << QList<int>{3};
        // Once the bar is on (page 0), 2024-01-01 comes before every note's 2024-03-01 emission,
        // so all three stay. 2024-03-02 comes after it, so none stay: the date is a lower bound.
        QTest::newRow("data anterior") << true << true << true << 0 << antes << false << QList<int>{3, 2, 1};
        QTest::newRow("data posterior") << true << true << true << 0 << QDate(2024, 3, 2) << false << QList<int>{};
        // On page 1, choosing Ana keeps notes 1 and 3, the two she sent. With no sender (id 0),
        // nothing is filtered out.
        QTest::newRow("remetente") << true << true << true << 1 << antes << true << QList<int>{3, 1};
        QTest::newRow("remetente nao escolhido") << true << true << true << 1 << antes << false
                                                 << QList<int>{3, 2, 1};
    }
    void lista() {
        QFETCH(bool, ativas);
        QFETCH(bool, fechadas);
        QFETCH(bool, canceladas);
        QFETCH(int, pagina);
        QFETCH(QDate, data);
        QFETCH(bool, remetenteAna);
        QFETCH(QList<int>, numeros);
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 bia = C::pessoa(QStringLiteral("Bia"));
        const qint64 n = C::natureza(QStringLiteral("Venda"));
        // Statuses 1, 9 and 0 are the active, closed and cancelled codes that comandos_data shows
        // in its refusal messages.
        C::nota(1, n, ana, bia, 1);
        C::nota(2, n, bia, ana, 9);
        C::nota(3, n, ana, ana, 0);
        FiltroNotas f;
        f.ativas = ativas;
        f.fechadas = fechadas;
        f.canceladas = canceladas;
        f.filtrar = pagina >= 0;
        f.pagina = qMax(pagina, 0);
        f.data = data;
        f.idRemetente = remetenteAna ? ana : 0;
        QCOMPARE(numerosListados(f), numeros);
    }

    // The ticks and the bar come from the settings file with their defaults, and go back to it.
    void filtroNoArquivo() {
        BancoTeste banco;
        ArquivoIni ini(banco.pasta() + QStringLiteral("teste.ini"));
        FiltroNotas f;
        // Read before anything is written, so every field takes its default.
        f.le(ini);
        QVERIFY(f.ativas && f.fechadas && !f.canceladas && f.filtrar);
        QCOMPARE(f.pagina, 0);
        f.canceladas = true;
        f.ativas = false;
        f.pagina = 1;
        f.grava(ini);
        // The second save has the bar off and page 0, yet the read below still gives page 1.
        // Saving with filtrar false therefore leaves the stored page as it was.
        f.filtrar = false;
        f.pagina = 0;
        f.grava(ini);
        FiltroNotas lido;
        lido.le(ini);
        QVERIFY(!lido.ativas && lido.fechadas && lido.canceladas && !lido.filtrar);
        QCOMPARE(lido.pagina, 1);
    }

    // Each command needs its status (closing needs none), then a Yes and the password; anything else
    // leaves the note and the audit untouched.
    void comandos_data() {
        QTest::addColumn<QString>("comando");
        // de is the status the note starts with and para the one it must end with. recusa is the
        // message answered with Ok when the status is wrong, pergunta the Yes/No question, and
        // auditoria the newest audit description.
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("para");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<QString>("auditoria");
        const QString cancelar = QStringLiteral("Confirma o cancelamento da nota fiscal \"15\"?");
        const QString reativar = QStringLiteral("Confirma a reativação da nota fiscal \"15\"?");
        const QString reabrir = QStringLiteral("Confirma a reabertura da nota fiscal \"15\"?");
        const QString fechar = QStringLiteral("ATENÇÃO: após o fechamento a nota não poderá sofrer alterações!\r\n\r\n"
                                              "Confirma o fechamento da nota \"15\"?");
        QTest::newRow("cancelar ativa") << "cancela" << 1 << 0 << "" << cancelar << "Cancelou nota fiscal \"15\"";
        QTest::newRow("cancelar fechada")
            << "cancela" << 9 << 9
            << "A nota fiscal selecionada deve ter o status definido como \"ativa\" antes de seu cancelamento! "
               "O status atual da nota é \"Fechada\"."
            << "" << "";
        // Closing goes from both 0 and 1 to 9, so closing has no status precondition.
        QTest::newRow("fechar cancelada") << "fecha" << 0 << 9 << "" << fechar << "Fechou nota fiscal \"15\"";
        QTest::newRow("fechar ativa") << "fecha" << 1 << 9 << "" << fechar << "Fechou nota fiscal \"15\"";
        QTest::newRow("reativar cancelada") << "reativa" << 0 << 1 << "" << reativar << "Reativou nota fiscal \"15\"";
        QTest::newRow("reativar ativa")
            << "reativa" << 1 << 1
            << "A nota fiscal selecionada deve ter o status definido como \"cancelada\" antes de ser reaberta! "
               "O status atual da nota é \"Ativa\"."
            << "" << "";
        QTest::newRow("reabrir fechada") << "reabre" << 9 << 1 << "" << reabrir << "Reabriu nota fiscal \"15\"";
        QTest::newRow("reabrir cancelada")
            << "reabre" << 0 << 0
            << "A nota fiscal selecionada deve ter o status definido como \"fechada\" antes de ser reaberta! "
               "O status atual da nota é \"Cancelada\"."
            << "" << "";
    }
    void comandos() {
        QFETCH(QString, comando);
        QFETCH(int, de);
        QFETCH(int, para);
        QFETCH(QString, recusa);
        QFETCH(QString, pergunta);
        QFETCH(QString, auditoria);
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 id = C::nota(15, C::natureza(QStringLiteral("Venda")), ana, ana, de);
        // Sends the row's command to the matching Notas method. The password callback returns the
        // fixed answer, so each call decides whether the password step passes.
        const auto roda = [&](bool senha) {
            const auto s = [senha] { return senha; };
            if (comando == QLatin1String("cancela"))
                return Notas::cancela(id, s);
            if (comando == QLatin1String("fecha"))
                return Notas::fecha(id, s);
            if (comando == QLatin1String("reativa"))
                return Notas::reativa(id, s);
            return Notas::reabre(id, s);
        };
        const QString contaAcessos = QStringLiteral("select count(*) from acessos");
        const int acessos = C::conta(contaAcessos);
        // A refusal shows only the message with Ok; it asks no question and never calls the
        // password callback.
        if (!recusa.isEmpty()) {
            banco.dialogos().espera(Botao::Ok, recusa);
            QVERIFY(!roda(true));
        } else {
            // Three rounds: No stops before the password; Yes with a failed password still changes
            // nothing and writes no audit row; Yes with the password applies the command.
            banco.dialogos().espera(Botao::Nao, pergunta);
            QVERIFY(!roda(true));
            QCOMPARE(status(id), de);
            banco.dialogos().espera(Botao::Sim, pergunta);
            QVERIFY(!roda(false));
            QCOMPARE(status(id), de);
            QCOMPARE(C::conta(contaAcessos), acessos);
            banco.dialogos().espera(Botao::Sim, pergunta);
            QVERIFY(roda(true));
            // first 1 with order by id desc reads the newest audit row.
            QCOMPARE(Sql::texto(Sql::valor(QStringLiteral("select first 1 descricao from acessos order by id desc"))),
                     auditoria);
        }
        // Zero pending means every queued dialog was actually shown.
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(status(id), para);
        // A successful command adds exactly one audit row; a refusal adds none.
        QCOMPARE(C::conta(contaAcessos), acessos + (recusa.isEmpty() ? 1 : 0));
    }

    // An item's checks in their order; a quantity that rounds to 0 is no quantity.
    void itens_data() {
        QTest::addColumn<bool>("comItem");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem item") << false << "2" << "1.00" << "Informe o item!";
        // A quantity of 0.3 rounds to 0, so it fails the quantity check just like 0 does.
        QTest::newRow("quantidade 0.3") << true << "0.3" << "1.00" << "Informe a quantidade do item!";
        QTest::newRow("quantidade zero") << true << "0" << "1.00" << "Informe a quantidade do item!";
        QTest::newRow("valor zero") << true << "2" << "0" << "Informe o valor do item!";
        QTest::newRow("valido, 0.6 arredonda para 1") << true << "0.6" << "2.50" << "";
    }
    void itens() {
        QFETCH(bool, comItem);
        QFETCH(QString, quantidade);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 nota = C::nota(1, C::natureza(QStringLiteral("Venda")), ana, ana);
        Registro r(QStringLiteral("itens_nota"));
        // No row has id -1, so the record gets the table's columns with nothing loaded before
        // preparaNovo.
        r.abre(QStringLiteral("select * from itens_nota where id=-1"));
        // Ties the new item to the note before its fields are filled.
        ItensNota::preparaNovo(r, nota);
        if (comItem)
            r.define(QStringLiteral("IDITEM"), C::item(QStringLiteral("Milho"), 1));
        r.define(QStringLiteral("QUANTIDADE"), quantidade);
        r.define(QStringLiteral("VALOR"), valor);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = ItensNota::grava(r);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(C::conta(QStringLiteral("select count(*) from itens_nota")), mensagem.isEmpty() ? 1 : 0);
        // The note's total uses the unrounded quantity: 0.6 × 2.50 = 1.50, not 1 × 2.50. A refused
        // item leaves it at 0.00.
        QCOMPARE(Sql::valor(QStringLiteral("select cast(valor as varchar(20)) from notas where id=?"), {nota}).toString(),
                 mensagem.isEmpty() ? QStringLiteral("1.50") : QStringLiteral("0.00"));
    }

    // The person-and-property lookup offers active properties only; a sender registered on the spot
    // never keeps the previous sender's property.
    void remetenteEPropriedade() {
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 bia = C::pessoa(QStringLiteral("Bia"));
        const qint64 sitio = C::propriedade(ana, QStringLiteral("Sítio"));
        // The second property is made inactive with status 0 so the lookup must skip it.
        Sql::executa(QStringLiteral("update propriedades set status=0 where id=?"),
                     {C::propriedade(ana, QStringLiteral("Velha"))});
        QSqlQuery q = Sql::executa(Notas::consultaRemetentes());
        QList<QPair<qint64, qint64>> linhas;
        // Each row is (property id, person id). Bia owns no property, so her property column is
        // NULL and is read as 0.
        while (q.next())
            linhas << qMakePair(q.value(0).isNull() ? qint64(0) : q.value(0).toLongLong(), q.value(1).toLongLong());
        // Ana appears once, with Sítio only; "Velha" is absent.
        QCOMPARE(linhas, (QList<QPair<qint64, qint64>>{{sitio, ana}, {0, bia}}));

        Registro r(QStringLiteral("notas"));
        r.abre(QStringLiteral("select * from notas where id=-1"));
        Notas::preparaNovo(r);
        // Choosing a property also sets the sender to its owner. The text is the padded code, the
        // name and the property.
        QCOMPARE(Notas::aplicaPropriedade(r, sitio), QStringLiteral("000001 Ana / Sítio"));
        QCOMPARE(r.valor(QStringLiteral("IDREMETENTE")).toLongLong(), ana);
        QCOMPARE(r.valor(QStringLiteral("IDPROPRIEDADE")).toLongLong(), sitio);
        // Switching the sender to Bia resets IDPROPRIEDADE to 0, so Ana's property is not carried
        // over.
        QCOMPARE(Notas::aplicaRemetente(r, bia), QStringLiteral("000001 Bia"));
        QCOMPARE(r.valor(QStringLiteral("IDREMETENTE")).toLongLong(), bia);
        QCOMPARE(r.valor(QStringLiteral("IDPROPRIEDADE")).toLongLong(), qint64(0));
    }

    // The delivery address is copied without asking when blank; otherwise only after a Yes.
    void enderecoDeEntrega_data() {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<int>("resposta");   // -1 no question
        QTest::addColumn<QString>("esperado");
        // An address of only spaces counts as blank, so it is replaced without a question.
        QTest::newRow("vazio") << "  " << -1 << "Rua das Flores";
        QTest::newRow("substitui") << "Rua Velha" << int(Botao::Sim) << "Rua das Flores";
        QTest::newRow("mantem") << "Rua Velha" << int(Botao::Nao) << "Rua Velha";
    }
    void enderecoDeEntrega() {
        QFETCH(QString, endereco);
        QFETCH(int, resposta);
        QFETCH(QString, esperado);
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        // The cidades table may have no rows, which leaves this NULL; the final check allows for
        // that.
        const QVariant cidade = Sql::valor(QStringLiteral("select first 1 codigo from cidades order by codigo"));
        Sql::executa(QStringLiteral("update pessoas set endereco='Rua das Flores', numero='12', bairro='Centro', "
                                    "cep='85800-000', codcidade=? where id=?"),
                     {cidade, ana});
        Registro r(QStringLiteral("notas"));
        r.abre(QStringLiteral("select * from notas where id=-1"));
        Notas::preparaNovo(r);
        r.define(QStringLiteral("ENDERECO"), endereco);
        // -1 queues no dialog; otherwise the int is cast back to the button to answer with.
        if (resposta >= 0)
            banco.dialogos().espera(Botao(resposta),
                                    QStringLiteral("Substituir o endereço de entrega pelo endereço do destinatário?"));
        // Returns the recipient's display text and the city text.
        const auto [texto, textoCidade] = Notas::aplicaDestinatario(r, ana);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(texto, QStringLiteral("000001 Ana"));
        QCOMPARE(r.valor(QStringLiteral("IDDESTINATARIO")).toLongLong(), ana);
        QCOMPARE(r.texto(QStringLiteral("ENDERECO")), esperado);
        const bool copiou = esperado == QLatin1String("Rua das Flores");
        // The number is copied together with the street, so it stays empty when the old address is
        // kept.
        QCOMPARE(r.texto(QStringLiteral("NUMEROENDERECO")), copiou ? QStringLiteral("12") : QString());
        if (copiou)
            QCOMPARE(r.valor(QStringLiteral("CODCIDADE")).toLongLong(), cidade.toLongLong());
        else
            QVERIFY(r.nulo(QStringLiteral("CODCIDADE")));
        // City text is present only when the address was copied and a city exists.
        QCOMPARE(textoCidade.isEmpty(), !copiou || cidade.isNull());
    }

    // The vehicle lookup gives both ids; the pair is taken only when a note holds it.
    void veiculoECondutor() {
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 rui = C::pessoa(QStringLiteral("Rui"));
        // Vehicle code 4 is what shows up padded as "000004" in the lookup text below.
        const qint64 caminhao = Sql::valor(QStringLiteral("insert into veiculos (codigo, placa) values (4, 'ABC1D23') "
                                                          "returning id"))
                                    .toLongLong();
        const qint64 nota = C::nota(1, C::natureza(QStringLiteral("Venda")), ana, ana);
        // The vehicle and driver are linked only through this note; consultaVeiculos lists the
        // pair because a note holds it.
        Sql::executa(QStringLiteral("update notas set idveiculo=?, idcondutor=? where id=?"), {caminhao, rui, nota});
        QSqlQuery q = Sql::executa(Notas::consultaVeiculos());
        // Exactly one row: the truck together with Rui.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), caminhao);
        QCOMPARE(q.value(1).toLongLong(), rui);
        QVERIFY(!q.next());

        Registro r(QStringLiteral("notas"));
        r.abre(QStringLiteral("select * from notas where id=-1"));
        Notas::preparaNovo(r);
        // No note pairs Ana with the truck, so the call returns nothing and IDVEICULO stays 0.
        QVERIFY(!Notas::aplicaVeiculo(r, caminhao, ana));
        QCOMPARE(r.valor(QStringLiteral("IDVEICULO")).toLongLong(), qint64(0));
        const std::optional<VeiculoCondutor> v = Notas::aplicaVeiculo(r, caminhao, rui);
        QVERIFY(v);
        QCOMPARE(v->veiculo, QStringLiteral("000004 ABC1D23"));
        QCOMPARE(v->condutor, QStringLiteral("000001 Rui"));
        QCOMPARE(r.valor(QStringLiteral("IDVEICULO")).toLongLong(), caminhao);
        QCOMPARE(r.valor(QStringLiteral("IDCONDUTOR")).toLongLong(), rui);
    }
};

COLMEIA_TESTE(TesteComandosNotas)
#include "TesteComandosNotas.moc"
