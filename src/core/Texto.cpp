#include "Funcoes.h"

QString Embaralha(const QString& texto, const QString& chave) {
    QString r = texto;
    for (QChar k : chave) {
        const char16_t kb = k.unicode() & 0xFF;
        for (qsizetype i = 0; i < r.size(); ++i) {
            const char16_t c = r[i].unicode();
            r[i] = QChar(char16_t((c & 0xFF00) | ((c & 0xFF) ^ kb)));
        }
    }
    return r;
}

QString Substitui(const QString& texto, const QString& oque, const QString& por) {
    if (oque.isEmpty())
        return texto;
    if (por.contains(oque, Qt::CaseInsensitive)) {
        QString r = texto;
        return r.replace(oque, por, Qt::CaseInsensitive);
    }
    QString r = texto;
    // Searching again from the start finds nothing before the point where the last replacement could
    // have formed a new occurrence, so the search resumes there: same result, without quadratic cost.
    // The bound only guards against pathological pairs that keep forming new occurrences.
    qsizetype inicio = 0;
    for (long voltas = 0; voltas < 10'000'000; ++voltas) {
        const qsizetype p = r.indexOf(oque, inicio, Qt::CaseInsensitive);
        if (p < 0)
            break;
        r.replace(p, oque.size(), por);
        inicio = std::max<qsizetype>(0, p - oque.size() + 1);
    }
    return r;
}
