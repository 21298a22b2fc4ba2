/*
 * Reads a filter text into a tree checked against a table's columns, then tests rows against that
 * tree. compila resets all state, splits the text into symbols ending with a Fim symbol, and
 * parses them by recursive descent: OR binds loosest, then AND, then NOT and parentheses, then
 * single comparisons. Each parsed node is appended to nos_ and referred to by its index, so
 * children always come before their parent and raiz_ is the last node built. Literals are
 * converted to their column's kind while parsing, so aceita only compares values of one kind. Only
 * the first error found is kept.
 */
#include "FiltroDbf.h"

#include "NumeroDbf.h"

#include <QDate>
#include <QDateTime>

namespace {

// Deep enough for any filter a person writes; deeper nesting is refused instead of exhausting the stack.
constexpr int ProfundidadeMaxima = 64;

// The kinds of comparison a column allows; every type not listed maps to Binario, which cannot be
// compared.
enum class Especie { Texto, Numero, Data, DataHora, Logico, Binario };

Especie especie(QMetaType::Type t) {
    switch (t) {
    case QMetaType::QString: return Especie::Texto;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: return Especie::Numero;
    case QMetaType::QDate: return Especie::Data;
    case QMetaType::QDateTime: return Especie::DataHora;
    case QMetaType::Bool: return Especie::Logico;
    default: return Especie::Binario;
    }
}

// Turns a numeric value into a decimal text for comparaDecimais. Texts pass through as exact
// decimals, doubles are written with 12 fixed decimals (2.5 gives "2.500000000000", equal to "2.5"
// once trailing zeros are dropped), and anything else is written as a whole number.
QString decimal(const QVariant& v) {
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 12);
    return QString::number(v.toLongLong());
}

// Compares two decimal texts ("-12.50", "3") exactly.
int comparaDecimais(const QString& a, const QString& b) {
    // Splits a text into sign, integer digits and fraction digits. It drops leading integer zeros
    // (keeping one) and trailing fraction zeros, so "007.50" and "7.5" compare equal. A zero such
    // as "-0.0" loses its sign, so it equals "0".
    auto partes = [](const QString& s, bool* neg, QString* ip, QString* fp) {
        QString t = s;
        *neg = t.startsWith(QLatin1Char('-'));
        if (*neg)
            t.remove(0, 1);
        const int ponto = int(t.indexOf(QLatin1Char('.')));
        *ip = ponto < 0 ? t : t.left(ponto);
        *fp = ponto < 0 ? QString() : t.mid(ponto + 1);
        while (ip->size() > 1 && ip->startsWith(QLatin1Char('0')))
            ip->remove(0, 1);
        while (fp->endsWith(QLatin1Char('0')))
            fp->chop(1);
        if (*ip == QLatin1String("0") && fp->isEmpty())
            *neg = false;
    };
    bool na, nb;
    QString ia, fa, ib, fb;
    partes(a, &na, &ia, &fa);
    partes(b, &nb, &ib, &fb);
    if (na != nb)
        return na ? -1 : 1;
    // With no leading zeros, a longer integer part is the larger magnitude; equal lengths compare
    // digit by digit. Example: "-12.50" against "-3": both are negative and "12" is longer, so r
    // is 1, and the sign flip below gives -1.
    int r = ia.size() != ib.size() ? (ia.size() < ib.size() ? -1 : 1) : ia.compare(ib);
    if (r == 0) {
        // When the integer parts are equal, the fractions are padded with zeros to one length, so
        // fractions "5" and "25" become "50" against "25".
        const int n = int(qMax(fa.size(), fb.size()));
        r = fa.leftJustified(n, QLatin1Char('0')).compare(fb.leftJustified(n, QLatin1Char('0')));
    }
    // QString::compare may return any magnitude, so it is reduced to -1, 0 or 1 before a negative
    // sign reverses it.
    r = r < 0 ? -1 : (r > 0 ? 1 : 0);
    return na ? -r : r;
}

} // namespace

// Every call starts over, so one FiltroDbf can be compiled again for another table. An empty or
// blank text leaves raiz_ at -1, which makes aceita take every row.
bool FiltroDbf::compila(const QString& expressao, const QVector<ColunaOrigem>& colunas) {
    colunas_ = colunas;
    nos_.clear();
    raiz_ = -1;
    erro_.clear();
    pos_ = 0;
    if (expressao.trimmed().isEmpty())
        return true;
    if (!leSimbolos(expressao))
        return false;
    raiz_ = leOu(0);
    if (raiz_ < 0)
        return false;
    // The parse may stop at a symbol it cannot join, as in "a = 1 b". Anything but the end symbol
    // left over fails the whole filter instead of ignoring a part of it.
    if (simbolos_.at(pos_).tipo != Simbolo::Fim) {
        erroEm(simbolos_.at(pos_), QStringLiteral("\"%1\" sobrando").arg(simbolos_.at(pos_).texto));
        raiz_ = -1;
        return false;
    }
    return true;
}

