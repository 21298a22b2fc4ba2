/*
 * Drives the users list and the user editor from Qt Test slots, each test building its own
 * BancoTeste. Most tests queue the dialog texts they expect, each with the button that answers it.
 * They then register through QuandoAbrir the steps to run once a given window opens, trigger the
 * action and check the tables usuarios, niveis_acesso and acessos with plain SQL. Handlers nest:
 * the editor's handler registers the login or locator handler before it presses the button that
 * opens that window. Three static helpers fill the editor's four text boxes and read counts and
 * stored passwords back.
 */
#include "Acesso.h"
#include "AjudaUsuarios.h"
#include "BancoTeste.h"
#include "Janelas.h"
#include "Login.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Registros.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TForm1.h"
#include "TFrmCadUsuario.h"
#include "TFrmConfirmaSenha.h"
#include "TFrmLocReg.h"
#include "TFrmSenha.h"
#include "TFrmUsuarios.h"
#include "TesteMain.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// The users list and the user editor: first run, passwords, rights, cloning, deleting.
class TesteUsuarios : public QObject {
    Q_OBJECT

    static void preenche(TFrmCadUsuario* c, const QString& nome, const QString& login, const QString& senha,
                         const QString& confirmacao) {
        // The editor's fields are looked up by column name and cast to QLineEdit, so "nome" and
        // "usuario" must be line edits.
        auto* eNome = static_cast<QLineEdit*>(c->campo("nome"));
        auto* eLogin = static_cast<QLineEdit*>(c->campo("usuario"));
        // Cleared first because keyClicks appends to whatever is already typed; clonar refills the
        // same editor after a refused save and relies on this.
        eNome->clear();
        eLogin->clear();
        c->campoSenha()->clear();
        c->campoConfirmacao()->clear();
        QTest::keyClicks(eNome, nome);
        QTest::keyClicks(eLogin, login);
        QTest::keyClicks(c->campoSenha(), senha);
        QTest::keyClicks(c->campoConfirmacao(), confirmacao);
    }

    // Returns the first value of the query as an int, so it is meant for count(*) queries; binds
    // fill the ? placeholders in order.
    static int total(const QString& sql, const QVariantList& binds = {}) {
        return Sql::valor(sql, binds).toInt();
    }

