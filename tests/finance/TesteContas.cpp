/*
 * Exercises CadastroConta, the logic behind the accounts screen, directly against a test database.
 * It covers preparing a new account, the ordered checks run on save, the fields locked on accounts
 * generated elsewhere, and deletion with confirmation, password and an audit trail. Fixtura builds
 * the people, suppliers and stored accounts each case starts from. The test's dialog stub is
 * loaded with the exact messages and button answers expected, and pendentes() proves each was
 * shown. Results are checked by reading the tables back through Sql.
 */
#include "BancoTeste.h"
#include "CadastroConta.h"
#include "Dinheiro.h"
#include "Fixtura.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// Accounts entered, checked, locked and deleted on the accounts screen.
class TesteContas : public QObject {
    Q_OBJECT

    static qint64 contas() { return Sql::valor("select count(*) from contas").toLongLong(); }

private slots:
    void novaConta_data() {
        QTest::addColumn<int>("idTipo");
        // Type 1 takes a person as debtor and type 2 a supplier as creditor, as the IDPESSOA /
        // IDFORNECEDOR choice below shows.
        QTest::newRow("a receber") << 1;
        QTest::newRow("a pagar") << 2;
    }

    // A new account is dated today and due in 30 days; its code comes from the database, one per account.
    void novaConta() {
        QFETCH(int, idTipo);
        BancoTeste banco;
        // With the clock fixed at 20 May 2030, the due date is 20 May + 30 days = 19 June 2030.
        sessao().relogio.fixa(QDateTime(QDate(2030, 5, 20), QTime(9, 0)));
        sessao().IdUsuarioLogado = 7;
        const qint64 parte = idTipo == 1 ? Fixtura::pessoa("Ana") : Fixtura::fornecedor("Agropecuária Ltda");
        QList<qint64> codigos;
        // Two saves in a row show that codes are handed out in sequence, 1 then 2.
        for (int i = 0; i < 2; ++i) {
            Registro r("contas");
            CadastroConta::preparaNova(r, idTipo);
            QCOMPARE(r.valor("IDTIPO").toInt(), idTipo);
            QCOMPARE(r.valor("IDTIPOORIGEM").toInt(), 0);
            QCOMPARE(r.valor("DATA").toDate(), QDate(2030, 5, 20));
            QCOMPARE(r.valor("VENCIMENTO").toDate(), QDate(2030, 6, 19));
            // A fresh record has a zero total until a value is given.
            QCOMPARE(Dinheiro::deValor(r.valor("TOTAL")).centavos(), 0);
            r.define(idTipo == 1 ? "IDPESSOA" : "IDFORNECEDOR", parte);
            r.define("VALOR", QString::number(10 + i));
            const Resultado res = CadastroConta::grava(r);
            QVERIFY(res.ok());
            codigos << Sql::valor("select codigo from contas where id=?", {res.id}).toLongLong();
            // The user id comes from the session, not from the record.
            QCOMPARE(Sql::valor("select idusuario from contas where id=?", {res.id}).toLongLong(), 7);
        }
        QCOMPARE(codigos, (QList<qint64>{1, 2}));
        // A valid new account is saved without any dialog.
        QCOMPARE(banco.dialogos().registros.size(), 0);
    }

