/*
 * Tests AdministracaoBanco's backup, restore, maintenance, forced shutdown, reactivation and
 * automatic backup on a test database created by BancoTeste. Each expected dialog answer is queued
 * beforehand with banco.dialogos().espera, together with a fragment of the text it must answer. A
 * marker row inserted in tipo_dependente after the backup shows whether the live data changed. A
 * count of 1 means the database was left as it was, and 0 means the earlier backup was restored
 * over it. Each ConexaoExtra is a further attachment to the same database file and stands for
 * another workstation.
 */
#include "AdministracaoBanco.h"
#include "BancoTeste.h"
#include "ConexaoExtra.h"
#include "Erro.h"
#include "OutrasConexoes.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The "Ferramentas" operations on the embedded engine, with scripted dialogs and no progress window.
class TesteAdministracaoBanco : public QObject {
    Q_OBJECT

    static int marcas(const QSqlDatabase& db = Sql::banco()) {
        // Counts rows whose description begins with 'Marca'; the optional connection lets the same
        // count run on another attachment.
        return Sql::valor(QStringLiteral("select count(*) from tipo_dependente where descricao starting with 'Marca'"), {}, db).toInt();
    }
    static void marca() {
        Sql::executa(QStringLiteral("insert into tipo_dependente (descricao) values ('Marca de teste')"));
    }

private slots:
    void init() {
        // QtTest calls init before every test function, so no window carries over from a previous
        // test.
        AdministracaoBanco::janela() = nullptr;
    }

    void contaConexoes_data() {
        QTest::addColumn<int>("outras");
        QTest::newRow("sozinho") << 0;
        QTest::newRow("uma outra") << 1;
        QTest::newRow("duas outras") << 2;
    }
    void contaConexoes() {
        QFETCH(int, outras);
        BancoTeste banco;
        std::vector<std::unique_ptr<ConexaoExtra>> extras;
        for (int i = 0; i < outras; ++i) {
            extras.push_back(std::make_unique<ConexaoExtra>(banco.arquivoBanco()));
            QVERIFY(extras.back()->aberta());
        }
        // The program's own connection must be left out of the count: with outras = 2 it sees
        // exactly 2.
        QVERIFY(OutrasConexoes::confiavel(dm().banco()));
        QCOMPARE(OutrasConexoes::conta(dm().banco()), outras);
        QCOMPARE(OutrasConexoes::lista(dm().banco()).size(), outras);
        // From an extra attachment the others are the program plus outras - 1 extras, which again
        // totals outras.
        if (outras > 0)
            QCOMPARE(OutrasConexoes::conta(extras.front()->banco()), outras);
    }

    // No to the question changes nothing and keeps the program's connection.
    void restauracaoRecusada() {
        BancoTeste banco;
        QTemporaryDir dir;
        const QString fbk = dir.filePath(QStringLiteral("copia.fbk"));
        // The backup is taken before the marker is inserted, so a real restore brings the count
        // back to 0.
        QVERIFY(AdministracaoBanco::ExecutaBackup(fbk, false));
        marca();
        banco.dialogos().espera(Botao::Nao, QStringLiteral("ATENÇÃO: a restauração de um arquivo de backup"));
        QVERIFY(!AdministracaoBanco::ExecutaRestauracao(fbk, true));
        // The restore question is shown with No as its preselected button.
        QCOMPARE(banco.dialogos().registros.last().padrao, Botao::Nao);
        QVERIFY(dm().conectado());
        QCOMPARE(marcas(), 1);
    }

