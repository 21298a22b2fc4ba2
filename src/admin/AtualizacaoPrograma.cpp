/*
 * Checks the maker's folder for newer program versions and installs the next one.
 * versoesPublicadas reads versao.txt through BaixaArquivo, and proxima picks the lowest published
 * version above the installed one. VerificaVersao asks the user before AtualizaVersao runs
 * instalaVersao under a wait cursor and a progress indicator. instalaVersao downloads the package
 * and its signature into a temporary folder and extracts the program file. It accepts that file
 * only when the maker's signature matches and the file itself reports the requested version, and
 * only then hands it to VersaoPrograma::instala. Every address comes from pastaFabricante, which
 * reads the settings file on each call.
 */
#include "AtualizacaoPrograma.h"

#include "ArquivoIni.h"
#include "AssinaturaFabricante.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Erro.h"
#include "Pacote.h"
#include "Progresso.h"
#include "Sessao.h"
#include "VersaoPrograma.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

namespace AtualizacaoPrograma {

namespace {

// Joins the maker's folder and a file name, adding '/' only when the folder ends with neither
// separator, so a folder already ending in '\' or '/' is kept as it is.
QString endereco(const QString& nome) {
    QString pasta = pastaFabricante();
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta + nome;
}

// The name carries the number VersaoPrograma::numero gives for the version, not its dotted text: a
// version whose number is n gives "COLMEIA_n.zip" or "COLMEIA_n.sig".
QString nomeArquivo(const QString& versao, const char* extensao) {
    return QStringLiteral("COLMEIA_") + QString::number(VersaoPrograma::numero(versao)) + QLatin1String(extensao);
}

// Scoped wait cursor, set and restored only when the running application is a QGuiApplication; the
// destructor restores it on every return path out of the enclosing block.
struct Cursor {
    Cursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~Cursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};

// Null when the session has no dialogs; callers then still do the work but show nothing.
Dialogos* dialogos() { return sessao().dialogos; }

} // namespace

// Read again on each call; without the key the built-in https address is used.
QString pastaFabricante() {
    return ArquivoIni(sessao().arquivoConfig())
        .texto(QStringLiteral("Config"), QStringLiteral("PastaAtualizacao"), QStringLiteral("https://atualizacoes.colmeia.net.br/"));
}

// Reads the whole source into memory before writing anything. QSaveFile then replaces the
// destination only on commit, so a failure at any step leaves whatever was under that name before.
bool BaixaArquivo(const QString& origem, const QString& arquivo, QString* erro, int limiteMs) {
    auto falha = [&](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    const QUrl url(origem);
    // Only http and https go through the network; anything else, including file: URLs and plain
    // paths, is opened as a local file.
    const bool rede = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    QByteArray dados;
    if (rede) {
        QNetworkAccessManager rede;
        QNetworkRequest pedido(url);
        // Qt's transfer timeout aborts when no data arrives within the limit, so a slow but steady
        // download is not cut off.
        pedido.setTransferTimeout(limiteMs);
        // Redirects are followed only when they do not drop from https to http.
        pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply* resposta = rede.get(pedido);
        QEventLoop laco;
        QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
        // Blocks in a local event loop until the reply finishes, whether by success, error or
        // timeout.
        laco.exec();
        // deleteLater only queues the deletion, so the reply can still be read below.
        resposta->deleteLater();
        const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (resposta->error() != QNetworkReply::NoError)
            return falha(resposta->errorString());
        if (status < 200 || status > 299)
            return falha(QStringLiteral("O servidor respondeu %1.").arg(status));
        dados = resposta->readAll();
        // When the server announced Content-Length, a body of any other size counts as incomplete;
        // without that header the check is skipped.
        const QVariant tamanho = resposta->header(QNetworkRequest::ContentLengthHeader);
        if (tamanho.isValid() && tamanho.toLongLong() != dados.size())
            return falha(QStringLiteral("O arquivo chegou incompleto."));
    } else {
        QFile f(url.isLocalFile() ? url.toLocalFile() : origem);
        if (!f.open(QIODevice::ReadOnly))
            return falha(f.errorString());
        dados = f.readAll();
    }
    QSaveFile destino(arquivo);
    if (!destino.open(QIODevice::WriteOnly) || destino.write(dados) != dados.size() || !destino.commit())
        return falha(destino.errorString());
    return true;
}

// Up to three attempts: a failed download, an unreadable file or a file with no valid line each
// move on to the next attempt. The temporary folder and its file are removed on return.
QStringList versoesPublicadas() {
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("versao.txt"));
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        if (!BaixaArquivo(endereco(QStringLiteral("versao.txt")), local, nullptr, 20000))
            continue;
        QFile f(local);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QStringList versoes;
        for (const QByteArray& linha : f.readAll().split('\n')) {
            const QString v = QString::fromLatin1(linha).trimmed();
            static const QRegularExpression pontuada(QStringLiteral("^\\d+(\\.\\d+){0,3}$"));
            if (pontuada.match(v).hasMatch())
                versoes << v;
        }
        if (!versoes.isEmpty())
            return versoes;
    }
    return {};
}