    // The checks of "Confirma" in order: each refusal shows its message, returns its field and writes nothing.
    void verifica_data() {
        // States 1 and 2 open a stored account through abreParaAlterar; 0 starts from preparaNova.
        QTest::addColumn<int>("estado");          // 0 new, 1 stored and open, 2 stored and paid
        QTest::addColumn<int>("idTipo");
        // 0 direct, 1 fee, 2 service order, matching the fixture used for each below.
        QTest::addColumn<int>("origem");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("desconto");
        // false writes a typed null into the debtor or creditor field.
        QTest::addColumn<bool>("comParte");
        // Stores an identical account first, so the save meets the duplicate warning.
        QTest::addColumn<bool>("duplicada");
        QTest::addColumn<QStringList>("mensagens");
        // Button returned to every message listed in mensagens.
        QTest::addColumn<Botao>("resposta");
        // Field named in the result when the save stops.
        QTest::addColumn<QString>("campo");       // empty: saved

        const QDate d(2030, 3, 10), v(2030, 4, 10);
        const QString paga = "Esta conta já foi quitada e não pode mais ser alterada!";
        const QString meio = "ATENÇÃO: o valor do \"desconto\" esta superando os 50% do \"valor\" original da conta!\r\n\r\n"
                             "Confirma o desconto informado?";
        const QString dupRec = "ATENÇÃO: já existe uma conta com esta mesma data, validade, valor e devedor!";
        const QString dupPag = "ATENÇÃO: já existe uma conta com esta mesma data, validade, valor e credor!";
        // A paid account is refused before any other check, even with otherwise valid data.
        QTest::newRow("1 conta quitada") << 2 << 1 << 0 << d << v << "100" << "0" << true << false << QStringList{paga}
                                         << Botao::Ok << "VENCIMENTO";
        QTest::newRow("2 sem data") << 0 << 1 << 0 << QDate() << v << "100" << "0" << true << false
                                    << QStringList{"Informe uma data válida para a conta!"} << Botao::Ok << "DATA";
        QTest::newRow("3 sem vencimento") << 0 << 1 << 0 << d << QDate() << "100" << "0" << true << false
                                          << QStringList{"Informe uma data de vencimento válida para a conta!"} << Botao::Ok
                                          << "VENCIMENTO";
        QTest::newRow("4 vence antes da data") << 0 << 2 << 0 << d << d.addDays(-1) << "100" << "0" << true << false
                                               << QStringList{"A data de vencimento da conta deve ser superior a sua data de "
                                                              "cadastro!"}
                                               << Botao::Ok << "VENCIMENTO";
        // Equal dates pass: only a due date earlier than the date is refused.
        QTest::newRow("4 vence no mesmo dia") << 0 << 2 << 0 << d << d << "100" << "0" << true << false << QStringList{}
                                              << Botao::Ok << "";
        QTest::newRow("5 sem devedor") << 0 << 1 << 0 << d << v << "100" << "0" << false << false
                                       << QStringList{"Informe o devedor da conta!"} << Botao::Ok << "IDPESSOA";
        QTest::newRow("5 sem credor") << 0 << 2 << 0 << d << v << "100" << "0" << false << false
                                      << QStringList{"Informe o credor da conta!"} << Botao::Ok << "IDFORNECEDOR";
        // Zero and negative values give the same message.
        QTest::newRow("6 sem valor") << 0 << 1 << 0 << d << v << "0" << "0" << true << false
                                     << QStringList{"Informe o valor da conta!"} << Botao::Ok << "VALOR";
        QTest::newRow("6 valor negativo") << 0 << 1 << 0 << d << v << "-5" << "0" << true << false
                                          << QStringList{"Informe o valor da conta!"} << Botao::Ok << "VALOR";
        // Any discount at all, here 1, is refused on a service-order account.
        QTest::newRow("7 desconto em ordem de serviço") << 1 << 1 << 2 << d << v << "100" << "1" << true << false
                                                        << QStringList{"Contas originadas em \"ordens de serviço\" não podem "
                                                                       "ter descontos!"}
                                                        << Botao::Ok << "DESCONTO";
        // A discount equal to the value is refused outright, with no question asked.
        QTest::newRow("8 desconto igual ao valor") << 0 << 1 << 0 << d << v << "100" << "100" << true << false
                                                   << QStringList{"O \"desconto\" não pode ser igual ou superior ao \"valor\" "
                                                                  "da própria conta!"}
                                                   << Botao::Ok << "DESCONTO";
        // 50 of 100 reaches the 50% threshold and asks; answering Não returns DESCONTO and saves
        // nothing, while Sim saves.
        QTest::newRow("9 metade recusada") << 0 << 1 << 0 << d << v << "100" << "50" << true << false << QStringList{meio}
                                           << Botao::Nao << "DESCONTO";
        QTest::newRow("9 metade aceita") << 0 << 1 << 0 << d << v << "100" << "50" << true << false << QStringList{meio}
                                         << Botao::Sim << "";
        // 49.99 stays below half, so no question is shown.
        QTest::newRow("9 abaixo da metade") << 0 << 1 << 0 << d << v << "100" << "49.99" << true << false << QStringList{}
                                            << Botao::Ok << "";
        // Same date, due date, value and party as the stored account; the message names the debtor
        // for receivables and the creditor for payables.
        QTest::newRow("10 duplicada recusada") << 0 << 1 << 0 << d << v << "100" << "0" << true << true
                                               << QStringList{dupRec} << Botao::Nao << "VALOR";
        QTest::newRow("10 duplicada aceita") << 0 << 2 << 0 << d << v << "100" << "0" << true << true << QStringList{dupPag}
                                             << Botao::Sim << "";
        // Editing a stored account does not count that same row as its own duplicate.
        QTest::newRow("10 a própria conta não é duplicata") << 1 << 1 << 0 << d << v << "100" << "0" << true << false
                                                            << QStringList{} << Botao::Ok << "";
        // An account from a service order saves without a debtor in the record.
        QTest::newRow("origem dispensa o devedor") << 1 << 1 << 2 << d << v << "100" << "0" << false << false
                                                   << QStringList{} << Botao::Ok << "";
    }

