/*
 * Tries a typed query in two ways, shown or copied. Both start from expande, so a blank text or a
 * cancelled prompt stops either one before anything reaches the database or the clipboard.
 */
#include "TentativaConsulta.h"

#include "Dialogos.h"
#include "Erro.h"
#include "ExpandeSQL.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmExibeDados.h"

#include <QApplication>
#include <QClipboard>

namespace TentativaConsulta {

std::optional<QString> expande(const QString& texto) {
    if (texto.trimmed().isEmpty()) {
        sessao().dialogos->informacao(QStringLiteral("A consulta ainda não foi gerada!"));
        return std::nullopt;
    }
    sessao().PeriodoInicial = QDate();
    const QStringList linhas = ExpandeSQL(texto.split(QLatin1Char('\n')));
    // An empty result from ExpandeSQL is taken as a cancelled prompt.
    if (linhas.isEmpty())
        return std::nullopt;
    return linhas.join(QLatin1Char('\n'));
}

void exibe(const QString& texto, QWidget* pai) {
    const std::optional<QString> sql = expande(texto);
    if (!sql)
        return;
    // Never committed: a query that changes data shows its rows and changes nothing.
    Transacao t;
    // The viewer is filled and run while t is still in scope, so every row is read inside the
    // transaction.
    TFrmExibeDados janela(pai);
    try {
        janela.defineConsulta(*sql);
    } catch (const Erro& e) {
        sessao().dialogos->atencao(QStringLiteral("Consulta inválida!\r\n\r\n") + e.texto());
        // Returning here also ends t's scope, so a failed query keeps nothing either.
        return;
    }
    janela.exec();
}

void copia(const QString& texto) {
    if (const std::optional<QString> sql = expande(texto))
        QApplication::clipboard()->setText(*sql);
}

} // namespace TentativaConsulta
