#include "ArquivoIni.h"
#include "AssinaturaFabricante.h"
#include "AtualizacaoPrograma.h"
#include "BancoTeste.h"
#include "ChaveFabricante.h"
#include "Pacote.h"
#include "ServidorHttpTeste.h"
#include "Sessao.h"
#include "TesteMain.h"
#include "Versao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// New versions from the maker's server: only a complete, signed archive of the asked version replaces
// the program; every other answer leaves the program file byte for byte as it was.
class TesteAtualizacaoPrograma : public QObject {
    Q_OBJECT

    static QByteArray programa(const QString& versao) {
        // The bytes embed a FileVersion field with the given version, so different versions give
        // different files that the installer can check.
        return QByteArray("\x7f" "ELF novo programa ") + "<<COLMEIA-" + "INFO>>CompanyName=COLMEIA\x1f" "FileVersion=" + versao.toUtf8()
               + "\x1f<<" + "FIM>>";
    }
    static QByteArray le(const QString& arquivo) {
        QFile f(arquivo);
        // An empty array for a missing file lets comparisons also cover files that should not
        // exist.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void grava(const QString& arquivo, const QByteArray& bytes) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The archive the maker publishes for a program file.
    static QByteArray arquivo(const QByteArray& programa) {
        // The folder is removed on return, so the archive is read into memory first.
        QTemporaryDir dir;
        const QString p = dir.filePath(QStringLiteral("colmeia"));
        grava(p, programa);
        const QString zip = dir.filePath(QStringLiteral("a.zip"));
        Pacote::grava(p, zip, Pacote::senha());
        return le(zip);
    }
    static void apontaPara(const QString& endereco) {
        ArquivoIni ini(sessao().arquivoConfig());
        // Both the installer and the version check take the server address from this key.
        ini.define(QStringLiteral("Config"), QStringLiteral("PastaAtualizacao"), endereco);
        ini.grava();
    }

private slots:
    void proxima() {
        const QStringList publicadas{"1.0.0.1", "1.0.0.2", "1.0.0.4", "1.0.0.10"};
        QCOMPARE(AtualizacaoPrograma::proxima(publicadas, QStringLiteral("1.0.0.2")), QStringLiteral("1.0.0.4"));
        QCOMPARE(AtualizacaoPrograma::proxima(publicadas, QStringLiteral("1.0.0.4")), QStringLiteral("1.0.0.10"));
        // There is nothing after the last published version, so the result is empty.
        QCOMPARE(AtualizacaoPrograma::proxima(publicadas, QStringLiteral("1.0.0.10")), QString());
    }

    void instala_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("resultado");
        using I = AtualizacaoPrograma::Instalacao;
        QTest::newRow("versão seguinte") << "ok" << int(I::Instalada);
        QTest::newRow("não publicada (404)") << "404" << int(I::NaoEncontrada);
        QTest::newRow("erro do servidor (500)") << "500" << int(I::NaoEncontrada);
        QTest::newRow("página de erro com 200") << "pagina" << int(I::Falhou);
        QTest::newRow("truncado") << "truncado" << int(I::NaoEncontrada);
        QTest::newRow("servidor fora do ar") << "fora" << int(I::NaoEncontrada);
        QTest::newRow("assinado por outro") << "outro" << int(I::SemAssinatura);
        QTest::newRow("sem assinatura") << "semsig" << int(I::NaoEncontrada);
        QTest::newRow("arquivo de outra versão") << "versao" << int(I::VersaoErrada);
    }
    void instala() {
        QFETCH(QString, caso);
        QFETCH(int, resultado);
        BancoTeste banco;
        ChaveFabricante fabricante, outro;
        fabricante.instala();
        ServidorHttpTeste servidor;
        // Port 1 on the local machine is used for the case where no server answers.
        apontaPara(caso == QLatin1String("fora") ? QStringLiteral("http://127.0.0.1:1/") : servidor.endereco());

        const QByteArray novo = programa(caso == QLatin1String("versao") ? QStringLiteral("1.0.0.3") : QStringLiteral("1.0.0.2"));
        const QByteArray zip = arquivo(novo);
        ServidorHttpTeste::Resposta z{200, zip, -1};
        if (caso == QLatin1String("500"))
            z.status = 500;
        if (caso == QLatin1String("pagina"))
            z.corpo = "<html><body>Manutenção</body></html>";
        if (caso == QLatin1String("truncado"))
            z = {200, zip.left(zip.size() / 2), zip.size()};
        if (caso != QLatin1String("404"))
            servidor.define(QStringLiteral("/COLMEIA_1002.zip"), z);
        if (caso != QLatin1String("semsig"))
            servidor.define(QStringLiteral("/COLMEIA_1002.sig"),
                            {200, (caso == QLatin1String("outro") ? outro : fabricante).assina(novo).toHex(), -1});

        QTemporaryDir dir;
        const QString atual = QDir(dir.path()).filePath(QStringLiteral("colmeia"));
        const QByteArray antes = programa(QStringLiteral("1.0.0.1"));
        grava(atual, antes);
        QString erro;
        const auto r = AtualizacaoPrograma::instalaVersao(QStringLiteral("1.0.0.2"), atual, &erro);
        QCOMPARE(int(r), resultado);
        // On success the new program is in place, the old one is kept under the same name plus
        // '_', and its signature file checks out.
        if (r == AtualizacaoPrograma::Instalacao::Instalada) {
            QCOMPARE(le(atual), novo);
            QCOMPARE(le(atual + QLatin1Char('_')), antes);
            QVERIFY(AssinaturaFabricante::confereArquivo(atual, AssinaturaFabricante::arquivoAssinatura(atual)));
        } else {
            QCOMPARE(le(atual), antes);
            QVERIFY(!QFile::exists(atual + QLatin1Char('_')));
        }
        // Success leaves three files (program, previous copy and signature); any other result
        // leaves only the original.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), r == AtualizacaoPrograma::Instalacao::Instalada ? 3 : 1);
    }

