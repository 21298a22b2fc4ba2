/*
 * Packs one file into a password-protected zip and extracts it back, with libzip, refusing unsafe
 * archives with Erro. Pacote::grava and Pacote::extrai do the work and raise Erro with a
 * Portuguese reason built by textoErro and textoAbertura. GravaPacote and LePacote wrap them for
 * the interface, turning an Erro into a dialog through the session. Archives are held by Zip,
 * whose deleter discards unsaved changes, so any early throw leaves nothing half-written.
 * Extraction validates every entry's name, method and declared size before writing, then streams
 * the single entry with a size cap.
 */
#include "Pacote.h"

#include "ArquivoIni.h"
#include "ArquivoSaida.h"
#include "Dialogos.h"
#include "Erro.h"
#include "Sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

const QString kErro = QStringLiteral("Erro ao gerar o arquivo!\r\n\r\n");

// zip_discard frees the archive without writing it; only an explicit zip_close commits a new
// archive.
struct FechaZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, FechaZip>;

struct FechaArquivo {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

QString textoErro(int codigo) {
    // Codes a user can act on get their own text; any other code falls through to libzip's own
    // message below.
    switch (codigo) {
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN: return QStringLiteral("O arquivo não foi encontrado ou não pode ser aberto.");
    case ZIP_ER_NOZIP: return QStringLiteral("O arquivo não é um pacote válido.");
    case ZIP_ER_INCONS: return QStringLiteral("O pacote está danificado: seu índice não confere com o conteúdo.");
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("A senha do pacote não confere.");
    case ZIP_ER_NOPASSWD: return QStringLiteral("O pacote exige uma senha.");
    case ZIP_ER_CRC: return QStringLiteral("O conteúdo do pacote está danificado (CRC).");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("O conteúdo do pacote está danificado.");
    case ZIP_ER_EOF: return QStringLiteral("O pacote está incompleto: o arquivo termina antes do fim do conteúdo.");
    case ZIP_ER_READ: return QStringLiteral("Falha de leitura do pacote.");
    case ZIP_ER_WRITE: return QStringLiteral("Falha de gravação do pacote.");
    }
    zip_error_t e;
    // A zip_error_t must be initialised and finalised around zip_error_strerror, which formats the
    // message from the code.
    zip_error_init_with_code(&e, codigo);
    const QString t = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
}

QString textoErro(zip_error_t* e) {
    return textoErro(zip_error_code_zip(e));
}

// What libzip could not open as a zip: a file that begins as one but lacks the record that ends every
// archive was cut short (an interrupted copy or download); one that has that record is damaged; anything
// else is not a container.
QString textoAbertura(int codigo, const QString& pacote) {
    QFile f(pacote);
    // Only "not a zip" and "inconsistent" need the closer look below; an unreadable file also
    // falls back to libzip's reason.
    if ((codigo != ZIP_ER_NOZIP && codigo != ZIP_ER_INCONS) || !f.open(QIODevice::ReadOnly))
        return textoErro(codigo);
    // The usual zip local-header signature at offset 0.
    const bool comeca = f.read(4) == QByteArrayLiteral("PK\x03\x04");
    // The end record and its comment of up to 65535 bytes.
    const qint64 cauda = std::min<qint64>(f.size(), 22 + 65535);
    // For a 10-byte file, cauda is 10 and the search starts at offset 0; for a large one, it
    // covers the last 65557 bytes.
    const bool temFim = f.seek(f.size() - cauda) && f.read(cauda).contains(QByteArrayLiteral("PK\x05\x06"));
    if (temFim)
        return textoErro(ZIP_ER_INCONS);
    if (comeca)
        return QStringLiteral("O pacote está incompleto: o arquivo foi cortado antes do fim.");
    return textoErro(codigo);
}

Zip abre(const QString& pacote, int modo) {
    int codigo = 0;
    // The path goes through the file system's encoding so non-ASCII folder names open correctly.
    zip_t* z = zip_open(QFile::encodeName(pacote).constData(), modo, &codigo);
    if (!z)
        throw Erro(textoAbertura(codigo, pacote) + QStringLiteral(" (") + pacote + QLatin1Char(')'));
    return Zip(z);
}

void exigeSenha(const QString& senha) {
    if (senha.isEmpty())
        throw Erro(QStringLiteral("A senha dos pacotes está vazia: informe-a na chave SenhaPacote da seção [Config] "
                                  "do arquivo de configuração."));
}

// Only a plain file name may come out of a container: no folder, no "..", no drive, no absolute path.
bool nomeSeguro(const QString& nome) {
    // "." and ".." are rejected even though they contain no separator, as they would resolve to
    // the folder itself or its parent.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (QChar c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

QString nomeEntrada(zip_t* z, zip_uint64_t i) {
    // ZIP_FL_ENC_GUESS lets libzip decide between UTF-8 and the legacy code page per entry; the
    // result is then read as UTF-8.
    const char* n = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
    if (!n)
        throw Erro(textoErro(zip_get_error(z)));
    return QString::fromUtf8(n);
}

bool aes(zip_uint16_t metodo) {
    return metodo == ZIP_EM_AES_128 || metodo == ZIP_EM_AES_192 || metodo == ZIP_EM_AES_256;
}

// An entry this reader can extract: a method it knows and a size within the limit, as its directory
// record declares. Checked for every entry before any byte is written (and before libzip is asked to
// open a method it lacks). Gives the declared size.
zip_uint64_t confereEntrada(zip_t* z, zip_uint64_t i, qint64 limite) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, i, 0, &st) != 0)
        throw Erro(textoErro(zip_get_error(z)));
    // An entry whose size the directory does not state is refused like an oversized one, because
    // extraEntrada needs a declared size to cap the write.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > static_cast<zip_uint64_t>(limite))
        throw Erro(QStringLiteral("O pacote contém um arquivo grande demais."));
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE
        && !zip_encryption_method_supported(st.encryption_method, 0))
        throw Erro(QStringLiteral("O pacote usa uma criptografia desconhecida."));
    // The compression check runs even when no encryption is declared, so an unknown method is
    // refused here rather than by zip_fopen_index.
    if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
        throw Erro(QStringLiteral("O pacote usa uma compressão desconhecida."));
    return st.size;
}