// Keeps only the first message and always returns -1, so the parse functions can return its result
// as a failed node index. Positions are shown counting from 1.
int FiltroDbf::erroEm(const Simbolo& s, const QString& motivo) {
    if (erro_.isEmpty())
        erro_ = s.tipo == Simbolo::Fim ? QStringLiteral("%1 no fim do filtro").arg(motivo)
                                       : QStringLiteral("%1 na posição %2").arg(motivo).arg(s.posicao + 1);
    return -1;
}

// Splits the text into symbols, each keeping its position for error messages. The list ends with a
// Fim symbol whose position is the text's length, so the parser can always read simbolos_.at(pos_)
// without running off the end.
bool FiltroDbf::leSimbolos(const QString& e) {
    simbolos_.clear();
    int i = 0;
    const int n = int(e.size());
    auto ehNome = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(':'); };
    while (i < n) {
        const QChar c = e.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Simbolo s;
        s.tipo = Simbolo::Nome; // until read: an error here names its position
        s.posicao = i;
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            s.tipo = c == QLatin1Char('(') ? Simbolo::Abre : Simbolo::Fecha;
            s.texto = c;
            ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            // Single quotes make a text, while double quotes and brackets make a field name, so
            // [TRUE] names a field while TRUE is a logical. Inside quotes a doubled closing quote
            // stands for one ('it''s' reads it's); brackets have no escape.
            const QChar fim = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            s.tipo = c == QLatin1Char('\'') ? Simbolo::Texto : Simbolo::Nome;
            ++i;
            bool fechado = false;
            while (i < n) {
                if (e.at(i) == fim) {
                    if (fim != QLatin1Char(']') && i + 1 < n && e.at(i + 1) == fim) {
                        s.texto += fim;
                        i += 2;
                        continue;
                    }
                    fechado = true;
                    ++i;
                    break;
                }
                s.texto += e.at(i++);
            }
            // An unclosed quote or bracket fails the whole read. erroEm returns -1, so comparing
            // its result with 0 gives false.
            if (!fechado)
                return erroEm(s, QStringLiteral("%1 sem fechamento").arg(c)) >= 0;
        } else if (c == QLatin1Char('.') && i + 2 < n && e.at(i + 2) == QLatin1Char('.') &&
                   QStringLiteral("TtFf").contains(e.at(i + 1))) {
            // .T., .f. and the like become the same Logico symbol as the words TRUE and FALSE.
            s.tipo = Simbolo::Logico;
            s.texto = e.at(i + 1).toUpper() == QLatin1Char('T') ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            i += 3;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i + 1 < n && e.at(i + 1).isDigit())) {
            // A number starts with a digit, or with '-' or '.' right before a digit, and takes
            // every following digit and point. So "1.2.3" is read as one symbol and left for
            // converte to judge.
            s.tipo = Simbolo::Numero;
            s.texto += c;
            ++i;
            while (i < n && (e.at(i).isDigit() || e.at(i) == QLatin1Char('.')))
                s.texto += e.at(i++);
        } else if (QStringLiteral("=<>!").contains(c)) {
            s.tipo = Simbolo::Operador;
            s.texto = c;
            ++i;
            // Joins the two-character operators <>, <=, >= and !=. A '!' without '=' is refused
            // just below.
            if (i < n && ((c == QLatin1Char('<') && (e.at(i) == QLatin1Char('>') || e.at(i) == QLatin1Char('='))) ||
                          (c == QLatin1Char('>') && e.at(i) == QLatin1Char('=')) ||
                          (c == QLatin1Char('!') && e.at(i) == QLatin1Char('='))))
                s.texto += e.at(i++);
            if (s.texto == QLatin1String("!"))
                return erroEm(s, QStringLiteral("operador \"!\" desconhecido")) >= 0;
        } else if (ehNome(c)) {
            // Names take letters, digits, '_' and ':', but a leading digit was already taken as a
            // number. An unquoted TRUE or FALSE in any case becomes a logical.
            s.tipo = Simbolo::Nome;
            while (i < n && ehNome(e.at(i)))
                s.texto += e.at(i++);
            const QString maiusculo = s.texto.toUpper();
            if (maiusculo == QLatin1String("TRUE") || maiusculo == QLatin1String("FALSE")) {
                s.tipo = Simbolo::Logico;
                s.texto = maiusculo;
            }
        } else {
            return erroEm(s, QStringLiteral("caractere \"%1\" inesperado").arg(c)) >= 0;
        }
        simbolos_.append(s);
    }
    // A default Simbolo is of type Fim.
    Simbolo fim;
    fim.posicao = n;
    simbolos_.append(fim);
    return true;
}

