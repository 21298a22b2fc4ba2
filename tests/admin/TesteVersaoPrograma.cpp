/*
 * Checks VersaoPrograma: version comparison, the numeric form stored next to a version, and
 * trocaPeloBanco. That method either stores the running program in the settings row or replaces it
 * with the row's newer file. The troca test writes a program file carrying a version block, and
 * optionally a signature file beside it. It then puts a maker-signed, possibly altered copy in
 * configuracoes, calls trocaPeloBanco, and checks the action together with the row and the files
 * on disk. After a replacement the old file must stay beside it with "_" appended and no ".novo"
 * file left; after Nada or Falhou, nothing may change.
 */
#include "AssinaturaFabricante.h"
#include "BancoTeste.h"
#include "ChaveFabricante.h"
#include "Sql.h"
#include "TesteMain.h"
#include "VersaoPrograma.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Program versions handed between workstations through the settings row: only the maker's signed
// files move, only forward, and a failed replacement leaves the program as it was.
class TesteVersaoPrograma : public QObject {
    Q_OBJECT

    // A stand-in program file: some bytes and the version block every program file carries.
    static QByteArray programa(const QString& versao, const QByteArray& corpo = "\x7f" "ELF corpo do programa ") {
        // The FileVersion field carries the version the file itself reports, which can differ from
        // the version written in the row.
        return corpo + "<<COLMEIA-" + "INFO>>CompanyName=COLMEIA\x1f" "FileDescription=COLMEIA\x1f" "FileVersion=" + versao.toUtf8()
               + "\x1f<<" + "FIM>>";
    }
    static void grava(const QString& arquivo, const QByteArray& bytes) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray le(const QString& arquivo) {
        QFile f(arquivo);
        // A missing or unreadable file yields an empty array, so byte comparisons fail instead of
        // stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void compara_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("ordem");
        // Components compare as numbers from the left: 1 > 0 in the second place decides before 0
        // versus 10 is reached.
        QTest::newRow("componente maior vence os dígitos") << "1.1.0.0" << "1.0.10.0" << 1;
        // Missing trailing components count as zero, so both forms are equal.
        QTest::newRow("iguais com zeros a mais") << "1.0.4" << "1.0.4.0" << 0;
        QTest::newRow("menor") << "1.0.4.1" << "1.0.5" << -1;
        // An empty version sorts below any other version.
        QTest::newRow("vazia é a menor") << "" << "0.0.0.1" << -1;
    }
    void compara() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, ordem);
        // compara may return any magnitude; qBound folds it to -1, 0 or 1, and swapping the
        // arguments must flip the sign.
        QCOMPARE(qBound(-1, VersaoPrograma::compara(a, b), 1), ordem);
        QCOMPARE(qBound(-1, VersaoPrograma::compara(b, a), 1), -ordem);
    }

    void numero() {
        QCOMPARE(VersaoPrograma::numero(QStringLiteral("1.0.4.1")), 1041);
        QCOMPARE(VersaoPrograma::numero(QStringLiteral("10.2.15.3")), 102153);
    }

    // What the exchange does, by what this workstation runs and what the row holds.
    void troca_data() {
        QTest::addColumn<QString>("atual");         // the running program's version
        QTest::addColumn<QString>("assinaAtual");   // "fabricante", "outro" or "" (no signature beside it)
        QTest::addColumn<QString>("guardada");      // the row's version ("" none)
        QTest::addColumn<QString>("arquivoGuardado"); // the version the stored file itself reports
        QTest::addColumn<bool>("adulterado");       // the stored bytes changed after signing
        QTest::addColumn<int>("acao");
        using A = VersaoPrograma::Acao;
        QTest::newRow("guarda o assinado mais novo") << "1.0.4.1" << "fabricante" << "1.0.4.0" << "1.0.4.0" << false << int(A::Guardou);
        QTest::newRow("guarda no banco vazio") << "1.0.4.1" << "fabricante" << "" << "" << false << int(A::Guardou);
        QTest::newRow("sem assinatura não se guarda") << "1.0.4.1" << "" << "1.0.4.0" << "1.0.4.0" << false << int(A::Nada);
        QTest::newRow("assinado por outro não se guarda") << "1.0.4.1" << "outro" << "" << "" << false << int(A::Nada);
        QTest::newRow("mesma versão") << "1.0.4.1" << "fabricante" << "1.0.4.1" << "1.0.4.1" << false << int(A::Nada);
        QTest::newRow("instala o mais novo") << "1.0.10.0" << "" << "1.1.0.0" << "1.1.0.0" << false << int(A::Atualizou);
        // The stored bytes no longer match their signature, so nothing is installed.
        QTest::newRow("guardado adulterado") << "1.0.4.1" << "" << "1.0.5.0" << "1.0.5.0" << true << int(A::Falhou);
        QTest::newRow("antigo assinado fingindo ser novo") << "1.0.4.1" << "" << "1.0.5.0" << "1.0.3.0" << false << int(A::Falhou);
    }
    void troca() {
        QFETCH(QString, atual);
        QFETCH(QString, assinaAtual);
        QFETCH(QString, guardada);
        QFETCH(QString, arquivoGuardado);
        QFETCH(bool, adulterado);
        QFETCH(int, acao);
        BancoTeste banco;
        // Only fabricante is installed as the maker's key; outro produces signatures that must be
        // refused.
        ChaveFabricante fabricante, outro;
        fabricante.instala();
        QTemporaryDir dir;
        const QString arquivo = QDir(dir.path()).filePath(QStringLiteral("colmeia"));
        const QByteArray bytesAtuais = programa(atual);
        grava(arquivo, bytesAtuais);
        if (!assinaAtual.isEmpty())
            grava(AssinaturaFabricante::arquivoAssinatura(arquivo),
                  (assinaAtual == QLatin1String("fabricante") ? fabricante : outro).assina(bytesAtuais).toHex());
        QByteArray guardado;
        if (!guardada.isEmpty()) {
            // A different body makes the stored bytes differ from the running ones even when the
            // versions match.
            guardado = programa(arquivoGuardado, "\x7f" "ELF outro corpo ");
            const QByteArray assinatura = fabricante.assina(guardado).toHex();
            // The signature was taken before this change, so altering one byte afterwards breaks
            // it.
            if (adulterado)
                guardado[5] = 'x';
            // The row receives the bytes, the hex signature as text, the version string and its
            // numeric form from numero.
            Sql::executa(QStringLiteral("update configuracoes set exe=?, assinaturaexe=?, versaoprograma=?, versaoexe=?"),
                         {guardado, QString::fromLatin1(assinatura), guardada, VersaoPrograma::numero(guardada)});
        }

        const auto r = VersaoPrograma::trocaPeloBanco(arquivo, atual);
        QCOMPARE(int(r.acao), acao);
        QSqlQuery q = Sql::executa(QStringLiteral("select exe, versaoprograma, versaoexe from configuracoes"));
        QVERIFY(q.next());
        switch (VersaoPrograma::Acao(acao)) {
        case VersaoPrograma::Acao::Guardou:
            QCOMPARE(q.value(0).toByteArray(), bytesAtuais);
            QCOMPARE(q.value(1).toString(), atual);
            QCOMPARE(q.value(2).toInt(), VersaoPrograma::numero(atual));
            // Storing leaves the running file untouched.
            QCOMPARE(le(arquivo), bytesAtuais);
            break;
        case VersaoPrograma::Acao::Atualizou:
            QCOMPARE(le(arquivo), guardado);
            // The previous program is kept under the same name with "_" appended.
            QCOMPARE(le(arquivo + QLatin1Char('_')), bytesAtuais);
            QVERIFY(QFileInfo(arquivo).isExecutable());
            // A signature file is written beside the installed program and matches it.
            QVERIFY(AssinaturaFabricante::confereArquivo(arquivo, AssinaturaFabricante::arquivoAssinatura(arquivo)));
            QVERIFY(!QFile::exists(arquivo + QStringLiteral(".novo")));
            break;
        case VersaoPrograma::Acao::Nada:
        case VersaoPrograma::Acao::Falhou:
            QCOMPARE(le(arquivo), bytesAtuais);
            QCOMPARE(q.value(1).toString(), guardada);
            // Neither a backup copy nor a temporary ".novo" file may be left behind.
            QVERIFY(!QFile::exists(arquivo + QLatin1Char('_')));
            QVERIFY(!QFile::exists(arquivo + QStringLiteral(".novo")));
            break;
        }
    }
};

COLMEIA_TESTE(TesteVersaoPrograma)
#include "TesteVersaoPrograma.moc"
