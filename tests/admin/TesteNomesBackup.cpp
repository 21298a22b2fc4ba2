/*
 * Checks NomesBackup's naming and pruning with fixed dates, so no result depends on the day the
 * test runs. nomes pins both name formats; poda creates one candidate file per row beside a folder
 * that carries an old automatic name, and linkNaoSegue checks that a symbolic link with such a
 * name is left, as is its target.
 */
#include "NomesBackup.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Pruning removes only automatic backups more than 30 whole days old, whatever else shares the folder.
class TesteNomesBackup : public QObject {
    Q_OBJECT

private slots:
    void nomes() {
        // Seconds are dropped: 07:04:59 becomes _07_04.
        QCOMPARE(NomesBackup::automatico(QDateTime(QDate(2024, 3, 5), QTime(7, 4, 59))), QStringLiteral("KZPL_05_03_2024_07_04.fbk"));
        QCOMPARE(NomesBackup::doDia(QDate(2024, 12, 31)), QStringLiteral("KZPL_31_12_2024.fbk"));
    }

    void poda_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("removido");
        // Today is 15/03/2024 in every row.
        QTest::newRow("31 dias") << "KZPL_13_02_2024_23_59.fbk" << true;
        QTest::newRow("30 dias") << "KZPL_14_02_2024_00_00.fbk" << false;
        QTest::newRow("hoje") << "KZPL_15_03_2024_10_30.fbk" << false;
        QTest::newRow("anos atrás") << "KZPL_01_01_2020_10_00.fbk" << true;
        QTest::newRow("depois de hoje") << "KZPL_01_01_2030_10_00.fbk" << false;
        QTest::newRow("nome do menu, sem hora") << "KZPL_01_01_2020.fbk" << false;
        QTest::newRow("data no começo, como outro programa") << "01_01_2020 copia.fbk" << false;
        QTest::newRow("outra extensão") << "KZPL_01_01_2020_10_00.fbk.txt" << false;
        QTest::newRow("prefixo diferente") << "XKZPL_01_01_2020_10_00.fbk" << false;
        // 31/02 is not a date and 25:00 is not a time, so these names are not taken as automatic
        // backups.
        QTest::newRow("data impossível") << "KZPL_31_02_2020_10_00.fbk" << false;
        QTest::newRow("hora impossível") << "KZPL_01_01_2020_25_00.fbk" << false;
        // Prefix and extension are matched without regard to case.
        QTest::newRow("caixa diferente") << "kzpl_01_01_2020_10_00.FBK" << true;
    }
    void poda() {
        QFETCH(QString, nome);
        QFETCH(bool, removido);
        QTemporaryDir dir;
        QFile f(dir.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // A directory bearing an old automatic name must be left alone in every row.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("KZPL_01_01_2019_10_00.fbk"))));
        QCOMPARE(NomesBackup::poda(dir.path(), QDate(2024, 3, 15)), removido ? QStringList{nome} : QStringList{});
        QCOMPARE(QFile::exists(dir.filePath(nome)), !removido);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("KZPL_01_01_2019_10_00.fbk"))).isDir());
    }

    // A link bearing the name is not followed: the file it points to is not the program's backup.
    void linkNaoSegue() {
        QTemporaryDir dir;
        QFile alvo(dir.filePath(QStringLiteral("importante.fdb")));
        QVERIFY(alvo.open(QIODevice::WriteOnly));
        alvo.close();
        QVERIFY(QFile::link(alvo.fileName(), dir.filePath(QStringLiteral("KZPL_01_01_2020_10_00.fbk"))));
        QCOMPARE(NomesBackup::poda(dir.path(), QDate(2024, 3, 15)), QStringList{});
        QVERIFY(alvo.exists());
    }
};

COLMEIA_TESTE(TesteNomesBackup)
#include "TesteNomesBackup.moc"
