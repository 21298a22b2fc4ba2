/*
 * Parses an upgrade script's bytes into its wait rule, the lines as shown and COMMIT-delimited
 * blocks of statements, keeping a digest of the exact bytes.
 */
#include "ScriptAlteracao.h"

#include "ScriptSql.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

bool ehCommit(const QString& comando) {
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    return commit.match(comando.simplified()).hasMatch();
}

} // namespace

ScriptAlteracao ScriptAlteracao::le(const QByteArray& conteudo) {
    ScriptAlteracao s;
    // Hashed before any BOM or line-ending cleanup, so the digest matches the file as received.
    s.sha256 = QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex();
    QString texto = QString::fromUtf8(conteudo);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Any first line that mentions PRIORIDADE, in any case, is the priority line: "Prioridade 2;"
    // loses the word and the semicolon, leaves "2" and gives Obrigatoria.
    if (!linhas.isEmpty() && linhas.first().contains(QLatin1String("PRIORIDADE"), Qt::CaseInsensitive)) {
        QString p = linhas.takeFirst();
        p.remove(QStringLiteral("PRIORIDADE"), Qt::CaseInsensitive).remove(QLatin1Char(';'));
        p = p.trimmed();
        s.espera = p == QLatin1String("2")   ? Espera::Obrigatoria
                   : p == QLatin1String("1") ? Espera::Marcada
                                             : Espera::Desmarcada;
    }
    s.linhas = linhas;
    QStringList bloco;
    for (const QString& comando : DivideScript(linhas.join(QLatin1Char('\n')))) {
        if (ehCommit(comando)) {
            // Consecutive COMMITs add no empty block.
            if (!bloco.isEmpty())
                s.blocos << bloco;
            bloco.clear();
        } else {
            bloco << comando;
        }
    }
    // Whatever no COMMIT closed is kept apart rather than lost.
    s.naoExecutados = bloco;
    return s;
}