    void verifica() {
        QFETCH(int, estado);
        QFETCH(int, idTipo);
        QFETCH(int, origem);
        QFETCH(QDate, data);
        QFETCH(QDate, vencimento);
        QFETCH(QString, valor);
        QFETCH(QString, desconto);
        QFETCH(bool, comParte);
        QFETCH(bool, duplicada);
        QFETCH(QStringList, mensagens);
        QFETCH(Botao, resposta);
        QFETCH(QString, campo);
        BancoTeste banco;
        const QString nomeParte = idTipo == 1 ? "IDPESSOA" : "IDFORNECEDOR";
        const qint64 parte = idTipo == 1 ? Fixtura::pessoa("Ana") : Fixtura::fornecedor("Agropecuária Ltda");
        Fixtura::Conta base;
        base.idTipo = idTipo;
        // These fallbacks keep the stored and duplicate accounts valid even when the row feeds an
        // empty date or a non-positive value. A missing due date falls back to the date, and a
        // value of 0 or -5 becomes 100.
        base.data = data.isValid() ? data : QDate(2030, 3, 10);
        base.vencimento = vencimento.isValid() ? vencimento : base.data;
        base.valor = valor.toDouble() > 0 ? valor : QStringLiteral("100");
        (idTipo == 1 ? base.idPessoa : base.idFornecedor) = comParte ? parte : 0;
        if (duplicada)
            Fixtura::conta(base);
        Registro r("contas");
        qint64 id = 0;
        if (estado == 0) {
            CadastroConta::preparaNova(r, idTipo);
        } else {
            Fixtura::Conta guardada = base;
            guardada.origem = origem;
            guardada.idOrigem = origem > 0 ? 31 : 0;
            // Service-order accounts come from their own fixture, which takes only the party, so
            // base's dates and value are not used there.
            id = origem == 2 ? Fixtura::contaDeOrdem(parte) : Fixtura::conta(guardada);
            if (estado == 2)
                Fixtura::quita(id);
            if (origem != 0)
                banco.dialogos().espera(Botao::Ok, "Esta conta não foi gerada de forma direta e alguns de seus dados");
            QVERIFY(CadastroConta::abreParaAlterar(r, id));
        }
        const qint64 antes = contas();
        // For a new record id is 0, so both readings find no row and compare equal; for a stored
        // one they prove a refused save changed nothing.
        const QString gravadoAntes = Sql::valor("select desconto||'/'||data||'/'||vencimento from contas where id=?", {id}).toString();
        // An invalid row date is written as a null QDate-typed QVariant, so the record gets an
        // empty field of the right type.
        r.define("DATA", data.isValid() ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate)));
        r.define("VENCIMENTO", vencimento.isValid() ? QVariant(vencimento) : QVariant(QMetaType(QMetaType::QDate)));
        r.define("VALOR", valor);
        r.define("DESCONTO", desconto);
        r.define(nomeParte, comParte ? QVariant(parte) : QVariant(QMetaType(QMetaType::LongLong)));
        // Each expected message gets the same answer; pendentes() below then checks that every one
        // was actually shown.
        for (const QString& m : mensagens)
            banco.dialogos().espera(resposta, m);
        const Resultado res = CadastroConta::grava(r);
        QCOMPARE(res.campo, campo);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        if (campo.isEmpty()) {
            QVERIFY(res.ok());
            // On success the total is stored as value minus discount, e.g. 100 - 49.99 = 50.01.
            QCOMPARE(Dinheiro::deValor(Sql::valor("select total from contas where id=?", {res.id})),
                     Dinheiro::deValor(Sql::valor("select valor-desconto from contas where id=?", {res.id})));
        } else {
            // On refusal no row is added and the stored discount, date and due date are unchanged.
            QCOMPARE(contas(), antes);
            QCOMPARE(Sql::valor("select desconto||'/'||data||'/'||vencimento from contas where id=?", {id}).toString(),
                     gravadoAntes);
        }
    }

    // An account of a fee keeps its date, debtor and value whatever reaches the record; the rest changes.
    void origemBloqueada() {
        BancoTeste banco;
        const qint64 ana = Fixtura::pessoa("Ana");
        const qint64 bia = Fixtura::pessoa("Bia");
        const qint64 id = Fixtura::contaDeMensalidade(ana);
        const QDate data = Sql::valor("select data from contas where id=?", {id}).toDate();
        Registro r("contas");
        banco.dialogos().espera(Botao::Ok, "Esta conta não foi gerada de forma direta e alguns de seus dados não podem ser "
                                           "alterados!");
        QVERIFY(CadastroConta::abreParaAlterar(r, id));
        // Opening a fee account marks the record as locked.
        QVERIFY(CadastroConta::bloqueada(r));
        // Changes to date, debtor and value are attempted but must be dropped on save; the due
        // date and fine go through.
        r.define("DATA", QDate(2030, 1, 1));
        r.define("IDPESSOA", bia);
        r.define("VALOR", "999");
        r.define("VENCIMENTO", QDate(2030, 5, 1));
        r.define("MULTA", "2.50");
        QVERIFY(CadastroConta::grava(r).ok());
        QSqlQuery q = Sql::executa("select data, idpessoa, valor, vencimento, total from contas where id=?", {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), data);
        QCOMPARE(q.value(1).toLongLong(), ana);
        QCOMPARE(Dinheiro::deValor(q.value(2)).centavos(), 10000);
        QCOMPARE(q.value(3).toDate(), QDate(2030, 5, 1));
        // The total is the kept value plus the new fine: 10000 + 250 = 10250 centavos.
        QCOMPARE(Dinheiro::deValor(q.value(4)).centavos(), 10250);
    }

    void exclui_data() {
        QTest::addColumn<int>("idTipo");
        // 0 direct, 1 fee, 2 service order.
        QTest::addColumn<int>("origem");
        QTest::addColumn<bool>("paga");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<Botao>("resposta");
        // What the password callback returns.
        QTest::addColumn<bool>("senha");
        QTest::addColumn<bool>("excluida");
        // Descriptions expected in acessos after the call, in order.
        QTest::addColumn<QStringList>("auditoria");

        const QString rec = "Confirma a exclusão da conta a receber selecionada?";
        const QString pag = "Confirma a exclusão da conta a pagar selecionada?";
        QTest::newRow("a receber") << 1 << 0 << false << QStringList{rec} << Botao::Sim << true << true
                                   << QStringList{"Exclui conta a receber (Aluguel)"};
        QTest::newRow("a pagar") << 2 << 0 << false << QStringList{pag} << Botao::Sim << true << true
                                 << QStringList{"Exclui conta a pagar (Aluguel)"};
        // Deleting a paid account still succeeds; its cash entry stays, and a second audit line
        // records that.
        QTest::newRow("paga: o caixa fica") << 2 << 0 << true << QStringList{pag} << Botao::Sim << true << true
                                            << QStringList{"Exclui conta a pagar (Aluguel)",
                                                           "Conta excluída já quitada em 15/03/2030: o lançamento de caixa "
                                                           "nº 1 foi mantido."};
        QTest::newRow("resposta não") << 1 << 0 << false << QStringList{rec} << Botao::Nao << true << false << QStringList{};
        // Confirming but failing the password leaves the account in place and writes no audit
        // line.
        QTest::newRow("senha recusada") << 1 << 0 << false << QStringList{rec} << Botao::Sim << false << false
                                        << QStringList{};
        // Accounts from a fee or a service order are refused with an Ok-only message, and nothing
        // is written.
        QTest::newRow("de mensalidade") << 1 << 1 << false
                                        << QStringList{"Esta conta não foi gerada de forma direta e não pode ser excluída!"}
                                        << Botao::Ok << true << false << QStringList{};
        QTest::newRow("de ordem de serviço") << 1 << 2 << false
                                             << QStringList{"Esta conta não foi gerada de forma direta e não pode ser "
                                                            "excluída!"}
                                             << Botao::Ok << true << false << QStringList{};
    }

    void exclui() {
        QFETCH(int, idTipo);
        QFETCH(int, origem);
        QFETCH(bool, paga);
        QFETCH(QStringList, mensagens);
        QFETCH(Botao, resposta);
        QFETCH(bool, senha);
        QFETCH(bool, excluida);
        QFETCH(QStringList, auditoria);
        BancoTeste banco;
        Fixtura::Conta c;
        c.idTipo = idTipo;
        c.origem = origem;
        c.idOrigem = origem > 0 ? 5 : 0;
        c.descricao = "Aluguel";
        // Fee and service-order accounts come from their own fixtures, so c, including its
        // description, applies only to direct accounts.
        const qint64 id = origem == 1   ? Fixtura::contaDeMensalidade(Fixtura::pessoa("Ana"))
                          : origem == 2 ? Fixtura::contaDeOrdem(Fixtura::pessoa("Ana"))
                                        : Fixtura::conta(c);
        if (paga)
            Fixtura::quita(id);
        // Highest audit id before the call; coalesce gives 0 on an empty table, so only rows
        // written by exclui are read below.
        const qint64 acessos = Sql::valor("select coalesce(max(id), 0) from acessos").toLongLong();
        for (const QString& m : mensagens)
            banco.dialogos().espera(resposta, m);
        // The lambda acts as the password prompt; deletion needs both a Sim answer and a true
        // result from it.
        QCOMPARE(CadastroConta::exclui(id, [senha] { return senha; }), excluida);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(Sql::existe("select id from contas where id=?", {id}), !excluida);
        QStringList escritas;
        QSqlQuery q = Sql::executa("select descricao from acessos where id>? order by id", {acessos});
        while (q.next())
            escritas << Sql::texto(q.value(0));
        QCOMPARE(escritas, auditoria);
    }
};

COLMEIA_TESTE(TesteContas)
#include "TesteContas.moc"
