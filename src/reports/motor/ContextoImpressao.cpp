/*
 * Holds the per-run caches and lookups used while bands are laid out. It covers fonts registered
 * in the prepared report, the data source each control reads, formula evaluation, and the text
 * document for memos and rich texts. The caches are keyed by object pointer, so they rely on the
 * report model staying alive and unchanged while it prints. destino must be set before fonts are
 * asked for.
 */
#include "ContextoImpressao.h"

#include "Controle.h"
#include "Relatorio.h"

#ifdef COLMEIA_COM_RTF
#include "LeitorRtf.h"
#endif

// Returns the font index given by destino->registraFonte, registered on the first request for each
// object.
int ContextoImpressao::fonte(const ObjetoRelatorio& o) {
    // The model does not change while a report prints: each object's font is registered once.
    auto it = fontesDosObjetos_.find(&o);
    if (it == fontesDosObjetos_.end())
        it = fontesDosObjetos_.insert(&o, destino->registraFonte(o.fonte()));
    return *it;
}

// The QFont for a table index is fetched from destino once and reused afterwards.
const QFont& ContextoImpressao::qfont(int indice) {
    auto it = qfonts_.find(indice);
    if (it == qfonts_.end())
        it = qfonts_.insert(indice, destino->qfont(indice));
    return *it;
}

FonteDados* ContextoImpressao::dadosDoControle(const ObjetoRelatorio& c) const {
    // The search skips the control's parent and starts at the parent's parent. It returns what
    // `dados` holds for the first sub-detail or report found, which is null when that container is
    // not printing now.
    const ObjetoRelatorio* o = c.pai() ? c.pai()->pai() : nullptr;
    for (; o; o = o->pai())
        if (o->tipo() == TipoObjeto::SubDetalhe || o->tipo() == TipoObjeto::Relatorio)
            return dados.value(o);
    return nullptr;
}

FonteDados* ContextoImpressao::dadosDaMescla(const ObjetoRelatorio& c) const {
    // Unlike dadosDoControle, this starts at the parent itself. It gives up at the first container
    // that is not a band, grid or group.
    for (const ObjetoRelatorio* o = c.pai(); o; o = o->pai()) {
        switch (o->tipo()) {
        case TipoObjeto::SubDetalhe:
        case TipoObjeto::Relatorio:
            return dados.value(o);
        case TipoObjeto::Banda:
        case TipoObjeto::GradeDetalhe:
        case TipoObjeto::Grupo:
            continue;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

QVariant ContextoImpressao::valor(const Controle& c, QString* erro) {
    FonteDados* d = dadosDoControle(c);
    // A formula with any non-blank text wins over the field. Its Expressao is parsed once per
    // control and kept in `formulas` for the rest of the run.
    if (!c.formula.trimmed().isEmpty()) {
        auto it = formulas.find(&c);
        if (it == formulas.end())
            it = formulas.insert(&c, std::make_shared<Expressao>(c.formula));
        QString falha;
        const QVariant v = (*it)->avalia([d](const QString& nome) -> std::optional<QVariant> {
            if (!d)
                return std::nullopt;
            auto v = d->valor(nome);
            // NUMERIC columns arrive as exact decimal text; in a formula they are numbers.
            if (v && v->metaType().id() == QMetaType::QString) {
                const int tipo = d->tipo(nome).id();
                // Example: "12.50" from a Double column becomes 12.5. Text that does not parse
                // stays text.
                if (tipo == QMetaType::Double || tipo == QMetaType::Float) {
                    bool ok = false;
                    const double x = v->toString().toDouble(&ok);
                    if (ok)
                        return QVariant(x);
                }
            }
            return v;
        }, &falha);
        // The error text is written only when the caller passed a pointer. The value from avalia
        // is returned either way.
        if (!falha.isEmpty() && erro)
            *erro = QStringLiteral("Erro na fórmula: ") + falha;
        return v;
    }
    // No data source or no field gives an invalid value and no error.
    if (!d || c.campo.isEmpty())
        return {};
    const auto v = d->valor(c.campo);
    if (!v && erro)
        *erro = QStringLiteral("Campo %1 não encontrado").arg(c.campo);
    return v.value_or(QVariant());
}

std::unique_ptr<QTextDocument> ContextoImpressao::documento(const QString& conteudo) {
    // A reader installed on the report replaces all of the parsing below.
    if (relatorio && relatorio->leitorTextoRico)
        return relatorio->leitorTextoRico(conteudo);
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
#ifdef COLMEIA_COM_RTF
    if (LeitorRtf::ehRtf(conteudo)) {
        LeitorRtf::le(conteudo, *doc);
        return doc;
    }
#endif
    // Not RTF: HTML as the preview's editor writes it, or plain text.
    if (Qt::mightBeRichText(conteudo))
        doc->setHtml(conteudo);
    else
        doc->setPlainText(conteudo);
    return doc;
}
