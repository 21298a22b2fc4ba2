/*
 * Keeps a cursor over rows in memory. pos_ walks either all rows or, while filtered, the row
 * numbers the last filtra selected. Filter indexes are kept per list of field names in upper case.
 * The index last used is held by pointer, so repeated calls with the same fields skip the lookup.
 */
#include "CursorMemoria.h"

CursorMemoria::CursorMemoria(const QStringList& campos, QList<QVariantList> linhas)
    : campos_(campos), linhas_(std::move(linhas)) {}

void CursorMemoria::primeiro() { pos_ = 0; }
// proximo stops at the end and never moves past it.
void CursorMemoria::proximo() { if (!fim()) ++pos_; }

bool CursorMemoria::fim() const {
    return pos_ >= (filtrado_ ? selecao_.size() : linhas_.size());
}

int CursorMemoria::linhaAtual() const {
    // While filtered, pos_ indexes selecao_, and -1 stands for past its end.
    return filtrado_ ? selecao_.value(pos_, -1) : pos_;
}

QVariant CursorMemoria::valor(int i) const {
    if (fim())
        return {};
    const int l = linhaAtual();
    return l < 0 || l >= linhas_.size() ? QVariant() : linhas_[l].value(i);
}

// Each value's text is followed by a separator, and a null is written as a marker character. So
// ("1","2") and ("12") give different keys, while the integer 1 and the text "1" give the same
// key.
QString CursorMemoria::chave(const QVariantList& valores) {
    QString k;
    for (const QVariant& v : valores) {
        k += v.isNull() ? QStringLiteral("\x01") : v.toString();
        k += QChar(0x1f);
    }
    return k;
}

void CursorMemoria::filtra(const QStringList& campos, const QVariantList& valores) {
    // Every call rewinds to the first row of the new selection.
    pos_ = 0;
    if (campos.isEmpty()) {
        filtrado_ = false;
        selecao_.clear();
        return;
    }
    // The same link is asked for every master row: keep its index at hand.
    if (!ultimoIndice_ || campos != ultimosCampos_) {
        QList<int> cols;
        for (const QString& c : campos)
            cols << indiceCampo(c);
        // The upper-case signature lets the same fields written in other case share one index.
        const QString assinatura = campos.join(QChar(0x1f)).toUpper();
        auto it = indices_.find(assinatura);
        if (it == indices_.end()) {
            QHash<QString, QList<int>> indice;
            for (int l = 0; l < linhas_.size(); ++l) {
                QVariantList vs;
                for (int c : cols)
                    vs << (c < 0 ? QVariant() : linhas_[l].value(c));
                indice[chave(vs)].append(l);
            }
            it = indices_.insert(assinatura, indice);
        }
        ultimosCampos_ = campos;
        ultimoIndice_ = &*it;
    }
    filtrado_ = true;
    // As in SQL, a null master value matches no detail row.
    bool nulo = false;
    for (const QVariant& v : valores)
        nulo = nulo || v.isNull();
    // Example: a null master value selects no rows, so fim() is true at once.
    selecao_ = nulo ? QList<int>() : ultimoIndice_->value(chave(valores));
}