// Keywords are Nome symbols compared in any case, and quoted names are Nome symbols too, so a
// quoted "or" is read as OR.
bool FiltroDbf::palavra(const char* p) const {
    const Simbolo& s = simbolos_.at(pos_);
    return s.tipo == Simbolo::Nome && s.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
}

// OR has the lowest precedence. Each side is an AND chain, and the chains fold to the left, so a
// OR b OR c builds Ou(Ou(a,b),c). Depth is not raised here; only NOT and parentheses raise it.
int FiltroDbf::leOu(int profundidade) {
    int esq = leE(profundidade);
    while (esq >= 0 && palavra("OR")) {
        ++pos_;
        const int dir = leE(profundidade);
        if (dir < 0)
            return -1;
        No no;
        no.tipo = Tipo::Ou;
        no.esq = esq;
        no.dir = dir;
        nos_.append(no);
        esq = int(nos_.size()) - 1;
    }
    return esq;
}

// Same folding as leOu, one level tighter, so a OR b AND c groups as a OR (b AND c).
int FiltroDbf::leE(int profundidade) {
    int esq = leNao(profundidade);
    while (esq >= 0 && palavra("AND")) {
        ++pos_;
        const int dir = leNao(profundidade);
        if (dir < 0)
            return -1;
        No no;
        no.tipo = Tipo::E;
        no.esq = esq;
        no.dir = dir;
        nos_.append(no);
        esq = int(nos_.size()) - 1;
    }
    return esq;
}

// Depth counts nested NOT and parentheses. Past ProfundidadeMaxima the parse stops with an error
// instead of recursing further.
int FiltroDbf::leNao(int profundidade) {
    if (profundidade > ProfundidadeMaxima)
        return erroEm(simbolos_.at(pos_), QStringLiteral("expressão aninhada demais"));
    if (palavra("NOT")) {
        ++pos_;
        // NOT applies only to the next NOT, parenthesis or comparison, so NOT a = 1 AND b = 2
        // negates just the first comparison.
        const int filho = leNao(profundidade + 1);
        if (filho < 0)
            return -1;
        No no;
        no.tipo = Tipo::Nao;
        no.esq = filho;
        nos_.append(no);
        return int(nos_.size()) - 1;
    }
    if (simbolos_.at(pos_).tipo == Simbolo::Abre) {
        ++pos_;
        // The parenthesis makes no node of its own: the index of the inner tree is returned as it
        // is.
        const int dentro = leOu(profundidade + 1);
        if (dentro < 0)
            return -1;
        if (simbolos_.at(pos_).tipo != Simbolo::Fecha)
            return erroEm(simbolos_.at(pos_), QStringLiteral("falta \")\""));
        ++pos_;
        return dentro;
    }
    return leComparacao(profundidade);
}

// Reads one side of a comparison. A name becomes the index of the first column matching it in any
// case. A literal is only consumed here and stays in lido, because its conversion needs the column
// on the other side.
bool FiltroDbf::leTermo(Termo* termo, Simbolo* lido) {
    *lido = simbolos_.at(pos_);
    switch (lido->tipo) {
    case Simbolo::Nome: {
        for (int i = 0; i < colunas_.size(); ++i)
            if (colunas_.at(i).nome.compare(lido->texto, Qt::CaseInsensitive) == 0) {
                termo->coluna = i;
                ++pos_;
                return true;
            }
        return erroEm(*lido, QStringLiteral("a tabela não tem o campo \"%1\"").arg(lido->texto)) >= 0;
    }
    case Simbolo::Texto: case Simbolo::Numero: case Simbolo::Logico:
        ++pos_;
        return true;
    default:
        return erroEm(*lido, QStringLiteral("esperava um campo ou um valor")) >= 0;
    }
}

