/*
 * Checks TFrmBackupRestaura, the dialog that runs a TrabalhoBackup (a backup or a restore of the
 * test database) and shows its log and progress. naoFechaExecutando polls every 5 ms until the job
 * is running, records the title and the close button's state, and tries close and Escape. It then
 * waits for the end and checks the result, the log, the progress bar and the close button.
 * fechaAoTerminar checks that FecharAoTerminar makes the dialog accept and hide by itself.
 */
#include "AdministracaoBanco.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TFrmBackupRestaura.h"
#include "TesteMain.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The progress window: it cannot be closed while the job runs, shows the service's log and the result.
class TesteBackupRestauraJanela : public QObject {
    Q_OBJECT

private slots:
    void naoFechaExecutando_data() {
        QTest::addColumn<bool>("restaurar");
        QTest::newRow("backup") << false;
        QTest::newRow("restauração") << true;
    }
    void naoFechaExecutando() {
        QFETCH(bool, restaurar);
        BancoTeste banco;
        QTemporaryDir dir;
        const QString fbk = dir.filePath(QStringLiteral("copia.fbk"));
        if (restaurar) {
            // A restore needs an existing backup, so one is made first, and the session is
            // disconnected before the restore starts.
            QVERIFY(AdministracaoBanco::ExecutaBackup(fbk, false));
            dm().desconecta();
        }
        TrabalhoBackup t;
        t.Restaurar = restaurar;
        t.ArquivoBackup = fbk;
        t.CaminhoBanco = banco.arquivoBanco();
        TFrmBackupRestaura j(t);
        auto* fechar = j.findChild<QPushButton*>(QStringLiteral("BtnFechar"));
        bool tentou = false;
        bool visivel = false;
        bool fecharAtivo = true;
        QString titulo;
        QTimer tenta;
        tenta.setInterval(5);
        connect(&tenta, &QTimer::timeout, &j, [&] {
            // Acts only once, and only while the job is running.
            if (!j.executando() || tentou)
                return;
            tentou = true;
            titulo = j.windowTitle();
            fecharAtivo = fechar->isEnabled();
            j.close();
            QTest::keyClick(&j, Qt::Key_Escape);
            visivel = j.isVisible();
        });
        tenta.start();
        j.show();
        // The job may take up to 120 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(tentou && !j.executando(), 120000);
        QVERIFY(visivel);
        QVERIFY(!fecharAtivo);
        QCOMPARE(titulo, restaurar ? QStringLiteral("Restaurando backup...") : QStringLiteral("Gerando backup..."));
        QVERIFY(j.isVisible());
        QVERIFY(fechar->isEnabled());
        QVERIFY(t.Sucesso);
        const QStringList log = j.findChild<QPlainTextEdit*>()->toPlainText().split(QLatin1Char('\n'));
        QVERIFY(log.first().startsWith(QStringLiteral("Processo iniciado em ")));
        QVERIFY(log.last().startsWith(QStringLiteral("Processo concluido em ")));
        // The connection user name must not appear anywhere in the log.
        QVERIFY(!log.join(QLatin1Char('\n')).contains(sessao().config.usuarioConexao()));
        // The bar ends at TrabalhoBackup::kMaximo.
        QCOMPARE(j.findChild<QProgressBar*>()->value(), TrabalhoBackup::kMaximo);
        Captura(&j, restaurar ? QStringLiteral("backup-restauracao") : QStringLiteral("backup-geracao"));
        fechar->click();
        QVERIFY(!j.isVisible());
    }

    // A silent job closes the window by itself at the end.
    void fechaAoTerminar() {
        BancoTeste banco;
        QTemporaryDir dir;
        TrabalhoBackup t;
        t.ArquivoBackup = dir.filePath(QStringLiteral("copia.fbk"));
        t.CaminhoBanco = banco.arquivoBanco();
        t.FecharAoTerminar = true;
        TFrmBackupRestaura j(t);
        j.show();
        QTRY_VERIFY_WITH_TIMEOUT(!j.isVisible(), 120000);
        QVERIFY(t.Sucesso);
        // The dialog closes itself as accepted.
        QCOMPARE(j.result(), int(QDialog::Accepted));
    }
};

COLMEIA_TESTE(TesteBackupRestauraJanela)
#include "TesteBackupRestauraJanela.moc"
