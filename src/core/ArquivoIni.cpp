/*
 * Keeps a settings file as a list of lines, each one a section header, a key with its value, or
 * other text kept as read. Every line records the section it falls under, which is how lookups tie
 * keys to sections. Reads search this list, edits change it in place, and grava writes all of it
 * back.
 */
#include "ArquivoIni.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

ArquivoIni::ArquivoIni(const QString& caminho) : caminho_(caminho) {
    QFile f(caminho);
    // A missing or unreadable file leaves the list empty and existe() false, so reads return their
    // defaults.
    if (!f.open(QIODevice::ReadOnly))
        return;
    existe_ = true;
    const QByteArray bytes = f.readAll();
    // Files written by older workstations are in the Windows code page; ours are UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString conteudo = utf8.decode(bytes);
    // One invalid UTF-8 sequence makes the whole file read as Latin-1; grava always writes UTF-8,
    // so such a file is converted at the next save.
    if (utf8.hasError())
        conteudo = QString::fromLatin1(bytes);
    // A leading byte-order mark is dropped so that it does not become part of the first line.
    if (conteudo.startsWith(QChar(0xFEFF)))
        conteudo.remove(0, 1);

    QString secaoAtual;
    const auto partes = conteudo.split(QLatin1Char('\n'));
    for (int i = 0; i < partes.size(); ++i) {
        QString linha = partes[i];
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        // Text ending in a line break splits into a final empty piece; skipping it stops each
        // save, which ends every line with CRLF, from adding a blank line.
        if (i == partes.size() - 1 && linha.isEmpty())
            break;
        Linha l;
        const QString t = linha.trimmed();
        // A trimmed line in brackets is a header even if it contains '='; its name is trimmed, so
        // "[ Rede ]" is the section "Rede".
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            secaoAtual = t.mid(1, t.size() - 2).trimmed();
            l.secao = secaoAtual;
            l.texto = linha;
        } else if (!t.isEmpty() && !t.startsWith(QLatin1Char(';')) && t.contains(QLatin1Char('='))) {
            const int eq = linha.indexOf(QLatin1Char('='));
            l.chave = linha.left(eq).trimmed();
            l.valor = linha.mid(eq + 1);
            l.secao = secaoAtual;
        } else {
            l.texto = linha;
            l.secao = secaoAtual;
        }
        linhas_.append(l);
    }
}

int ArquivoIni::procuraSecao(const QString& secao) const {
    for (int i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].chave.isEmpty() && !linhas_[i].texto.trimmed().isEmpty()
            && linhas_[i].texto.trimmed().startsWith(QLatin1Char('['))
            && linhas_[i].secao.compare(secao, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ArquivoIni::procuraChave(const QString& secao, const QString& chave) const {
    // When a key appears twice in a section, the first one wins; reads, define and remove all act
    // on that one.
    for (int i = 0; i < linhas_.size(); ++i)
        if (!linhas_[i].chave.isEmpty() && linhas_[i].secao.compare(secao, Qt::CaseInsensitive) == 0
            && linhas_[i].chave.compare(chave, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<QString> ArquivoIni::le(const QString& secao, const QString& chave) const {
    const int i = procuraChave(secao, chave);
    if (i < 0)
        return std::nullopt;
    return linhas_[i].valor;
}

QString ArquivoIni::texto(const QString& secao, const QString& chave, const QString& padrao) const {
    return le(secao, chave).value_or(padrao);
}

int ArquivoIni::inteiro(const QString& secao, const QString& chave, int padrao) const {
    const auto v = le(secao, chave);
    if (!v)
        return padrao;
    bool ok = false;
    const QString t = v->trimmed();
    int n = t.toInt(&ok);
    // Hexadecimal fallback: "0x1F" fails as a decimal, then "1F" is read in base 16 as 31.
    if (!ok && t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = t.mid(2).toInt(&ok, 16);
    return ok ? n : padrao;
}

bool ArquivoIni::logico(const QString& secao, const QString& chave, bool padrao) const {
    const auto v = le(secao, chave);
    if (!v)
        return padrao;
    const QString t = v->trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Any other text is read as an integer: "2" gives true and "0" false, while "yes" falls back
    // to the default through inteiro.
    return inteiro(secao, chave, padrao ? 1 : 0) != 0;
}

void ArquivoIni::define(const QString& secao, const QString& chave, const QString& valor) {
    const int i = procuraChave(secao, chave);
    if (i >= 0) {
        linhas_[i].valor = valor;
        return;
    }
    int s = procuraSecao(secao);
    if (s < 0) {
        const bool ultimaEmBranco = !linhas_.isEmpty() && linhas_.last().chave.isEmpty()
                                    && linhas_.last().texto.trimmed().isEmpty();
        // A blank line separates a new section from the content before it, unless the file already
        // ends with one.
        if (!linhas_.isEmpty() && !ultimaEmBranco)
            linhas_.append(Linha{QString(), linhas_.last().secao, QString(), QString()});
        Linha cab;
        cab.secao = secao;
        cab.texto = QLatin1Char('[') + secao + QLatin1Char(']');
        linhas_.append(cab);
        s = linhas_.size() - 1;
    }
    // After the section's last key (blank lines and comments at its end stay after the new key).
    int pos = s + 1;
    // Example: a header at 3, keys at 4 and 5 and a blank line at 6 give pos 6, so the new key
    // goes in before the blank line.
    for (int j = s + 1; j < linhas_.size(); ++j) {
        if (linhas_[j].chave.isEmpty() && linhas_[j].texto.trimmed().startsWith(QLatin1Char('[')))
            break;
        if (!linhas_[j].chave.isEmpty())
            pos = j + 1;
    }
    Linha l;
    // Takes the name stored on the header, which may differ in case from the argument, so the new
    // key stays in the same section.
    l.secao = linhas_[s].secao;
    l.chave = chave;
    l.valor = valor;
    linhas_.insert(pos, l);
}

void ArquivoIni::defineInteiro(const QString& secao, const QString& chave, int valor) {
    define(secao, chave, QString::number(valor));
}

void ArquivoIni::defineLogico(const QString& secao, const QString& chave, bool valor) {
    define(secao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

void ArquivoIni::remove(const QString& secao, const QString& chave) {
    const int i = procuraChave(secao, chave);
    if (i >= 0)
        linhas_.removeAt(i);
}

bool ArquivoIni::grava() {
    QString saida;
    for (const Linha& l : linhas_) {
        if (!l.chave.isEmpty())
            saida += l.chave + QLatin1Char('=') + l.valor;
        else
            saida += l.texto;
        // Every line ends with CRLF, whatever line breaks the file had when it was read.
        saida += QLatin1String("\r\n");
    }
    QSaveFile f(caminho_);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Restricted before the first byte is written, so the password never sits in a readable file.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Flushed before commit(): a flush failing inside it (a full disk) would still put the truncated
    // file in place of the settings. Returning without commit() drops the temporary file.
    const QByteArray bytes = saida.toUtf8();
    if (f.write(bytes) != bytes.size() || !f.flush() || !f.commit())
        return false;
    existe_ = true;
    return true;
}
