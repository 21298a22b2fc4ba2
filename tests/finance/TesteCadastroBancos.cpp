/*
 * Tests for the bank, bank account and account movement registers (CadastroBanco,
 * CadastroContaBanco, MovimentosConta), run against the database of a BancoTeste that each test
 * builds first. The static helpers insert rows with plain SQL so each case starts from known rows.
 * Each call under test then goes through the register code. A case that expects a refusal arms the
 * exact dialog with espera before the call. Every case ends by checking that pendentes() is 0, so
 * a missing, extra or differently worded message fails. Results are read back from Resultado
 * (campo and ok()), from the audit table acessos and from the stored rows.
 */
#include "BancoTeste.h"
#include "CadastroBanco.h"
#include "CadastroContaBanco.h"
#include "Dinheiro.h"
#include "Fixtura.h"
#include "MovimentosConta.h"
#include "Registro.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// The rules of the bank, bank account and movement registers: the save's checks in their order, the
// deletions, and the movement list's balance lines.
class TesteCadastroBancos : public QObject {
    Q_OBJECT

    static qint64 banco(int codigo, const QString& nome) {
        // Inserts a bank and returns its new id through the insert's returning clause.
        return Sql::valor(QStringLiteral("insert into bancos (codigo, descricao) values (?, ?) returning id"), {codigo, nome})
            .toLongLong();
    }
    // The agency '1234-5' and number '30371983-2' are fixed, and the audit texts expected in
    // remocaoConta and cancelaEReativa spell them out. Status 1 is an active account and 0 a
    // removed one, which is what CadastroContaBanco::exclui leaves behind.
    static qint64 contaBanco(qint64 idbanco, const QString& descricao, int status = 1) {
        return Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta, status) "
                                         "values (?, 1, ?, '1234-5', '30371983-2', ?) returning id"),
                          {idbanco, descricao, status})
            .toLongLong();
    }
    // The amount arrives as a string and the SQL casts it through varchar to numeric(15,2), so the
    // database parses it; for example "1030.5" is stored as 1030.50. In these tests idtipo 0 is
    // the opening balance, 1 a credit and 2 a debit (a debit of 5 lists as "mov -5.00").
    static qint64 movimento(qint64 idconta, int idtipo, const QString& valor, const QDate& data, int status = 1) {
        return Sql::valor(QStringLiteral("insert into movimento_contas (idconta, idtipo, data, descricao, valor, status) "
                                         "values (?, ?, ?, 'mov', cast(cast(? as varchar(20)) as numeric(15,2)), ?) "
                                         "returning id"),
                          {idconta, idtipo, data, valor, status})
            .toLongLong();
    }
    // Returns the description of the audit row with the highest id, which is the one written last.
    static QString ultimaAuditoria() {
        return Sql::texto(Sql::valor(QStringLiteral("select first 1 descricao from acessos order by id desc")));
    }
    // Counts every audit row, so a test can compare the count before and after a call.
    static int auditorias() { return Sql::valor(QStringLiteral("select count(*) from acessos")).toInt(); }
    // The movement list as "descricao valor" lines, with its first day.
    static QStringList lista(qint64 idconta, int periodo, const QDate& hoje, QDate* inicio = nullptr) {
        // The start day comes from MovimentosConta::inicio, and the query below uses that same
        // day, so the start a test checks is the one the list really used.
        const QDate s = MovimentosConta::inicio(idconta, periodo, hoje);
        if (inicio)
            *inicio = s;
        // binds starts empty and is passed to consulta together with the period, then to executa
        // with the SQL text.
        QVariantList binds;
        QSqlQuery q = Sql::executa(MovimentosConta::consulta(idconta, s, hoje, binds), binds);
        QStringList r;
        while (q.next())
            r << Sql::texto(q.value(QStringLiteral("descricao"))) + QLatin1Char(' ')
                     + Dinheiro::deValor(q.value(QStringLiteral("cvalor"))).sql();
        return r;
    }