// With published {3.1, 3.2, 3.4} and installed 3.1, it returns 3.2. Versions equal to or below the
// installed one are skipped, and the order of the list does not matter.
QString proxima(const QStringList& publicadas, const QString& instalada) {
    QString melhor;
    for (const QString& v : publicadas)
        if (VersaoPrograma::compara(v, instalada) > 0 && (melhor.isEmpty() || VersaoPrograma::compara(v, melhor) < 0))
            melhor = v;
    return melhor;
}

Instalacao instalaVersao(const QString& versao, const QString& programa, QString* erro) {
    QTemporaryDir dir;
    const QString zip = dir.filePath(nomeArquivo(versao, ".zip"));
    const QString sig = dir.filePath(nomeArquivo(versao, ".sig"));
    QString motivo;
    // Either download failing gives NaoEncontrada with the reason of the one that failed; the .sig
    // is not fetched when the .zip fails.
    if (!BaixaArquivo(endereco(nomeArquivo(versao, ".zip")), zip, &motivo)
        || !BaixaArquivo(endereco(nomeArquivo(versao, ".sig")), sig, &motivo)) {
        if (erro)
            *erro = motivo;
        return Instalacao::NaoEncontrada;
    }
    QByteArray novo;
    // An Erro from extraction and an unreadable extracted file both end as Falhou. The extracted
    // folder is removed at the end of this block, after the program's bytes are in memory.
    try {
        QTemporaryDir extraido;
        const QString nome = Pacote::extrai(zip, extraido.path(), Pacote::senha());
        QFile f(QDir(extraido.path()).filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            throw Erro(f.errorString());
        novo = f.readAll();
    } catch (const Erro& e) {
        if (erro)
            *erro = e.texto();
        return Instalacao::Falhou;
    }
    QFile s(sig);
    // At most 1024 bytes are read and trimmed, so a trailing newline after the hex form does not
    // spoil it. An unreadable .sig gives an empty signature.
    const QByteArray assinatura = s.open(QIODevice::ReadOnly) ? s.read(1024).trimmed() : QByteArray();
    // The signature covers the extracted program file, not the zip.
    if (!AssinaturaFabricante::confere(novo, assinatura))
        return Instalacao::SemAssinatura;
    // A signed file of another version published under this name is not what was asked for.
    {
        // The version is read from a file on disk, so the verified bytes go to a temporary copy
        // for VersaoPrograma::doArquivo; the copy is removed when this block ends.
        QTemporaryDir copia;
        const QString arquivo = copia.filePath(QStringLiteral("programa"));
        QFile c(arquivo);
        if (!c.open(QIODevice::WriteOnly) || c.write(novo) != novo.size())
            return Instalacao::Falhou;
        c.close();
        if (VersaoPrograma::compara(VersaoPrograma::doArquivo(arquivo), versao) != 0)
            return Instalacao::VersaoErrada;
    }
    // The signature travels with the new bytes into the installation.
    return VersaoPrograma::instala(programa, novo, assinatura, erro) ? Instalacao::Instalada : Instalacao::Falhou;
}

void AtualizaVersao(const QString& versao) {
    Dialogos* d = dialogos();
    Instalacao r;
    {
        // The cursor and the progress indicator end with this block, before any message is shown.
        Cursor cursor;
        Andamento andamento(QStringLiteral("Atualização"), QStringLiteral("Aguarde, baixando nova versão..."));
        andamento.maximo(3);
        QString erro;
        r = instalaVersao(versao, QCoreApplication::applicationFilePath(), &erro);
        // The reason is logged whatever the result, even when there are no dialogs to show it.
        if (!erro.isEmpty())
            GravaErro({QStringLiteral("Form1"), {}, QStringLiteral("AtualizacaoPrograma"), QStringLiteral("EAtualizacao"), erro}, false);
    }
    if (!d)
        return;
    switch (r) {
    case Instalacao::Instalada:
        GravaAcesso(QStringLiteral("Atualizou versão"));
        d->informacao(QStringLiteral("Reinicie o aplicativo."));
        // Ends the program when the session provides an end callback.
        if (sessao().encerra)
            sessao().encerra(0);
        break;
    case Instalacao::NaoEncontrada:
        d->informacao(QStringLiteral("A nova versão não foi encontrada no servidor!"));
        break;
    case Instalacao::SemAssinatura:
        d->informacao(QStringLiteral("A nova versão não tem a assinatura do fabricante! A atualização foi cancelada."));
        break;
    case Instalacao::VersaoErrada:
        d->informacao(QStringLiteral("O arquivo baixado não é da versão ") + versao + QStringLiteral("! A atualização foi cancelada."));
        break;
    case Instalacao::Falhou:
        d->informacao(QStringLiteral("Houve uma falha desconhecida na atualização do sistema!"));
        break;
    }
}

void VerificaVersao() {
    Dialogos* d = dialogos();
    QStringList publicadas;
    {
        Cursor cursor;
        publicadas = versoesPublicadas();
    }
    if (!d)
        return;
    if (publicadas.isEmpty()) {
        d->informacao(QStringLiteral("Não foi possível fazer a verificação da versão disponível no site neste momento! Tente novamente "
                                     "mais tarde."));
        return;
    }
    // The installed version is read from the running executable itself.
    const QString instalada = VersaoPrograma::doArquivo(QCoreApplication::applicationFilePath());
    if (instalada.isEmpty()) {
        d->informacao(QStringLiteral("Não foram encontradas informações sobre a versão atual do sistema!"));
        return;
    }
    const QString seguinte = proxima(publicadas, instalada);
    if (seguinte.isEmpty()) {
        d->informacao(QStringLiteral("Você já está utilizando a versão mais recente do sistema."));
        return;
    }
    // disponivel becomes the highest published version. For example, with installed 3.1 and
    // published 3.2 and 3.4, seguinte is 3.2 and disponivel is 3.4, so the second text warns about
    // intermediate versions.
    QString disponivel = seguinte;
    for (const QString& v : publicadas)
        if (VersaoPrograma::compara(v, disponivel) > 0)
            disponivel = v;
    const QString texto =
        disponivel == seguinte
            ? QStringLiteral("ATENÇÃO:\r\n\r\nExiste uma nova versão do sistema disponível no servidor, no entanto, é extremamente aconselhável que "
                             "durante o processo de atualização somente o terminal (computador) atual, responsável pela atualização do "
                             "sistema, permaneça logado! Certifique-se de que os demais usuários tenham abandonado o sistema antes de "
                             "prosseguir. Faça a atualização preferencialmente no \"SERVIDOR\"!\r\n\r\nGostaria de atualizar a versão agora?")
            : QStringLiteral("ATENÇÃO:\r\n\r\nExiste uma nova versão do sistema disponível no servidor, no entanto, existem versões "
                             "intermediárias entre a sua versão e a versão disponível no servidor! Sua versão atual é a \"")
                  + instalada + QStringLiteral("\" e a versão disponível é a \"") + disponivel
                  + QStringLiteral("\"!\r\n\r\nAs versões anteriores devem ser atualizadas antes de ser utilizada a versão mais recente. "
                                   "Após a próxima atualização busque a versão mais recente novamente. \r\n\r\nGostaria de atualizar a "
                                   "versão agora?");
    Mensagem m;
    m.titulo = QStringLiteral("Confirmação");
    m.texto = texto;
    m.icone = Icone::Atencao;
    m.botoes = {Botao::Sim, Botao::Nao};
    m.padrao = Botao::Sim;
    // Only seguinte is installed, never the newest version directly.
    if (d->mostra(m) == Botao::Sim)
        AtualizaVersao(seguinte);
}

} // namespace AtualizacaoPrograma
