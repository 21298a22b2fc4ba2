/*
 * Drives the protocol, protocol-type and guide windows through their own buttons, keys and editors
 * against a test database. Each test seeds rows and queues the dialogs it expects on
 * `banco.dialogos()`, with answers for messages and for searches in the order they will be asked.
 * It registers a `QuandoAbrir` handler for the editor it expects, then calls `Novo` or `Alterar`
 * on the list window. The handler works the editor and closes it, so it has finished by the time
 * that call returns and the checks read what it stored. The checks cover the rows written, growth
 * of the `acessos` table and an empty dialog queue. `cleanup` clears the user-confirmation hook
 * between tests.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "CampoPesquisa.h"
#include "Captura.h"
#include "Cenario.h"
#include "GanchosTelas.h"
#include "GradeFilhos.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadDocProtocolo.h"
#include "TFrmCadGTA.h"
#include "TFrmCadItemGTA.h"
#include "TFrmCadProtocolo.h"
#include "TFrmCadTipoProtocolo.h"
#include "TFrmGTA.h"
#include "TFrmProtocolo.h"
#include "TFrmTipoProtocolo.h"
#include "TesteMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace C = CenarioDocumentos;

// The guide and protocol windows driven as the user drives them.
class TesteJanelasDocumentos : public QObject {
    Q_OBJECT

    static qint64 usuario(const QString& nome) {
        // Inserts a user whose display name is the login in upper case, so "bia" shows as "BIA",
        // and returns the new id.
        return Sql::valor(QStringLiteral("insert into usuarios (modulo, nome, usuario) values ('COLMEIA', ?, ?) returning id"),
                          {nome.toUpper(), nome})
            .toLongLong();
    }
    static int conta(const QString& sql) { return C::conta(sql); }

private slots:
    // Hooks capture locals such as `pedidos` by reference, so each is cleared once its test ends
    // to keep it from being called later.
    void cleanup() { ganchosTelas().confirmaUsuario = {}; }

    // Responsibility moves only to a user who confirmed with his password: no hook, or a cancelled
    // password, leaves it and nothing is written; a confirmed one moves it when the protocol is confirmed.
    void responsabilidade_data() {
        QTest::addColumn<int>("gancho");   // -1 unset, 0 cancelled, 1 Bia confirms
        QTest::newRow("sem janela de senha") << -1;
        QTest::newRow("senha cancelada") << 0;
        QTest::newRow("senha de Bia") << 1;
    }
    void responsabilidade() {
        QFETCH(int, gancho);
        BancoTeste banco;
        // The protocol is given to this user below, so editing it is allowed.
        const qint64 eu = UsuarioComDireitos({{"*", "*"}});
        const qint64 bia = usuario(QStringLiteral("bia"));
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"), false);
        const qint64 p = C::protocolo(1, tipo);
        Sql::executa(QStringLiteral("update protocolo set idusuario=? where id=?"), {eu, p});
        int pedidos = 0;
        // Without this the hook stays empty: the "sem janela de senha" row.
        if (gancho >= 0)
            ganchosTelas().confirmaUsuario = [&pedidos, gancho, bia] {
                ++pedidos;
                // Returning 0 stands for a cancelled password, and Bia's id for a confirmed one.
                return gancho == 1 ? bia : qint64(0);
            };
        const int acessos = conta(QStringLiteral("select count(*) from acessos"));
        TFrmProtocolo f;
        f.show();
        QString mostrado;
        QuandoAbrir<TFrmCadProtocolo>([&](TFrmCadProtocolo* c) {
            // Typing into the user field asks the hook for a confirmed user once, as `pedidos`
            // checks.
            QTest::keyClick(c->campoUsuario()->caixa(), Qt::Key_B);
            mostrado = c->campoUsuario()->caixa()->text();
            (gancho == 1 ? c->botaoConfirma() : c->botaoCancela())->click();
        });
        f.Alterar();
        QCOMPARE(pedidos, gancho >= 0 ? 1 : 0);
        // Without a confirmed user the field keeps "Teste".
        QCOMPARE(mostrado, gancho == 1 ? QStringLiteral("BIA") : QStringLiteral("Teste"));
        QCOMPARE(Sql::valor(QStringLiteral("select idusuario from protocolo where id=?"), {p}).toLongLong(),
                 gancho == 1 ? bia : eu);
        // Only a confirmed change adds an audit row.
        QCOMPARE(conta(QStringLiteral("select count(*) from acessos")) > acessos, gancho == 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Another user's protocol: the message once, and neither the responsible user nor the documents can
    // be changed, by buttons or keys.
    void protocoloDeOutroUsuario() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 bia = usuario(QStringLiteral("bia"));
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"), false);
        const qint64 p = C::protocolo(1, tipo);
        C::documento(p, C::tipoDocumento(QStringLiteral("Nota")), QStringLiteral("A"), QStringLiteral("2"));
        // The protocol now belongs to Bia, not to the user running the window.
        Sql::executa(QStringLiteral("update protocolo set idusuario=? where id=?"), {bia, p});
        int pedidos = 0;
        // The comma operator counts the call and returns 0; the test expects the hook never to be
        // reached.
        ganchosTelas().confirmaUsuario = [&pedidos] { return ++pedidos, qint64(0); };
        // Queued once; `registros` must end with exactly one dialog, so the message cannot repeat
        // when keys or `TrocaResponsavel` are used.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("O protocolo atual é de responsabilidade do usuário \"BIA\"! "
                                                          "Somente o usuário responsável pode fazer alterações no "
                                                          "protocolo atual!"));
        TFrmProtocolo f;
        f.show();
        bool habilitados = true;
        QuandoAbrir<TFrmCadProtocolo>([&](TFrmCadProtocolo* c) {
            // Buttons 0 and 2 of the documents grid and the user field must all be disabled.
            habilitados = c->campoUsuario()->isEnabled() || c->documentos()->botao(0)->isEnabled()
                          || c->documentos()->botao(2)->isEnabled();
            // F3 and F1 are pressed, and the change of responsible user is called directly, to
            // show that keys and calls are refused as the buttons are.
            QTest::keyClick(c, Qt::Key_F3);
            QTest::keyClick(c, Qt::Key_F1);
            c->TrocaResponsavel();
            Captura(c, QStringLiteral("TFrmCadProtocolo"));
            c->botaoCancela()->click();
        });
        f.Alterar();
        QVERIFY(!habilitados);
        QCOMPARE(pedidos, 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(banco.dialogos().registros.size(), 1);
        // The one document seeded above is still the only one.
        QCOMPARE(conta(QStringLiteral("select count(*) from documentos_protocolo")), 1);
    }

    // Bad input: the message, the cursor on the field, nothing written; a refused "Confirma" for want of
    // documents and then "Cancela" leave no protocol and no audit row.
    void entradaInvalida_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("comTipo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // "codigo zero" picks a type but enters 0; "sem tipo" leaves both empty; "sem documentos"
        // passes both checks but the type needs documents, and its focus is not checked.
        QTest::newRow("codigo zero") << "0" << true << "Informe o código do protocolo." << "campo_codigo";
        QTest::newRow("sem tipo") << "" << false << "Informe o tipo de protocolo." << "campo_idtipoprotocolo_exibido";
        QTest::newRow("sem documentos") << "" << true << "Este tipo de protocolo exige o cadastro de documentos!" << "";
    }
    void entradaInvalida() {
        QFETCH(QString, codigo);
        QFETCH(bool, comTipo);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"));
        const int acessos = conta(QStringLiteral("select count(*) from acessos"));
        // The search answer is queued only for rows that pick a type; it is used when "E" is typed
        // into the type field.
        if (comTipo)
            banco.dialogos().esperaLocaliza([tipo](Localizacao& loc) {
                loc.IdSelecionado = tipo;
                return true;
            });
        banco.dialogos().espera(Botao::Ok, mensagem);
        TFrmProtocolo f;
        f.show();
        QString focado;
        bool aberta = false;
        QuandoAbrir<TFrmCadProtocolo>([&](TFrmCadProtocolo* c) {
            if (comTipo)
                QTest::keyClick(c->campoTipo()->caixa(), Qt::Key_E);
            if (!codigo.isEmpty()) {
                // The code is entered only when the row gives one.
                auto* caixa = c->findChild<QLineEdit*>(QStringLiteral("campo_codigo"));
                caixa->setText(codigo);
            }
            c->botaoConfirma()->click();
            // A refused "Confirma" leaves the editor open; this is read before "Cancela" closes
            // it.
            aberta = c->isVisible();
            // Focus is read at once, since the cancel that follows moves it.
            focado = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            c->botaoCancela()->click();
        });
        f.Novo();
        QVERIFY(aberta);
        if (!foco.isEmpty())
            QCOMPARE(focado, foco);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(conta(QStringLiteral("select count(*) from protocolo")), 0);
        // No audit row may come from a refused confirm followed by a cancel.
        QCOMPARE(conta(QStringLiteral("select count(*) from acessos")), acessos);
    }

    // A document added in the editor shows in the grid and in the protocol's value; leaving the editor
    // with "Cancela" undoes it, "Confirma" keeps it. A blank reference month stores nothing.
    void documentoNoEditor_data() {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("Cancela") << false;
        QTest::newRow("Confirma") << true;
    }
    void documentoNoEditor() {
        QFETCH(bool, confirma);
        BancoTeste banco;
        const qint64 eu = UsuarioComDireitos({{"*", "*"}});
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"));
        C::tipoDocumento(QStringLiteral("Nota fiscal"));
        const qint64 p = C::protocolo(1, tipo);
        Sql::executa(QStringLiteral("update protocolo set idusuario=? where id=?"), {eu, p});
        const int acessos = conta(QStringLiteral("select count(*) from acessos"));
        TFrmProtocolo f;
        f.show();
        QString valor;
        int linhas = 0;
        QuandoAbrir<TFrmCadProtocolo>([&](TFrmCadProtocolo* c) {
            // Registered before F1 so that the document editor F1 opens is handled; it picks the
            // combo's second entry, a number and a value in local format.
            QuandoAbrir<TFrmCadDocProtocolo>([](TFrmCadDocProtocolo* d) {
                d->campoTipo()->setCurrentIndex(1);
                d->findChild<QLineEdit*>(QStringLiteral("campo_numero"))->setText(QStringLiteral("NF 10"));
                d->findChild<QLineEdit*>(QStringLiteral("campo_valor"))->setText(QStringLiteral("1.212,50"));
                d->botaoConfirma()->click();
            });
            QTest::keyClick(c, Qt::Key_F1);
            // The protocol's value and grid are read while the document is still only in the
            // editor.
            valor = c->campoValor()->text();
            linhas = c->documentos()->modelo()->rowCount();
            (confirma ? c->botaoConfirma() : c->botaoCancela())->click();
        });
        f.Alterar();
        QCOMPARE(valor, QStringLiteral("1.212,50"));
        QCOMPARE(linhas, 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // No reference month is entered, so the saved document must hold null there.
        QCOMPARE(conta(QStringLiteral("select count(*) from documentos_protocolo where competencia is null")),
                 confirma ? 1 : 0);
        // "1.212,50" is stored as 1212.50 when confirmed; cancelling leaves the protocol at 0.00.
        QCOMPARE(Sql::valor(QStringLiteral("select cast(valor as varchar(20)) from protocolo")).toString(),
                 confirma ? QStringLiteral("1212.50") : QStringLiteral("0.00"));
        QCOMPARE(conta(QStringLiteral("select count(*) from acessos")) > acessos, confirma);
    }

    // One tick always stays on.
    void umTiqueSempre() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega"));
        C::protocolo(1, tipo);
        // A second protocol, made with extra arguments, so that the list starts with two rows and
        // each filter shows one.
        C::protocolo(2, tipo, 0, 9);
        TFrmProtocolo f;
        f.show();
        QCOMPARE(f.modelo()->rowCount(), 2);
        // Triggering the inactive filter leaves one row.
        f.itemInativos()->trigger();
        QCOMPARE(f.modelo()->rowCount(), 1);
        // After the active filter is triggered it stays ticked and shows only the row with status
        // 1.
        f.itemAtivos()->trigger();
        QVERIFY(f.itemAtivos()->isChecked());
        QCOMPARE(f.modelo()->rowCount(), 1);
        QCOMPARE(f.modelo()->valor(0, QStringLiteral("status")).toInt(), 1);
        // For an active row the toggle action offers "Inativar".
        QCOMPARE(f.itemAtivar()->text(), QStringLiteral("Inativar"));
        // The session's current protocol follows the row selected in the list.
        QCOMPARE(sessao().contexto.IdProtocoloAtual, f.idAtual());
        Captura(&f, QStringLiteral("TFrmProtocolo"));
    }

    // "Adicionar [F1]" on a new guide without origin: the message, nothing added.
    void linhaSemOrigem() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Informe a origem!"));
        TFrmGTA f;
        f.show();
        QuandoAbrir<TFrmCadGTA>([&](TFrmCadGTA* c) {
            // Only the date and time are filled, so the origin is still empty when F1 asks for a
            // line.
            c->findChild<QLineEdit*>(QStringLiteral("campo_datahora"))->setText(QStringLiteral("03/06/2024 08:30"));
            QTest::keyClick(c, Qt::Key_F1);
            Captura(c, QStringLiteral("TFrmCadGTA"));
            c->botaoCancela()->click();
        });
        f.Novo();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // Neither a guide nor a line may be written.
        QCOMPARE(conta(QStringLiteral("select count(*) from gta")), 0);
        QCOMPARE(conta(QStringLiteral("select count(*) from itens_gta")), 0);
    }

    // A person without property chosen as origin: the offer to register one; No leaves the guide as it was.
    void origemSemPropriedade() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 bia = C::pessoa(QStringLiteral("Bia"));
        // The search answers with a person and no property.
        banco.dialogos().esperaLocaliza([bia](Localizacao& loc) {
            loc.IdSelecionado = 0;
            loc.Id2Selecionado = bia;
            return true;
        });
        // Answering No to the offer to register a property must leave the origin empty.
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Não existem propriedades cadastradas para a pessoa selecionada!"));
        TFrmGTA f;
        f.show();
        QString origem = QStringLiteral("?");
        QVariant id;
        QuandoAbrir<TFrmCadGTA>([&](TFrmCadGTA* c) {
            QTest::keyClick(c->campoOrigem()->caixa(), Qt::Key_B);
            origem = c->campoOrigem()->caixa()->text();
            id = c->registro().valor(QStringLiteral("IDORIGEM"));
            c->botaoCancela()->click();
        });
        f.Novo();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(origem, QString());
        // The record's origin id stays null, not 0.
        QVERIFY(id.isNull());
        QCOMPARE(conta(QStringLiteral("select count(*) from propriedades")), 0);
    }

    // A guide saved from the editor: the phone formatted, a line added through its editor, the list
    // publishing the guide for the reports.
    void guiaCompleta() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 ana = C::pessoa(QStringLiteral("Ana"));
        const qint64 sitio = C::propriedade(ana, QStringLiteral("Sítio Alegre"));
        const qint64 abate = C::natureza(QStringLiteral("Abate"));
        DialogosRoteiro& d = banco.dialogos();
        // Answers are used in order: origin (Ana's property), then destination and requester
        // (Ana), then the nature in the line editor.
        d.esperaLocaliza([sitio, ana](Localizacao& loc) {
            loc.IdSelecionado = sitio;
            loc.Id2Selecionado = ana;
            return true;
        });
        for (int i = 0; i < 2; ++i)
            d.esperaLocaliza([ana](Localizacao& loc) {
                loc.IdSelecionado = ana;
                return true;
            });
        d.esperaLocaliza([abate](Localizacao& loc) {
            loc.IdSelecionado = abate;
            return true;
        });
        TFrmGTA f;
        f.show();
        QuandoAbrir<TFrmCadGTA>([&](TFrmCadGTA* c) {
            c->findChild<QLineEdit*>(QStringLiteral("campo_datahora"))->setText(QStringLiteral("03/06/2024 08:30"));
            QTest::keyClick(c->campoOrigem()->caixa(), Qt::Key_A);
            QTest::keyClick(c->campoDestino()->caixa(), Qt::Key_A);
            QTest::keyClick(c->campoRequerente()->caixa(), Qt::Key_A);
            auto* fone = c->findChild<QLineEdit*>(QStringLiteral("campo_fone_destino"));
            fone->setFocus();
            // The letter is dropped and the digits are saved formatted as "(31) 3333 4444".
            QTest::keyClicks(fone, QStringLiteral("31a3333-4444"));
            QuandoAbrir<TFrmCadItemGTA>([&](TFrmCadItemGTA* item) {
                item->findChild<QLineEdit*>(QStringLiteral("campo_quantidade"))->setText(QStringLiteral("7"));
                // Typing "A" here uses the fourth queued search answer, picking "Abate".
                QTest::keyClick(item->findChild<QLineEdit*>(QStringLiteral("campo_idtiponatureza_exibido")), Qt::Key_A);
                item->findChild<QLineEdit*>(QStringLiteral("campo_faixaetaria"))->setText(QStringLiteral("adulto"));
                Captura(item, QStringLiteral("TFrmCadItemGTA"));
                item->botaoConfirma()->click();
            });
            // Opens the line editor; its handler confirms one line of 7 animals.
            c->AdicionarItem();
            c->botaoConfirma()->click();
        });
        f.Novo();
        QCOMPARE(d.pendentes(), 0);
        QSqlQuery q = Sql::executa(QStringLiteral("select fone_destino, origem, id from cgta"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("(31) 3333 4444"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Sítio Alegre (Ana)"));
        // Sex and species are not set by the test, so "F" and "Bovino" are what the line editor
        // starts with.
        QCOMPARE(Sql::valor(QStringLiteral("select idsexo || quantidade || especie from itens_gta")).toString(),
                 QStringLiteral("F7Bovino"));
        // Saving makes the new guide the session's current one.
        QCOMPARE(sessao().contexto.IdGTAAtual, q.value(2).toLongLong());
        Captura(&f, QStringLiteral("TFrmGTA"));
    }

    // The remaining windows, for the screenshots.
    void outrasJanelas() {
        BancoTeste banco;
        UsuarioComDireitos({{"*", "*"}});
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega de documentos"));
        const qint64 p = C::protocolo(1, tipo);
        C::documento(p, C::tipoDocumento(QStringLiteral("Nota fiscal")), QStringLiteral("123"), QStringLiteral("10"));
        TFrmTipoProtocolo tipos;
        tipos.show();
        QCOMPARE(tipos.modelo()->rowCount(), 1);
        Captura(&tipos, QStringLiteral("TFrmTipoProtocolo"));
        // Editing the one protocol type only opens its editor for a screenshot; "Cancela" changes
        // nothing.
        QuandoAbrir<TFrmCadTipoProtocolo>([](TFrmCadTipoProtocolo* c) {
            Captura(c, QStringLiteral("TFrmCadTipoProtocolo"));
            c->botaoCancela()->click();
        });
        tipos.Alterar();
        TFrmProtocolo f;
        f.show();
        QuandoAbrir<TFrmCadProtocolo>([](TFrmCadProtocolo* c) {
            QuandoAbrir<TFrmCadDocProtocolo>([](TFrmCadDocProtocolo* d) {
                Captura(d, QStringLiteral("TFrmCadDocProtocolo"));
                d->botaoCancela()->click();
            });
            // Opens the document editor for the protocol's seeded document, for its screenshot.
            c->AlteraDocumento();
            c->botaoCancela()->click();
        });
        f.Alterar();
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteJanelasDocumentos)
#include "TesteJanelasDocumentos.moc"
