/*
 * Checks TForm1, the main window, together with its login through TFrmSenha and confirmation
 * through TFrmConfirmaSenha. Each test opens a fresh test database, adds users and rights with
 * usuario, swaps windows for counters through Janelas::registra, and answers expected message
 * boxes through banco.dialogos(). The login dialogs are modal, so the typing is queued on
 * zero-delay timers before the trigger that opens them. Registrations outlive a test: cleanup
 * resets Pessoasassociados1, and the other tests reset what they register themselves.
 */
#include "BancoTeste.h"
#include "Janelas.h"
#include "Registros.h"
#include "Senhas.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TForm1.h"
#include "TFrmConfirmaSenha.h"
#include "TFrmSenha.h"
#include "TesteMain.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

// The main window with the login: locked and unlocked states, keys, rights, logoff and exit.
class TesteJanelaPrincipal : public QObject {
    Q_OBJECT

    static qint64 usuario(const QString& login, const QString& senha, const QStringList& direitos) {
        // The stored password is Senhas::hash of the plain one, and the login is also used as the
        // user's name.
        const qint64 id = Sql::valor("insert into usuarios (modulo, nome, usuario, senha) values ('COLMEIA', ?, ?, ?) returning id",
                                     {login, login, Senhas::hash(senha)})
                              .toLongLong();
        for (const QString& d : direitos) {
            // Each right is "form/control" and is linked to the tipo_nivel_acesso rows matching
            // both parts; a pair with no matching row adds nothing.
            const QStringList p = d.split('/');
            Sql::executa("insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, 'COLMEIA' from "
                         "tipo_nivel_acesso where formulario=? and controle=?",
                         {id, p[0], p[1]});
        }
        return id;
    }

    // Types into the login window once it shows, then presses "Confirma" `vezes` times.
    static void digitaLogin(const QString& login, const QString& senha, int vezes = 1) {
        QTimer::singleShot(0, [=] {
            TFrmSenha& j = TFrmSenha::instancia();
            QVERIFY(j.isVisible());
            QTest::keyClicks(j.campoLogin(), login);
            // The loop stops early once the window hides; if it is still open afterwards it is
            // rejected so that the trigger returns.
            for (int i = 0; i < vezes && j.isVisible(); ++i) {
                j.campoSenha()->clear();
                QTest::keyClicks(j.campoSenha(), senha);
                j.findChild<QPushButton*>("BtnConfirma")->click();
            }
            if (j.isVisible())
                j.reject();
        });
    }

    // Shortcuts act on the active window; a modal dialog that just closed may have left none active.
    static void ativa(QWidget& w) {
        w.show();
        w.activateWindow();
        // Waits until the window system reports the window as active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    static int totalAcessos(const QString& descricao) {
        // The description is compared as text of up to 200 characters.
        return Sql::valor("select count(*) from acessos where cast(descricao as varchar(200))=?", {descricao}).toInt();
    }

private slots:
    void cleanup() {
        // Several tests register this item, so it is cleared after each one.
        Janelas::registra("Pessoasassociados1", nullptr);
    }

    void primeiroUsoSemUsuario() {
        BancoTeste banco;
        int editor = 0;
        // The user editor opens once, and no login follows.
        Janelas::registra("NovoUsuario", [&] { ++editor; /* cancelled: Cancelado stays set */ });
        TForm1 f;
        banco.dialogos().espera(Botao::Ok, "Não existem usuários cadastrados! Cadastre um usuário antes de fazer login.");
        f.botaoLogin()->trigger();
        QCOMPARE(editor, 1);
        QVERIFY(!f.logado());
        QVERIFY(!TFrmSenha::instancia().isVisible());
        Janelas::registra("NovoUsuario", nullptr);
    }