    void restauracaoConfirmada() {
        BancoTeste banco;
        QTemporaryDir dir;
        const QString fbk = dir.filePath(QStringLiteral("copia.fbk"));
        QVERIFY(AdministracaoBanco::ExecutaBackup(fbk, false));
        marca();
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a restauração do backup?"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Backup restaurado com sucesso."));
        QVERIFY(AdministracaoBanco::ExecutaRestauracao(fbk, true));
        QVERIFY(dm().conectado());
        QCOMPARE(marcas(), 0);
    }

    // A file that is not a backup is refused; the live database is reconnected with its data.
    void restauracaoInvalida() {
        BancoTeste banco;
        marca();
        QTemporaryDir dir;
        QFile lixo(dir.filePath(QStringLiteral("lixo.fbk")));
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        // 50000 'x' bytes, which are not a valid backup file.
        lixo.write(QByteArray(50000, 'x'));
        lixo.close();
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a restauração do backup?"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Houve um erro ao restaurar o backup."));
        QVERIFY(!AdministracaoBanco::ExecutaRestauracao(lixo.fileName(), true));
        QVERIFY(dm().conectado());
        QCOMPARE(marcas(), 1);
        // After the failure only the live database file remains in BD, with no restored or
        // temporary file left behind.
        QCOMPARE(QDir(banco.pasta() + QStringLiteral("BD")).entryList(QDir::Files), QStringList{QStringLiteral("COLMEIA.FDB")});
    }

    // Another workstation stops a restore and a maintenance before anything is touched.
    void outraConexaoImpede_data() {
        QTest::addColumn<bool>("manutencao");
        QTest::newRow("restauração") << false;
        QTest::newRow("manutenção") << true;
    }
    void outraConexaoImpede() {
        QFETCH(bool, manutencao);
        BancoTeste banco;
        QTemporaryDir dir;
        const QString fbk = dir.filePath(QStringLiteral("copia.fbk"));
        QVERIFY(AdministracaoBanco::ExecutaBackup(fbk, false));
        marca();
        ConexaoExtra outra(banco.arquivoBanco());
        QVERIFY(outra.aberta());
        // Two users: the program's connection plus the extra one.
        const QString texto = QStringLiteral("existe(m) 2 usuário(s) conectado(s)");
        if (manutencao) {
            banco.dialogos().espera(Botao::Ok, texto);
            QVERIFY(!AdministracaoBanco::ManutencaoBanco());
        } else {
            banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a restauração"));
            banco.dialogos().espera(Botao::Ok, texto);
            QVERIFY(!AdministracaoBanco::ExecutaRestauracao(fbk, true));
        }
        QVERIFY(banco.dialogos().textos().last().startsWith(QStringLiteral("Não é possível")));
        QVERIFY(dm().conectado());
        QCOMPARE(marcas(), 1);
        // The other workstation still sees the marker, so its attachment was not cut.
        QCOMPARE(marcas(outra.banco()), 1);
        QCOMPARE(QDir(banco.pasta() + QStringLiteral("BD")).entryList(QDir::Files), QStringList{QStringLiteral("COLMEIA.FDB")});
    }

    void manutencaoSozinho() {
        BancoTeste banco;
        marca();
        QVERIFY(AdministracaoBanco::ManutencaoBanco());
        QVERIFY(dm().conectado());
        QCOMPARE(marcas(), 1);
        // The temporary backup used by maintenance is deleted once it finishes.
        QVERIFY(!QFile::exists(banco.pasta() + QStringLiteral("BD/temp.fbk")));
    }

    // The forced shutdown asks first (No preselected), ends the other attachments and waits for it;
    // online lets them in again.
    void derrubaEReativa_data() {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("sim") << true;
        QTest::newRow("não") << false;
    }
    void derrubaEReativa() {
        QFETCH(bool, confirma);
        BancoTeste banco;
        ConexaoExtra outra(banco.arquivoBanco());
        QVERIFY(outra.aberta());
        // The program's own connection is closed first, leaving only the extra attachment open.
        dm().desconecta();
        banco.dialogos().espera(confirma ? Botao::Sim : Botao::Nao, QStringLiteral("Confirma o procedimento?"));
        QCOMPARE(AdministracaoBanco::DerrubaConexoes(), confirma);
        // No is the preselected button whether or not the user confirms.
        QCOMPARE(banco.dialogos().registros.last().padrao, Botao::Nao);
        bool cortada = false;
        try {
            Sql::valor(QStringLiteral("select count(*) from rdb$database"), {}, outra.banco());
        } catch (const ErroBanco&) {
            cortada = true;
        }
        // A query on the extra attachment fails with ErroBanco only after a confirmed shutdown.
        QCOMPARE(cortada, confirma);
        if (confirma)
            QVERIFY(AdministracaoBanco::ReativaBanco());
        ConexaoExtra depois(banco.arquivoBanco());
        // A fresh attachment must open in both cases: either the database was never shut down, or
        // it was brought back online.
        QVERIFY2(depois.aberta(), qPrintable(depois.erro()));
    }

    // On the server (or a terminal named like it) a save dialog picks the file; elsewhere the file goes
    // beside the database on the server, after a warning. Both are audited.
    void gerarBackup_data() {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<bool>("dialogo");
        QTest::newRow("localhost") << "localhost" << "estacao [10.0.0.2]" << true;
        // The terminal name before " [" matches the server name regardless of case, so it counts
        // as the server.
        QTest::newRow("terminal com o nome do servidor") << "escritorio" << "ESCRITORIO [10.0.0.1]" << true;
        QTest::newRow("terminal de rede") << "escritorio" << "recepcao [10.0.0.9]" << false;
    }
    void gerarBackup() {
        QFETCH(QString, servidor);
        QFETCH(QString, terminal);
        QFETCH(bool, dialogo);
        BancoTeste banco;
        sessao().config.Servidor = servidor;
        sessao().Terminal = terminal;
        // The fixed clock makes the default file name predictable, as day_month_year in
        // KZPL_05_03_2024.fbk.
        sessao().relogio.fixa(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        QTemporaryDir dir;
        QString esperado;
        if (dialogo) {
            esperado = dir.filePath(QStringLiteral("escolhido.fbk"));
            banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), esperado);
        } else {
            esperado = banco.pasta() + QStringLiteral("BD/KZPL_05_03_2024.fbk");
            // The warning shows the path with native separators.
            banco.dialogos().espera(Botao::Ok, QStringLiteral("O backup será criado como \"") + QDir::toNativeSeparators(esperado));
        }
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Backup executado com sucesso."));
        AdministracaoBanco::GerarBackup();
        QVERIFY(QFile::exists(esperado));
        if (dialogo)
            QCOMPARE(banco.dialogos().registros.first().titulo, QStringLiteral("Salvar backup"));
        // A success leaves exactly one 'Gerou backup' row in acessos.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from acessos where descricao = 'Gerou backup'")).toInt(), 1);
    }

    // A backup that fails is reported and not audited as made.
    void gerarBackupFalho() {
        BancoTeste banco;
        sessao().config.Servidor = QStringLiteral("localhost");
        QTemporaryDir dir;
        // The chosen path lies in folders that do not exist, so the backup must fail.
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), dir.filePath(QStringLiteral("nao/existe/copia.fbk")));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Houve um erro ao executar o backup."));
        AdministracaoBanco::GerarBackup();
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from acessos where descricao = 'Gerou backup'")).toInt(), 0);
    }

    // The automatic backup makes its folder and, after a success, removes only old automatic backups.
    void backupAutomatico() {
        BancoTeste banco;
        const QString pasta = banco.pasta() + QStringLiteral("BACKUP/novo");
        sessao().config.PathBackupAutomatico = pasta;
        sessao().relogio.fixa(QDateTime(QDate(2024, 3, 15), QTime(18, 30)));
        AdministracaoBanco::BackupAutomatico();
        // The folder did not exist and is created; automatic backups carry hour and minute after
        // the date.
        QVERIFY(QFile::exists(pasta + QStringLiteral("/KZPL_15_03_2024_18_30.fbk")));
        // Two old files are planted, one named with a time part and one with the date only.
        for (const char* n : {"KZPL_01_01_2024_10_00.fbk", "KZPL_01_01_2024.fbk"}) {
            QFile f(pasta + QLatin1Char('/') + QLatin1String(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // One minute later, so the second run writes a new file instead of reusing the first name.
        sessao().relogio.fixa(QDateTime(QDate(2024, 3, 15), QTime(18, 31)));
        AdministracaoBanco::BackupAutomatico();
        // The old file with a time part is removed; the date-only file stays because it is not
        // treated as automatic; both files from the current day stay.
        QCOMPARE(QDir(pasta).entryList(QDir::Files),
                 (QStringList{"KZPL_01_01_2024.fbk", "KZPL_15_03_2024_18_30.fbk", "KZPL_15_03_2024_18_31.fbk"}));
    }
};

COLMEIA_TESTE(TesteAdministracaoBanco)
#include "TesteAdministracaoBanco.moc"
