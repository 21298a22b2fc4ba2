/*
 * Drives the screens for banks, bank accounts and account movements through their windows, with
 * the static helpers inserting rows straight into the database beforehand. Each test registers the
 * dialogs it expects on the test database's dialog recorder. It fills edit forms inside
 * QuandoAbrir callbacks that run when AcionaNaLista opens them. Finally it checks the list model's
 * rows and texts, the stored data, and that every expected dialog was consumed. The OFX import is
 * reached through the ganchosBancos hook, which the import test sets and resets.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "ImportaArquivoOFX.h"
#include "GanchosBancos.h"
#include "ModeloLista.h"
#include "MovimentosConta.h"
#include "Sql.h"
#include "TFrmBancos.h"
#include "TFrmCadBanco.h"
#include "TFrmCadContaBanco.h"
#include "TFrmCadMovimento.h"
#include "TFrmContasBanco.h"
#include "TFrmMovimentoConta.h"
#include "TesteMain.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>

// The banks, bank accounts and movements screens, driven as the user drives them.
class TesteBancosJanelas : public QObject {
    Q_OBJECT

    static qint64 banco(int codigo, const QString& nome) {
        // Inserts a bank and returns its new id.
        return Sql::valor(QStringLiteral("insert into bancos (codigo, descricao) values (?, ?) returning id"), {codigo, nome})
            .toLongLong();
    }
    static qint64 contaBanco(qint64 idbanco) {
        // Every test account gets the same type, agency and number, which is what the window title
        // in saldosNasPontas shows.
        return Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta) "
                                         "values (?, 1, 'Movimento', '1234-5', '30371983-2') returning id"),
                          {idbanco})
            .toLongLong();
    }
    static qint64 movimento(qint64 idconta, int idtipo, const QString& descricao, const QString& valor, const QDate& data,
                            int status = 1, int importado = 0) {
        // The value goes in as text cast to numeric(15,2), so "12.5" is stored as 12.50 with no
        // floating-point step. Status 0 marks a cancelled movement and importado 1 an imported
        // one.
        return Sql::valor(QStringLiteral("insert into movimento_contas (idconta, idtipo, data, descricao, valor, status, "
                                         "importado) values (?, ?, ?, ?, cast(cast(? as varchar(20)) as numeric(15,2)), ?, ?) "
                                         "returning id"),
                          {idconta, idtipo, data, descricao, valor, status, importado})
            .toLongLong();
    }
    // A receipt of the cash book paid into the account: the database gives it its movement.
    static void recebimento(qint64 idconta, const QString& valor) {
        // A cash entry dated two days back, so it falls inside the 30-day period the tests choose.
        const qint64 caixa = Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, descricao, idusuario) "
                                                       "values (?, 1, 1, 'Recebimento', 0) returning id"),
                                        {QDate::currentDate().addDays(-2)})
                                 .toLongLong();
        // Type 5 with idconta points the payment at the bank account. The screen then lists the
        // resulting movement as "Recebimento", the row recusas and movimentoDePagamento look for.
        Sql::executa(QStringLiteral("insert into valor_caixa (idcaixa, idtipopagamento, valor, numero, idconta) "
                                    "values (?, 5, cast(cast(? as varchar(20)) as numeric(15,2)), 'E123', ?)"),
                     {caixa, valor, idconta});
    }
    static QStringList linhas(const JanelaLista& f) {
        // Descriptions in display order, balance rows included, so a comparison also checks where
        // "Saldo anterior" and "Saldo atual" sit.
        QStringList r;
        for (int i = 0; i < f.modelo()->rowCount(); ++i)
            r << f.modelo()->valor(i, "descricao").toString();
        return r;
    }
    static int linhaDe(const JanelaLista& f, const QString& descricao) {
        // Returns the first row with that description, or -1 when none matches; callers check the
        // result or rely on the row existing.
        for (int i = 0; i < f.modelo()->rowCount(); ++i)
            if (f.modelo()->valor(i, "descricao").toString() == descricao)
                return i;
        return -1;
    }

private slots:
    // A bank and then an account of it, typed in the screens; the account list shows the formatted
    // numbers and the balance.
    void bancoEConta() {
        BancoTeste b;
        UsuarioComDireitos({{"*", "*"}});
        TFrmBancos bancos;
        bancos.show();
        // Registered before the form opens: the first confirm below, with only the code filled,
        // must raise exactly this message.
        b.dialogos().espera(Botao::Ok, "Informe a descrição do banco!");
        bool ficouAberta = false;
        QuandoAbrir<TFrmCadBanco>([&](TFrmCadBanco* c) {
            // Confirming without a description has to leave the form open. ficouAberta records
            // that before the description is typed and the second confirm saves it.
            static_cast<QLineEdit*>(c->campo("codigo"))->setText("1");
            c->botaoConfirma()->click();
            ficouAberta = c->isVisible();
            static_cast<QLineEdit*>(c->campo("descricao"))->setText("Banco do Brasil");
            c->botaoConfirma()->click();
        });
        AcionaNaLista(bancos, "ToolButton1");
        QVERIFY(ficouAberta);
        // The list refreshes after the save and holds only the new bank.
        QCOMPARE(linhas(bancos), QStringList{"Banco do Brasil"});
        bancos.close();

        TFrmContasBanco contas;
        contas.show();
        QString bancoMostrado;
        QString agencia;
        QuandoAbrir<TFrmCadContaBanco>([&](TFrmCadContaBanco* c) {
            // The bank box starts with nothing chosen, so the user has to pick one.
            QCOMPARE(c->campoBanco()->currentIndex(), -1);
            c->campoBanco()->setCurrentIndex(0);
            bancoMostrado = c->campoBanco()->currentText();
            static_cast<QComboBox*>(c->campo("idtipo"))->setCurrentIndex(0);
            static_cast<QLineEdit*>(c->campo("descricao"))->setText("Movimento");
            auto* ag = static_cast<QLineEdit*>(c->campo("agencia"));
            ag->setFocus();
            // Typed as "12345", the agency reads "1234-5" once editing finishes: the last digit is
            // set apart as the check digit. The account "303719832" is shown the same way, as
            // "30371983-2".
            ag->setText("12345");
            // Leaving the box writes the check digit as the bank does.
            emit ag->editingFinished();
            agencia = ag->text();
            static_cast<QLineEdit*>(c->campo("conta"))->setText("303719832");
            Captura(c, "contas_banco_edicao");
            c->botaoConfirma()->click();
        });
        AcionaNaLista(contas, "ToolButton1");
        // The bank code 1 is shown padded to four digits before the name.
        QCOMPARE(bancoMostrado, QStringLiteral("0001 Banco do Brasil"));
        QCOMPARE(agencia, QStringLiteral("1234-5"));
        QCOMPARE(contas.modelo()->rowCount(), 1);
        QCOMPARE(contas.modelo()->valor(0, "conta").toString(), QStringLiteral("30371983-2"));
        QCOMPARE(contas.modelo()->valor(0, "tipo").toString(), QStringLiteral("01 - Conta Corrente"));
        // A new account with no movements shows a balance of 0,00.
        QCOMPARE(contas.modelo()->texto(0, contas.modelo()->campo("saldo")), QStringLiteral("0,00"));
        Captura(&contas, "contas_banco_lista");
        QCOMPARE(b.dialogos().pendentes(), 0);
        contas.close();
    }

    // Sorting by a column orders the movements only: "Saldo anterior" stays first and "Saldo atual" last,
    // and a cancelled movement is listed but counted in neither.
    void saldosNasPontas() {
        BancoTeste b;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 conta = contaBanco(banco(1, "Banco do Brasil"));
        const QDate hoje = QDate::currentDate();
        // With the 30-day period, the two movements 40 and 35 days back fall before it. Saldo
        // anterior is 500 from "Antigo" only, because the cancelled 900 is not counted.
        movimento(conta, 1, "Antigo", "500", hoje.addDays(-40));
        movimento(conta, 1, "Cancelado antes", "900", hoje.addDays(-35), 0);
        movimento(conta, 1, "Depósito", "80", hoje.addDays(-20));
        // Type 2 is a debit. Saldo atual is 500 + 80 − 12,50 + 3 = 570,50, and the cancelled 1000
        // in the period is listed but left out.
        movimento(conta, 2, "Tarifa", "12.5", hoje.addDays(-10));
        movimento(conta, 1, "Cancelado", "1000", hoje.addDays(-5), 0);
        movimento(conta, 1, "Pix", "3", hoje.addDays(-1));
        MovimentosConta::gravaPeriodo(MovimentosConta::Dias30);
        TFrmMovimentoConta f;
        f.IdConta = conta;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Movimento de conta - Banco do Brasil / 1234-5 / 30371983-2"));
        QCOMPARE(linhas(f), (QStringList{"Saldo anterior", "Depósito", "Tarifa", "Cancelado", "Pix", "Saldo atual"}));
        const auto valor = [&f](int linha) { return f.modelo()->texto(linha, f.modelo()->campo("cvalor")); };
        QCOMPARE(valor(0), QStringLiteral("500,00"));
        QCOMPARE(valor(5), QStringLiteral("570,50"));
        const int colunaValor = f.modelo()->colunaDoCampo("cvalor");
        // The value column sorts by signed value, so the debit comes first: Tarifa −12,50, Pix 3,
        // Depósito 80, Cancelado 1000. The balance rows do not move.
        emit f.grade()->horizontalHeader()->sectionClicked(colunaValor);
        QCOMPARE(linhas(f), (QStringList{"Saldo anterior", "Tarifa", "Pix", "Depósito", "Cancelado", "Saldo atual"}));
        // Sorting by description puts the four movements in alphabetical order, again between the
        // balance rows.
        emit f.grade()->horizontalHeader()->sectionClicked(f.modelo()->colunaDoCampo("descricao"));
        QCOMPARE(linhas(f), (QStringList{"Saldo anterior", "Cancelado", "Depósito", "Pix", "Tarifa", "Saldo atual"}));
        Captura(&f, "movimento_conta");
        // "todos": from the day before the first movement; the choice is kept.
        f.campoPeriodo()->setCurrentIndex(MovimentosConta::Todos);
        emit f.campoPeriodo()->activated(MovimentosConta::Todos);
        QCOMPARE(MovimentosConta::periodoGravado(), int(MovimentosConta::Todos));
        // Eight rows: both balances and all six movements. Saldo anterior starts at 0,00 and the
        // closing balance is still 570,50.
        QCOMPARE(f.modelo()->rowCount(), 8);
        QCOMPARE(valor(0), QStringLiteral("0,00"));
        QCOMPARE(valor(7), QStringLiteral("570,50"));
        QCOMPARE(b.dialogos().pendentes(), 0);
        f.close();
    }

    // What each kind of row refuses, with its text; nothing opens.
    void recusas_data() {
        // Each row names the list row to stand on, the action to trigger and the only message it
        // may show.
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("alterar saldo anterior") << "Saldo anterior" << "ToolButton2"
                                                << "Este tipo de registro não pode ser alterado!";
        QTest::newRow("alterar saldo atual") << "Saldo atual" << "ToolButton2" << "Este tipo de registro não pode ser alterado!";
        QTest::newRow("cancelar saldo atual") << "Saldo atual" << "ToolButton3"
                                              << "Este tipo de registro não pode ser cancelado!";
        QTest::newRow("alterar importado") << "Importado" << "ToolButton2" << "Registros importados não podem ser alterados!";
        QTest::newRow("cancelar pagamento") << "Recebimento" << "ToolButton3"
                                            << "Este registro foi gerado pelo pagamento de contas! O movimento não pode ser "
                                               "excluído.";
        QTest::newRow("cancelar pagamento pelo menu") << "Recebimento" << "Cadastro/Excluir"
                                                      << "Este registro foi gerado pelo pagamento de contas! O movimento não "
                                                         "pode ser excluído.";
        QTest::newRow("reativar ativo") << "Depósito" << "Reativarmovimento1" << "O registro não esta cancelado!";
        QTest::newRow("reativar saldo") << "Saldo anterior" << "Reativarmovimento1" << "O registro não esta cancelado!";
    }
    void recusas() {
        QFETCH(QString, linha);
        QFETCH(QString, acao);
        QFETCH(QString, mensagem);
        BancoTeste b;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 conta = contaBanco(banco(1, "Banco do Brasil"));
        // One plain deposit, one imported movement and one receipt-generated movement cover every
        // kind of row the data refers to.
        movimento(conta, 1, "Depósito", "80", QDate::currentDate().addDays(-20));
        movimento(conta, 1, "Importado", "15", QDate::currentDate().addDays(-3), 1, 1);
        recebimento(conta, "60");
        MovimentosConta::gravaPeriodo(MovimentosConta::Dias30);
        TFrmMovimentoConta f;
        f.IdConta = conta;
        f.show();
        const int l = linhaDe(f, linha);
        QVERIFY(l >= 0);
        f.posiciona(l);
        // The balance before the action, compared afterwards to show that the refusal changed
        // nothing.
        const QString saldo = Sql::valor("select saldo from contas_banco where id=?", {conta}).toString();
        b.dialogos().espera(Botao::Ok, mensagem);
        // JanelaAbertaDurante reports any window opened during the call; an empty text means none
        // did.
        QString aberta = JanelaAbertaDurante([&] {
            // Reativarmovimento1 is triggered directly as the window's action; the others go
            // through the list's toolbar helper.
            if (acao == "Reativarmovimento1")
                f.acao(acao)->trigger();
            else
                AcionaNaLista(f, acao);
        });
        QCOMPARE(aberta, QString());
        QCOMPARE(b.dialogos().textos(), QStringList{mensagem});
        QCOMPARE(Sql::valor("select saldo from contas_banco where id=?", {conta}).toString(), saldo);
        // No movement was cancelled by any of the refused actions.
        QCOMPARE(Sql::valor("select count(*) from movimento_contas where status=0").toInt(), 0);
        f.close();
    }

    // A movement of a payment opens, after its warning, with type, date and value locked; its description
    // can be changed. The next movement opens with everything free again.
    void movimentoDePagamento() {
        BancoTeste b;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 conta = contaBanco(banco(1, "Banco do Brasil"));
        movimento(conta, 1, "Depósito", "80", QDate::currentDate().addDays(-20));
        recebimento(conta, "60");
        TFrmMovimentoConta f;
        f.IdConta = conta;
        f.show();
        f.posiciona(linhaDe(f, "Recebimento"));
        // The warning comes before the form opens, so it is registered first.
        b.dialogos().espera(Botao::Ok, "Este registro foi gerado pelo pagamento de contas! Algumas informações não podem ser "
                                       "alteradas.");
        QHash<QString, bool> livres;
        QuandoAbrir<TFrmCadMovimento>([&](TFrmCadMovimento* c) {
            for (const char* campo : {"idtipo", "data", "valor", "descricao", "codigo"})
                livres.insert(campo, c->campo(campo)->isEnabled());
            static_cast<QLineEdit*>(c->campo("descricao"))->setText("Pix do cliente");
            c->botaoConfirma()->click();
        });
        AcionaNaLista(f, "ToolButton2");
        // Each default is the opposite of the expected value, so a field that was never recorded
        // fails the check.
        QCOMPARE(livres.value("idtipo", true), false);
        QCOMPARE(livres.value("data", true), false);
        QCOMPARE(livres.value("valor", true), false);
        QCOMPARE(livres.value("descricao", false), true);
        QCOMPARE(livres.value("codigo", false), true);
        // Only the receipt movement has a cash value id, so this reads the description the form
        // saved.
        QCOMPARE(Sql::texto(Sql::valor("select descricao from movimento_contas where idvalorcaixa>0")),
                 QStringLiteral("Pix do cliente"));
        QCOMPARE(f.modelo()->valor(f.linhaAtual(), "descricao").toString(), QStringLiteral("Pix do cliente"));

        // The next form must start with type, date and value enabled, so the locking does not
        // carry over from the receipt.
        f.posiciona(linhaDe(f, "Depósito"));
        bool tudoLivre = false;
        QuandoAbrir<TFrmCadMovimento>([&](TFrmCadMovimento* c) {
            tudoLivre = c->campo("idtipo")->isEnabled() && c->campo("data")->isEnabled() && c->campo("valor")->isEnabled();
            // Cancelled, so this second form changes nothing.
            c->botaoCancela()->click();
        });
        AcionaNaLista(f, "ToolButton2");
        QVERIFY(tudoLivre);
        QCOMPARE(b.dialogos().pendentes(), 0);
        f.close();
    }

    // "Ferramentas" > "Importar de arquivo OFX" with the statement import plugged in: the bank's
    // statement for the account (its number written without the "-") is booked, and a second time adds
    // nothing.
    void importaExtratoPelaJanela() {
        BancoTeste b;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 conta = contaBanco(banco(1, "Banco do Brasil"));
        const QDate hoje = QDate::currentDate();
        const QString d1 = hoje.addDays(-3).toString(QStringLiteral("yyyyMMdd")), d2 = hoje.addDays(-2).toString(QStringLiteral("yyyyMMdd"));
        QTemporaryDir dir;
        const QString ofx = dir.filePath(QStringLiteral("extrato.ofx"));
        QFile f(ofx);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The statement names bank 001 and account 303719832, the test account's number without
        // the dash. It has one 150,00 credit and one 12,50 debit, closing at 137,50.
        f.write(("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nCHARSET:1252\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>BRL"
                 "<BANKACCTFROM><BANKID>001<ACCTID>303719832<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>"
                 "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>" + d1 + "<TRNAMT>150.00<FITID>A1<MEMO>Mensalidade via Pix</STMTTRN>"
                 "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>" + d2 + "<TRNAMT>-12.50<FITID>A2<MEMO>Tarifa pacote</STMTTRN>"
                 "</BANKTRANLIST><LEDGERBAL><BALAMT>137.50<DTASOF>" + d2 + "</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n")
                    .toLatin1());
        f.close();
        // Plugs the statement import into the screen's hook; the action is then expected to be
        // visible.
        ganchosBancos().importaOfx = ImportaArquivoOFX;
        MovimentosConta::gravaPeriodo(MovimentosConta::Dias30);
        TFrmMovimentoConta janela;
        janela.IdConta = conta;
        janela.show();
        QAction* importar = janela.findChild<QAction*>(QStringLiteral("ImportardearquivoOFX1"));
        QVERIFY(importar && importar->isVisible());
        // The file is imported twice, and the list must show the same two movements after each
        // pass, so the second import adds nothing.
        for (int vez = 0; vez < 2; ++vez) {
            b.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), ofx);
            importar->trigger();
            QCOMPARE(linhas(janela), (QStringList{"Saldo anterior", "Mensalidade via Pix", "Tarifa pacote", "Saldo atual"}));
        }
        // Row 3 is Saldo atual: 0 + 150,00 − 12,50 = 137,50.
        QCOMPARE(janela.modelo()->texto(3, janela.modelo()->campo("cvalor")), QStringLiteral("137,50"));
        Captura(&janela, "movimento_conta_importado");
        QCOMPARE(b.dialogos().pendentes(), 0);
        // Clears the hook so that later tests start without the import.
        ganchosBancos().importaOfx = nullptr;
        janela.close();
    }

    // A movement typed in the screen: credit of today by default; with no account chosen nothing opens.
    void novoMovimento() {
        BancoTeste b;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 conta = contaBanco(banco(1, "Banco do Brasil"));
        TFrmMovimentoConta f;
        f.IdConta = 0;
        f.show();
        // With IdConta at 0, "new" must refuse with this message and open no window.
        b.dialogos().espera(Botao::Ok, "Selecione uma conta antes de cadastrar movimentos!");
        QCOMPARE(JanelaAbertaDurante([&] { AcionaNaLista(f, "ToolButton1"); }), QString());
        f.campoConta()->setCurrentIndex(f.campoConta()->findData(conta));
        // The combo's index change alone does not emit activated; emitting it is what moves
        // IdConta to the chosen account.
        emit f.campoConta()->activated(f.campoConta()->currentIndex());
        QCOMPARE(f.IdConta, conta);
        QuandoAbrir<TFrmCadMovimento>([&](TFrmCadMovimento* c) {
            static_cast<QLineEdit*>(c->campo("descricao"))->setText("Depósito em cheque");
            // The value is typed as a user would, with a thousands dot and a decimal comma.
            static_cast<QLineEdit*>(c->campo("valor"))->setText("1.250,75");
            c->botaoConfirma()->click();
        });
        AcionaNaLista(f, "ToolButton1");
        QSqlQuery q = Sql::executa("select idtipo, data, valor from movimento_contas where idconta=?", {conta});
        QVERIFY(q.next());
        // The movement defaults to type 1 (credit) and today's date.
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toDate(), QDate::currentDate());
        QCOMPARE(f.modelo()->valor(f.linhaAtual(), "descricao").toString(), QStringLiteral("Depósito em cheque"));
        // This is the only movement, so the last row, Saldo atual, equals its value.
        QCOMPARE(f.modelo()->texto(f.modelo()->rowCount() - 1, f.modelo()->campo("cvalor")), QStringLiteral("1.250,75"));
        QCOMPARE(b.dialogos().pendentes(), 0);
        f.close();
    }
};

COLMEIA_TESTE(TesteBancosJanelas)
#include "TesteBancosJanelas.moc"
