/*
 * Walks a folder's zip packages in name order, finds each one's single entry through NomeNoPacote,
 * and hands the package to the applier registered for that entry's lowercased extension. A package
 * counts as applied only when its applier returned true without throwing and the file is gone
 * afterwards. Every other outcome is recorded in mantidos and logged through GravaErro, and the
 * file stays. mostraMensagem is one such applier: it extracts the text and shows it.
 */
#include "PacotesDefinicao.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Pacote.h"
#include "Sessao.h"
#include "TextoAnsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace PacotesDefinicao {

Resultado ImportaPacotes(const QString& pasta, const QMap<QString, Aplicador>& aplicadores,
                         const std::function<void(const QString&)>& andamento) {
    Resultado r;
    const QDir dir(pasta);
    const QStringList zips = dir.entryList({QStringLiteral("*.zip"), QStringLiteral("*.ZIP")}, QDir::Files, QDir::Name);
    for (const QString& nome : zips) {
        const QString pacote = dir.filePath(nome);
        if (andamento)
            andamento(nome);
        // Each reason a package stays goes both to the result and to the error log, so the caller
        // and the log agree.
        auto mantem = [&](const QString& motivo) {
            r.mantidos << nome + QStringLiteral(" - ") + motivo;
            GravaErro({QStringLiteral("Form1"), {}, QStringLiteral("PacotesDefinicao"), QStringLiteral("EPacote"),
                       QStringLiteral("Pacote mantido: ") + nome + QStringLiteral(" - ") + motivo},
                      false);
        };
        const QString entrada = NomeNoPacote(pacote);
        if (entrada.isEmpty()) {
            mantem(QStringLiteral("o arquivo não pôde ser lido"));
            continue;
        }
        // The key is built the way the map's keys are, with the dot and lowercased: an entry
        // "REL01.REL" looks up ".rel".
        const QString extensao = QLatin1Char('.') + QFileInfo(entrada).suffix().toLower();
        const auto aplicador = aplicadores.constFind(extensao);
        if (aplicador == aplicadores.constEnd() || !*aplicador) {
            mantem(QStringLiteral("nenhuma aplicação para arquivos ") + extensao);
            continue;
        }
        bool tomado = false;
        try {
            tomado = (*aplicador)(pacote);
        } catch (const std::exception& e) {
            mantem(QString::fromUtf8(e.what()));
            continue;
        }
        if (!tomado) {
            mantem(QStringLiteral("a aplicação falhou"));
            continue;
        }
        // An applier may already have removed the package itself, and that still counts as
        // applied.
        if (QFile::exists(pacote) && !QFile::remove(pacote)) {
            mantem(QStringLiteral("aplicado, mas não pôde ser apagado"));
            continue;
        }
        r.aplicados << nome;
    }
    return r;
}

bool mostraMensagem(const QString& pacote) {
    const ArquivoExtraido arquivo = LePacote(pacote, false, false);
    if (arquivo.vazio())
        return false;
    QFile f(arquivo.caminho());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // Message files are written on the maker's machines: UTF-8 when valid, else Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    // Any invalid UTF-8 sequence sets hasError, and then the whole file is decoded again as
    // Windows-1252.
    if (utf8.hasError())
        texto = TextoAnsi::decodifica(bytes);
    // The result is true even when no dialog service is set, so the package is taken either way.
    if (Dialogos* d = sessao().dialogos)
        d->informacao(texto);
    return true;
}

} // namespace PacotesDefinicao
