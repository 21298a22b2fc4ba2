/*
 * Checks TFrmAlteraBanco, the window that runs a database change script, and executaPacote, which
 * opens a signed package and runs its script through that window. The first test keeps a second
 * connection open, checks how the PRIORIDADE line sets the wait checkbox, and checks that close
 * and Escape cannot dismiss a waiting window. It also checks that verifica runs the script once
 * the box is cleared or the other connection goes away. The second test checks which packages
 * executaPacote refuses and keeps, that a run deletes the package and its signature, and that
 * repeating a script does not run it again.
 */
#include "BancoTeste.h"
#include "AssinaturaFabricante.h"
#include "Captura.h"
#include "ChaveFabricante.h"
#include "ConexaoExtra.h"
#include "Pacote.h"
#include "Sql.h"
#include "TFrmAlteraBanco.h"
#include "TesteMain.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

// The upgrade window: it waits for the others as the script's priority says, cannot be closed while it
// waits, runs the script once, and deletes the package only after the run.
class TesteAlteraBancoJanela : public QObject {
    Q_OBJECT

    static const QByteArray& corpo() {
        // The script creates and fills table novidade; its row count shows whether the script ran.
        static const QByteArray c = "create table novidade (n integer);\ninsert into novidade values (1);\ncommit;\n";
        return c;
    }
    static int novidades() {
        // Returns -1 when the table does not exist, meaning the script never ran, and otherwise
        // its row count.
        return Sql::existe(QStringLiteral("select 1 from rdb$relations where rdb$relation_name='NOVIDADE'"))
                   ? Sql::valor(QStringLiteral("select count(*) from novidade")).toInt()
                   : -1;
    }

private slots:
    // Another workstation connected: PRIORIDADE 2 waits whatever the operator does; 1 waits until the
    // operator unchecks the box; 0 runs at once.
    void esperaPelosOutros_data() {
        QTest::addColumn<QByteArray>("prioridade");
        QTest::addColumn<bool>("caixaMarcada");
        QTest::addColumn<bool>("caixaLivre");
        QTest::addColumn<bool>("rodaLogo");
        // The columns are the box's initial state, whether the operator may change it, and whether
        // the script runs at the first verifica.
        QTest::newRow("2") << QByteArray("PRIORIDADE 2;\n") << true << false << false;
        QTest::newRow("1") << QByteArray("PRIORIDADE 1;\n") << true << true << false;
        QTest::newRow("0") << QByteArray("PRIORIDADE 0;\n") << false << true << true;
    }
    void esperaPelosOutros() {
        QFETCH(QByteArray, prioridade);
        QFETCH(bool, caixaMarcada);
        QFETCH(bool, caixaLivre);
        QFETCH(bool, rodaLogo);
        BancoTeste banco;
        // Held in a unique_ptr so that reset can close this second connection halfway through the
        // test.
        auto outra = std::make_unique<ConexaoExtra>(banco.arquivoBanco());
        QVERIFY2(outra->aberta(), qPrintable(outra->erro()));
        // A query on the second connection makes it used before the window checks for other
        // connections.
        Sql::valor(QStringLiteral("select count(*) from rdb$database"), {}, outra->banco());

        // The script is the priority line followed by the body; the second argument is the
        // script's file name.
        TFrmAlteraBanco j(ScriptAlteracao::le(prioridade + corpo()), QStringLiteral("COLMEIA.sql"));
        auto* caixa = j.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
        QCOMPARE(caixa->isChecked(), caixaMarcada);
        QCOMPARE(caixa->isEnabled(), caixaLivre);
        // This notice is expected in every row, and the final pendentes() check proves it
        // appeared.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Algumas alterações no banco de dados são necessárias!"));
        j.show();
        j.verifica();
        // With another connection open, only priority 0 runs at the first verifica.
        QCOMPARE(novidades(), rodaLogo ? 1 : -1);
        if (rodaLogo) {
            QVERIFY(j.concluido());
            QVERIFY(!j.isVisible());
            return;
        }
        QCOMPARE(j.findChild<QListWidget*>(QStringLiteral("ListBox1"))->count(), 1);
        Captura(&j, "altera_banco_esperando");
        // Neither close() nor Escape may hide the window while it waits.
        j.close();
        QTest::keyClick(&j, Qt::Key_Escape);
        QVERIFY(j.isVisible());

        if (caixaLivre) {
            // Priority 1 goes ahead once the box is unchecked; with priority 2 the box is
            // disabled, so only closing the other connection lets it run.
            caixa->setChecked(false);
        } else {
            outra.reset();
        }
        j.verifica();
        QVERIFY(j.concluido());
        QCOMPARE(novidades(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The package goes only after its script ran; the same script in a second package runs nothing and
    // says who ran it; a package that cannot be opened, or is not signed by the maker, stays.
    void pacoteApagadoDepoisDeRodar() {
        BancoTeste banco;
        ChaveFabricante fabricante;
        fabricante.instala();
        QTemporaryDir dir;
        // The loose script is removed after zipping so that only the zip, signed with the maker's
        // key, remains.
        auto pacote = [&](const QString& nome) {
            const QString sql = dir.filePath(QStringLiteral("COLMEIA.sql"));
            QFile f(sql);
            f.open(QIODevice::WriteOnly);
            f.write("PRIORIDADE 0;\n" + corpo());
            f.close();
            const QString zip = dir.filePath(nome);
            Pacote::grava(sql, zip, Pacote::senha());
            QFile::remove(sql);
            fabricante.assinaArquivo(zip, AssinaturaFabricante::arquivoAssinatura(zip));
            return zip;
        };

        // Unsigned, signed by someone else, or changed after signing: nothing runs, the package stays.
        const QString semAssinatura = pacote(QStringLiteral("sem.zip"));
        // Deleting the signature file leaves the package unsigned.
        QFile::remove(AssinaturaFabricante::arquivoAssinatura(semAssinatura));
        QVERIFY(!TFrmAlteraBanco::executaPacote(semAssinatura));
        const QString deOutro = pacote(QStringLiteral("outro.zip"));
        // A fresh key that was never installed overwrites the maker's signature.
        ChaveFabricante().assinaArquivo(deOutro, AssinaturaFabricante::arquivoAssinatura(deOutro));
        QVERIFY(!TFrmAlteraBanco::executaPacote(deOutro));
        const QString alterado = pacote(QStringLiteral("alterado.zip"));
        {
            QFile f(alterado);
            // Appending a byte after signing breaks the signature.
            f.open(QIODevice::Append);
            f.write("x");
        }
        QVERIFY(!TFrmAlteraBanco::executaPacote(alterado));
        QVERIFY(QFile::exists(semAssinatura) && QFile::exists(deOutro) && QFile::exists(alterado));
        // None of the three refused packages ran its script.
        QCOMPARE(novidades(), -1);

        const QString primeiro = pacote(QStringLiteral("um.zip"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Algumas alterações no banco de dados são necessárias!"));
        // executaPacote does not return until the window is done, so this zero-delay timer runs
        // inside its event loop and calls verifica to let the script proceed.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* j = qobject_cast<TFrmAlteraBanco*>(w))
                    j->verifica();
        });
        QVERIFY(TFrmAlteraBanco::executaPacote(primeiro));
        QVERIFY(!QFile::exists(primeiro));
        // The signature file is deleted along with the package.
        QVERIFY(!QFile::exists(AssinaturaFabricante::arquivoAssinatura(primeiro)));
        QCOMPARE(novidades(), 1);

        const QString segundo = pacote(QStringLiteral("dois.zip"));
        banco.dialogos()
            .espera(Botao::Ok, QStringLiteral("Algumas alterações no banco de dados são necessárias!"))
            .espera(Botao::Ok, QStringLiteral("Estas alterações do banco de dados já foram aplicadas por "));
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* j = qobject_cast<TFrmAlteraBanco*>(w))
                    j->verifica();
        });
        QVERIFY(TFrmAlteraBanco::executaPacote(segundo));
        QVERIFY(!QFile::exists(segundo));
        QCOMPARE(novidades(), 1);

        const QString estragado = dir.filePath(QStringLiteral("estragado.zip"));
        QFile e(estragado);
        e.open(QIODevice::WriteOnly);
        e.write("isto não é um zip");
        e.close();
        // The maker's signature is valid, so only the unreadable contents cause the refusal.
        fabricante.assinaArquivo(estragado, AssinaturaFabricante::arquivoAssinatura(estragado));
        // An error dialog with any text is expected.
        banco.dialogos().espera(Botao::Ok);
        QVERIFY(!TFrmAlteraBanco::executaPacote(estragado));
        QVERIFY(QFile::exists(estragado));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteAlteraBancoJanela)
#include "TesteAlteraBancoJanela.moc"
