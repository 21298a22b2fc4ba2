#include "ArquivoTroca.h"

#include "Dialogos.h"
#include "Erro.h"
#include "Pacote.h"
#include "Sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

QString ArquivoTroca::base(const QString& escolhido) const {
    const QFileInfo info(escolhido);
    QString nome = info.fileName();
    // Strips the table extension, or failing that ".zip", once and ignoring case, but never when
    // it is the whole name. "Dados.ZIP" gives "Dados", while a file named just ".zip" is kept.
    for (const QString& ext : {extensao_, QStringLiteral(".zip")})
        if (nome.endsWith(ext, Qt::CaseInsensitive) && nome.size() > ext.size()) {
            nome.chop(ext.size());
            break;
        }
    return QDir(info.path()).filePath(nome);
}

QString ArquivoTroca::pacote(const QString& escolhido) const {
    return base(escolhido) + QStringLiteral(".zip");
}

QString ArquivoTroca::entrada(const QString& escolhido) const {
    return QFileInfo(base(escolhido)).fileName() + extensao_;
}

QString ArquivoTroca::proposto(const QString& descricao) const {
    QString nome = descricao;
    // Only separators are removed; every other character passes through.
    nome.remove(QLatin1Char('/'));
    nome.remove(QLatin1Char('\\'));
    return nome + extensao_;
}

bool ArquivoTroca::substitui(const QString& pergunta) {
    recusado = false;
    if (todos)
        return true;
    // A preset answer stands in for the question, so no dialog is shown.
    const Botao b = resposta ? *resposta : sessao().dialogos->perguntaTodos(pergunta);
    if (b == Botao::SimParaTodos)
        todos = true;
    else if (b != Botao::Sim) {
        recusado = true;
        return false;
    }
    return true;
}

bool ArquivoTroca::grava(const PacoteDados& tabela, const QString& escolhido) {
    recusado = false;
    Dialogos& d = *sessao().dialogos;
    const QString destino = pacote(escolhido);
    // The scratch folder is removed when the function returns, taking the table file with it.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(entrada(escolhido));
    try {
        if (!pasta.isValid())
            throw Erro(QStringLiteral("Não foi possível criar uma pasta temporária: ") + pasta.errorString());
        // The replace question comes before the table is written, so a "no" leaves no work done.
        if (QFile::exists(destino) && !substitui(QStringLiteral("Substituir o arquivo existente?")))
            return false;
        tabela.gravaArquivo(arquivo, PacoteDados::Formato::Binario);
    } catch (const Erro& e) {
        d.atencao(e.texto());
        return false;
    }
    return GravaPacote(arquivo, destino, true);
}

std::optional<PacoteDados> ArquivoTroca::le(const QString& arquivo, const QString& naoSeRefere, const QString& erroAbrir) {
    recusado = false;
    Dialogos& d = *sessao().dialogos;
    // The entry's name is checked inside the container before anything is extracted.
    if (!NomeNoPacote(arquivo).endsWith(extensao_, Qt::CaseInsensitive)) {
        d.informacao(naoSeRefere);
        return std::nullopt;
    }
    const ArquivoExtraido extraido = LePacote(arquivo, false, false);
    if (extraido.vazio()) {
        d.informacao(QStringLiteral("Erro ao descompactar o arquivo!"));
        return std::nullopt;
    }
    try {
        // The table is read while `extraido` still exists; its folder goes once the function
        // returns.
        return PacoteDados::leArquivo(extraido.caminho());
    } catch (const Erro& e) {
        d.informacao(erroAbrir + e.texto());
        return std::nullopt;
    }
}