bool entradaCifrada(zip_t* z, zip_uint64_t i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // Any stat failure reads as not encrypted, which extrai then refuses.
    return zip_stat_index(z, i, 0, &st) == 0 && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && aes(st.encryption_method);
}

// Writes the entry whole or not at all, stopping as soon as it grows past the size its record declares:
// a few hundred bytes of a hostile archive cannot fill the disk.
void extraiEntrada(zip_t* z, zip_uint64_t i, const QString& destino, zip_uint64_t declarado) {
    // Opening needs the password already set as the archive default; a wrong one makes this fail
    // with ZIP_ER_WRONGPASSWD.
    std::unique_ptr<zip_file_t, FechaArquivo> f(zip_fopen_index(z, i, 0));
    if (!f)
        throw Erro(textoErro(zip_get_error(z)));
    ArquivoSaida saida(destino);
    // A 64 KiB buffer reused for every read, without zero-filling.
    QByteArray bloco(64 * 1024, Qt::Uninitialized);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f.get(), bloco.data(), static_cast<zip_uint64_t>(bloco.size()));
        if (n < 0)
            throw Erro(textoErro(zip_file_get_error(f.get())));
        if (n == 0)
            break;
        total += static_cast<zip_uint64_t>(n);
        // With 100 bytes declared, a first read of 64 KiB already exceeds it and stops before that
        // block is written.
        if (total > declarado)
            throw Erro(QStringLiteral("O pacote está danificado: o arquivo contido é maior do que declara."));
        saida.escreve(QByteArray::fromRawData(bloco.constData(), static_cast<qsizetype>(n)));
    }
    // A short entry is also refused, so conclui runs only when the byte count matches exactly.
    if (total != declarado)
        throw Erro(QStringLiteral("O pacote está danificado: o arquivo contido é menor do que declara."));
    saida.conclui();
}

void copiaPara(const QString& origem, const QString& destino) {
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(origem, f.errorString()));
    ArquivoSaida saida(destino);
    QByteArray bloco;
    // An empty read ends the loop both at end of file and on error; the error check below tells
    // them apart.
    while (!(bloco = f.read(64 * 1024)).isEmpty())
        saida.escreve(bloco);
    if (f.error() != QFileDevice::NoError)
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(origem, f.errorString()));
    saida.conclui();
}

} // namespace

