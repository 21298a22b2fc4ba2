/*
 * Answers a report's prompts from the command-line options and falls back to the console dialogs
 * when no option matches. Text and lookup prompts search respostas by prompt text, while date and
 * period prompts use the --data and --periodo values.
 */
#include "DialogosComando.h"

// Keys and prompt are both trimmed and compared ignoring case. When two keys match, the one met
// first in the hash's iteration order wins.
std::optional<QString> DialogosComando::resposta(const QString& pergunta) const {
    for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
        if (it.key().trimmed().compare(pergunta.trimmed(), Qt::CaseInsensitive) == 0)
            return it.value();
    return std::nullopt;
}

std::optional<QString> DialogosComando::pedeTexto(const QString& titulo, const QString& rotulo,
                                                  const QString& padrao) {
    if (auto r = resposta(rotulo))
        return r;
    return DialogosConsole::pedeTexto(titulo, rotulo, padrao);
}

std::optional<QDate> DialogosComando::pedeData(const QDate& inicial) {
    if (data)
        return data;
    return DialogosConsole::pedeData(inicial);
}

std::optional<std::pair<QDate, QDate>> DialogosComando::pedePeriodo(const QDate& inicio, const QDate& fim) {
    if (periodo)
        return periodo;
    return DialogosConsole::pedePeriodo(inicio, fim);
}

bool DialogosComando::localiza(Localizacao& loc) {
    // A lookup is keyed by its list query when it has one, and otherwise by "TABELA.CAMPO".
    const QString pergunta =
        loc.ConsultaLista.isEmpty() ? loc.Tabela + QLatin1Char('.') + loc.Campo : loc.ConsultaLista;
    if (auto r = resposta(pergunta)) {
        bool numero = false;
        const qint64 id = r->trimmed().toLongLong(&numero);
        // A non-numeric answer gives id 0; the raw text is kept in IdsSelecionados either way.
        loc.IdSelecionado = numero ? id : 0;
        loc.IdsSelecionados = *r;
        if (!loc.MultiSelecao) {
            loc.Valores = {*r};
            return true;
        }
        // Several values, separated by ";", handed over as the list window does: text values quoted
        // (quotes inside doubled), numbers as they are, each but the last followed by ", ".
        loc.Valores.clear();
        // For "12; Ana; O'Neil" the values are "12, ", "'Ana', " and "'O''Neil'". An answer made
        // only of ";" gives no values and returns false.
        const QStringList partes = r->split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < partes.size(); ++i) {
            QString v = partes[i].trimmed();
            bool n = false;
            v.toDouble(&n);
            if (!n)
                v = QLatin1Char('\'') + v.replace(QLatin1Char('\''), QStringLiteral("''")) +
                    QLatin1Char('\'');
            if (i + 1 < partes.size())
                v += QStringLiteral(", ");
            loc.Valores << v;
        }
        return !loc.Valores.isEmpty();
    }
    return DialogosConsole::localiza(loc);
}
