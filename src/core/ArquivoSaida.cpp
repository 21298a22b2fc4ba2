#include "ArquivoSaida.h"

#include "Erro.h"
#include "Funcoes.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

enum class Tipo { Ausente, Comum, Dispositivo, Pasta, Outro };

// The kind of what the path names, links followed (a link to a regular file is written through).
Tipo tipoDe(const QString& caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return Tipo::Ausente;
    if (S_ISREG(st.st_mode))
        return Tipo::Comum;
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))
        return Tipo::Dispositivo;
    return S_ISDIR(st.st_mode) ? Tipo::Pasta : Tipo::Outro;
}

} // namespace

ArquivoSaida::ArquivoSaida(const QString& caminho) : caminho_(caminho) {
    switch (tipoDe(caminho)) {
    case Tipo::Pasta: falha(QStringLiteral("o caminho é uma pasta."));
    case Tipo::Outro: falha(QStringLiteral("o caminho não é um arquivo comum."));
    case Tipo::Dispositivo: emLugar_ = true; break;
    case Tipo::Ausente:
    case Tipo::Comum: break;
    }
    if (emLugar_)
        arquivo_ = std::make_unique<QFile>(caminho);
    else
        arquivo_ = std::make_unique<QSaveFile>(caminho);
    if (!arquivo_->open(QIODevice::WriteOnly))
        falha(arquivo_->errorString());
}

// Not concluded: QSaveFile drops its temporary file when destroyed.
ArquivoSaida::~ArquivoSaida() = default;

QIODevice& ArquivoSaida::dispositivo() {
    return *arquivo_;
}

void ArquivoSaida::escreve(const QByteArray& dados) {
    if (arquivo_->write(dados) != dados.size())
        falha(arquivo_->errorString());
}

void ArquivoSaida::conclui() {
    if (emLugar_) {
        const bool escrito = arquivo_->flush() && arquivo_->error() == QFileDevice::NoError;
        arquivo_->close();
        if (!escrito || arquivo_->error() != QFileDevice::NoError)
            falha(arquivo_->errorString());
        return;
    }
    // When the flush inside QSaveFile::commit() fails (a full disk), the truncated file still replaces
    // the target and commit() reports success: what is buffered is written out here first, and a
    // failure drops the temporary file instead.
    auto* s = static_cast<QSaveFile*>(arquivo_.get());
    if (!s->flush() || s->error() != QFileDevice::NoError)
        falha(s->errorString());
    if (!s->commit())
        falha(s->errorString());
}

void ArquivoSaida::falha(const QString& motivo) const {
    throw Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho_, motivo));
}

void GravaArquivo(const QString& caminho, const QByteArray& dados) {
    ArquivoSaida f(caminho);
    f.escreve(dados);
    f.conclui();
}