    // Reads back the stored password column as text, letting tests compare hashes before and after
    // an edit without knowing the password.
    static QString senhaGravada(const QString& login) {
        return Sql::texto(Sql::valor("select senha from usuarios where usuario=?", {login}));
    }

private slots:
    // No user yet: the login button opens the editor; the first user saved with "Confirma" receives every
    // access kind, then logs in with the password just given.
    void primeiroUsoCriaAdministrador() {
        // Each test builds its own BancoTeste, and every row, dialog expectation and count below
        // belongs to it.
        BancoTeste banco;
        // The windows are registered before TForm1 is built, so the login path can open the
        // editor.
        RegistraJanelas();
        TForm1 f;
        // The number of access kinds is read first because the second expected message quotes it
        // and the grant count is checked against it.
        const int tipos = total("select count(*) from tipo_nivel_acesso");
        banco.dialogos()
            .espera(Botao::Ok, "Não existem usuários cadastrados! Cadastre um usuário antes de fazer login.")
            .espera(Botao::Ok, QStringLiteral("Existem %1 ações que não foram disponibilizadas para o usuário atual e isto "
                                              "pode comprometer a utilização do sistema posteriormente! Todas as "
                                              "funções serão atribuídas ao usuário atual.")
                                   .arg(tipos));
        // Set inside the handler, so a login that never opened the editor fails here rather than
        // passing silently.
        bool editorAberto = false;
        QuandoAbrir<TFrmCadUsuario>([&](TFrmCadUsuario* c) {
            editorAberto = true;
            QCOMPARE(c->windowTitle(), QStringLiteral("Cadastro de usuários"));
            // At first the available list holds at most ModeloLista::kPrimeiro rows, fewer when
            // there are fewer access kinds; the granted list starts empty.
            QCOMPARE(c->disponiveis()->rowCount(), std::min(tipos, ModeloLista::kPrimeiro));
            QCOMPARE(c->permitidas()->rowCount(), 0);
            // The name is typed with two leading and two trailing spaces; it is later read back as
            // "Administrador", so the name is stored trimmed.
            preenche(c, "  Administrador  ", "admin", "s3gr3d0", "s3gr3d0");
            // The login window's handler is registered before Confirma is pressed, because saving
            // the first user leads straight into the login window.
            QuandoAbrir<TFrmSenha>([](TFrmSenha* s) {
                QTest::keyClicks(s->campoLogin(), "admin");
                QTest::keyClicks(s->campoSenha(), "s3gr3d0");
                s->findChild<QPushButton*>("BtnConfirma")->click();
            });
            c->botaoConfirma()->click();
        });
        f.botaoLogin()->trigger();
        QVERIFY(editorAberto);
        QVERIFY(f.logado());
        // The id is looked up by login, then used to check the session, the stored name and the
        // grants.
        const qint64 id = Sql::valor("select id from usuarios where usuario='admin'").toLongLong();
        QCOMPARE(sessao().IdUsuarioLogado, id);
        QCOMPARE(Sql::valor("select nome from usuarios where id=?", {id}).toString(),
                 QStringLiteral("Administrador"));
        // One niveis_acesso row per access kind: the first user is granted every kind counted
        // above.
        QCOMPARE(total("select count(*) from niveis_acesso where idusuario=?", {id}), tipos);
        QVERIFY(VerificaAcesso("Usuarios1", "Form1"));
        QVERIFY(VerificaAcesso("ToolButton3", "FrmUsuarios"));
        // The stored password is an Argon2id hash, never the plain text typed.
        QVERIFY(senhaGravada("admin").startsWith("$argon2id$"));
        // The save left one audit entry naming the editor and the user.
        QCOMPARE(total("select count(*) from acessos where cast(descricao as varchar(2000)) like "
                       "'%Cadastro de usuários - Usuário: Administrador%'"),
                 1);
        QCOMPARE(TotalAcessos("Efetuou login no sistema"), 1);
        // Both queued messages were shown and answered.
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // The second message actually shown begins with the only-user warning, so an expected text
        // needs only to be part of the shown message.
        QVERIFY(banco.dialogos().textos()[1].startsWith(
            "ATENÇÃO: aparentemente este é o único usuário cadastrado no sistema até este momento."));
    }

    // The program's wiring: the users list, the first-run editor, the settings window (also for the
    // connection routine) and the seven type tables of the main menu.
    void registroDasJanelas() {
        BancoTeste banco;
        RegistraJanelas();
        // Each menu item must have an opener registered under this exact name; the name is passed
        // as the failure message.
        for (const char* item :
             {"Usuarios1", "NovoUsuario", "Setup1", "iposdedependente1", "iposdedocumento1",
              "iposdefornecedor1", "iposdegruposdeitens1", "iposdeinformaoadicionalordensdeservio1",
              "iposdenacionalidade1", "iposdeprofisso1"})
            QVERIFY2(Janelas::registrada(QString::fromLatin1(item)), item);
        // The settings opener must be set on the data module, since the connection routine uses it
        // too.
        QVERIFY(bool(dm().abreConfiguracoes));
        // The three toolbar controls of FrmUsuarios must exist as access kinds, or no user could
        // be granted them.
        for (const char* controle : {"ToolButton1", "ToolButton2", "ToolButton3"})
            QVERIFY(
                Sql::existe("select id from tipo_nivel_acesso where formulario='FrmUsuarios' and controle=?",
                            {QString::fromLatin1(controle)}));
        bool abriu = false;
        QuandoAbrir<TFrmUsuarios>([&](TFrmUsuarios* j) {
            abriu = j->windowTitle() == QStringLiteral("Usuários");
            // Rejected at once, so the opener returns and the test goes on.
            j->reject();
        });
        // abridor returns a callable; calling it opens the window just as the menu item would.
        Janelas::abridor("Usuarios1")();
        QVERIFY(abriu);
    }

