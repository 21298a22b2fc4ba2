/*
 * Measures text for report layout against a 1×1 image fixed at 96 dpi, so results do not depend on
 * the screen. Each distinct font gets one PorFonte, found by its font key or by a caller-chosen
 * index. It holds the font metrics and the advances of characters below 0x250, measured lazily.
 * metricas and largura read from it, and quebra wraps paragraphs with the same metrics.
 */
#include "Medidor.h"

Medidor::Medidor() : imagem_(1, 1, QImage::Format_ARGB32) {
    // 96 dpi exactly: 3780 dots per metre rounds back to 96.
    imagem_.setDotsPerMeterX(3780);
    imagem_.setDotsPerMeterY(3780);
}

Medidor::~Medidor() = default;

// Lookup by index ignores f, so a given chave must always come with the same font; otherwise the
// font first cached under it is measured. The PorFonte lives behind a shared_ptr, so the raw
// pointer kept in porChave_ stays valid when fontes_ grows.
Medidor::PorFonte& Medidor::da(const QFont& f, int chave) {
    if (chave >= 0 && chave < porChave_.size() && porChave_[chave])
        return *porChave_[chave];
    const QString k = f.key();
    auto it = fontes_.find(k);
    if (it == fontes_.end()) {
        auto nova = std::make_shared<PorFonte>();
        nova->fm = std::make_shared<QFontMetricsF>(f, &imagem_);
        it = fontes_.insert(k, nova);
    }
    if (chave >= 0) {
        if (chave >= porChave_.size())
            porChave_.resize(chave + 1, nullptr);
        porChave_[chave] = it->get();
    }
    return **it;
}

Medidor::Metricas Medidor::metricas(const QFont& f, int chave) {
    PorFonte& p = da(f, chave);
    return {p.fm->ascent(), p.fm->height()};
}

double Medidor::largura(const QFont& f, const QString& texto, int chave) {
    PorFonte& p = da(f, chave);
    double w = 0;
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        // One character at 0x250 or above sends the whole text to the shaper and drops the partial
        // sum. Cached advances start at -1, which means not yet measured.
        if (u >= p.avancos.size())
            return p.fm->horizontalAdvance(texto);
        float& a = p.avancos[u];
        if (a < 0)
            a = float(p.fm->horizontalAdvance(c));
        w += a;
    }
    return w;
}

QStringList Medidor::quebra(const QFont& f, const QString& texto, double largura) {
    QStringList r;
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragrafos = t.split(QLatin1Char('\n'));
    PorFonte& p = da(f, -1);
    for (const QString& par : paragrafos) {
        // A zero or negative width turns wrapping off, and each paragraph stays one line.
        if (largura <= 0 || p.fm->horizontalAdvance(par) <= largura) {
            r << par;
            continue;
        }
        QString linha;
        int i = 0;
        const int n = par.size();
        while (i < n) {
            // Next word with the blanks before it.
            int j = i;
            while (j < n && par[j].isSpace()) ++j;
            while (j < n && !par[j].isSpace()) ++j;
            const QString palavra = par.mid(i, j - i);
            const QString tentativa = linha + palavra;
            // A word that does not fit closes the line and is read again on an empty one. For
            // example, with room for "ab cd", the text "ab cd ef" gives "ab cd" then "ef", and the
            // blank before "ef" is dropped.
            if (p.fm->horizontalAdvance(tentativa) <= largura || linha.isEmpty()) {
                if (linha.isEmpty() && p.fm->horizontalAdvance(palavra.trimmed()) > largura) {
                    // A word wider than the line: cut it where it stops fitting.
                    QString resto = palavra.trimmed();
                    while (!resto.isEmpty()) {
                        // Each round takes at least one character, even one wider than the line,
                        // so the loop always ends. The last piece that fits stays open as the
                        // current line.
                        int k = 1;
                        while (k < resto.size() && p.fm->horizontalAdvance(resto.left(k + 1)) <= largura) ++k;
                        if (k < resto.size()) {
                            r << resto.left(k);
                            resto = resto.mid(k);
                        } else {
                            linha = resto;
                            resto.clear();
                        }
                    }
                } else {
                    linha = linha.isEmpty() ? palavra.trimmed() : tentativa;
                }
            } else {
                // Close the line; the word starts the next one (cut there if it is too wide).
                r << linha;
                linha.clear();
                while (i < n && par[i].isSpace()) ++i;
                continue;
            }
            i = j;
        }
        r << linha;
    }
    return r;
}
