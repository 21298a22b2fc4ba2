/*
 * Builds report definitions and in-memory cursors for engine tests from plain text. deTexto reads
 * lines in order. An unindented line creates an object under a named parent and makes it the
 * target, and an indented "id = value" line applies a property to the latest target. When a folder
 * is given, it then loads dados.csv for the report and dados_<name>.csv for each sub-detail, at
 * any depth. csv records the file's folder in pastaCsv, which tipado uses to resolve "@name"
 * cells, so a direct csvTexto call resolves them against the folder of the last csv call.
 */
#include "DefinicaoTeste.h"

#include "SubDetalhe.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace DefinicaoTeste {

namespace {
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString pastaCsv;

// Turns one trimmed cell into a typed value. Empty gives a null QVariant, and "@name" gives the
// named file's bytes (null if it cannot be opened). An optional minus and up to 15 digits give a
// qint64, e.g. "-42" → -42. Text of the form dddd-dd-dd gives a QDate, and anything else stays a
// string.
QVariant tipado(const QString& s) {
    static const QRegularExpression inteiro(QStringLiteral("^-?\\d{1,15}$"));
    static const QRegularExpression data(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (s.isEmpty())
        return QVariant();
    if (s.startsWith(QLatin1Char('@'))) {
        QFile f(QDir(pastaCsv).filePath(s.mid(1)));
        return f.open(QIODevice::ReadOnly) ? QVariant(f.readAll()) : QVariant();
    }
    if (inteiro.match(s).hasMatch())
        return s.toLongLong();
    if (data.match(s).hasMatch())
        return QDate::fromString(s, Qt::ISODate);
    return s;
}
} // namespace

std::shared_ptr<CursorMemoria> csvTexto(const QString& texto) {
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // Trailing blank lines are dropped; an empty text yields a null pointer.
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    if (linhas.isEmpty())
        return {};
    // The first line holds the column names separated by ';'; every later line is one row, one
    // value per field.
    auto c = std::make_shared<CursorMemoria>(linhas.takeFirst().trimmed().split(QLatin1Char(';')));
    for (const QString& l : std::as_const(linhas)) {
        QVariantList valores;
        for (const QString& v : l.split(QLatin1Char(';')))
            valores << tipado(v.trimmed());
        c->adiciona(valores);
    }
    return c;
}

std::shared_ptr<CursorMemoria> csv(const QString& arquivo) {
    if (!QFile::exists(arquivo))
        return {};
    pastaCsv = QFileInfo(arquivo).absolutePath();
    return csvTexto(leArquivo(arquivo));
}

std::unique_ptr<Relatorio> deTexto(const QString& texto, const QString& pasta) {
    auto relatorio = std::make_unique<Relatorio>();
    ObjetoRelatorio* atual = relatorio.get();
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        if (linha.trimmed().isEmpty() || linha.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // A header line reads "name type [parent]". Type 0, or a non-numeric type, renames the
        // report and makes it the target again.
        if (!linha.front().isSpace()) {
            const QStringList p = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const int tipo = p.value(1).toInt();
            if (tipo == 0) {
                relatorio->nome = p.value(0);
                atual = relatorio.get();
                continue;
            }
            // The parent is found by name; an unknown parent or object type stops the run with
            // qFatal.
            ObjetoRelatorio* pai = p.size() > 2 ? relatorio->localiza(p[2]) : relatorio.get();
            auto obj = CriaObjetoRelatorio(tipo, p.value(0));
            if (!obj || !pai)
                qFatal("definição inválida: %s", qPrintable(linha));
            atual = &pai->adicionaFilho(std::move(obj));
            continue;
        }
        // A property line reads "id = value". Only the first space after '=' is dropped; "@file"
        // loads the bytes from pasta, otherwise a literal "\n" becomes a newline.
        const int igual = linha.indexOf(QLatin1Char('='));
        const int id = linha.left(igual).trimmed().toInt();
        QString valor = linha.mid(igual + 1);
        if (valor.startsWith(QLatin1Char(' ')))
            valor.remove(0, 1);
        QByteArray bruto;
        if (valor.startsWith(QLatin1Char('@'))) {
            QFile f(QDir(pasta).filePath(valor.mid(1)));
            if (!f.open(QIODevice::ReadOnly))
                qFatal("arquivo da definição não encontrado: %s", qPrintable(valor));
            bruto = f.readAll();
        } else {
            bruto = valor.replace(QLatin1String("\\n"), QLatin1String("\n")).toUtf8();
        }
        atual->aplicaPropriedade(id, bruto);
    }
    // A missing CSV file leaves the cursor null, because csv returns an empty pointer.
    if (!pasta.isEmpty()) {
        relatorio->dados = csv(QDir(pasta).filePath(QStringLiteral("dados.csv")));
        std::function<void(ObjetoRelatorio&)> liga = [&](ObjetoRelatorio& o) {
            for (const auto& f : o.filhos()) {
                if (f->tipo() == TipoObjeto::SubDetalhe)
                    static_cast<SubDetalhe&>(*f).dados = csv(QDir(pasta).filePath(QStringLiteral("dados_%1.csv").arg(f->nome)));
                liga(*f);
            }
        };
        liga(*relatorio);
    }
    return relatorio;
}

// Reads the definition file from pasta and uses the same folder for its "@" files and its CSV
// data.
std::unique_ptr<Relatorio> le(const QString& pasta, const QString& arquivo) {
    return deTexto(leArquivo(QDir(pasta).filePath(arquivo)), pasta);
}

} // namespace DefinicaoTeste
