/*
 * Runs the pieces of a PreenchimentoModelo on `db_`. Each SQL text is prepared once, and the
 * forward-only query is kept in `preparados_` together with the parameter types the database
 * reports. Each value passes through ValorParametro::paraTipo before binding. Any failure raises
 * ErroBanco with the statement's text filled in with the values, for the error report.
 */
#include "ExecutorPecas.h"

#include "Erro.h"
#include "ValorParametro.h"

#include <QSqlError>

// Cached by exact SQL text. A failed prepare throws before anything is stored, so it is tried
// again the next time.
ExecutorPecas::Preparado& ExecutorPecas::prepara(const QString& sql) {
    auto it = preparados_.find(sql);
    if (it != preparados_.end())
        return it->second;
    Preparado p;
    p.q = std::make_unique<QSqlQuery>(db_);
    p.q->setForwardOnly(true);
    p.q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!p.q->prepare(sql))
        throw ErroBanco(p.q->lastError().text(), sql);
    p.tipos = DescricaoComando::parametros(*p.q);
    return preparados_.emplace(sql, std::move(p)).first->second;
}

QString ExecutorPecas::texto(const PreenchimentoModelo& modelo, const PreenchimentoModelo::Peca& peca,
                             const QVariantList& valores) {
    const QVariantList brutos = modelo.valores(peca, valores);
    QList<TipoParametro> tipos;
    try {
        // When the statement cannot be prepared, the text is still shown, with the values
        // unconverted.
        tipos = prepara(peca.sql).tipos;
    } catch (const Erro&) {
        return PreenchimentoModelo::textoSeguro(peca, brutos);
    }
    QVariantList convertidos;
    for (int k = 0; k < brutos.size(); ++k) {
        QString erro;
        const QVariant v = k < tipos.size()
                               ? ValorParametro::paraTipo(brutos[k], modelo.coluna(peca.parametros[k]), tipos[k], &erro)
                               : brutos[k];
        // A value that fails conversion is shown as it came, so the statement text can still be
        // produced.
        convertidos << (erro.isEmpty() ? v : brutos[k]);
    }
    return PreenchimentoModelo::textoSeguro(peca, convertidos);
}

QSqlQuery& ExecutorPecas::roda(const PreenchimentoModelo& modelo, const PreenchimentoModelo::Peca& peca,
                               const QVariantList& valores) {
    Preparado& p = prepara(peca.sql);
    const QVariantList brutos = modelo.valores(peca, valores);
    for (int k = 0; k < brutos.size(); ++k) {
        QString erro;
        // Values beyond the reported parameters are bound unconverted.
        const QVariant v = k < p.tipos.size()
                               ? ValorParametro::paraTipo(brutos[k], modelo.coluna(peca.parametros[k]), p.tipos[k], &erro)
                               : brutos[k];
        // The driver cannot pass a null where the statement expects none: it would write 0 instead.
        if (erro.isEmpty() && v.isNull() && k < p.tipos.size() && !p.tipos[k].anulavel)
            erro = QStringLiteral("Valor vazio onde o comando exige um valor (parâmetro %1).").arg(k + 1);
        if (!erro.isEmpty())
            throw ErroBanco(erro, texto(modelo, peca, valores));
        p.q->bindValue(k, v);
    }
    if (!p.q->exec())
        throw ErroBanco(p.q->lastError().text(), texto(modelo, peca, valores));
    return *p.q;
}

int ExecutorPecas::executa(const PreenchimentoModelo& modelo, const PreenchimentoModelo::Peca& peca,
                           const QVariantList& valores, bool contar) {
    QSqlQuery& q = roda(modelo, peca, valores);
    // Rows are counted only when asked, and only for statements that return no rows; a count of -1
    // from the driver becomes 0.
    const int n = !contar || q.isSelect() ? 0 : q.numRowsAffected();
    // `finish` releases the cached query so the next run of the same text can execute it again.
    q.finish();
    return std::max(n, 0);
}

QSqlQuery& ExecutorPecas::abre(const PreenchimentoModelo& modelo, const PreenchimentoModelo::Peca& peca,
                               const QVariantList& valores) {
    // The returned query is the cached one: a later run of the same SQL rebinds and re-executes
    // it, so the caller must read its rows first.
    return roda(modelo, peca, valores);
}

QStringList ExecutorPecas::colunas(const PreenchimentoModelo::Peca& peca) {
    return DescricaoComando::colunas(*prepara(peca.sql).q);
}
