/*
 * Exercises GravaPacote, LePacote and NomeNoPacote, which pack one file into a password-protected
 * zip and extract it again, against genuine, malformed and hostile archives. Helpers build
 * archives with libzip or patch bytes of a written archive in place (sizes, offsets, compression
 * method). Each test works in a BancoTeste program folder and often in a TemporariaPropria
 * temporary folder; RetratoPasta snapshots taken before and after prove nothing was written, and
 * banco.dialogos().espera is called before the call that shows the expected message box. Disk-full
 * cases need a mounted tmpfs and are skipped without it.
 */
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "DiscoCheio.h"
#include "Erro.h"
#include "Pacote.h"
#include "PacoteDados.h"
#include "RetratoPasta.h"
#include "Sessao.h"
#include "TemporariaPropria.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zip.h>

namespace {

// Non-ASCII text with CRLF, 5000 filler bytes and a trailing NUL and 0xFF, so any text conversion
// along the way would break the comparison; the explicit length 2 keeps the NUL.
const QByteArray kConteudo = QByteArray("definição de relatório\r\n") + QByteArray(5000, 'x') + QByteArray("\x00\xFF", 2);

// Creates or truncates the file; a failed open fails the test but only returns from this helper.
void grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// Empty on failure, which callers cannot tell from an empty file.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An archive made by another tool: plain entries with the names given, in order.
void zipCom(const QString& caminho, const QStringList& nomes) {
    int erro = 0;
    // ZIP_TRUNCATE discards any existing file at caminho; each entry gets the same three bytes and
    // no encryption.
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    QVERIFY(z);
    for (const QString& n : nomes) {
        // With freep 0 libzip neither copies nor frees the buffer; the string literal lives past
        // zip_close.
        zip_source_t* s = zip_source_buffer(z, "abc", 3, 0);
        QVERIFY(zip_file_add(z, n.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) >= 0);
    }
    QCOMPARE(zip_close(z), 0);
}

// An archive with encrypted entries, as another zip tool could make it.
void zipCifrado(const QString& caminho, const QList<std::pair<QString, QByteArray>>& entradas, const QString& senha) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    QVERIFY(z);
    const QByteArray s = senha.toUtf8();
    for (const auto& [nome, dados] : entradas) {
        // The source refers to dados without copying it; dados belongs to entradas, which lives
        // until zip_close below, where the data is actually written.
        zip_source_t* fonte = zip_source_buffer(z, dados.constData(), zip_uint64_t(dados.size()), 0);
        const zip_int64_t i = zip_file_add(z, nome.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8);
        QVERIFY(i >= 0);
        // Each entry is encrypted with AES-256 under senha.
        QCOMPARE(zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_AES_256, s.constData()), 0);
    }
    QCOMPARE(zip_close(z), 0);
}

// Puts `tamanho` as the uncompressed size of the first entry, in its local header and in its directory
// record (the data itself is left as it was).
void declaraTamanho(const QString& pacote, quint32 tamanho) {
    QByteArray z = le(pacote);
    // A local header starts with PK\x03\x04 and a central directory record with PK\x01\x02; the
    // first record found belongs to the first entry.
    const qsizetype central = z.indexOf("PK\x01\x02");
    QVERIFY(z.startsWith("PK\x03\x04") && central > 0);
    // In the zip format the 32-bit little-endian uncompressed size sits at offset 22 of a local
    // header and offset 24 of a central record.
    qToLittleEndian(tamanho, z.data() + 22);
    qToLittleEndian(tamanho, z.data() + central + 24);
    grava(pacote, z);
}

// A genuine container: kConteudo as "relatorio.rel", packed under the installation's password.
void pacoteValido(const QTemporaryDir& fora, const QString& pacote) {
    // With true, idaEVolta shows the source file is removed once it is packed.
    const QString arquivo = fora.filePath(QStringLiteral("relatorio.rel"));
    grava(arquivo, kConteudo);
    QVERIFY(GravaPacote(arquivo, pacote, true));
}