    // Cancelling the first-run editor leaves the program locked and no user behind.
    void primeiroUsoCancelado() {
        BancoTeste banco;
        RegistraJanelas();
        TForm1 f;
        // Only the beginning of the no-users message is given; it is answered with Ok before the
        // editor opens.
        banco.dialogos().espera(Botao::Ok, "Não existem usuários cadastrados!");
        QuandoAbrir<TFrmCadUsuario>([](TFrmCadUsuario* c) { c->botaoCancela()->click(); });
        f.botaoLogin()->trigger();
        QVERIFY(!f.logado());
        // The session records the cancel, and the login window stays hidden, so nothing can be
        // reached without a user.
        QVERIFY(sessao().Cancelado);
        QVERIFY(!TFrmSenha::instancia().isVisible());
        QCOMPARE(total("select count(*) from usuarios"), 0);
    }

    // One row per rule; "foco" is the objectName of the widget that must hold focus after the
    // refusal.
    void validacoes_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sem nome") << "  "
                                  << "bia"
                                  << "12"
                                  << "12"
                                  << "Informe o nome do usuário!"
                                  << "campo_nome";
        QTest::newRow("sem login") << "Bia"
                                   << ""
                                   << "12"
                                   << "12"
                                   << "Informe o login do usuário!"
                                   << "campo_usuario";
        // " 1 " is three characters but is still refused, so the length check counts the password
        // without its surrounding spaces.
        QTest::newRow("senha curta") << "Bia"
                                     << "bia"
                                     << " 1 "
                                     << " 1 "
                                     << "A senha de usuário deve ter ao menos 2 caracteres!"
                                     << "EdtSenha";
        QTest::newRow("senha em branco") << "Bia"
                                         << "bia"
                                         << ""
                                         << ""
                                         << "A senha de usuário deve ter ao menos 2 caracteres!"
                                         << "EdtSenha";
        // A mismatch puts focus on the password box, not on the confirmation.
        QTest::newRow("confirmacao difere") << "Bia"
                                            << "bia"
                                            << "abc"
                                            << "abd"
                                            << "A senha e sua confirmação devem ser idênticas!"
                                            << "EdtSenha";
        // "ana" is refused because validacoes creates that login before opening the editor; the
        // expected text keeps its trailing space.
        QTest::newRow("login repetido") << "Bia"
                                        << "ana"
                                        << "abc"
                                        << "abc"
                                        << "Já existe um outro usuário cadastrado com este mesmo login! "
                                        << "campo_usuario";
    }

    // A new user: each rule in turn refuses the save, names the field and writes nothing.
    void validacoes() {
        QFETCH(QString, nome);
        QFETCH(QString, login);
        QFETCH(QString, senha);
        QFETCH(QString, confirmacao);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        BancoTeste banco;
        sessao().IdUsuarioLogado = CriaUsuario("ana", "segredo", {"*/*"});
        TFrmUsuarios j;
        banco.dialogos().espera(Botao::Ok, mensagem);
        QuandoAbrir<TFrmCadUsuario>([&](TFrmCadUsuario* c) {
            preenche(c, nome, login, senha, confirmacao);
            c->botaoConfirma()->click();
            // After a refused save the editor is still open, so the handler can check focus and
            // then cancel.
            QVERIFY(c->isVisible());
            QCOMPARE(c->focusWidget() ? c->focusWidget()->objectName() : QString(), foco);
            c->botaoCancela()->click();
        });
        j.show();
        j.Novo();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // The first message recorded is exactly the one for this row, so no earlier rule fired
        // first.
        QCOMPARE(banco.dialogos().registros.first().texto, mensagem);
        QCOMPARE(total("select count(*) from usuarios"), 1);
    }

    // An existing user's password is never shown; blank boxes keep it, a typed one replaces it, and the
    // audit trail never holds a hash.
    void senhaDeUsuarioExistente() {
        BancoTeste banco;
        const qint64 ana = CriaUsuario("ana", "antiga", {"*/*"});
        // Two users exist, so saving ana is not a first-user save.
        CriaUsuario("bia", "b1"); // not the only user: no rights are handed out on saving
        sessao().IdUsuarioLogado = ana;
        // The hash is kept so the first edit can be shown to leave it untouched.
        const QString hashAntigo = senhaGravada("ana");
        TFrmUsuarios j;
        j.show();
        QCOMPARE(j.modelo()->rowCount(), 2);
        // The list's selection is set to ana's row, since Alterar edits the current row.
        j.posiciona(j.modelo()->localizaId(ana));
        QuandoAbrir<TFrmCadUsuario>([](TFrmCadUsuario* c) {
            // Both password boxes open empty, and the password box is masked.
            QVERIFY(c->campoSenha()->text().isEmpty());
            QVERIFY(c->campoConfirmacao()->text().isEmpty());
            QCOMPARE(c->campoSenha()->echoMode(), QLineEdit::Password);
            auto* eNome = static_cast<QLineEdit*>(c->campo("nome"));
            eNome->setText("Ana Maria");
            c->botaoConfirma()->click();
        });
        j.Alterar();
        // Blank password boxes keep the old hash, and the old password still logs in.
        QCOMPARE(senhaGravada("ana"), hashAntigo);
        QCOMPARE(Login::confereCredenciais("ana", "antiga"), ana);
        // The list row shows the new name after the editor closes.
        QCOMPARE(j.modelo()->valor(j.linhaAtual(), "nome").toString(), QStringLiteral("Ana Maria"));

        QuandoAbrir<TFrmCadUsuario>([](TFrmCadUsuario* c) {
            // Only the password boxes are filled; the name stays "Ana Maria" from the first edit.
            QTest::keyClicks(c->campoSenha(), "nova");
            QTest::keyClicks(c->campoConfirmacao(), "nova");
            c->botaoConfirma()->click();
        });
        j.Alterar();
        QVERIFY(senhaGravada("ana") != hashAntigo);
        QCOMPARE(Login::confereCredenciais("ana", "antiga"), 0);
        QCOMPARE(Login::confereCredenciais("ana", "nova"), ana);
        // No audit entry contains the hash marker, even though the password changed.
        QCOMPARE(total("select count(*) from acessos where cast(descricao as varchar(4000)) like '%argon2%'"),
                 0);
        // Two entries name "Ana Maria", one for each save.
        QCOMPARE(
            total("select count(*) from acessos where cast(descricao as varchar(4000)) like '%Ana Maria%'"),
            2);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The rights buttons save the user first, then move kinds between the lists.
    void botoesDeDireitos() {
        BancoTeste banco;
        const qint64 ana = CriaUsuario("ana", "segredo", {"*/*"});
        sessao().IdUsuarioLogado = ana;
        // Counted up front so "add all" and "remove" can be checked as exact grant counts.
        const int tipos = total("select count(*) from tipo_nivel_acesso");
        TFrmUsuarios j;
        j.show();
        QuandoAbrir<TFrmCadUsuario>([&](TFrmCadUsuario* c) {
            // Nothing is granted to a user that cannot be saved.
            banco.dialogos().espera(Botao::Ok, "Informe o nome do usuário!");
            // With all fields empty the add is refused with the name message, and the usuarios
            // count stays at 1: no user, no grant.
            c->AdicionaSelecionada();
            QCOMPARE(total("select count(*) from usuarios"), 1);

            preenche(c, "Bia", "bia", "b1", "b1");
            // Row 2 is made current; its description and the next one are kept to check both the
            // grant and where the selection lands.
            c->gradeDisponiveis()->setCurrentIndex(c->disponiveis()->index(2, 0));
            const QString terceira = c->disponiveis()->valor(2, "descricao").toString();
            const QString quarta = c->disponiveis()->valor(3, "descricao").toString();
            // This one click saves bia with password "b1" and grants the current kind.
            c->findChild<QToolButton*>("BtnAdiciona")->click();
            const qint64 bia = Sql::valor("select id from usuarios where usuario='bia'").toLongLong();
            QVERIFY(bia > 0);
            QCOMPARE(Login::confereCredenciais("bia", "b1"), bia);
            // After the save the password box is empty again, yet "b1" still logs in, so later
            // saves do not blank it.
            QVERIFY(c->campoSenha()->text().isEmpty());
            QCOMPARE(c->permitidas()->rowCount(), 1);
            QCOMPARE(c->permitidas()->valor(0, "descricao").toString(), terceira);
            // Placed on the row that followed the one added.
            QCOMPARE(c->gradeDisponiveis()->currentIndex().row(), 2);
            QCOMPARE(c->disponiveis()->valor(2, "descricao").toString(), quarta);

            c->findChild<QToolButton*>("BtnAdicionaTodas")->click();
            // "Add all" grants every kind, not only the rows shown, and leaves the available list
            // empty.
            QCOMPARE(total("select count(*) from niveis_acesso where idusuario=?", {bia}), tipos);
            QCOMPARE(c->disponiveis()->rowCount(), 0);

            // Row 1 of the granted list is removed; the selection stays on row 1, which now holds
            // the following kind.
            c->gradePermitidas()->setCurrentIndex(c->permitidas()->index(1, 0));
            const QString segunda = c->permitidas()->valor(1, "descricao").toString();
            const QString seguinte = c->permitidas()->valor(2, "descricao").toString();
            c->findChild<QToolButton*>("BtnRemove")->click();
            QCOMPARE(total("select count(*) from niveis_acesso where idusuario=?", {bia}), tipos - 1);
            QCOMPARE(c->disponiveis()->rowCount(), 1);
            // The removed kind becomes the only row of the available list.
            QCOMPARE(c->disponiveis()->valor(0, "descricao").toString(), segunda);
            QCOMPARE(c->gradePermitidas()->currentIndex().row(), 1);
            QCOMPARE(c->permitidas()->valor(1, "descricao").toString(), seguinte);

            c->findChild<QToolButton*>("BtnRemoveTodas")->click();
            QCOMPARE(total("select count(*) from niveis_acesso where idusuario=?", {bia}), 0);
            // An empty source list: the button saves and does nothing else.
            c->findChild<QToolButton*>("BtnRemoveTodas")->click();
            // Remove on an empty granted list changes no rows.
            c->findChild<QToolButton*>("BtnRemove")->click();
            // After everything is removed, the available list is back to at most kPrimeiro rows.
            QCOMPARE(c->disponiveis()->rowCount(), std::min(tipos, ModeloLista::kPrimeiro));
            // Saved again by each button, the password stays the one given.
            QCOMPARE(Login::confereCredenciais("bia", "b1"), bia);
            c->botaoCancela()->click();
        });
        // The editor is cancelled inside the handler after bia was saved.
        j.Novo();
        // Bia was saved by the buttons: the list shows her although the editor was cancelled.
        QCOMPARE(j.modelo()->rowCount(), 2);
        // Only the name message was queued, and it was the only one shown.
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A letter typed in a rights list opens the locator on that list; Ctrl+Del does nothing there.
    void localizadorNasListas() {
        BancoTeste banco;
        sessao().IdUsuarioLogado = CriaUsuario("ana", "segredo", {"*/*"});
        TFrmUsuarios j;
        j.show();
        QuandoAbrir<TFrmCadUsuario>([](TFrmCadUsuario* c) {
            // Ctrl+Del on the granted list is sent first; no dialog is queued for it, and no user
            // is added by the end.
            QTest::keyClick(c->gradePermitidas(), Qt::Key_Delete, Qt::ControlModifier);
            // The locator handler is registered before "M" is typed, because that letter opens it
            // with "M" already in its box.
            QuandoAbrir<TFrmLocReg>([c](TFrmLocReg* l) {
                QCOMPARE(l->texto()->text(), QStringLiteral("M"));
                // Typing the rest of the description moves the available list's current row to the
                // match while the locator is still open.
                QTest::keyClicks(l->texto(), "enu principal - Ferramentas - Conf");
                const int linha = c->gradeDisponiveis()->currentIndex().row();
                QCOMPARE(c->disponiveis()->valor(linha, "descricao").toString(),
                         QStringLiteral("Menu principal - Ferramentas - Configurações"));
                l->accept();
            });
            // The letter goes to the available list's grid.
            QTest::keyClicks(c->gradeDisponiveis(), "M");
            c->botaoCancela()->click();
        });
        j.Novo();
        // Only ana remains, so neither the locator nor Ctrl+Del saved the new user.
        QCOMPARE(total("select count(*) from usuarios"), 1);
    }

    // A clone holds the selected user's rights under the name, login and password given in the editor;
    // a clone cancelled there leaves no row behind.
    void clonar() {
        BancoTeste banco;
        const qint64 ana = CriaUsuario("ana", "segredo", {"*/*"});
        // caixa holds exactly two rights, which the clone must copy and nothing more.
        const qint64 caixa = CriaUsuario("caixa", "c1", {"Form1/Caixa3", "Form1/Mensalidades1"});
        sessao().IdUsuarioLogado = ana;
        TFrmUsuarios j;
        j.show();
        // The toolbar action exists and its label shows F4 as the shortcut.
        QVERIFY(j.acao("ToolButton4"));
        QCOMPARE(j.acao("ToolButton4")->text(), QStringLiteral("Clonar [F4]"));
        j.posiciona(j.modelo()->localizaId(caixa));
        // Both counts are taken before cloning so every attempt can be compared against them.
        const int usuarios = total("select count(*) from usuarios");
        const int concessoes = total("select count(*) from niveis_acesso");

        banco.dialogos().espera(Botao::Sim, "Confirma a clonagem do usuário selecionado?");
        QuandoAbrir<TFrmCadUsuario>([](TFrmCadUsuario* c) {
            // The editor opens with the source user's two rights listed as granted and an empty
            // password.
            QCOMPARE(c->permitidas()->rowCount(), 2);
            QVERIFY(c->campoSenha()->text().isEmpty());
            // While it has no password nobody can log in as the clone.
            QCOMPARE(Login::confereCredenciais("", ""), 0);
            c->botaoCancela()->click();
        });
        j.Clonar();
        // After a cancel both counts are unchanged and the selection is still on caixa.
        QCOMPARE(total("select count(*) from usuarios"), usuarios);
        QCOMPARE(total("select count(*) from niveis_acesso"), concessoes);
        QCOMPARE(j.idAtual(), caixa);

        // Answering Não ends the clone before any editor opens; no handler is registered for it.
        banco.dialogos().espera(Botao::Nao, "Confirma a clonagem do usuário selecionado?");
        j.Clonar();
        QCOMPARE(total("select count(*) from usuarios"), usuarios);

        // The empty password is refused first; the same editor is then filled again and saved.
        banco.dialogos()
            .espera(Botao::Sim, "Confirma a clonagem do usuário selecionado?")
            .espera(Botao::Ok, "A senha de usuário deve ter ao menos 2 caracteres!");
        QuandoAbrir<TFrmCadUsuario>([](TFrmCadUsuario* c) {
            preenche(c, "Caixa 2", "caixa2", "", "");
            c->botaoConfirma()->click();
            QVERIFY(c->isVisible());
            preenche(c, "Caixa 2", "caixa2", "c2", "c2");
            c->botaoConfirma()->click();
        });
        j.Clonar();
        const qint64 clone = Sql::valor("select id from usuarios where usuario='caixa2'").toLongLong();
        // The clone is a new row whose id is greater than caixa's, and the list selects it.
        QVERIFY(clone > caixa);
        QCOMPARE(j.idAtual(), clone);
        QCOMPARE(Login::confereCredenciais("caixa2", "c2"), clone);
        // The clone holds caixa's two rights and not Usuarios1, which caixa never had.
        QVERIFY(VerificaAcesso("Caixa3", "Form1", clone));
        QVERIFY(VerificaAcesso("Mensalidades1", "Form1", clone));
        QVERIFY(!VerificaAcesso("Usuarios1", "Form1", clone));
        QCOMPARE(total("select count(*) from niveis_acesso where idusuario=?", {clone}), 2);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Cloning is adding a user: it needs the right of "Novo", from the button and from F4 alike.
    void clonarSemDireito() {
        BancoTeste banco;
        // ana holds only the FrmUsuarios/ToolButton2 right, and both routes below are refused.
        sessao().IdUsuarioLogado = CriaUsuario("ana", "segredo", {"FrmUsuarios/ToolButton2"});
        TFrmUsuarios j;
        j.show();
        // The window must be active for the F4 key below to reach it.
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        // One refusal is queued for the toolbar action and one for the F4 key.
        banco.dialogos()
            .espera(Botao::Ok, "Você não tem acesso a esta função!")
            .espera(Botao::Ok, "Você não tem acesso a esta função!");
        j.acao("ToolButton4")->trigger();
        QTest::keyClick(&j, Qt::Key_F4);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(total("select count(*) from usuarios"), 1);
    }

    // Deleting asks for the password again, then the question; the user's grants go with the user.
    void excluir() {
        BancoTeste banco;
        RegistraJanelas();
        const qint64 ana = CriaUsuario("ana", "segredo", {"*/*"});
        const qint64 bia = CriaUsuario("bia", "b1", {"Form1/Caixa3"});
        sessao().IdUsuarioLogado = ana;
        // The login name is set as well as the id, for the password confirmation that deleting
        // asks for.
        sessao().UsuarioLogado = "ana";
        // Registers a handler that types ana's password and confirms; it is registered again
        // before each deletion that must get past the password.
        const auto confirmaSenha = [] {
            QuandoAbrir<TFrmConfirmaSenha>([](TFrmConfirmaSenha* c) {
                QTest::keyClicks(c->campoSenha(), "segredo");
                c->findChild<QPushButton*>("BtnConfirma")->click();
            });
        };
        TFrmUsuarios j;
        j.show();
        j.posiciona(j.modelo()->localizaId(bia));
        // When the password window is cancelled, no question is shown at all: zero dialogs
        // recorded, both users kept.
        QuandoAbrir<TFrmConfirmaSenha>(
            [](TFrmConfirmaSenha* c) { c->findChild<QPushButton*>("BtnCancela")->click(); });
        j.Excluir();
        QCOMPARE(total("select count(*) from usuarios"), 2);
        QCOMPARE(banco.dialogos().registros.size(), 0);
        confirmaSenha();
        // The question names the login in capitals; answering Não keeps both users.
        banco.dialogos().espera(Botao::Nao, "Confirma a exclusão do usuário \"BIA\"?");
        j.Excluir();
        QCOMPARE(total("select count(*) from usuarios"), 2);
        // The question was recorded with Botao::Nao as its padrao.
        QCOMPARE(banco.dialogos().registros.last().padrao, Botao::Nao);
        confirmaSenha();
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão do usuário \"BIA\"?");
        j.Excluir();
        QCOMPARE(total("select count(*) from usuarios"), 1);
        // After Sim, bia's grants are gone with her row.
        QCOMPARE(total("select count(*) from niveis_acesso where idusuario=?", {bia}), 0);
        // One audit entry records the deletion with the module and the login in capitals.
        QCOMPARE(TotalAcessos("Excluiu usuário - Módulo: COLMEIA - Usuário: BIA"), 1);
        QCOMPARE(j.modelo()->rowCount(), 1);
    }

    // The list shows this module's users only, by name, with the columns "Nome" and "Login".
    void listaDoModulo() {
        BancoTeste banco;
        // zeca is the logged-in user; ana is added so name order can be seen.
        sessao().IdUsuarioLogado = CriaUsuario("zeca", "z1", {"*/*"});
        CriaUsuario("ana", "a1");
        // A row of another module, inserted directly, must not appear in this list.
        Sql::executa("insert into usuarios (modulo, nome, usuario) values ('OUTRO', 'Beto', 'beto')");
        TFrmUsuarios j;
        j.show();
        QCOMPARE(j.windowTitle(), QStringLiteral("Usuários"));
        // Two rows: zeca and ana, with beto left out.
        QCOMPARE(j.modelo()->rowCount(), 2);
        // Ordered by name, ana comes before zeca.
        QCOMPARE(j.modelo()->valor(0, "usuario").toString(), QStringLiteral("ana"));
        QCOMPARE(j.modelo()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        QCOMPARE(j.modelo()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Login"));
        Captura(&j, "usuarios_lista");
        QuandoAbrir<TFrmCadUsuario>([](TFrmCadUsuario* c) {
            Captura(c, "usuarios_editor");
            c->botaoCancela()->click();
        });
        // Alterar opens the editor on the current row, which the handler cancels.
        j.Alterar();
    }
};

COLMEIA_TESTE(TesteUsuarios)
#include "TesteUsuarios.moc"
