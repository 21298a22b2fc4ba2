/*
 * Screens a source query before the Access driver sees it. palavras splits the query into
 * upper-cased words, with quoted text and bracketed names turned into placeholders. recusa then
 * walks those words looking for the constructs the driver refuses, and returns the first reason it
 * finds. Because quoted parts become placeholders, a keyword inside a string or a bracketed name
 * never causes a refusal.
 */
#include "ConsultaAccess.h"

#include <QStringList>

namespace ConsultaAccess {

namespace {

// The words of a query outside quotes and [bracketed names], upper-cased, with "," "(" ")" as words.
QStringList palavras(const QString& sql) {
    QStringList r;
    QString atual;
    // Pushes the word being built, if any. Every delimiter and the end of the input must call it,
    // or words would run together.
    const auto fecha = [&] {
        if (!atual.isEmpty())
            r << atual.toUpper();
        atual.clear();
    };
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A quote or bracket skips ahead to its matching closer, and an unclosed one runs to the
        // end. A doubled quote, as in 'O''Neil', closes the string and opens a new one, giving two
        // <TEXTO> words, which do not affect the checks.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            fecha();
            const QChar fim = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < sql.size() && sql.at(j) != fim)
                ++j;
            r << (c == QLatin1Char('[') ? QStringLiteral("<NOME>") : QStringLiteral("<TEXTO>"));
            i = j;
        } else if (c.isSpace()) {
            fecha();
        } else if (c == QLatin1Char(',') || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(';')) {
            fecha();
            r << QString(c);
        } else {
            atual += c;
        }
    }
    fecha();
    return r;
}

} // namespace

QString recusa(const QString& consulta) {
    const QStringList p = palavras(consulta);
    const QString inicio = QStringLiteral("A consulta de origem não pode ser lida pelo driver do Access: ");
    const QString fim = QStringLiteral(". Ele aceita apenas SELECT de uma tabela, com condições simples no WHERE.");
    // An empty query is also refused as not starting with SELECT.
    if (p.isEmpty() || p.first() != QLatin1String("SELECT"))
        return inicio + QStringLiteral("ela não começa com SELECT") + fim;
    // Any second SELECT word, as in "WHERE x IN (SELECT ...)", is taken as a subquery.
    if (p.count(QStringLiteral("SELECT")) > 1)
        return inicio + QStringLiteral("subconsultas não são aceitas") + fim;
    for (const char* palavra : {"JOIN", "UNION", "HAVING"})
        if (p.contains(QLatin1String(palavra)))
            return inicio + QStringLiteral("%1 não é aceito").arg(QLatin1String(palavra)) + fim;
    for (const char* palavra : {"ORDER", "GROUP"}) {
        const int i = int(p.indexOf(QLatin1String(palavra)));
        // A refusal needs BY right after the word, so ORDER or GROUP alone, for example as a name,
        // passes here.
        if (i >= 0 && i + 1 < p.size() && p.at(i + 1) == QLatin1String("BY"))
            return inicio + QStringLiteral("%1 BY não é aceito").arg(QLatin1String(palavra)) + fim;
    }
    if (p.contains(QStringLiteral(";")))
        return inicio + QStringLiteral("\";\" não é aceito") + fim;
    const int from = int(p.indexOf(QStringLiteral("FROM")));
    if (from < 0)
        return inicio + QStringLiteral("falta o FROM") + fim;
    // A comma between FROM and WHERE, or the end, means several tables, as in "FROM a, b". Commas
    // in the column list come before FROM, and commas in "WHERE x IN (1,2)" come after WHERE, so
    // neither counts.
    for (int i = from + 1; i < p.size() && p.at(i) != QLatin1String("WHERE"); ++i)
        if (p.at(i) == QLatin1String(","))
            return inicio + QStringLiteral("mais de uma tabela no FROM não é aceito") + fim;
    return {};
}

} // namespace ConsultaAccess