// Converts a literal symbol into the kind of the given column, so that evaluation compares like
// with like. Any refusal names the column and what it needs.
bool FiltroDbf::converte(const Simbolo& s, int coluna, QVariant* valor) {
    const Especie e = especie(colunas_.at(coluna).tipo);
    const QString& nome = colunas_.at(coluna).nome;
    const auto recusa = [&](const QString& o_que) {
        return erroEm(s, QStringLiteral("o campo %1 pede %2").arg(nome, o_que)) >= 0;
    };
    switch (e) {
    case Especie::Texto:
        if (s.tipo != Simbolo::Texto)
            return recusa(QStringLiteral("um texto entre aspas simples"));
        {
            // Fields are read without the spaces that pad them; so is what they are compared with.
            QString t = s.texto;
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            *valor = t;
        }
        return true;
    case Especie::Numero: {
        QString exato;
        // Any symbol but a logical is tried, so a quoted '12.5' is accepted too when NumeroDbf::le
        // finds it valid. A text holding a comma is refused, and the message asks for a point as
        // the decimal mark.
        if (s.tipo == Simbolo::Logico || NumeroDbf::le(s.texto.toLatin1(), 0, &exato) != NumeroDbf::Valido ||
            s.texto.contains(QLatin1Char(',')))
            return recusa(QStringLiteral("um número (com ponto nas casas decimais)"));
        *valor = exato;
        return true;
    }
    case Especie::Data: case Especie::DataHora: {
        if (s.tipo != Simbolo::Texto)
            return recusa(QStringLiteral("uma data entre aspas simples ('dd/mm/aaaa')"));
        const QString t = s.texto.trimmed();
        QDateTime dh;
        // The date-and-time formats are tried in order and the first that reads is kept. The plain
        // date formats are tried separately, for a date column.
        for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"})
            if (!dh.isValid())
                dh = QDateTime::fromString(t, QLatin1String(formato));
        QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (e == Especie::Data) {
            if (!d.isValid())
                return recusa(QStringLiteral("uma data válida ('dd/mm/aaaa')"));
            *valor = d;
        } else {
            // A datetime column accepts a bare date as the start of that day, but a date column
            // refuses a text that also carries a time.
            if (!dh.isValid() && d.isValid())
                dh = d.startOfDay();
            if (!dh.isValid())
                return recusa(QStringLiteral("uma data e hora válidas ('dd/mm/aaaa hh:mm:ss')"));
            *valor = dh;
        }
        return true;
    }
    case Especie::Logico: {
        const QString t = s.texto.toUpper();
        // Accepts a logical symbol or a quoted 'T' or 'F' in any case. Both TRUE and 'T' start
        // with T, and that gives the boolean.
        if (s.tipo == Simbolo::Logico || (s.tipo == Simbolo::Texto && (t == QLatin1String("T") || t == QLatin1String("F")))) {
            *valor = t.startsWith(QLatin1Char('T'));
            return true;
        }
        return recusa(QStringLiteral("TRUE ou FALSE"));
    }
    case Especie::Binario:
        break;
    }
    return erroEm(s, QStringLiteral("o campo %1 não pode ser comparado").arg(nome)) >= 0;
}

