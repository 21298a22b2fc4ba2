/*
 * Completes a login through Login::conclui on a database seeded with an associate who gets monthly
 * fees, a person who does not, a band and an overdue fee, with fines and interest turned on. It
 * then checks that only the associate got a fee for the current month, that the readjustment date
 * became today and that the overdue fee's entry now carries a fine.
 */
#include "BancoTeste.h"
#include "Cenario.h"
#include "Dinheiro.h"
#include "GanchosTelas.h"
#include "Janelas.h"
#include "Login.h"
#include "Registros.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QTest>

// A login, as the program wires it, makes the month's fees and readjusts the overdue ones.
class TesteLoginMensalidades : public QObject {
    Q_OBJECT

private slots:
    void loginGeraMensalidades() {
        BancoTeste banco;
        RegistraJanelas();
        // The program's password window has no part in a login.
        ganchosTelas().confirmaSenha = nullptr;
        const qint64 ana = Cenario::associado(QStringLiteral("Ana"), QStringLiteral("35"));
        Cenario::Pessoa p;
        p.nome = QStringLiteral("Bia");
        p.geraMensalidade = false;
        const qint64 bia = Cenario::pessoa(p);
        // A single band, so the overdue fee has a band to be readjusted by.
        Cenario::faixa(QStringLiteral("Todas"), "0", "100000", 0, 1000, "20", "2", "0.1");
        const qint64 atrasada = Cenario::mensalidade(bia, QDate(2020, 1, 1), QDate(2020, 2, 10));
        // ultimoreajuste is cleared so the login finds no earlier readjustment; the configuration
        // is then reloaded so dm() sees both changes.
        Sql::executa("update configuracoes set aplicamultajuros='True', ultimoreajuste=null");
        dm().abreConfiguracao();
        const qint64 usuario =
            Sql::valor("insert into usuarios (modulo, nome, usuario) values ('COLMEIA', 'Caixa', 'caixa') returning id")
                .toLongLong();

        Login::conclui(usuario, QStringLiteral("caixa"));

        const QDate mes = Cenario::mesAtual();
        QCOMPARE(Cenario::conta("select count(*) from mensalidades where idpessoa=? and referencia=?", {ana, mes}), 1);
        // Fees are made automatically only for associates who ask for it.
        QCOMPARE(Cenario::conta("select count(*) from mensalidades where idpessoa=? and referencia=?", {bia, mes}), 0);
        QCOMPARE(Sql::valor("select ultimoreajuste from configuracoes").toDate(), Cenario::hoje());
        // The fine is checked as a positive number of cents, with no exact amount.
        QVERIFY(Dinheiro::deValor(Sql::valor("select multa from contas where idtipoorigem=1 and idorigem=?", {atrasada}))
                    .centavos()
                > 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // The after-login step is cleared so it does not carry over into later tests.
        Janelas::defineAposLogin(nullptr);
    }
};

COLMEIA_TESTE(TesteLoginMensalidades)
#include "TesteLoginMensalidades.moc"
