/*
 * Exercises CadastroFornecedor and ContasFornecedor against a test database through Registro
 * records. Each expected dialog is registered in advance through b.dialogos().espera, together
 * with the button that answers it. Rows are seeded straight by SQL through fornecedor, with status
 * 1 for active and 0 for removed. Each test then calls grava, saiDocumento, saiCpfResponsavel or
 * exclui and checks the returned result, the stored rows and the last audit text from
 * ultimaAuditoria. Every test ends by checking that no expected dialog is left pending.
 */
#include "BancoTeste.h"
#include "CadastroFornecedor.h"
#include "ContasFornecedor.h"
#include "Registro.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// The supplier register's rules: the save's checks in order, documents, the restore of a removed
// supplier, the removal, and the supplier's bank accounts with one preferred for payments.
class TesteFornecedores : public QObject {
    Q_OBJECT

    static qint64 fornecedor(const QString& razao, const QString& documento, int status = 1) {
        // Fills razão and nome with the same text and stores the document exactly as given,
        // formatted or not; status 0 gives a removed supplier, the same state exclui leaves.
        return Sql::valor(QStringLiteral("insert into fornecedores (razao, nome, cnpj, status) values (?, ?, ?, ?) returning id"),
                          {razao, razao, documento, status})
            .toLongLong();
    }
    // The highest id in acessos is the latest entry, which holds the text of the last audited
    // action.
    static QString ultimaAuditoria() {
        return Sql::texto(Sql::valor(QStringLiteral("select first 1 descricao from acessos order by id desc")));
    }
    static int contagem(const QString& sql) { return Sql::valor(sql).toInt(); }
    // Defined after the class; %1 takes the removed supplier's razão social.
    static const QString kPerguntaRestauro;

private slots:
    void checagens_data() {
        QTest::addColumn<QString>("razao");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("perguntaRestauro");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("gravado");   // razão social and document stored
        // A blank razão with an empty document yields the razão message, so the name is checked
        // before the document.
        QTest::newRow("sem razão social, antes do documento") << "  " << "" << false
                                                              << "Informe a razão social do fornecedor!" << "RAZAO" << "";
        QTest::newRow("sem documento") << "Nova" << "  " << false
                                       << "Informe um \"CPF\\CNPJ\\Doc. estrangeiro\" para o fornecedor!" << "CNPJ" << "";
        // Agro's own name and document together yield the name message, again ahead of the
        // document.
        QTest::newRow("razão social de um ativo, antes do documento")
            << "Agro Ltda" << "11222333000181" << false << "Este fornecedor ja foi cadastrado anteriormente" << "RAZAO" << "";
        // Plain digits match the stored formatted CNPJ, so punctuation does not matter in the
        // comparison.
        QTest::newRow("documento de um ativo, digitado sem pontos")
            << "Nova" << "11222333000181" << false
            << "Este \"CPF\\CNPJ\\Doc. estrangeiro\" ja foi cadastrado anteriormente para o fornecedor \"Agro Ltda\"!" << "CNPJ"
            << "";
        // A removed supplier's name does not block a new one; the foreign document is stored as
        // typed.
        QTest::newRow("razão social de um removido") << "Velha Ltda" << "AB123456" << false << "" << ""
                                                     << "Velha Ltda AB123456";
        // The restore question is answered no, and the new supplier is saved with the document
        // stored formatted.
        QTest::newRow("documento de um removido, sem restaurar")
            << "Nova" << "52998224725" << true << "" << "" << "Nova 529.982.247-25";
        // The apostrophe in the name is stored as an acute accent, while the formatted document is
        // kept as typed.
        QTest::newRow("apóstrofo") << "Casa D'Ávila" << "86.153.585/0001-03" << false << "" << ""
                                   << "Casa D´Ávila 86.153.585/0001-03";
    }
    void checagens() {
        QFETCH(QString, razao);
        QFETCH(QString, documento);
        QFETCH(bool, perguntaRestauro);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        QFETCH(QString, gravado);
        BancoTeste b;
        fornecedor(QStringLiteral("Agro Ltda"), QStringLiteral("11.222.333/0001-81"));
        fornecedor(QStringLiteral("Velha Ltda"), QStringLiteral("529.982.247-25"), 0);
        Registro r(QStringLiteral("fornecedores"));
        r.novo();
        CadastroFornecedor::preparaNovo(r, QDate(2030, 1, 2));
        r.define(QStringLiteral("RAZAO"), razao);
        r.define(QStringLiteral("CNPJ"), documento);
        // Expected dialogs are registered before the save that shows them; the restore question
        // comes only with the removed supplier's document.
        if (perguntaRestauro)
            b.dialogos().espera(Botao::Nao, kPerguntaRestauro.arg(QStringLiteral("Velha Ltda")));
        if (!mensagem.isEmpty())
            b.dialogos().espera(Botao::Ok, mensagem);
        const int antes = contagem(QStringLiteral("select count(*) from fornecedores"));
        const CadastroFornecedor::Gravacao g = CadastroFornecedor::grava(r);
        // restaurado stays 0 in every row, even when the restore question is asked and refused.
        QCOMPARE(g.restaurado, 0);
        QCOMPARE(g.resultado.campo, campo);
        QCOMPARE(g.resultado.ok(), mensagem.isEmpty());
        // The count rises by exactly one on success and not at all on failure.
        QCOMPARE(contagem(QStringLiteral("select count(*) from fornecedores")), antes + (g.resultado.ok() ? 1 : 0));
        if (g.resultado.ok()) {
            QSqlQuery q = Sql::executa(QStringLiteral("select razao, cnpj, status, codigo, datacadastro from fornecedores "
                                                      "where id=?"),
                                       {g.resultado.id});
            QVERIFY(q.next());
            QCOMPARE(Sql::texto(q.value(0)) + QLatin1Char(' ') + Sql::texto(q.value(1)), gravado);
            QCOMPARE(q.value(2).toInt(), 1);
            // Neither the test nor the typed fields set codigo, yet the saved row must carry a
            // positive one.
            QVERIFY(q.value(3).toLongLong() > 0);
            // The date handed to preparaNovo becomes the registration date.
            QCOMPARE(q.value(4).toDate(), QDate(2030, 1, 2));
            QCOMPARE(ultimaAuditoria(), QStringLiteral("Cadastrou registro na tabela \"Fornecedores\" [Fornecedores - ")
                                            + Sql::texto(q.value(0)) + QLatin1Char(']'));
        }
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    // A new supplier with a removed one's document, restored: the old row comes back with what was typed
    // and its own id and number; no row is added.
    void restauro() {
        BancoTeste b;
        const qint64 velha = fornecedor(QStringLiteral("Velha Ltda"), QStringLiteral("529.982.247-25"), 0);
        const qint64 codigo = Sql::valor(QStringLiteral("select codigo from fornecedores where id=?"), {velha}).toLongLong();
        Registro r(QStringLiteral("fornecedores"));
        r.novo();
        CadastroFornecedor::preparaNovo(r, QDate(2030, 1, 2));
        r.define(QStringLiteral("RAZAO"), QStringLiteral("Velha e Filhos Ltda"));
        r.define(QStringLiteral("CNPJ"), QStringLiteral("52998224725"));
        r.define(QStringLiteral("TELEFONE"), QStringLiteral("(65) 3322 1100"));
        b.dialogos().espera(Botao::Sim, kPerguntaRestauro.arg(QStringLiteral("Velha Ltda")));
        const CadastroFornecedor::Gravacao g = CadastroFornecedor::grava(r);
        // A restore returns the old id in restaurado while resultado is not ok: no new row is
        // saved.
        QCOMPARE(g.restaurado, velha);
        QVERIFY(!g.resultado.ok());
        QCOMPARE(contagem(QStringLiteral("select count(*) from fornecedores")), 1);
        QSqlQuery q = Sql::executa(QStringLiteral("select razao, cnpj, telefone, status, codigo from fornecedores where id=?"),
                                   {velha});
        QVERIFY(q.next());
        QCOMPARE(Sql::texto(q.value(0)), QStringLiteral("Velha e Filhos Ltda"));
        // The document stays in the old row's formatted form, although it was typed as plain
        // digits.
        QCOMPARE(Sql::texto(q.value(1)), QStringLiteral("529.982.247-25"));
        QCOMPARE(Sql::texto(q.value(2)), QStringLiteral("(65) 3322 1100"));
        QCOMPARE(q.value(3).toInt(), 1);
        // The restored row keeps its original number, read before the save.
        QCOMPARE(q.value(4).toLongLong(), codigo);
        QCOMPARE(ultimaAuditoria(), QStringLiteral("Restaurou o cadastro do fornecedor \"Velha e Filhos Ltda\""));
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    // A stored supplier given a removed one's document is saved as it is, without offering the restore:
    // restoring would leave two active suppliers with one name and document.
    void semRestauroNaAlteracao() {
        BancoTeste b;
        fornecedor(QStringLiteral("Velha Ltda"), QStringLiteral("529.982.247-25"), 0);
        const qint64 nova = fornecedor(QStringLiteral("Nova Ltda"), QStringLiteral("AB1"));
        Registro r(QStringLiteral("fornecedores"));
        // The supplier is opened for editing, not created, so the save is an alteration.
        r.abrePorId(nova);
        r.edita();
        r.define(QStringLiteral("CNPJ"), QStringLiteral("529.982.247-25"));
        const CadastroFornecedor::Gravacao g = CadastroFornecedor::grava(r);
        // No dialog is expected here, and the edited row is saved under its own id while Velha
        // stays removed.
        QCOMPARE(g.restaurado, 0);
        QCOMPARE(g.resultado.id, nova);
        QCOMPARE(contagem(QStringLiteral("select count(*) from fornecedores where status=1")), 1);
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    void documentoAoSair_data() {
        QTest::addColumn<bool>("altera");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<int>("resposta");   // Botao::Sim or Botao::Nao when asked
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("valor");
        const QString cnpj = "ATENÇÃO: o documento digitado não é um CPF\\CNPJ válido! Trata-se de um documento estrangeiro?";
        const QString cpf = "ATENÇÃO: o documento digitado não é um CPF válido! Trata-se de um documento estrangeiro?";
        // Valid CNPJ and CPF numbers come back formatted with their punctuation, with no question.
        QTest::newRow("CNPJ válido") << false << "CNPJ" << "11222333000181" << "" << 0 << true << "11.222.333/0001-81";
        QTest::newRow("CPF válido") << false << "CNPJ" << "52998224725" << "" << 0 << true << "529.982.247-25";
        // A number that fails the check asks whether it is a foreign document; yes keeps it as
        // typed, and no refuses the exit.
        QTest::newRow("passaporte aceito") << false << "CNPJ" << "AB123456" << cnpj << int(Botao::Sim) << true << "AB123456";
        QTest::newRow("CNPJ errado recusado") << false << "CNPJ" << "11222333000182" << cnpj << int(Botao::Nao) << false
                                              << "11222333000182";
        // Editing a supplier and leaving its stored foreign document unchanged asks nothing; a
        // different one asks again.
        QTest::newRow("estrangeiro já gravado") << true << "CNPJ" << "X-99" << "" << 0 << true << "X-99";
        QTest::newRow("estrangeiro mudado") << true << "CNPJ" << "X-100" << cnpj << int(Botao::Sim) << true << "X-100";
        QTest::newRow("CPF do responsável") << false << "CPF" << "52998224725" << "" << 0 << true << "529.982.247-25";
        // The responsible person's field takes only a CPF, so a valid CNPJ there raises the CPF
        // question.
        QTest::newRow("CNPJ não serve ao responsável") << false << "CPF" << "11222333000181" << cpf << int(Botao::Nao)
                                                       << false << "11222333000181";
    }
    void documentoAoSair() {
        QFETCH(bool, altera);
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, pergunta);
        QFETCH(int, resposta);
        QFETCH(bool, aceito);
        QFETCH(QString, valor);
        BancoTeste b;
        Registro r(QStringLiteral("fornecedores"));
        if (altera) {
            r.abrePorId(fornecedor(QStringLiteral("Import Co"), QStringLiteral("X-99")));
            r.edita();
        } else {
            r.novo();
        }
        // The leading space shows that the field is trimmed on leaving: every expected value
        // starts without it.
        r.define(campo, QStringLiteral(" ") + digitado);
        if (!pergunta.isEmpty())
            b.dialogos().espera(Botao(resposta), pergunta);
        // The CNPJ field goes through saiDocumento and the responsible person's CPF through
        // saiCpfResponsavel; both return whether the value is accepted.
        const bool ok = campo == "CNPJ" ? CadastroFornecedor::saiDocumento(r) : CadastroFornecedor::saiCpfResponsavel(r);
        QCOMPARE(ok, aceito);
        // On refusal the field keeps the trimmed text as typed rather than being cleared.
        QCOMPARE(r.texto(campo), valor);
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    void exclusao() {
        BancoTeste b;
        const qint64 id = fornecedor(QStringLiteral("Agro Ltda"), QStringLiteral("AB1"));
        b.dialogos().espera(Botao::Nao, "Confirma a exclusão do fornecedor \"Agro Ltda\"?");
        // Answering no makes exclui return false even though the callback would allow it.
        QVERIFY(!CadastroFornecedor::exclui(id, [] { return true; }));
        b.dialogos().espera(Botao::Sim, "Confirma a exclusão do fornecedor \"Agro Ltda\"?");
        // Confirmed, but the callback returning false also stops it, and the status stays 1.
        QVERIFY(!CadastroFornecedor::exclui(id, [] { return false; }));
        QCOMPARE(Sql::valor("select status from fornecedores where id=?", {id}).toInt(), 1);
        b.dialogos().espera(Botao::Sim, "Confirma a exclusão do fornecedor \"Agro Ltda\"?");
        // Confirmed and allowed, the supplier is removed by setting status 0 rather than deleting
        // the row, and the action is audited.
        QVERIFY(CadastroFornecedor::exclui(id, [] { return true; }));
        QCOMPARE(Sql::valor("select status from fornecedores where id=?", {id}).toInt(), 0);
        QCOMPARE(ultimaAuditoria(), QStringLiteral("Excluiu fornecedor \"Agro Ltda\""));
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    void checagensConta_data() {
        QTest::addColumn<QVariant>("banco");
        QTest::addColumn<QString>("agencia");
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        QTest::newRow("sem banco, antes de tudo") << QVariant() << "" << QVariant() << ""
                                                  << "Informe o banco de origem para a conta!" << "CODBANCO";
        QTest::newRow("sem agência") << QVariant(1) << " " << QVariant() << "" << "Informe a agência para a conta!"
                                     << "AGENCIA";
        // A type of zero counts as missing.
        QTest::newRow("tipo zero") << QVariant(1) << "0001" << QVariant(0) << "" << "Informe o tipo \\ variação da conta!"
                                   << "TIPOCONTA";
        QTest::newRow("sem número") << QVariant(1) << "0001" << QVariant(51) << "" << "Informe o número da conta!" << "CONTA";
        // The same bank, agency, type and number as Agro's account are refused even for another
        // supplier; the spaces around 123 do not prevent the match.
        QTest::newRow("conta de outro fornecedor")
            << QVariant(1) << "0001" << QVariant(1) << " 123 "
            << "Esta conta já foi adicionada anteriormente para o fornecedor \"Agro Ltda!" << "CONTA";
        // Changing only the type makes the account distinct, so it saves.
        QTest::newRow("outro tipo") << QVariant(1) << "0001" << QVariant(51) << "123" << "" << "";
    }
    void checagensConta() {
        QFETCH(QVariant, banco);
        QFETCH(QString, agencia);
        QFETCH(QVariant, tipo);
        QFETCH(QString, conta);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        BancoTeste b;
        // Bank code 1 gets a row so the CODBANCO value used below refers to a stored bank.
        Sql::executa("insert into bancos (codigo, descricao) values (1, 'Banco do Brasil')");
        const qint64 agro = fornecedor(QStringLiteral("Agro Ltda"), QStringLiteral("AB1"));
        const qint64 nova = fornecedor(QStringLiteral("Nova Ltda"), QStringLiteral("AB2"));
        Sql::executa("insert into contas_fornecedor (idfornecedor, codbanco, agencia, tipoconta, conta) "
                     "values (?, 1, '0001', 1, '123')",
                     {agro});
        Registro r(QStringLiteral("contas_fornecedor"));
        r.novo();
        // preparaNovo ties the new account to Nova, whose name the audit text shows.
        ContasFornecedor::preparaNovo(r, nova);
        r.define(QStringLiteral("CODBANCO"), banco);
        r.define(QStringLiteral("AGENCIA"), agencia);
        r.define(QStringLiteral("TIPOCONTA"), tipo);
        r.define(QStringLiteral("CONTA"), conta);
        if (!mensagem.isEmpty())
            b.dialogos().espera(Botao::Ok, mensagem);
        const Resultado res = ContasFornecedor::grava(r);
        // campo names the field the failed check points at, and is empty on success.
        QCOMPARE(res.campo, campo);
        QCOMPARE(res.ok(), mensagem.isEmpty());
        if (res.ok())
            QCOMPARE(ultimaAuditoria(), QStringLiteral("Cadastrou registro na tabela \"Contas_Fornecedor\" [Conta bancária para "
                                                       "fornecedor - Conta: 123 - Fornecedor: Nova Ltda]"));
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    // Marking an account preferred takes the mark from the supplier's other account, not from another
    // supplier's; deleting asks first.
    void contaPreferida() {
        BancoTeste b;
        Sql::executa("insert into bancos (codigo, descricao) values (1, 'Banco do Brasil')");
        const qint64 agro = fornecedor(QStringLiteral("Agro Ltda"), QStringLiteral("AB1"));
        const qint64 outro = fornecedor(QStringLiteral("Outro Ltda"), QStringLiteral("AB2"));
        const auto conta = [](qint64 fornecedor, const QString& numero, bool preferida) {
            Registro r(QStringLiteral("contas_fornecedor"));
            r.novo();
            ContasFornecedor::preparaNovo(r, fornecedor);
            r.define(QStringLiteral("CODBANCO"), 1);
            r.define(QStringLiteral("AGENCIA"), QStringLiteral("0001"));
            r.define(QStringLiteral("TIPOCONTA"), 1);
            r.define(QStringLiteral("CONTA"), numero);
            // The preference is stored as the text True or False.
            r.define(QStringLiteral("PAGAMENTOS"), preferida ? QStringLiteral("True") : QStringLiteral("False"));
            return ContasFornecedor::grava(r).id;
        };
        const qint64 primeira = conta(agro, QStringLiteral("10"), true);
        const qint64 deOutro = conta(outro, QStringLiteral("20"), true);
        const qint64 segunda = conta(agro, QStringLiteral("11"), true);
        QVERIFY(primeira > 0 && deOutro > 0 && segunda > 0);
        const auto marca = [](qint64 id) {
            return Sql::texto(Sql::valor("select pagamentos from contas_fornecedor where id=?", {id}));
        };
        // Saving Agro's second preferred account cleared the first one's mark, while Outro's
        // account, saved in between, kept its own.
        QCOMPARE(marca(primeira), QStringLiteral("False"));
        QCOMPARE(marca(segunda), QStringLiteral("True"));
        QCOMPARE(marca(deOutro), QStringLiteral("True"));
        b.dialogos().espera(Botao::Sim, "Confirma a exclusão da conta \"11\" do banco \"Banco do Brasil\" do fornecedor "
                                        "\"Agro Ltda\"?");
        // The question names the account number, bank and supplier; answering yes deletes the row
        // outright, as the count below shows.
        QVERIFY(ContasFornecedor::exclui(segunda));
        QCOMPARE(ultimaAuditoria(), QStringLiteral("Excluiu conta bancária de fornecedor - Conta: 11 - Banco: Banco do Brasil - "
                                                   "Fornecedor: Agro Ltda"));
        // Only the first Agro account and Outro's remain.
        QCOMPARE(contagem("select count(*) from contas_fornecedor"), 2);
        QCOMPARE(b.dialogos().pendentes(), 0);
    }
};

// Contains \r\n\r\n between the warning and the question, so the expected text must match those
// line breaks exactly.
const QString TesteFornecedores::kPerguntaRestauro =
    QStringLiteral("ATENÇÃO: existe um cadastro, \"excluido\" anteriormente, com este mesmo \"CPF\\CNPJ\\Doc. estrangeiro\" "
                   "para o fornecedor \"%1\"! É aconselhável fazer o restauro deste cadastro caso o fornecedor seja o mesmo!"
                   "\r\n\r\nRestaurar o cadastro anterior?");

COLMEIA_TESTE(TesteFornecedores)
#include "TesteFornecedores.moc"