// Builds one comparison node or one IS [NOT] NULL node. The depth argument goes unused, since a
// comparison nests nothing.
int FiltroDbf::leComparacao(int) {
    No no;
    Simbolo sa, sb;
    if (!leTermo(&no.a, &sa))
        return -1;
    if (palavra("IS")) {
        ++pos_;
        // Only a field may be tested for null, so a literal on the left is refused.
        if (no.a.coluna < 0)
            return erroEm(sa, QStringLiteral("IS NULL vale só para campos"));
        if (palavra("NOT")) {
            no.negado = true;
            ++pos_;
        }
        if (!palavra("NULL"))
            return erroEm(simbolos_.at(pos_), QStringLiteral("esperava NULL"));
        ++pos_;
        no.tipo = Tipo::Nulo;
        nos_.append(no);
        return int(nos_.size()) - 1;
    }
    const Simbolo op = simbolos_.at(pos_);
    if (op.tipo != Simbolo::Operador)
        return erroEm(op, QStringLiteral("esperava um operador de comparação (=, <>, <, >, <=, >=)"));
    ++pos_;
    static const QHash<QString, Operador> operadores = {
        {QStringLiteral("="), Operador::Igual},       {QStringLiteral("<>"), Operador::Diferente},
        {QStringLiteral("!="), Operador::Diferente},  {QStringLiteral("<"), Operador::Menor},
        {QStringLiteral(">"), Operador::Maior},       {QStringLiteral("<="), Operador::MenorIgual},
        {QStringLiteral(">="), Operador::MaiorIgual},
    };
    // Every text an Operador symbol can hold is in this table, because the reader makes no others.
    no.op = operadores.value(op.texto);
    if (!leTermo(&no.b, &sb))
        return -1;
    // At least one side must be a field. Two fields must be of the same kind and not binary; Int
    // against Double is allowed, as both are numbers. With one field, the literal on the other
    // side is converted to that field's kind.
    if (no.a.coluna < 0 && no.b.coluna < 0)
        return erroEm(sa, QStringLiteral("a comparação precisa de um campo"));
    if (no.a.coluna >= 0 && no.b.coluna >= 0) {
        const Especie ea = especie(colunas_.at(no.a.coluna).tipo);
        if (ea != especie(colunas_.at(no.b.coluna).tipo) || ea == Especie::Binario)
            return erroEm(sa, QStringLiteral("os campos %1 e %2 não podem ser comparados")
                                  .arg(colunas_.at(no.a.coluna).nome, colunas_.at(no.b.coluna).nome));
    } else if (no.a.coluna < 0) {
        if (!converte(sa, no.b.coluna, &no.a.literal))
            return -1;
    } else if (!converte(sb, no.a.coluna, &no.b.literal)) {
        return -1;
    }
    const int coluna = no.a.coluna >= 0 ? no.a.coluna : no.b.coluna;
    // Logical values have no order, so only = and <> apply to them.
    if (especie(colunas_.at(coluna).tipo) == Especie::Logico && no.op != Operador::Igual && no.op != Operador::Diferente)
        return erroEm(op, QStringLiteral("campos lógicos só se comparam com = e <>"));
    nos_.append(no);
    return int(nos_.size()) - 1;
}

// A column index beyond the row's values gives a null QVariant, which makes any comparison with it
// false.
QVariant FiltroDbf::valorDe(const Termo& t, const QVector<QVariant>& valores) const {
    return t.coluna >= 0 ? valores.value(t.coluna) : t.literal;
}

bool FiltroDbf::aceita(const QVector<QVariant>& valores) const {
    return raiz_ < 0 || avalia(raiz_, valores);
}

// Evaluates the node at indice over one row's values. OR and AND stop at the first side that
// decides the result.
bool FiltroDbf::avalia(int indice, const QVector<QVariant>& valores) const {
    const No& no = nos_.at(indice);
    switch (no.tipo) {
    case Tipo::Ou: return avalia(no.esq, valores) || avalia(no.dir, valores);
    case Tipo::E: return avalia(no.esq, valores) && avalia(no.dir, valores);
    case Tipo::Nao: return !avalia(no.esq, valores);
    case Tipo::Nulo: return valorDe(no.a, valores).isNull() != no.negado;
    case Tipo::Compara: break;
    }
    const QVariant a = valorDe(no.a, valores);
    const QVariant b = valorDe(no.b, valores);
    // A null on either side makes the comparison false, whatever the operator. A NOT over it is
    // then true, so NOT (a = 1) accepts a row whose a is null; IS NULL tests nulls directly.
    if (a.isNull() || b.isNull())
        return false;
    // Both sides are of the column's kind, because literals were converted at compile time and two
    // fields were checked to share a kind.
    const int coluna = no.a.coluna >= 0 ? no.a.coluna : no.b.coluna;
    int r = 0;
    switch (especie(colunas_.at(coluna).tipo)) {
    // Texts compare case-sensitively by character codes. Numbers go through decimal texts, so a
    // Double, a LongLong and an exact decimal text compare with one another and the text is not
    // rounded.
    case Especie::Texto: r = a.toString().compare(b.toString()); break;
    case Especie::Numero: r = comparaDecimais(decimal(a), decimal(b)); break;
    case Especie::Data: r = a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0); break;
    case Especie::DataHora: r = a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0); break;
    // Logicals give only equal or different, which is enough for the = and <> allowed on them.
    case Especie::Logico: r = a.toBool() == b.toBool() ? 0 : 1; break;
    case Especie::Binario: return false;
    }
    switch (no.op) {
    case Operador::Igual: return r == 0;
    case Operador::Diferente: return r != 0;
    case Operador::Menor: return r < 0;
    case Operador::Maior: return r > 0;
    case Operador::MenorIgual: return r <= 0;
    case Operador::MaiorIgual: return r >= 0;
    }
    return false;
}