namespace Pacote {

QString senha() {
    static const QString padrao = QStringLiteral("Kz7#Colm!9fQ2x");
    return ArquivoIni(sessao().arquivoConfig()).texto(QStringLiteral("Config"), QStringLiteral("SenhaPacote"), padrao);
}

void grava(const QString& arquivo, const QString& pacote, const QString& senha) {
    // The password is checked before any file is touched, so an empty setting leaves no temporary
    // folder or archive.
    exigeSenha(senha);
    const QFileInfo info(arquivo);
    if (!info.isFile())
        throw Erro(QStringLiteral("Arquivo não encontrado: ") + arquivo);
    // No installation would take it back.
    if (info.size() > kMaiorArquivo)
        throw Erro(QStringLiteral("O arquivo é grande demais para um pacote: ") + arquivo);
    // Made in a private folder and copied to its place whole: a full disk or a failed write leaves no
    // partial archive, and a device named as the archive is written, not replaced.
    QTemporaryDir montagem;
    if (!montagem.isValid())
        throw Erro(QStringLiteral("Não foi possível criar uma pasta temporária: ") + montagem.errorString());
    const QString montado = montagem.filePath(QStringLiteral("pacote.zip"));
    const QByteArray senhaBytes = senha.toUtf8();
    // ZIP_EXCL cannot conflict here because the folder was just created.
    Zip z = abre(montado, ZIP_CREATE | ZIP_EXCL);
    // Start 0 and length -1 take the whole file; libzip reads it only when the archive is closed.
    zip_source_t* fonte = zip_source_file(z.get(), QFile::encodeName(info.absoluteFilePath()).constData(), 0, -1);
    if (!fonte)
        throw Erro(textoErro(zip_get_error(z.get())));
    const zip_int64_t i = zip_file_add(z.get(), info.fileName().toUtf8().constData(), fonte, ZIP_FL_ENC_GUESS);
    if (i < 0) {
        // A source that zip_file_add did not accept still belongs to the caller and must be freed
        // here.
        zip_source_free(fonte);
        throw Erro(textoErro(zip_get_error(z.get())));
    }
    // WinZip AES-256 with the UTF-8 bytes of the password; extrai later refuses any entry not
    // encrypted with AES.
    if (zip_file_set_encryption(z.get(), static_cast<zip_uint64_t>(i), ZIP_EM_AES_256, senhaBytes.constData()) != 0)
        throw Erro(textoErro(zip_get_error(z.get())));
    // On failure the archive stays owned by z and is discarded; on success zip_close has freed it,
    // hence the release.
    if (zip_close(z.get()) != 0)
        throw Erro(textoErro(zip_get_error(z.get())));
    (void)z.release();
    // montagem is still in scope here, so the assembled archive exists until the copy is done.
    copiaPara(montado, pacote);
}

QString extrai(const QString& pacote, const QString& pasta, const QString& senha, qint64 limite) {
    exigeSenha(senha);
    Zip z = abre(pacote, ZIP_RDONLY);
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    // n is also -1 when libzip cannot count entries; both cases are reported as empty.
    if (n <= 0)
        throw Erro(QStringLiteral("O pacote não contém nenhum arquivo."));
    QString nome;
    zip_uint64_t declarado = 0;
    // Every entry is checked before the count is tested, so an archive with two entries, one with
    // an unsafe name, reports the name.
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString ni = nomeEntrada(z.get(), static_cast<zip_uint64_t>(i));
        if (!nomeSeguro(ni))
            throw Erro(QStringLiteral("O pacote contém um nome de arquivo não permitido: \"%1\".").arg(ni.left(100)));
        const zip_uint64_t tamanho = confereEntrada(z.get(), static_cast<zip_uint64_t>(i), limite);
        if (i == 0) {
            nome = ni;
            declarado = tamanho;
        }
    }
    if (n > 1)
        throw Erro(QStringLiteral("O pacote contém mais de um arquivo; um pacote válido traz um só."));
    if (!entradaCifrada(z.get(), 0))
        throw Erro(QStringLiteral("O arquivo do pacote não está protegido pela senha dos pacotes; ele não foi gerado por este sistema."));
    const QByteArray senhaBytes = senha.toUtf8();
    // senhaBytes outlives the extraction below, which is when libzip uses the password.
    zip_set_default_password(z.get(), senhaBytes.constData());
    extraiEntrada(z.get(), 0, QDir(pasta).filePath(nome), declarado);
    return nome;
}

} // namespace Pacote

bool GravaPacote(const QString& arquivo, const QString& pacote, bool apagaArquivo) {
    try {
        // The password is read from the settings at each call, so a changed key takes effect
        // without a restart.
        Pacote::grava(arquivo, pacote, Pacote::senha());
    } catch (const Erro& e) {
        sessao().dialogos->informacao(kErro + e.texto());
        return false;
    }
    // The source is deleted only after a successful write; a failed removal is not reported.
    if (apagaArquivo)
        QFile::remove(arquivo);
    return true;
}

ArquivoExtraido LePacote(const QString& pacote, bool, bool apagaPacote) {
    ArquivoExtraido extraido;
    try {
        // ArquivoExtraido::de does the extraction; on any Erro the caller gets an empty result and
        // the message has already been shown.
        extraido = ArquivoExtraido::de(pacote, Pacote::senha());
    } catch (const Erro& e) {
        sessao().dialogos->informacao(kErro + e.texto());
        return {};
    }
    if (apagaPacote)
        QFile::remove(pacote);
    return extraido;
}

QString NomeNoPacote(const QString& pacote) {
    try {
        Zip z = abre(pacote, ZIP_RDONLY);
        // Only the central directory is read, so neither the password nor a check of the content
        // is involved.
        if (zip_get_num_entries(z.get(), 0) <= 0)
            return {};
        return nomeEntrada(z.get(), 0);
    } catch (const Erro&) {
        return {};
    }
}
