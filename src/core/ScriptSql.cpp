/*
 * Walks the script one character at a time and gathers the current statement, cutting it wherever
 * the active terminator appears outside quotes and comments. Quoted text is copied whole and line
 * comments are dropped. Block comments are kept only inside a statement that has already started.
 * Each cut statement is trimmed; empty ones are skipped, and SET TERM statements only switch the
 * terminator.
 */
#include "ScriptSql.h"

#include <QRegularExpression>

QStringList DivideScript(const QString& script) {
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    const qsizetype n = script.size();
    qsizetype i = 0;
    // Called with i at the terminator. It moves i past the whole terminator, so a multi-character
    // terminator such as "^^" is skipped in one step.
    auto fimComando = [&](qsizetype& pos) {
        const QString c = atual.trimmed();
        atual.clear();
        pos += terminador.size();
        if (c.isEmpty())
            return;
        // "SET TERM ^ ;" is ended by the old terminator: the new one is its first word.
        const auto m = setTerm.match(c);
        // Example: for "SET TERM ^ ;" the text before ";" is "SET TERM ^", so "^" becomes the
        // terminator; a later "SET TERM ; ^" restores ";".
        if (m.hasMatch()) {
            terminador = m.captured(1);
            return;
        }
        comandos << c;
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype inicio = i;
            ++i;
            while (i < n) {
                if (script[i] == c) {
                    // A doubled quote inside quotes is an escaped quote, not the end of the quoted
                    // text.
                    if (i + 1 < n && script[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // A quote that is never closed runs to the end of the script and is kept.
            atual += script.mid(inicio, i - inicio + 1);
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            while (i < n && script[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const qsizetype fim = script.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype ate = fim < 0 ? n : fim + 2;
            // Comments inside a procedure body are kept (harmless); between statements they are dropped.
            if (!atual.trimmed().isEmpty())
                atual += script.mid(i, ate - i);
            i = ate;
            continue;
        }
        if (script.mid(i, terminador.size()) == terminador) {
            fimComando(i);
            continue;
        }
        atual += c;
        ++i;
    }
    // Text after the last terminator still counts as a statement.
    const QString resto = atual.trimmed();
    if (!resto.isEmpty() && !setTerm.match(resto).hasMatch())
        comandos << resto;
    return comandos;
}
