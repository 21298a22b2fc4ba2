#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "Pacote.h"
#include "Sessao.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

namespace {

const QByteArray kConteudo = QByteArray("definição de relatório\r\n") + QByteArray(5000, 'x') + QByteArray("\x00\xFF", 2);

void grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An archive made by another tool: plain entries with the names given, in order.
void zipCom(const QString& caminho, const QStringList& nomes) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    QVERIFY(z);
    for (const QString& n : nomes) {
        zip_source_t* s = zip_source_buffer(z, "abc", 3, 0);
        QVERIFY(zip_file_add(z, n.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) >= 0);
    }
    QCOMPARE(zip_close(z), 0);
}

QStringList arquivosEm(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestePacote : public QObject {
    Q_OBJECT
private slots:
    // Packed and read back: the same bytes under the same name in the program folder; the kind is the
    // entry's, whatever the archive is called.
    void idaEVolta() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        const QString arquivo = fora.filePath(QStringLiteral("relatorio.rel"));
        const QString pacote = fora.filePath(QStringLiteral("qualquer.zip"));
        grava(arquivo, kConteudo);
        QVERIFY(GravaPacote(arquivo, pacote, true));
        QVERIFY(!QFile::exists(arquivo));
        QCOMPARE(NomeNoPacote(pacote), QStringLiteral("relatorio.rel"));
        QCOMPARE(LePacote(pacote, false, true), QStringLiteral("relatorio.rel"));
        QVERIFY(!QFile::exists(pacote));
        QCOMPARE(le(banco.pasta() + QStringLiteral("relatorio.rel")), kConteudo);
        QCOMPARE(banco.dialogos().registros.size(), 0);
    }

    // The container is a standard WinZip AES-256 archive: another zip tool opens it with the password,
    // from the settings file when the installation sets one.
    void abreEmOutraFerramenta_data() {
        QTest::addColumn<QString>("senhaConfigurada");
        QTest::newRow("senha padrão") << QString();
        QTest::newRow("senha da configuração") << QStringLiteral("Outra!Senha#14");
    }
    void abreEmOutraFerramenta() {
        QFETCH(QString, senhaConfigurada);
        const QString sete = QStandardPaths::findExecutable(QStringLiteral("7z"));
        if (sete.isEmpty())
            QSKIP("7z (p7zip-full) não está instalado");
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        if (!senhaConfigurada.isEmpty()) {
            ArquivoIni ini(sessao().arquivoConfig());
            ini.define(QStringLiteral("Config"), QStringLiteral("SenhaPacote"), senhaConfigurada);
            QVERIFY(ini.grava());
            QCOMPARE(Pacote::senha(), senhaConfigurada);
        } else {
            QCOMPARE(Pacote::senha().size(), 14);
        }
        QTemporaryDir fora;
        const QString arquivo = fora.filePath(QStringLiteral("exportacao.exp"));
        const QString pacote = fora.filePath(QStringLiteral("exportacao.zip"));
        grava(arquivo, kConteudo);
        QVERIFY(GravaPacote(arquivo, pacote, false));

        QProcess lista;
        lista.start(sete, {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p") + Pacote::senha(), pacote});
        QVERIFY(lista.waitForFinished(60000));
        const QString saida = QString::fromUtf8(lista.readAllStandardOutput());
        QVERIFY2(saida.contains(QStringLiteral("AES-256")), qPrintable(saida));
        QVERIFY2(saida.contains(QStringLiteral("Path = exportacao.exp")), qPrintable(saida));

        const QString destino = fora.filePath(QStringLiteral("extraido"));
        QProcess x;
        x.start(sete, {QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-p") + Pacote::senha(),
                       QStringLiteral("-o") + destino, pacote});
        QVERIFY(x.waitForFinished(60000));
        QCOMPARE(x.exitCode(), 0);
        QCOMPARE(le(destino + QStringLiteral("/exportacao.exp")), kConteudo);

        QProcess errada;
        errada.start(sete, {QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-pSenhaErrada!!"),
                            QStringLiteral("-o") + fora.filePath(QStringLiteral("errada")), pacote});
        QVERIFY(errada.waitForFinished(60000));
        QVERIFY(errada.exitCode() != 0);
    }

    // The entry's name is read without the password; extracting with another password fails, is shown
    // and leaves nothing behind.
    void senhaDiferente() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        const QString arquivo = fora.filePath(QStringLiteral("grupo.gim"));
        const QString pacote = fora.filePath(QStringLiteral("grupo.zip"));
        grava(arquivo, kConteudo);
        QVERIFY(GravaPacote(arquivo, pacote, true));
        ArquivoIni ini(sessao().arquivoConfig());
        ini.define(QStringLiteral("Config"), QStringLiteral("SenhaPacote"), QStringLiteral("Nao!EhAMesma14"));
        QVERIFY(ini.grava());
        QCOMPARE(NomeNoPacote(pacote), QStringLiteral("grupo.gim"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao gerar o arquivo!\r\n\r\nA senha do pacote não confere."));
        QCOMPARE(LePacote(pacote, false, true), QString());
        QVERIFY(QFile::exists(pacote));
        QCOMPARE(arquivosEm(banco.pasta()), QStringList{QStringLiteral("COLMEIA.ini")});
        QCOMPARE(banco.dialogos().registros.last().titulo, QStringLiteral("Informação"));
    }

    // A name with a folder, "..", a drive or an absolute path never leaves the program folder: the whole
    // archive is refused before anything is written.
    void nomesPerigosos_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("pai") << QStringLiteral("../fora.rel");
        QTest::newRow("pasta") << QStringLiteral("sub/dentro.rel");
        QTest::newRow("absoluto") << QStringLiteral("/tmp/absoluto.rel");
        QTest::newRow("barra invertida") << QStringLiteral("..\\fora.rel");
        QTest::newRow("unidade") << QStringLiteral("C:fora.rel");
        QTest::newRow("ponto ponto") << QStringLiteral("..");
    }
    void nomesPerigosos() {
        QFETCH(QString, nome);
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        const QString pacote = fora.filePath(QStringLiteral("malicioso.zip"));
        zipCom(pacote, {QStringLiteral("primeiro.rel"), nome});
        banco.dialogos().espera(Botao::Ok, QStringLiteral("não permitido"));
        QCOMPARE(LePacote(pacote, false, false), QString());
        QCOMPARE(arquivosEm(banco.pasta()), QStringList{});
        QCOMPARE(arquivosEm(QDir(banco.pasta()).filePath(QStringLiteral(".."))).filter(QStringLiteral("fora")),
                 QStringList{});
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/absoluto.rel")));
    }

    void falhas_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("não é zip") << QByteArray("isto não é um zip") << QStringLiteral("não é um pacote válido");
        QTest::newRow("sem entradas") << QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')
                                      << QStringLiteral("não contém nenhum arquivo");
        QTest::newRow("vazio") << QByteArray() << QStringLiteral("não");
    }
    // Damaged or foreign archives are shown as the system's error and give an empty name.
    void falhas() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, mensagem);
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        const QString pacote = fora.filePath(QStringLiteral("x.zip"));
        grava(pacote, conteudo);
        QCOMPARE(NomeNoPacote(pacote), QString());
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao gerar o arquivo!\r\n\r\n"));
        QCOMPARE(LePacote(pacote, false, true), QString());
        QVERIFY2(banco.dialogos().registros.last().texto.contains(mensagem),
                 qPrintable(banco.dialogos().registros.last().texto));
        QVERIFY(QFile::exists(pacote));
    }

    // An entry packed with a method this reader lacks is refused before anything is written.
    void metodoDesconhecido() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        const QString pacote = fora.filePath(QStringLiteral("m.zip"));
        zipCom(pacote, {QStringLiteral("a.rel"), QStringLiteral("b.rel")});
        QByteArray z = le(pacote);
        // Compression method 77 in the second entry's local header and in its central directory record.
        const qsizetype local = z.indexOf("PK\x03\x04", 4);
        const qsizetype central = z.indexOf("PK\x01\x02", z.indexOf("PK\x01\x02") + 4);
        QVERIFY(local > 0 && central > 0);
        z[local + 8] = 77;
        z[central + 10] = 77;
        grava(pacote, z);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("compressão desconhecida"));
        QCOMPARE(LePacote(pacote, false, false), QString());
        QCOMPARE(arquivosEm(banco.pasta()), QStringList{});
    }

    // Changed bytes inside the encrypted entry are caught by its authentication; nothing is written.
    void conteudoAdulterado() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        const QString arquivo = fora.filePath(QStringLiteral("relatorio.rel"));
        const QString pacote = fora.filePath(QStringLiteral("relatorio.zip"));
        grava(arquivo, kConteudo);
        QVERIFY(GravaPacote(arquivo, pacote, false));
        QByteArray z = le(pacote);
        z[z.indexOf("relatorio.rel") + 13 + 40] ^= 0x5A;  // inside the encrypted data of the first entry
        grava(pacote, z);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao gerar o arquivo!"));
        QCOMPARE(LePacote(pacote, false, false), QString());
        QCOMPARE(arquivosEm(banco.pasta()), QStringList{});
    }

    // A file that cannot be packed is reported and nothing is created.
    void arquivoAusente() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao gerar o arquivo!\r\n\r\nArquivo não encontrado"));
        QVERIFY(!GravaPacote(fora.filePath(QStringLiteral("nao.rel")), fora.filePath(QStringLiteral("nao.zip")), true));
        QVERIFY(!QFile::exists(fora.filePath(QStringLiteral("nao.zip"))));
    }
};

COLMEIA_TESTE(TestePacote)
#include "TestePacote.moc"