    // The menu item against what the server publishes; the test answers No, so nothing is installed.
    void verificaVersao_data() {
        QTest::addColumn<QByteArray>("versoes"); // versao.txt; empty: the server does not answer
        QTest::addColumn<QString>("mensagem");
        const QString atual = Versao::versao();
        const QStringList p = atual.split(QLatin1Char('.'));
        // Versions one and three steps ahead are derived from the running version by raising its
        // last part.
        const QString mais1 = QStringList{p[0], p[1], p[2], QString::number(p[3].toInt() + 1)}.join(QLatin1Char('.'));
        const QString mais3 = QStringList{p[0], p[1], p[2], QString::number(p[3].toInt() + 3)}.join(QLatin1Char('.'));
        // When versao.txt lists only the running version, the program is up to date.
        QTest::newRow("mais nova") << (atual + QStringLiteral("\n")).toUtf8() << "Você já está utilizando a versão mais recente do sistema.";
        QTest::newRow("+1") << (atual + QStringLiteral("\n") + mais1 + QStringLiteral("\n")).toUtf8()
                            << "Certifique-se de que os demais usuários tenham abandonado o sistema";
        // The running version is not listed here; the newest, three steps ahead, is the one
        // offered, and the lines end with CRLF.
        QTest::newRow("+3") << (mais1 + QStringLiteral("\r\n") + mais3 + QStringLiteral("\r\n")).toUtf8()
                            << QStringLiteral("Sua versão atual é a \"%1\" e a versão disponível é a \"%2\"!").arg(atual, mais3);
        QTest::newRow("fora do ar") << QByteArray() << "Não foi possível fazer a verificação da versão disponível no site";
        QTest::newRow("lixo") << QByteArray("<html>erro</html>") << "Não foi possível fazer a verificação da versão disponível no site";
    }
    void verificaVersao() {
        QFETCH(QByteArray, versoes);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        ServidorHttpTeste servidor;
        if (!versoes.isEmpty())
            servidor.define(QStringLiteral("/versao.txt"), {200, versoes, -1});
        apontaPara(versoes.isEmpty() ? QStringLiteral("http://127.0.0.1:1/") : servidor.endereco());
        // Questions are answered No so nothing is installed; plain notices are answered Ok.
        const bool pergunta = !mensagem.startsWith(QStringLiteral("Você")) && !mensagem.startsWith(QStringLiteral("Não"));
        banco.dialogos().espera(pergunta ? Botao::Nao : Botao::Ok, mensagem);
        AtualizacaoPrograma::VerificaVersao();
        // Every queued answer was used, so each expected dialog did appear.
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QVERIFY(!servidor.pedidos.contains(QStringLiteral("/COLMEIA_")));
        // The only request the server receives is for versao.txt.
        for (const QString& p : servidor.pedidos)
            QCOMPARE(p, QStringLiteral("/versao.txt"));
    }
};

COLMEIA_TESTE(TesteAtualizacaoPrograma)
#include "TesteAtualizacaoPrograma.moc"
