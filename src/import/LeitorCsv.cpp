/*
 * Turns CSV bytes into an in-memory source. The bytes are decoded, the separator is taken from the
 * header line, the text is split into records tagged with the line each starts on, and every
 * record is checked against the header's field count before any row is built. On failure the
 * result is null and, when erro is given, it receives the message; no partial source is returned.
 */
#include "LeitorCsv.h"

#include "TextoAnsi.h"

#include <QFile>
#include <QStringDecoder>

namespace LeitorCsv {

namespace {

// Counts separators outside quotes on the first line only. A tie, including a header with neither,
// gives the comma: for "a;b,c" both counts are 1, so ',' is returned.
QChar separadorDoCabecalho(const QString& t) {
    qsizetype virgulas = 0, pontosVirgula = 0;
    bool aspas = false;
    for (QChar c : t) {
        if (c == u'"')
            aspas = !aspas;
        else if (!aspas && (c == u'\n' || c == u'\r'))
            break;
        else if (!aspas && c == u',')
            ++virgulas;
        else if (!aspas && c == u';')
            ++pontosVirgula;
    }
    return pontosVirgula > virgulas ? QLatin1Char(';') : QLatin1Char(',');
}

struct Leitura {
    QList<QStringList> registros;
    QList<int> linhas;   // the line each record starts on, from 1
    QString erro;
};

// Outside quotes, a line break ends the record and the separator ends the field. A quote opens
// quoting only as the first character of a field not yet quoted. Inside quotes, a doubled quote
// yields one quote, and line breaks are kept in the field, only advancing the line count.
Leitura separa(const QString& t, QChar sep) {
    Leitura r;
    QStringList campos;
    QString campo;
    int linha = 1, inicioRegistro = 1, inicioAspas = 0;
    bool entreAspas = false, foiCitado = false, registroVazio = true;
    const auto fechaCampo = [&] {
        campos << campo;
        campo.clear();
        foiCitado = false;
    };
    // A line holding only a separator gives two empty fields and is kept.
    const auto fechaRegistro = [&] {
        fechaCampo();
        // A blank line is no record.
        if (!(registroVazio && campos.size() == 1 && campos[0].isEmpty())) {
            r.registros << campos;
            r.linhas << inicioRegistro;
        }
        campos.clear();
        registroVazio = true;
    };
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (entreAspas) {
            if (c == u'"') {
                if (i + 1 < n && t[i + 1] == u'"') {
                    campo += c;
                    ++i;
                } else {
                    entreAspas = false;
                }
            } else {
                // Inside quotes a CRLF advances the line once, on its LF.
                if (c == u'\n' || (c == u'\r' && !(i + 1 < n && t[i + 1] == u'\n')))
                    ++linha;
                campo += c;
            }
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            // CRLF, a lone CR and a lone LF each end one record.
            if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')
                ++i;
            fechaRegistro();
            ++linha;
            inicioRegistro = linha;
            continue;
        }
        registroVazio = false;
        if (c == sep) {
            fechaCampo();
        } else if (c == u'"' && campo.isEmpty() && !foiCitado) {
            entreAspas = true;
            foiCitado = true;
            inicioAspas = linha;
        } else {
            campo += c;
        }
    }
    if (entreAspas) {
        r.erro = QStringLiteral("Arquivo CSV inválido: aspas abertas na linha %1 não foram fechadas.").arg(inicioAspas);
        return r;
    }
    // Closes a last record that has no line break after it; a text ending in a break has nothing
    // left open here.
    if (!registroVazio || !campos.isEmpty() || !campo.isEmpty())
        fechaRegistro();
    return r;
}

} // namespace

// Tries strict UTF-8 first, after dropping a BOM; a single invalid sequence sends the whole buffer
// to TextoAnsi::decodifica instead.
QString decodifica(const QByteArray& dados) {
    QByteArray bytes = dados;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    return TextoAnsi::decodifica(bytes);
}

std::unique_ptr<OrigemMemoria> le(const QByteArray& dados, QString* erro) {
    const QString texto = decodifica(dados);
    Leitura l = separa(texto, separadorDoCabecalho(texto));
    // An empty or all-blank file has no header and is refused.
    if (l.erro.isEmpty() && l.registros.isEmpty())
        l.erro = QStringLiteral("Arquivo CSV inválido: falta a linha de cabeçalho com os nomes das colunas.");
    if (l.erro.isEmpty()) {
        // The first record whose field count differs stops the check and is reported with the line
        // its record starts on.
        const qsizetype esperado = l.registros[0].size();
        for (qsizetype i = 1; i < l.registros.size(); ++i)
            if (l.registros[i].size() != esperado) {
                l.erro = QStringLiteral("Arquivo CSV inválido: a linha %1 tem %2 campos e o cabeçalho tem %3.")
                             .arg(l.linhas[i])
                             .arg(l.registros[i].size())
                             .arg(esperado);
                break;
            }
    }
    if (!l.erro.isEmpty()) {
        if (erro)
            *erro = l.erro;
        return nullptr;
    }
    QVector<ColunaOrigem> colunas;
    for (const QString& nome : std::as_const(l.registros[0])) {
        ColunaOrigem c;
        // Header names are trimmed; the values are kept exactly as read.
        c.nome = nome.trimmed();
        colunas << c;
    }
    QList<QVariantList> linhas;
    linhas.reserve(l.registros.size() - 1);
    for (qsizetype i = 1; i < l.registros.size(); ++i) {
        QVariantList linha;
        linha.reserve(colunas.size());
        for (const QString& v : std::as_const(l.registros[i]))
            linha << QVariant(v);
        linhas << linha;
    }
    return std::make_unique<OrigemMemoria>(colunas, std::move(linhas));
}

std::unique_ptr<OrigemMemoria> leArquivo(const QString& caminho, QString* erro) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(caminho, f.errorString());
        return nullptr;
    }
    return le(f.readAll(), erro);
}

} // namespace LeitorCsv
