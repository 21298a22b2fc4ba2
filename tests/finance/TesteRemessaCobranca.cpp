#include "BancoTeste.h"
#include "CenarioCobranca.h"
#include "RemessaCobranca.h"
#include "RetornoCnab240.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace CenarioCobranca;

// The remittance of the boletos issued: the file and the states move together or not at all.
class TesteRemessaCobranca : public QObject {
    Q_OBJECT

    static QList<QByteArray> linhas(const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QByteArray d = f.readAll();
        d.replace("\r\n", "\n");
        if (d.endsWith('\n'))
            d.chop(1);
        return d.split('\n');
    }

private slots:
    void remessa() {
        BancoTeste b;
        cedente();
        boleto(11, 5000, 1);
        boleto(12, 12345, 1);
        boleto(13, 700, 2);          // sent before
        boleto(14, 900, 1, 756);     // issued for another bank
        const QString arquivo = b.pasta() + QStringLiteral("REM1.rem");
        const RemessaCobranca::Resultado r = RemessaCobranca(Sql::banco()).gera(arquivo);
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(r.boletos, 2);
        QCOMPARE(r.total.sql(), QStringLiteral("173.45"));
        QCOMPARE(CenarioCobranca::estados(), QStringLiteral("11:2 12:2 13:2 14:1"));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from boletos where idremessa = ?"), {r.idRemessa}).toInt(), 2);

        const QList<QByteArray> l = linhas(arquivo);
        QCOMPARE(l.size(), 8);
        for (const QByteArray& x : l)
            QCOMPARE(x.size(), 240);
        QCOMPARE(l[2].mid(37, 20), QByteArray("12345670000000011   "));
        QCOMPARE(l[4].mid(37, 20), QByteArray("12345670000000012   "));
        QCOMPARE(l[5].mid(33, 40), QByteArray("ASSOCIADO 12").leftJustified(40, ' '));
        // Batch trailer: 6 records, 2 boletos, R$ 173,45; file trailer: 1 batch, 8 records; the file's
        // sequential number is the remittance's.
        QCOMPARE(l[6].mid(17, 29), QByteArray("000006000002") + ArquivoCnab::numero(17345, 17));
        QCOMPARE(l[7].mid(17, 12), QByteArray("000001000008"));
        QCOMPARE(l[0].mid(157, 6).toInt(), int(r.idRemessa));

        // Nothing issued is left: no file, nothing numbered.
        const QString segundo = b.pasta() + QStringLiteral("REM2.rem");
        const RemessaCobranca::Resultado s = RemessaCobranca(Sql::banco()).gera(segundo);
        QVERIFY(!s.ok);
        QCOMPARE(s.mensagem, QStringLiteral("Não há boletos emitidos a enviar ao banco!"));
        QVERIFY(!QFile::exists(segundo));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from remessas_cnab")).toInt(), 1);
    }

    // A file that cannot be written leaves the boletos issued, to go in the next remittance.
    void arquivoNaoGravado() {
        BancoTeste b;
        cedente();
        boleto(11, 5000, 1);
        QDir(b.pasta()).mkdir(QStringLiteral("pasta.rem"));
        const RemessaCobranca::Resultado r = RemessaCobranca(Sql::banco()).gera(b.pasta() + QStringLiteral("pasta.rem"));
        QVERIFY(!r.ok);
        QVERIFY2(r.mensagem.contains(QStringLiteral("pasta.rem")), qPrintable(r.mensagem));
        QCOMPARE(CenarioCobranca::estados(), QStringLiteral("11:1"));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from remessas_cnab")).toInt(), 0);
    }
};

COLMEIA_TESTE(TesteRemessaCobranca)
#include "TesteRemessaCobranca.moc"