    void loginDestravaELogoffMantemPainel() {
        BancoTeste banco;
        usuario("ana", "segredo", {"*/*"});
        int pessoas = 0;
        Janelas::registra("Pessoasassociados1", [&] { ++pessoas; });
        TForm1 f;
        ativa(f);
        QVERIFY(!f.acao("Pessoasassociados1")->isEnabled());
        // F2 to F9 do nothing while locked.
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(pessoas, 0);
        QVERIFY(f.acao("Pessoasassociados1")->isVisible());
        // Items are hidden when the program has no window for them.
        QVERIFY(!f.acao("Caixa3")->isVisible());  // no cash-book window in this program yet

        digitaLogin("ana", "segredo");
        f.botaoLogin()->trigger();
        QVERIFY(f.logado());
        // Once logged in, the login button becomes the logoff button.
        QCOMPARE(f.botaoLogin()->text(), QStringLiteral("Logoff [F1]"));
        QCOMPARE(f.painel(2)->text(), QStringLiteral("Usuário: ana"));
        QVERIFY(f.acao("Pessoasassociados1")->isEnabled());
        ativa(f);
        QTest::keyClick(&f, Qt::Key_F2);
        // The same key now opens the window, and the login is logged once.
        QCOMPARE(pessoas, 1);
        QCOMPARE(totalAcessos("Efetuou login no sistema"), 1);

        banco.dialogos().espera(Botao::Sim, "Fazer logoff do sistema?");
        ativa(f);
        QTest::keyClick(&f, Qt::Key_F1);
        QVERIFY(!f.logado());
        // After logoff the panel still names the last user and the shortcuts are locked again.
        QCOMPARE(f.painel(2)->text(), QStringLiteral("Usuário: ana"));
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(pessoas, 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    void tresSenhasErradasEncerram() {
        BancoTeste banco;
        usuario("ana", "segredo", {});
        int codigo = -1;
        // encerra is replaced so that the test captures the exit code instead of ending the
        // process.
        sessao().encerra = [&](int c) { codigo = c; };
        TForm1 f;
        banco.dialogos()
            .espera(Botao::Ok, "Senha inválida! Talvez o \"CAPS LOCK\" esteja ligado!")
            .espera(Botao::Ok, "Senha inválida! Talvez o \"CAPS LOCK\" esteja ligado!")
            .espera(Botao::Ok, "Você não tem acesso a este sistema!");
        digitaLogin("ana", "errada", 3);
        f.botaoLogin()->trigger();
        // The third wrong password ends the program with code 1 and disconnects, and the last
        // dialog shows an error icon.
        QCOMPARE(codigo, 1);
        QVERIFY(!f.logado());
        QVERIFY(!dm().conectado());
        QCOMPARE(banco.dialogos().registros.last().icone, Icone::Erro);
    }

    void horarioDeExpediente() {
        BancoTeste banco;
        usuario("ana", "segredo", {"Form1/Pessoasassociados1"});
        Sql::executa("update configuracoes set horarioinicial='08:00', horariofinal='17:00'");
        TForm1 f;
        sessao().relogio.fixa(QDateTime(QDate(2026, 12, 14), QTime(17, 1)));
        // One minute past the end of office hours is refused; exactly at the end is accepted, so
        // the end bound is inclusive.
        banco.dialogos().espera(Botao::Ok, "seu horário de acesso está restrito ao horário de expediente (das 08:00 às 17:00)!");
        digitaLogin("ana", "segredo");
        f.botaoLogin()->trigger();
        QVERIFY(!f.logado());
        // A refused login leaves no logged-in user id.
        QCOMPARE(sessao().IdUsuarioLogado, 0);
        sessao().relogio.fixa(QDateTime(QDate(2026, 12, 14), QTime(17, 0)));
        digitaLogin("ana", "segredo");
        f.botaoLogin()->trigger();
        QVERIFY(f.logado());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    void direitosDosItens() {
        BancoTeste banco;
        usuario("ana", "segredo", {"Form1/Pessoasassociados1"});
        int pessoas = 0, setup = 0, relatorios = 0;
        Janelas::registra("Pessoasassociados1", [&] { ++pessoas; });
        Janelas::registra("Setup1", [&] { ++setup; });
        Janelas::registra("Geradorderelatrios1", [&] { ++relatorios; });
        TForm1 f;
        digitaLogin("ana", "segredo");
        f.botaoLogin()->trigger();
        f.acao("Pessoasassociados1")->trigger();
        QCOMPARE(pessoas, 1);
        banco.dialogos().espera(Botao::Ok, "Você não tem acesso a esta função!");
        // A missing item right and a missing level right give different messages.
        f.acao("Setup1")->trigger();
        banco.dialogos().espera(Botao::Ok, "Você não tem acesso a este nível!");
        f.acao("Geradorderelatrios1")->trigger();
        QCOMPARE(setup + relatorios, 0);
        // A right removed counts at the next click.
        Sql::executa("delete from niveis_acesso");
        banco.dialogos().espera(Botao::Ok, "Você não tem acesso a esta função!");
        f.acao("Pessoasassociados1")->trigger();
        QCOMPARE(pessoas, 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        Janelas::registra("Setup1", nullptr);
        Janelas::registra("Geradorderelatrios1", nullptr);
    }

    // Every menu item that checks a right has its row under "Form1", and no row names an item that is gone.
    void direitosDoMenuPrincipal() {
        BancoTeste banco;
        TForm1 f;
        QStringList linhas;
        // Both lists are sorted, so a missing row or an extra row makes the comparison fail.
        QSqlQuery q = Sql::executa("select controle from tipo_nivel_acesso where formulario='Form1' order by controle");
        while (q.next())
            linhas << q.value(0).toString();
        linhas.sort();
        QCOMPARE(linhas, f.itensVerificados());
    }

    void saida() {
        BancoTeste banco;
        int backups = 0;
        Janelas::defineBackupAutomatico([&] { ++backups; });
        TForm1 f;
        ativa(f);
        // Declining keeps the window open and logs nothing, and "Não" is the default answer.
        banco.dialogos().espera(Botao::Nao, "Confirma a saída do sistema?");
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!banco.dialogos().registros.isEmpty());
        QVERIFY(f.isVisible());
        QCOMPARE(totalAcessos("Abandonou o sistema."), 0);
        QCOMPARE(banco.dialogos().registros.last().padrao, Botao::Nao);
        banco.dialogos().espera(Botao::Sim, "Confirma a saída do sistema?");
        // The count is taken first so that exactly one access row must be added on exit.
        const int antes = Sql::valor("select count(*) from acessos").toInt();
        ativa(f);
        QTest::keyClick(&f, Qt::Key_Escape);
        // Confirming closes the window, runs the automatic backup once and disconnects.
        QVERIFY(!f.isVisible());
        QCOMPARE(backups, 1);
        QVERIFY(!dm().conectado());
        Janelas::defineBackupAutomatico(nullptr);
        // Reconnecting is needed to read the row written on exit.
        dm().conecta();
        QCOMPARE(Sql::valor("select count(*) from acessos").toInt(), antes + 1);
        QCOMPARE(totalAcessos("Abandonou o sistema."), 1);
    }

    void paineisELogo() {
        BancoTeste banco;
        sessao().relogio.fixa(QDateTime(QDate(2012, 3, 5), QTime(9, 7)));
        sessao().Terminal = "estacao [10.0.0.7]";
        // The image is 2000 pixels wide, wider than the 800-pixel window.
        QImage img(2000, 50, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QVERIFY(img.save(banco.pasta() + "logo.jpg"));
        TForm1 f;
        f.resize(800, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.painel(0)->text(), QStringLiteral("Terminal: estacao [10.0.0.7]"));
        // The date is written out in Portuguese with the weekday.
        QCOMPARE(f.painel(3)->text(), QStringLiteral("Segunda-feira, 05 de março de 2012"));
        QCOMPARE(f.painel(4)->text(), QStringLiteral("09:07"));
        QVERIFY(f.windowTitle().startsWith("COLMEIA ["));
        // Wider than the window: stretched to its width at the left edge.
        QVERIFY(f.logo()->isVisible());
        QCOMPARE(f.logo()->x(), 0);
        QCOMPARE(f.logo()->width(), f.centralWidget()->width());
    }

    void confirmacaoPorOutroUsuario() {
        BancoTeste banco;
        const qint64 ana = usuario("ana", "a1", {});
        const qint64 chefe = usuario("chefe", "c2", {});
        sessao().IdUsuarioLogado = ana;
        sessao().UsuarioLogado = "ana";
        TFrmConfirmaSenha& j = TFrmConfirmaSenha::instancia();
        // The wrong password brings up the mismatch dialog; the other user's correct password then
        // confirms, so the confirmed id is chefe's and not the logged-in user's.
        QTimer::singleShot(0, [&] {
            QCOMPARE(j.campoUsuario()->text(), QStringLiteral("ana"));
            j.campoUsuario()->setText("chefe");
            QTest::keyClicks(j.campoSenha(), "errada");
            j.findChild<QPushButton*>("BtnConfirma")->click();
            j.campoSenha()->clear();
            QTest::keyClicks(j.campoSenha(), "c2");
            j.findChild<QPushButton*>("BtnConfirma")->click();
        });
        banco.dialogos().espera(Botao::Ok, "A senha do usuário não confere!");
        QVERIFY(j.executa());
        QCOMPARE(j.IdUsuarioConfirmado, chefe);
        QVERIFY(!sessao().Cancelado);
        QTimer::singleShot(0, [&] { j.findChild<QPushButton*>("BtnCancela")->click(); });
        // Cancelling returns false and sets Cancelado.
        QVERIFY(!j.executa());
        QVERIFY(sessao().Cancelado);
    }

    // As the program wires them, the registers' menu items show and open their windows for a user with
    // each item's right (last: it installs the program's real windows and login routines).
    void itensAbremSuasJanelas() {
        BancoTeste banco;
        // Installs the real windows and the after-login routine, which is why defineAposLogin is
        // cleared at the end.
        RegistraJanelas();
        const QList<QPair<QString, QString>> itens = {
            {"Pessoasassociados1", "TFrmPessoas"},
            {"Mensalidades1", "TFrmMensalidades"},
            {"Mensalidadesespeciais1", "TFrmMensalidadesEspeciais"},
            {"iposdevalores1", "TFrmValoresMensalidades"},
            {"Importarlistasdereferencia1", "TFrmImportaReferencia"},
            {"Geradorderelatrios1", "TFrmListaRelatorios"},
            {"Painelindicadores1", "TFrmPainel"},
            {"Gerador1", "TFrmImportacoes"},
            {"Grupos1", "TFrmGruposImportacao"},
            {"Geradordeexportaes1", "TFrmExportacao"},
            {"Listasdegrupos1", "TFrmGruposExportacao"},
        };
        QStringList direitos;
        for (const auto& i : itens)
            direitos << QStringLiteral("Form1/") + i.first;
        usuario("ana", "segredo", direitos);
        // One export row gives exactly one entry in the export submenu.
        Sql::executa("insert into exportacoes (descricao, idtipoarquivo, modulo) values ('Sócios', 2, ?)", {sessao().modulo});
        TForm1 f;
        // The export submenus are filled from the start and locked with the rest until a login.
        QCOMPARE(f.menuExportar()->objectName(), QStringLiteral("Exportar1"));
        QCOMPARE(f.menuExportar()->actions().size(), 1);
        QCOMPARE(f.menuExportar()->actions().first()->text(), QStringLiteral("Sócios"));
        QVERIFY(f.acao("Exportar1")->isVisible() && f.acao("Exportar2")->isVisible());
        QVERIFY(!f.acao("Exportar1")->isEnabled());
        digitaLogin("ana", "segredo");
        f.botaoLogin()->trigger();
        QVERIFY(f.logado());
        QVERIFY(f.acao("Exportar1")->isEnabled() && f.acao("Exportar2")->isEnabled());
        for (const auto& [item, classe] : itens) {
            QAction* a = f.acao(item);
            QVERIFY2(a && a->isVisible(), qPrintable(item));
            QString aberta;
            // Each item opens a modal window; the timer reads its class name and closes it so that
            // trigger returns.
            QTimer::singleShot(0, [&] {
                if (QWidget* w = QApplication::activeModalWidget()) {
                    aberta = QString::fromLatin1(w->metaObject()->className());
                    w->close();
                }
            });
            a->trigger();
            QCOMPARE(aberta, classe);
        }
        QCOMPARE(banco.dialogos().pendentes(), 0);
        Janelas::defineAposLogin(nullptr);
    }
};

COLMEIA_TESTE(TesteJanelaPrincipal)
#include "TesteJanelaPrincipal.moc"
