#include "Esquema.h"
#include "TesteMain.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program without a display: version, help and the schema command.
class TesteLinhaComando : public QObject {
    Q_OBJECT

    struct Saida {
        int codigo;
        QString texto;
    };
    static Saida roda(const QStringList& args, const QString& casa) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("COLMEIA_HOME", casa);
        env.remove("DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(qEnvironmentVariable("COLMEIA_BIN"), args);
        if (!p.waitForFinished(120000))
            return {-1, "tempo esgotado"};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAll())};
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void versaoEAjuda() {
        QTemporaryDir casa;
        const Saida v = roda({"--version"}, casa.path());
        QCOMPARE(v.codigo, 0);
        QVERIFY2(v.texto.startsWith("COLMEIA 1."), qPrintable(v.texto));
        const Saida h = roda({"--help"}, casa.path());
        QCOMPARE(h.codigo, 0);
        QVERIFY(h.texto.contains("colmeia schema"));
        const Saida x = roda({"inexistente"}, casa.path());
        QCOMPARE(x.codigo, 2);
        QVERIFY(x.texto.contains("Comando desconhecido: inexistente"));
        QVERIFY(!QFile::exists(casa.filePath("BD/COLMEIA.FDB")));
    }

    void criaEAtualizaEsquema() {
        QTemporaryDir casa;
        const Saida s = roda({"schema"}, casa.path());
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.texto.contains(QStringLiteral("Versão do esquema: %1").arg(Esquema::versaoPrograma())), qPrintable(s.texto));
        QVERIFY(QFile::exists(casa.filePath("BD/COLMEIA.FDB")));
        const Saida de_novo = roda({"schema"}, casa.path());
        QCOMPARE(de_novo.codigo, 0);
        QCOMPARE(roda({"schema", "sobra"}, casa.path()).codigo, 2);
    }

    void falhas() {
        QTemporaryDir casa;
        QDir().mkpath(casa.filePath("BD"));
        QFile f(casa.filePath("BD/COLMEIA.FDB"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(20000, 'x'));
        f.close();
        const Saida s = roda({"schema"}, casa.path());
        QVERIFY(s.codigo != 0);
        QVERIFY2(s.texto.contains("Falha ao conectar ao banco de dados"), qPrintable(s.texto));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(20000, 'x'));

        QTemporaryDir outra;
        QFile ini(outra.filePath("COLMEIA.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Config]\r\nServidor=servidor-inexistente.invalid\r\n");
        ini.close();
        const Saida r = roda({"schema"}, outra.path());
        QVERIFY(r.codigo != 0);
        QVERIFY(r.texto.contains("Falha ao conectar"));
    }
};

COLMEIA_TESTE(TesteLinhaComando)
#include "TesteLinhaComando.moc"