private slots:
    // The rows fix the order of the save's checks. With no code and a blank description, the code
    // message wins. Code 0 counts as no code. A code and a description that both belong to another
    // bank give the code message. Surrounding blanks do not stop " Banco do Brasil " from matching
    // the stored name. campo is the field name the result must report.
    void checagensBanco_data() {
        QTest::addColumn<bool>("altera");
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        QTest::newRow("sem código") << false << QVariant() << "Sicredi" << "Informe o código do banco!" << "CODIGO";
        QTest::newRow("código zero") << false << QVariant(0) << "Sicredi" << "Informe o código do banco!" << "CODIGO";
        QTest::newRow("sem descrição, código antes") << false << QVariant() << "  " << "Informe o código do banco!" << "CODIGO";
        QTest::newRow("sem descrição") << false << QVariant(748) << "  " << "Informe a descrição do banco!" << "DESCRICAO";
        QTest::newRow("código de outro, antes da descrição")
            << false << QVariant(1) << "Banco do Brasil" << "Já existe outro banco (Banco do Brasil) utilizando este código!"
            << "CODIGO";
        QTest::newRow("descrição de outro") << false << QVariant(748) << " Banco do Brasil "
                                            << "Já existe outro banco utilizando esta mesma descrição!" << "DESCRICAO";
        QTest::newRow("novo") << false << QVariant(748) << " Sicredi " << "" << "";
        // When editing, the bank's own code and description are not duplicates, but another bank's
        // code is refused even on the bank being edited.
        QTest::newRow("o próprio banco, sem mudar") << true << QVariant(1) << "Banco do Brasil" << "" << "";
        QTest::newRow("o próprio banco, código de outro")
            << true << QVariant(237) << "Banco do Brasil" << "Já existe outro banco (Bradesco) utilizando este código!"
            << "CODIGO";
    }
    void checagensBanco() {
        QFETCH(bool, altera);
        QFETCH(QVariant, codigo);
        QFETCH(QString, descricao);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        BancoTeste b;
        // Two banks exist in every case, code 1 and code 237, so the duplicate rows have something
        // to collide with.
        const qint64 bb = banco(1, QStringLiteral("Banco do Brasil"));
        banco(237, QStringLiteral("Bradesco"));
        Registro r(QStringLiteral("bancos"));
        // When altera is set, the record is the existing bank 1 opened for editing; otherwise it
        // is a new record.
        if (altera) {
            r.abrePorId(bb);
            r.edita();
        } else {
            r.novo();
        }
        r.define(QStringLiteral("CODIGO"), codigo);
        r.define(QStringLiteral("DESCRICAO"), descricao);
        const int antes = auditorias();
        // The dialog is armed only for failing rows; a successful save must show nothing.
        if (!mensagem.isEmpty())
            b.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = CadastroBanco::grava(r);
        QCOMPARE(res.campo, campo);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        // A change that changes nothing has nothing to audit.
        QCOMPARE(auditorias(), antes + (res.ok() && !altera ? 1 : 0));
        // The stored description is trimmed: " Sicredi " is stored as "Sicredi".
        if (res.ok())
            QCOMPARE(Sql::texto(Sql::valor(QStringLiteral("select descricao from bancos where id=?"), {res.id})),
                     descricao.trimmed());
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    // Accounts of the office (removed ones too) and of suppliers keep their bank; the message counts both.
    void exclusaoBanco_data() {
        // ativas and removidas are office accounts with status 1 and 0; deFornecedor are supplier
        // accounts.
        QTest::addColumn<int>("ativas");
        QTest::addColumn<int>("removidas");
        QTest::addColumn<int>("deFornecedor");
        QTest::newRow("sem contas") << 0 << 0 << 0;
        QTest::newRow("só uma conta removida") << 0 << 1 << 0;
        QTest::newRow("só conta de fornecedor") << 0 << 0 << 1;
        // The "de todas" row gives a total of 1 + 1 + 2 = 4, so the message must read "Existem 4
        // contas".
        QTest::newRow("de todas") << 1 << 1 << 2;
    }
    void exclusaoBanco() {
        QFETCH(int, ativas);
        QFETCH(int, removidas);
        QFETCH(int, deFornecedor);
        BancoTeste b;
        const qint64 id = banco(1, QStringLiteral("Banco do Brasil"));
        for (int i = 0; i < ativas; ++i)
            contaBanco(id, QStringLiteral("Ativa %1").arg(i));
        for (int i = 0; i < removidas; ++i)
            contaBanco(id, QStringLiteral("Removida %1").arg(i), 0);
        const qint64 agro = Fixtura::fornecedor(QStringLiteral("Agro"));
        // Supplier accounts refer to the bank by codbanco 1, which is the bank's code, not its id.
        for (int i = 0; i < deFornecedor; ++i)
            Sql::executa(QStringLiteral("insert into contas_fornecedor (idfornecedor, codbanco, agencia, tipoconta, conta) "
                                        "values (?, 1, '0001', 1, ?)"),
                         {agro, QString::number(100 + i)});
        // Office accounts count whatever their status, so a removed account alone still blocks the
        // deletion.
        const int total = ativas + removidas + deFornecedor;
        if (total > 0)
            b.dialogos().espera(Botao::Ok, QStringLiteral("Existem %1 contas relacionadas ao banco atual! O banco não pode "
                                                          "ser excluído.")
                                               .arg(total));
        bool pediuSenha = false;
        // The callback is the password step. With any related account the deletion is refused
        // before it asks, which is why pediuSenha must stay false.
        const bool excluiu = CadastroBanco::exclui(id, [&] {
            pediuSenha = true;
            return true;
        });
        QCOMPARE(excluiu, total == 0);
        QCOMPARE(pediuSenha, total == 0);
        QCOMPARE(Sql::existe(QStringLiteral("select id from bancos where id=?"), {id}), total > 0);
        if (excluiu)
            QCOMPARE(ultimaAuditoria(), QStringLiteral("Excluiu banco Banco do Brasil"));
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    // The rows expect blanks trimmed and every dash dropped, with one dash then placed before the
    // last digit. For example "1-2345" becomes "1234-5" and "1-2-3-4" becomes "123-4". An empty
    // input stays empty.
    void formataNumero_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("só dígitos") << "12345" << "1234-5";
        QTest::newRow("traço no lugar errado") << "1-2345" << "1234-5";
        QTest::newRow("já formatado, com brancos") << " 30371983-2 " << "30371983-2";
        QTest::newRow("vários traços") << "1-2-3-4" << "123-4";
        QTest::newRow("vazio") << "" << "";
    }
    void formataNumero() {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QCOMPARE(CadastroContaBanco::formataNumero(digitado), gravado);
    }

    // The rows fix the order of the checks: bank, type, description, agency, number, then the
    // duplicates. A description clashes only with an active account: "Movimento" is refused even
    // with another type, while the removed "Antiga" is free. The agency and number are compared
    // after formatting, so "12345"/"303719832" matches the seeded account and is reported on
    // AGENCIA. The same numbers with type 13 instead of 1 pass.
    void checagensConta_data() {
        QTest::addColumn<bool>("comBanco");
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("agencia");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        QTest::newRow("sem banco, antes de tudo") << false << QVariant() << "" << "" << ""
                                                  << "Informe o banco ao qual pertence a conta!" << "IDBANCO";
        QTest::newRow("sem tipo") << true << QVariant() << "" << "" << "" << "Informe o tipo da conta!" << "IDTIPO";
        QTest::newRow("sem descrição") << true << QVariant(1) << " " << "" << ""
                                       << "Informe uma descrição para a conta!" << "DESCRICAO";
        QTest::newRow("sem agência") << true << QVariant(1) << "Poupança" << "" << ""
                                     << "Informe a agência para a conta!" << "AGENCIA";
        QTest::newRow("sem número") << true << QVariant(13) << "Poupança" << "0001-9" << " "
                                    << "Informe o número da conta!" << "CONTA";
        QTest::newRow("descrição de uma ativa") << true << QVariant(13) << "Movimento" << "0001-9" << "1-0"
                                                << "Já existe uma conta cadastrada com esta mesma descrição!" << "DESCRICAO";
        QTest::newRow("mesma conta, digitada sem traço")
            << true << QVariant(1) << "Outra" << "12345" << "303719832"
            << "Já existe uma conta cadastrada com estas mesmas características (banco, agência e conta)!" << "AGENCIA";
        QTest::newRow("descrição de uma removida") << true << QVariant(1) << "Antiga" << "0001" << "99" << "" << "";
        QTest::newRow("mesmos números, outro tipo") << true << QVariant(13) << "Poupança" << "12345" << "303719832" << ""
                                                    << "";
    }
    void checagensConta() {
        QFETCH(bool, comBanco);
        QFETCH(QVariant, tipo);
        QFETCH(QString, descricao);
        QFETCH(QString, agencia);
        QFETCH(QString, conta);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        BancoTeste b;
        // One active account ("Movimento") and one removed account ("Antiga") are seeded on bank
        // 1, both with the fixed agency and number from contaBanco.
        const qint64 bb = banco(1, QStringLiteral("Banco do Brasil"));
        contaBanco(bb, QStringLiteral("Movimento"));
        contaBanco(bb, QStringLiteral("Antiga"), 0);
        Registro r(QStringLiteral("contas_banco"));
        r.novo();
        // Without comBanco, IDBANCO is never set on the new record.
        if (comBanco)
            r.define(QStringLiteral("IDBANCO"), bb);
        r.define(QStringLiteral("IDTIPO"), tipo);
        r.define(QStringLiteral("DESCRICAO"), descricao);
        r.define(QStringLiteral("AGENCIA"), agencia);
        r.define(QStringLiteral("CONTA"), conta);
        if (!mensagem.isEmpty())
            b.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = CadastroContaBanco::grava(r);
        QCOMPARE(res.campo, campo);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        // A saved account is read back with its agency and number formatted, status 1 and a
        // balance of 0.00.
        if (res.ok()) {
            QSqlQuery q = Sql::executa(QStringLiteral("select agencia, conta, status, saldo from contas_banco where id=?"),
                                       {res.id});
            QVERIFY(q.next());
            QCOMPARE(Sql::texto(q.value(0)), CadastroContaBanco::formataNumero(agencia));
            QCOMPARE(Sql::texto(q.value(1)), CadastroContaBanco::formataNumero(conta));
            QCOMPARE(q.value(2).toInt(), 1);
            QCOMPARE(Dinheiro::deValor(q.value(3)).sql(), QStringLiteral("0.00"));
        }
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    // An account with any movement, even a cancelled one, stays; one without is removed, not deleted.
    void remocaoConta_data() {
        QTest::addColumn<int>("movimento");   // -1 none, else its status
        QTest::newRow("sem movimento") << -1;
        QTest::newRow("com movimento cancelado") << 0;
        QTest::newRow("com movimento ativo") << 1;
    }
    void remocaoConta() {
        QFETCH(int, movimento);
        BancoTeste b;
        const qint64 conta = contaBanco(banco(1, QStringLiteral("Banco do Brasil")), QStringLiteral("Movimento"));
        // The movement, when there is one, is inserted with the row's status, so a cancelled
        // movement (status 0) is present in the table too.
        if (movimento >= 0)
            TesteCadastroBancos::movimento(conta, 1, QStringLiteral("10"), QDate(2030, 1, 2), movimento);
        if (movimento >= 0)
            b.dialogos().espera(Botao::Ok, QStringLiteral("A conta atual apresenta movimentação! Não é possível excluir uma "
                                                          "conta enquanto houver movimento registrado."));
        // The password callback always accepts here, so only the movement check decides the
        // result.
        const bool removeu = CadastroContaBanco::exclui(conta, [] { return true; });
        QCOMPARE(removeu, movimento < 0);
        // Removal keeps the row and sets its status to 0; a refused removal leaves it at 1.
        QCOMPARE(Sql::valor(QStringLiteral("select status from contas_banco where id=?"), {conta}).toInt(), removeu ? 0 : 1);
        if (removeu)
            QCOMPARE(ultimaAuditoria(), QStringLiteral("Excluiu conta bancária - Banco: Banco do Brasil - Agência: 1234-5 - "
                                                       "Conta: 30371983-2"));
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    // The rows fix the order of the checks: description, then the one-opening-balance rule (which
    // fires even with no date), then date, then value. A value must be above zero, so "0" and "-3"
    // are refused on a debit.
    void checagensMovimento_data() {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        const QDate d(2030, 3, 10);
        QTest::newRow("sem descrição, antes de tudo") << "  " << 1 << QDate() << "" << "Informe a descrição do movimento."
                                                      << "DESCRICAO";
        QTest::newRow("segundo saldo anterior, antes da data")
            << "Abertura" << 0 << QDate() << "10"
            << "Já existe um movimento do tipo \"saldo anterior\" para a conta atual! Somente um movimento deste tipo é "
               "permitido."
            << "IDTIPO";
        QTest::newRow("sem data") << "Depósito" << 1 << QDate() << "" << "Informe a data do movimento." << "DATA";
        QTest::newRow("crédito sem valor") << "Depósito" << 1 << d << "" << "Informe um valor válido para o movimento."
                                           << "VALOR";
        QTest::newRow("débito zero") << "Tarifa" << 2 << d << "0" << "Informe um valor válido para o movimento." << "VALOR";
        QTest::newRow("débito negativo") << "Tarifa" << 2 << d << "-3" << "Informe um valor válido para o movimento."
                                         << "VALOR";
        QTest::newRow("débito") << "Tarifa" << 2 << d << "3.5" << "" << "";
    }
    void checagensMovimento() {
        QFETCH(QString, descricao);
        QFETCH(int, tipo);
        QFETCH(QDate, data);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        BancoTeste b;
        const qint64 bb = banco(1, QStringLiteral("Banco do Brasil"));
        const qint64 conta = contaBanco(bb, QStringLiteral("Movimento"));
        // The account already has an opening balance (type 0), so any type-0 row here is a second
        // one.
        movimento(conta, 0, QStringLiteral("100"), QDate(2030, 1, 1));
        Registro r(QStringLiteral("movimento_contas"));
        r.novo();
        MovimentosConta::preparaNovo(r, conta, QDate(2030, 3, 1));
        r.define(QStringLiteral("DESCRICAO"), descricao);
        r.define(QStringLiteral("IDTIPO"), tipo);
        // An invalid date and an empty value are stored as null QVariants, not as empty values, so
        // the checks see a missing field.
        r.define(QStringLiteral("DATA"), data.isValid() ? QVariant(data) : QVariant());
        r.define(QStringLiteral("VALOR"), valor.isEmpty() ? QVariant() : QVariant(valor));
        if (!mensagem.isEmpty())
            b.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = MovimentosConta::grava(r);
        QCOMPARE(res.campo, campo);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    // The first opening balance of an account may be negative, or zero when left blank; another account's
    // opening balance does not count.
    void saldoAnteriorDaConta() {
        BancoTeste b;
        const qint64 bb = banco(1, QStringLiteral("Banco do Brasil"));
        const qint64 outra = contaBanco(bb, QStringLiteral("Outra"));
        movimento(outra, 0, QStringLiteral("100"), QDate(2030, 1, 1));
        // This account is inserted without a status column, so the column takes its default. It
        // has no movements, so the opening balance saved below is its first.
        const qint64 conta = Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta) "
                                                       "values (?, 13, 'Poupança', '1-1', '2-2') returning id"),
                                        {bb})
                                 .toLongLong();
        Registro r(QStringLiteral("movimento_contas"));
        r.novo();
        MovimentosConta::preparaNovo(r, conta, QDate(2030, 3, 1));
        r.define(QStringLiteral("IDTIPO"), 0);
        r.define(QStringLiteral("DESCRICAO"), QStringLiteral("Abertura"));
        // A negative amount is accepted for the opening balance, unlike the debit rows of
        // checagensMovimento.
        r.define(QStringLiteral("VALOR"), QStringLiteral("-40.25"));
        QVERIFY(MovimentosConta::grava(r).ok());
        // Saving the opening balance sets the account's balance to that amount.
        QCOMPARE(Dinheiro::deValor(Sql::valor(QStringLiteral("select saldo from contas_banco where id=?"), {conta})).sql(),
                 QStringLiteral("-40.25"));
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    // "Saldo anterior" and "Saldo atual" agree with the movements between them: cancelled ones count in
    // neither.
    void linhasDeSaldo_data() {
        QTest::addColumn<int>("periodo");
        QTest::addColumn<int>("diasInicio");   // first day, counted back from today
        QTest::addColumn<QStringList>("linhas");
        // Worked for hoje = 30/06/2030: the start is hoje-30. Before it, the active movements are
        // 100 (opening) + 50 = 150. Inside it are 20, -5 and 7, giving 172.
        QTest::newRow("30 dias") << int(MovimentosConta::Dias30) << 30
                                 << QStringList{"Saldo anterior 150.00", "mov 20.00", "mov -5.00", "mov 7.00",
                                                "Saldo atual 172.00"};
        // The start is hoje-60. Before it only the opening 100 counts, because the 1000 credit at
        // -90 is cancelled. Inside it are 50, 20, -5 and 7, giving 172.
        QTest::newRow("60 dias") << int(MovimentosConta::Dias60) << 60
                                 << QStringList{"Saldo anterior 100.00", "mov 50.00", "mov 20.00", "mov -5.00", "mov 7.00",
                                                "Saldo atual 172.00"};
        QTest::newRow("todos: do dia antes do primeiro")
            << int(MovimentosConta::Todos) << 101
            << QStringList{"Saldo anterior 0.00", "mov 100.00", "mov 1000.00", "mov 50.00", "mov 20.00", "mov -5.00",
                           "mov 7.00", "Saldo atual 172.00"};
    }
    void linhasDeSaldo() {
        QFETCH(int, periodo);
        QFETCH(int, diasInicio);
        QFETCH(QStringList, linhas);
        BancoTeste b;
        const QDate hoje(2030, 6, 30);
        const qint64 conta = contaBanco(banco(1, QStringLiteral("Banco do Brasil")), QStringLiteral("Movimento"));
        // The opening balance, the cancelled credit (status 0) and the active credits and debit
        // lie at fixed distances from hoje, so each period cuts between known movements.
        movimento(conta, 0, QStringLiteral("100"), hoje.addDays(-100));
        movimento(conta, 1, QStringLiteral("1000"), hoje.addDays(-90), 0);
        movimento(conta, 1, QStringLiteral("50"), hoje.addDays(-45));
        movimento(conta, 1, QStringLiteral("20"), hoje.addDays(-10));
        movimento(conta, 2, QStringLiteral("5"), hoje.addDays(-3));
        movimento(conta, 1, QStringLiteral("7"), hoje);
        QDate inicio;
        const QStringList l = lista(conta, periodo, hoje, &inicio);
        // The start day that lista returns must match each row's count of days back from hoje.
        QCOMPARE(inicio, hoje.addDays(-diasInicio));
        // The cancelled credit is listed inside its period (with its status) but in no balance.
        QCOMPARE(l, linhas);
    }

    // "todos" on an account without movements starts today, with both balances at zero.
    void todosSemMovimento() {
        BancoTeste b;
        const QDate hoje(2030, 6, 30);
        const qint64 conta = contaBanco(banco(1, QStringLiteral("Banco do Brasil")), QStringLiteral("Movimento"));
        QDate inicio;
        // With no movements, only the two balance lines are listed.
        QCOMPARE(lista(conta, MovimentosConta::Todos, hoje, &inicio),
                 (QStringList{"Saldo anterior 0.00", "Saldo atual 0.00"}));
        QCOMPARE(inicio, hoje);
    }

    // Cancelling and reactivating write their audit rows; a refused password changes nothing.
    void cancelaEReativa() {
        BancoTeste b;
        const qint64 conta = contaBanco(banco(1, QStringLiteral("Banco do Brasil")), QStringLiteral("Movimento"));
        // A debit of 1030.5 is used, so the audit text shows a negative value with thousands and
        // decimal separators: -1.030,50.
        const qint64 id = movimento(conta, 2, QStringLiteral("1030.5"), QDate(2030, 1, 2));
        const auto status = [id] { return Sql::valor(QStringLiteral("select status from movimento_contas where id=?"), {id}).toInt(); };
        const int antes = auditorias();
        // A refused password makes cancela return false with no change to the status and no audit
        // row.
        QVERIFY(!MovimentosConta::cancela(id, [] { return false; }));
        QCOMPARE(status(), 1);
        QCOMPARE(auditorias(), antes);
        // Reactivating a movement that is not cancelled is refused with this message even though
        // the password step accepts.
        b.dialogos().espera(Botao::Ok, QStringLiteral("O registro não esta cancelado!"));
        QVERIFY(!MovimentosConta::reativa(id, [] { return true; }));
        QVERIFY(MovimentosConta::cancela(id, [] { return true; }));
        QCOMPARE(status(), 0);
        QCOMPARE(ultimaAuditoria(), QStringLiteral("Cancelou movimento de conta bancária - Banco: Banco do Brasil - Agência: "
                                                   "1234-5 - Conta: 30371983-2 - Valor: -1.030,50"));
        // After the cancellation the account's balance reads 0.00.
        QCOMPARE(Dinheiro::deValor(Sql::valor(QStringLiteral("select saldo from contas_banco where id=?"), {conta})).sql(),
                 QStringLiteral("0.00"));
        // Reactivation sets the status back to 1 and writes its own audit row with the same
        // details as the cancellation.
        QVERIFY(MovimentosConta::reativa(id, [] { return true; }));
        QCOMPARE(status(), 1);
        QCOMPARE(ultimaAuditoria(), QStringLiteral("Reativou movimento de conta bancária - Banco: Banco do Brasil - Agência: "
                                                   "1234-5 - Conta: 30371983-2 - Valor: -1.030,50"));
        QCOMPARE(b.dialogos().pendentes(), 0);
    }
};

// Q_OBJECT is declared inside this .cpp, so the moc output for this file is included after the
// test entry point.
COLMEIA_TESTE(TesteCadastroBancos)
#include "TesteCadastroBancos.moc"
