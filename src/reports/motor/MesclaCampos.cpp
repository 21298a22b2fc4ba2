/*
 * Replaces each field tag of a template with the current row's value. Fields are handled in the
 * data source's order, on the template split at line breaks and joined back with "\n".
 */
#include "MesclaCampos.h"

#include "FonteDados.h"
#include "Funcoes.h"
#include "Mascara.h"

QString MesclaCampos(const QString& texto, const FonteDados* dados) {
    if (!dados || dados->numeroCampos() == 0)
        return texto;
    QString normal = texto;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList linhas = normal.split(QLatin1Char('\n'));
    for (int c = 0; c < dados->numeroCampos(); ++c) {
        const QString nome = dados->nomeCampo(c);
        const QString tag = QLatin1Char('<') + nome + QLatin1Char('>');
        bool algumaTag = false;
        for (const QString& l : std::as_const(linhas))
            algumaTag = algumaTag || l.contains(tag, Qt::CaseInsensitive);
        // A field whose tag appears nowhere is skipped without formatting its value.
        if (!algumaTag)
            continue;
        QString valorTexto = TextoValor(dados->valor(c));
        valorTexto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QStringList partes = valorTexto.split(QLatin1Char('\n'));
        // A value ending in a line break has no empty line after it (rich text usually ends so), or its
        // closing "\\par }" would not be found and would close the template's group early.
        if (partes.size() > 1 && partes.last().isEmpty())
            partes.removeLast();
        if (!partes.isEmpty())
            partes[0].replace(QLatin1String("{\\rtf1"), QString(), Qt::CaseInsensitive);
        if (partes.size() > 1 && partes.last().trimmed() == QLatin1String("\\par }"))
            partes.last() = QStringLiteral("\\par ");
        // The parts are joined with nothing. For example, "{\rtf1 abc", a line break, "\par }" and
        // a final line break become " abc\par ".
        QString valor = partes.join(QString());
        valor.replace(tag, QLatin1String("<[") + nome + QLatin1String("]>"), Qt::CaseInsensitive);
        // Only lines that hold the tag, in any case, are passed to Substitui.
        for (int i = linhas.size() - 1; i >= 0; --i)
            if (linhas[i].contains(tag, Qt::CaseInsensitive))
                linhas[i] = Substitui(linhas[i], tag, valor);
    }
    QString r = linhas.join(QLatin1Char('\n'));
    // A \tab control word followed directly by another backslash gets a space after it.
    r.replace(QLatin1String("\\tab\\"), QLatin1String("\\tab \\"));
    return r;
}