// Plain files only, sorted by name, so lists compare in a fixed order.
QStringList arquivosEm(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// One value per kind of bad archive built in pacotesHostis; the data rows store it as int and cast
// it back.
enum class Hostil { SemSenha, DuasEntradas, ComConfiguracao, ConfiguracaoPrimeiro, Bomba, BombaDisfarcada, Truncado,
                    Danificado, SenhaErrada, SenhaVazia };

} // namespace

class TestePacote : public QObject {
    Q_OBJECT
private slots:
    // Packed and read back: the same bytes under the same name, alone in a folder of its own that only
    // this user can read and that goes away with the result; the program folder is left as it was.
    void idaEVolta() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        TemporariaPropria tmp;
        const QString arquivo = fora.filePath(QStringLiteral("relatorio.rel"));
        const QString pacote = fora.filePath(QStringLiteral("qualquer.zip"));
        grava(arquivo, kConteudo);
        // With true the source file is gone after packing, as the next check shows.
        QVERIFY(GravaPacote(arquivo, pacote, true));
        QVERIFY(!QFile::exists(arquivo));
        QCOMPARE(NomeNoPacote(pacote), QStringLiteral("relatorio.rel"));
        const QStringList programa = RetratoPasta(banco.pasta());
        {
            // As called here LePacote removes the container once read; the ArquivoExtraido owns
            // its extraction folder, which is gone once it leaves this block.
            const ArquivoExtraido extraido = LePacote(pacote, false, true);
            QCOMPARE(extraido.nome(), QStringLiteral("relatorio.rel"));
            QVERIFY(!QFile::exists(pacote));
            QCOMPARE(le(extraido.caminho()), kConteudo);
            const QFileInfo pasta(QFileInfo(extraido.caminho()).path());
            // The extraction folder sits directly inside the TemporariaPropria folder and carries
            // no group or other permission bits.
            QCOMPARE(pasta.dir().absolutePath(), QDir(tmp.path()).absolutePath());
            QCOMPARE(pasta.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                            | QFile::WriteOther | QFile::ExeOther),
                     QFile::Permissions());
            QCOMPARE(RetratoPasta(pasta.filePath()).size(), 1);
        }
        // Once extraido is destroyed the temporary folder is empty again.
        QCOMPARE(RetratoPasta(tmp.path()), QStringList());
        QCOMPARE(RetratoPasta(banco.pasta()), programa);
        // A successful round trip shows no dialog.
        QCOMPARE(banco.dialogos().registros.size(), 0);
    }

    // A genuine container whose file is called COLMEIA.ini is extracted like any other: the settings
    // file of the program folder stays as it was.
    void nomeDoArquivoDeConfiguracao() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        TemporariaPropria tmp;
        // The settings are rewritten first so the snapshot can show that the extracted
        // COLMEIA.ini, naming another server, did not overwrite them.
        grava(sessao().arquivoConfig(), "[Config]\r\nServidor=localhost\r\n");
        QTemporaryDir fora;
        const QString pacote = fora.filePath(QStringLiteral("c.zip"));
        // Encrypted under Pacote::senha(), so it counts as a genuine container.
        zipCifrado(pacote, {{QStringLiteral("COLMEIA.ini"), QByteArray("[Config]\r\nServidor=invasor\r\n")}}, Pacote::senha());
        const QStringList programa = RetratoPasta(banco.pasta());
        const ArquivoExtraido extraido = LePacote(pacote, false, false);
        QCOMPARE(extraido.nome(), QStringLiteral("COLMEIA.ini"));
        QVERIFY(extraido.caminho().startsWith(tmp.path()));
        QCOMPARE(RetratoPasta(banco.pasta()), programa);
    }

    // Anything but one file encrypted under the container password is refused before a byte is written:
    // the program folder is byte for byte the same, nothing stays in the temporary folder, and the reason
    // is shown.
    void pacotesHostis_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("zip comum sem senha") << int(Hostil::SemSenha) << QStringLiteral("não está protegido pela senha");
        QTest::newRow("duas entradas") << int(Hostil::DuasEntradas) << QStringLiteral("mais de um arquivo");
        QTest::newRow("COLMEIA.ini junto") << int(Hostil::ComConfiguracao) << QStringLiteral("mais de um arquivo");
        QTest::newRow("COLMEIA.ini primeiro") << int(Hostil::ConfiguracaoPrimeiro) << QStringLiteral("mais de um arquivo");
        QTest::newRow("bomba") << int(Hostil::Bomba) << QStringLiteral("grande demais");
        QTest::newRow("bomba com tamanho falso") << int(Hostil::BombaDisfarcada) << QStringLiteral("maior do que declara");
        QTest::newRow("truncado") << int(Hostil::Truncado) << QStringLiteral("O pacote está incompleto");
        QTest::newRow("danificado") << int(Hostil::Danificado) << QStringLiteral("O pacote está danificado");
        QTest::newRow("senha errada") << int(Hostil::SenhaErrada) << QStringLiteral("A senha do pacote não confere.");
        QTest::newRow("senha vazia") << int(Hostil::SenhaVazia) << QStringLiteral("A senha dos pacotes está vazia");
    }
    void pacotesHostis() {
        QFETCH(int, caso);
        QFETCH(QString, mensagem);
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        TemporariaPropria tmp;
        // Only the SenhaVazia row writes an empty SenhaPacote; the others leave SenhaPacote out of
        // the settings.
        grava(sessao().arquivoConfig(), Hostil(caso) == Hostil::SenhaVazia ? "[Config]\r\nServidor=localhost\r\nSenhaPacote=\r\n"
                                                                          : "[Config]\r\nServidor=localhost\r\n");
        // A file already present under the entry's name, to show a refusal does not overwrite it.
        grava(banco.pasta() + QStringLiteral("relatorio.rel"), "o arquivo que já estava aqui");
        const QString pacote = fora.filePath(QStringLiteral("h.zip"));
        // Archives other than SenhaErrada use this password; their expected messages name
        // structural faults, not a password mismatch.
        const QString senha = QStringLiteral("Kz7#Colm!9fQ2x");
        const std::pair<QString, QByteArray> rel{QStringLiteral("relatorio.rel"), kConteudo};
        // A settings file with another server and password; packed after or before the real entry,
        // it must be refused as a second file either way.
        const std::pair<QString, QByteArray> ini{QStringLiteral("COLMEIA.ini"), QByteArray("[Config]\r\nServidor=invasor\r\nSenhaPacote=outra\r\n")};
        switch (Hostil(caso)) {
        case Hostil::SemSenha: zipCom(pacote, {QStringLiteral("relatorio.rel")}); break;
        case Hostil::DuasEntradas: zipCifrado(pacote, {rel, {QStringLiteral("outro.rel"), kConteudo}}, senha); break;
        case Hostil::ComConfiguracao: zipCifrado(pacote, {rel, ini}, senha); break;
        case Hostil::ConfiguracaoPrimeiro: zipCifrado(pacote, {ini, rel}, senha); break;
        case Hostil::Bomba:
            // 64 KiB of zeros declared as 600 MiB uncompressed, refused on the declared size
            // alone.
            zipCifrado(pacote, {{QStringLiteral("relatorio.rel"), QByteArray(64 * 1024, '\0')}}, senha);
            declaraTamanho(pacote, 600u * 1024 * 1024);
            break;
        case Hostil::BombaDisfarcada:
            // 4 MiB of zeros declared as only 1000 bytes, refused because the data turns out
            // larger than it declares.
            zipCifrado(pacote, {{QStringLiteral("relatorio.rel"), QByteArray(4 * 1024 * 1024, '\0')}}, senha);
            declaraTamanho(pacote, 1000);
            break;
        case Hostil::Truncado: {
            zipCifrado(pacote, {rel}, senha);
            const QByteArray z = le(pacote);
            // Keeping the first half loses the central directory and end record.
            grava(pacote, z.left(z.size() / 2));
            break;
        }
        case Hostil::Danificado: {
            zipCifrado(pacote, {rel}, senha);
            QByteArray z = le(pacote);
            // The directory's offset, in the end record, now points into the middle of the data.
            const qsizetype fim = z.lastIndexOf("PK\x05\x06");
            QVERIFY(fim > 0);
            // Offset 16 of the end-of-central-directory record holds that offset as a 32-bit
            // little-endian value.
            qToLittleEndian(quint32(100), z.data() + fim + 16);
            grava(pacote, z);
            break;
        }
        case Hostil::SenhaErrada: zipCifrado(pacote, {rel}, QStringLiteral("Outra!Senha#14")); break;
        case Hostil::SenhaVazia: zipCifrado(pacote, {rel}, senha); break;
        }
        const QStringList programa = RetratoPasta(banco.pasta());
        // The expected text is only the common prefix; the specific reason is checked against the
        // last dialog record below.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao gerar o arquivo!\r\n\r\n"));
        QVERIFY(LePacote(pacote, false, true).vazio());
        QVERIFY2(banco.dialogos().registros.last().texto.contains(mensagem),
                 qPrintable(banco.dialogos().registros.last().texto));
        QCOMPARE(RetratoPasta(banco.pasta()), programa);
        QCOMPARE(RetratoPasta(tmp.path()), QStringList());
        // A refused container is kept, unlike one that was read in idaEVolta.
        QVERIFY(QFile::exists(pacote));
    }

    // The folder of an extraction whose process was killed is removed by the next one; a folder of a
    // process still running is left alone.
    void pastaDeProcessoMorto() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        TemporariaPropria tmp;
        QProcess morto;
        // Starting and reaping true yields a pid whose process has already ended.
        morto.start(QStringLiteral("true"), QStringList());
        QVERIFY(morto.waitForStarted());
        const qint64 pid = morto.processId();
        QVERIFY(morto.waitForFinished());
        // One folder is named with that ended pid and one with pid 1, the init process, which
        // keeps running.
        const QString abandonada = tmp.filePath(QStringLiteral("colmeia-pacote-%1-AbCdEf").arg(pid));
        const QString emUso = tmp.filePath(QStringLiteral("colmeia-pacote-1-GhIjKl"));
        QVERIFY(QDir().mkpath(abandonada) && QDir().mkpath(emUso));
        grava(abandonada + QStringLiteral("/relatorio.rel"), kConteudo);
        QTemporaryDir fora;
        pacoteValido(fora, fora.filePath(QStringLiteral("r.zip")));
        // The clean-up happens during this unrelated, successful extraction.
        QVERIFY(!LePacote(fora.filePath(QStringLiteral("r.zip")), false, false).vazio());
        QVERIFY(!QFileInfo::exists(abandonada));
        QVERIFY(QFileInfo::exists(emUso));
    }

    // No room in the temporary folder: the extraction fails and says so, and leaves nothing there.
    void extracaoSemEspaco() {
        // DiscoCheio mounts a small tmpfs; enche fills it so any further write fails.
        DiscoCheio disco;
        if (!disco.montado())
            QSKIP("montar um tmpfs exige permissão de administrador");
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        const QString pacote = fora.filePath(QStringLiteral("r.zip"));
        pacoteValido(fora, pacote);
        // The container is made before the disk is filled, outside it; only the extraction targets
        // the full tmpfs.
        disco.enche();
        const QStringList antes = disco.arquivos();
        // The temporary folder is pointed at the root of the full tmpfs.
        TemporariaPropria tmp(disco.caminho(QString()));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao gerar o arquivo!\r\n\r\nNão foi possível gravar o arquivo"));
        QVERIFY(LePacote(pacote, false, true).vazio());
        QCOMPARE(disco.arquivos(), antes);
        QVERIFY(QFile::exists(pacote));
    }

    // A full disk: the container or the data packet is not written, no partial file is left, a file it
    // was to replace keeps its bytes, and the failure is told.
    void discoCheio_data() {
        QTest::addColumn<bool>("pacote");
        QTest::addColumn<bool>("substitui");
        QTest::newRow("pacote novo") << true << false;
        QTest::newRow("pacote substituído") << true << true;
        QTest::newRow("tabela de dados nova") << false << false;
        QTest::newRow("tabela de dados substituída") << false << true;
    }
    void discoCheio() {
        QFETCH(bool, pacote);
        QFETCH(bool, substitui);
        DiscoCheio disco;
        if (!disco.montado())
            QSKIP("montar um tmpfs exige permissão de administrador");
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        // pacote picks the writer: a zip container through GravaPacote or a data table through
        // PacoteDados.
        const QString destino = disco.caminho(pacote ? QStringLiteral("saida.zip") : QStringLiteral("saida.rel"));
        if (substitui)
            grava(destino, "anterior");
        disco.enche();
        QStringList esperado = disco.arquivos();
        if (pacote) {
            QTemporaryDir fora;
            const QString arquivo = fora.filePath(QStringLiteral("relatorio.rel"));
            grava(arquivo, kConteudo);
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao gerar o arquivo!\r\n\r\nNão foi possível gravar o arquivo"));
            QVERIFY(!GravaPacote(arquivo, destino, true));
            // A failed pack keeps the source file, unlike a successful one.
            QCOMPARE(le(arquivo), kConteudo);
        } else {
            PacoteDados t;
            t.adicionaCampo(QStringLiteral("TEXTO"), TipoCampo::Memo);
            // One memo value of 20000 characters, so the write needs more room than the filled
            // disk offers.
            t.adicionaLinha().valores = {QString(20000, QLatin1Char('x'))};
            // PacoteDados reports the failure by throwing Erro rather than through a dialog.
            QVERIFY_THROWS_EXCEPTION(Erro, t.gravaArquivo(destino));
        }
        QCOMPARE(disco.arquivos(), esperado);
        if (substitui)
            QCOMPARE(le(destino), QByteArray("anterior"));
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
        // 7z serves as an independent zip reader; without it the test is skipped.
        const QString sete = QStandardPaths::findExecutable(QStringLiteral("7z"));
        if (sete.isEmpty())
            QSKIP("7z (p7zip-full) não está instalado");
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        if (!senhaConfigurada.isEmpty()) {
            // A SenhaPacote in the settings takes effect at once, as the next comparison with
            // Pacote::senha() shows.
            ArquivoIni ini(sessao().arquivoConfig());
            ini.define(QStringLiteral("Config"), QStringLiteral("SenhaPacote"), senhaConfigurada);
            QVERIFY(ini.grava());
            QCOMPARE(Pacote::senha(), senhaConfigurada);
        } else {
            // Without a configured value the built-in password has 14 characters.
            QCOMPARE(Pacote::senha().size(), 14);
        }
        QTemporaryDir fora;
        const QString arquivo = fora.filePath(QStringLiteral("exportacao.exp"));
        const QString pacote = fora.filePath(QStringLiteral("exportacao.zip"));
        grava(arquivo, kConteudo);
        QVERIFY(GravaPacote(arquivo, pacote, false));

        QProcess lista;
        // -slt lists each entry's technical fields, including the encryption method and the path.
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

        // A wrong password must make 7z fail, which proves the entry is really encrypted.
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
        // The password changes after packing, so extraction uses a different password from the one
        // the container was made with.
        ArquivoIni ini(sessao().arquivoConfig());
        ini.define(QStringLiteral("Config"), QStringLiteral("SenhaPacote"), QStringLiteral("Nao!EhAMesma14"));
        QVERIFY(ini.grava());
        // The entry name comes from the directory, without decrypting anything.
        QCOMPARE(NomeNoPacote(pacote), QStringLiteral("grupo.gim"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao gerar o arquivo!\r\n\r\nA senha do pacote não confere."));
        QVERIFY(LePacote(pacote, false, true).vazio());
        QVERIFY(QFile::exists(pacote));
        // The settings file is the only file in the program folder afterwards.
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
        // A harmless first entry precedes the bad name, so refusing the whole archive also means
        // primeiro.rel is not written.
        zipCom(pacote, {QStringLiteral("primeiro.rel"), nome});
        banco.dialogos().espera(Botao::Ok, QStringLiteral("não permitido"));
        QVERIFY(LePacote(pacote, false, false).vazio());
        QCOMPARE(arquivosEm(banco.pasta()), QStringList{});
        // Searches the program folder's parent for any file whose name contains fora.
        QCOMPARE(arquivosEm(QDir(banco.pasta()).filePath(QStringLiteral(".."))).filter(QStringLiteral("fora")),
                 QStringList{});
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/absoluto.rel")));
    }

    void falhas_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("não é zip") << QByteArray("isto não é um zip") << QStringLiteral("não é um pacote válido");
        // A bare end-of-central-directory record with all fields zero: a well-formed archive with
        // no entries.
        QTest::newRow("sem entradas") << QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')
                                      << QStringLiteral("não contém nenhum arquivo");
        // An empty file; the message only has to contain 'não'.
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
        QVERIFY(LePacote(pacote, false, true).vazio());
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
        // Offset 8 of a local header and offset 10 of a central record hold the 16-bit compression
        // method; only its low byte is changed.
        z[local + 8] = 77;
        z[central + 10] = 77;
        grava(pacote, z);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("compressão desconhecida"));
        QVERIFY(LePacote(pacote, false, false).vazio());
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
        // 13 is the length of relatorio.rel, so the offset counts from the end of the name's first
        // occurrence, in the entry's local header.
        z[z.indexOf("relatorio.rel") + 13 + 40] ^= 0x5A;  // inside the encrypted data of the first entry
        grava(pacote, z);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao gerar o arquivo!"));
        QVERIFY(LePacote(pacote, false, false).vazio());
        QCOMPARE(arquivosEm(banco.pasta()), QStringList{});
    }

    // A file larger than any installation extracts is not packed (a sparse file: no disk is used).
    void arquivoGrandeDemais() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        QFile grande(fora.filePath(QStringLiteral("grande.rel")));
        // resize extends the file without writing data; one byte over Pacote::kMaiorArquivo is the
        // smallest size refused.
        QVERIFY(grande.open(QIODevice::WriteOnly) && grande.resize(Pacote::kMaiorArquivo + 1));
        grande.close();
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao gerar o arquivo!\r\n\r\nO arquivo é grande demais para um pacote"));
        // Refused before the zip is created, and the source file is kept.
        QVERIFY(!GravaPacote(grande.fileName(), fora.filePath(QStringLiteral("grande.zip")), true));
        QVERIFY(!QFile::exists(fora.filePath(QStringLiteral("grande.zip"))));
        QVERIFY(grande.exists());
    }

    // A file that cannot be packed is reported and nothing is created.
    void arquivoAusente() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QTemporaryDir fora;
        // The source does not exist, so GravaPacote fails before creating the container.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao gerar o arquivo!\r\n\r\nArquivo não encontrado"));
        QVERIFY(!GravaPacote(fora.filePath(QStringLiteral("nao.rel")), fora.filePath(QStringLiteral("nao.zip")), true));
        QVERIFY(!QFile::exists(fora.filePath(QStringLiteral("nao.zip"))));
    }
};

COLMEIA_TESTE(TestePacote)
#include "TestePacote.moc"
