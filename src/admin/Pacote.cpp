#include "Pacote.h"

#include "ArquivoIni.h"
#include "Dialogos.h"
#include "Erro.h"
#include "Sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <memory>

namespace {

const QString kErro = QStringLiteral("Erro ao gerar o arquivo!\r\n\r\n");
// Largest entry extracted: a program file or a definition is far below it.
constexpr zip_uint64_t kMaiorEntrada = 1024ull * 1024 * 1024;

struct FechaZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, FechaZip>;

struct FechaArquivo {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

QString textoErro(int codigo) {
    switch (codigo) {
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN: return QStringLiteral("O arquivo não foi encontrado ou não pode ser aberto.");
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS: return QStringLiteral("O arquivo não é um pacote válido.");
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("A senha do pacote não confere.");
    case ZIP_ER_NOPASSWD: return QStringLiteral("O pacote exige uma senha.");
    case ZIP_ER_CRC: return QStringLiteral("O conteúdo do pacote está danificado (CRC).");
    case ZIP_ER_READ: return QStringLiteral("Falha de leitura do pacote.");
    case ZIP_ER_WRITE: return QStringLiteral("Falha de gravação do pacote.");
    }
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    const QString t = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
}

QString textoErro(zip_error_t* e) {
    return textoErro(zip_error_code_zip(e));
}

Zip abre(const QString& pacote, int modo) {
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(pacote).constData(), modo, &codigo);
    if (!z)
        throw Erro(textoErro(codigo) + QStringLiteral(" (") + pacote + QLatin1Char(')'));
    return Zip(z);
}

// Only a plain file name may come out of a container: no folder, no "..", no drive, no absolute path.
bool nomeSeguro(const QString& nome) {
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (QChar c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

QString nomeEntrada(zip_t* z, zip_uint64_t i) {
    const char* n = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
    if (!n)
        throw Erro(textoErro(zip_get_error(z)));
    return QString::fromUtf8(n);
}

// An entry this reader can extract: a method it knows and a sensible size. Checked for every entry before
// any is written (and before libzip is asked to open a method it lacks).
void confereEntrada(zip_t* z, zip_uint64_t i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, i, 0, &st) != 0)
        throw Erro(textoErro(zip_get_error(z)));
    if ((st.valid & ZIP_STAT_SIZE) && st.size > kMaiorEntrada)
        throw Erro(QStringLiteral("O pacote contém um arquivo grande demais."));
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE
        && !zip_encryption_method_supported(st.encryption_method, 0))
        throw Erro(QStringLiteral("O pacote usa uma criptografia desconhecida."));
    if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
        throw Erro(QStringLiteral("O pacote usa uma compressão desconhecida."));
}

void extraiEntrada(zip_t* z, zip_uint64_t i, const QString& destino) {
    std::unique_ptr<zip_file_t, FechaArquivo> f(zip_fopen_index(z, i, 0));
    if (!f)
        throw Erro(textoErro(zip_get_error(z)));
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly))
        throw Erro(QStringLiteral("Não foi possível criar \"%1\": %2").arg(destino, saida.errorString()));
    QByteArray bloco(64 * 1024, Qt::Uninitialized);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f.get(), bloco.data(), static_cast<zip_uint64_t>(bloco.size()));
        if (n < 0)
            throw Erro(textoErro(zip_file_get_error(f.get())));
        if (n == 0)
            break;
        total += static_cast<zip_uint64_t>(n);
        if (total > kMaiorEntrada)
            throw Erro(QStringLiteral("O pacote contém um arquivo grande demais."));
        if (saida.write(bloco.constData(), n) != n)
            throw Erro(QStringLiteral("Falha ao gravar \"%1\": %2").arg(destino, saida.errorString()));
    }
    if (!saida.commit())
        throw Erro(QStringLiteral("Falha ao gravar \"%1\": %2").arg(destino, saida.errorString()));
}

} // namespace

namespace Pacote {

QString senha() {
    static const QString padrao = QStringLiteral("Kz7#Colm!9fQ2x");
    return ArquivoIni(sessao().arquivoConfig()).texto(QStringLiteral("Config"), QStringLiteral("SenhaPacote"), padrao);
}

void grava(const QString& arquivo, const QString& pacote, const QString& senha) {
    const QFileInfo info(arquivo);
    if (!info.isFile())
        throw Erro(QStringLiteral("Arquivo não encontrado: ") + arquivo);
    const QByteArray senhaBytes = senha.toUtf8();
    Zip z = abre(pacote, ZIP_CREATE | ZIP_TRUNCATE);
    zip_source_t* fonte = zip_source_file(z.get(), QFile::encodeName(info.absoluteFilePath()).constData(), 0, -1);
    if (!fonte)
        throw Erro(textoErro(zip_get_error(z.get())));
    const zip_int64_t i = zip_file_add(z.get(), info.fileName().toUtf8().constData(), fonte, ZIP_FL_ENC_GUESS);
    if (i < 0) {
        zip_source_free(fonte);
        throw Erro(textoErro(zip_get_error(z.get())));
    }
    if (zip_file_set_encryption(z.get(), static_cast<zip_uint64_t>(i), ZIP_EM_AES_256, senhaBytes.constData()) != 0)
        throw Erro(textoErro(zip_get_error(z.get())));
    if (zip_close(z.get()) != 0)
        throw Erro(textoErro(zip_get_error(z.get())));
    (void)z.release();
}

QString extrai(const QString& pacote, const QString& pasta, const QString& senha) {
    Zip z = abre(pacote, ZIP_RDONLY);
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    if (n <= 0)
        throw Erro(QStringLiteral("O pacote não contém nenhum arquivo."));
    QStringList nomes;
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString nome = nomeEntrada(z.get(), static_cast<zip_uint64_t>(i));
        if (!nomeSeguro(nome))
            throw Erro(QStringLiteral("O pacote contém um nome de arquivo não permitido: \"%1\".").arg(nome.left(100)));
        confereEntrada(z.get(), static_cast<zip_uint64_t>(i));
        nomes << nome;
    }
    const QByteArray senhaBytes = senha.toUtf8();
    zip_set_default_password(z.get(), senhaBytes.constData());
    const QDir dir(pasta);
    for (zip_int64_t i = 0; i < n; ++i)
        extraiEntrada(z.get(), static_cast<zip_uint64_t>(i), dir.filePath(nomes[i]));
    return nomes.first();
}

} // namespace Pacote

bool GravaPacote(const QString& arquivo, const QString& pacote, bool apagaArquivo) {
    try {
        Pacote::grava(arquivo, pacote, Pacote::senha());
    } catch (const Erro& e) {
        sessao().dialogos->informacao(kErro + e.texto());
        return false;
    }
    if (apagaArquivo)
        QFile::remove(arquivo);
    return true;
}

QString LePacote(const QString& pacote, bool, bool apagaPacote) {
    QString nome;
    try {
        nome = Pacote::extrai(pacote, sessao().PastaSistema, Pacote::senha());
    } catch (const Erro& e) {
        sessao().dialogos->informacao(kErro + e.texto());
        return {};
    }
    if (apagaPacote)
        QFile::remove(pacote);
    return nome;
}

QString NomeNoPacote(const QString& pacote) {
    try {
        Zip z = abre(pacote, ZIP_RDONLY);
        if (zip_get_num_entries(z.get(), 0) <= 0)
            return {};
        return nomeEntrada(z.get(), 0);
    } catch (const Erro&) {
        return {};
    }
}
