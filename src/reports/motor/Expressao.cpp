/*
 * Parses a report formula once, at construction, into a tree of No nodes, and evaluates that tree
 * against one row each time avalia is called. Analisador reads the text with one token of
 * lookahead and descends the precedence levels OR, AND, NOT, comparison, + - &, * / DIV MOD, sign,
 * primary; each level passes a depth one higher to entra, which throws past kProfundidadeMaxima.
 * Avaliador walks the tree and asks the Campos function for each field it reaches. Both throw
 * Erro: the constructor turns it into erro_ with an empty raiz_, and avalia turns it into an
 * invalid result plus a message in falha.
 */
#include "Expressao.h"

#include "Erro.h"
#include "Funcoes.h"
#include "Mascara.h"
#include "Sessao.h"

#include <QDateTime>
#include <cmath>
#include <vector>

namespace {
// The constructor rejects longer texts before parsing, so the tokenizer's scans over the text stay
// bounded.
constexpr int kTamanhoMaximo = 8192;
// Each parenthesised term costs eight levels (ou, e, nao, comparacao, soma, produto, unario,
// primario), so (((((((1))))))) with seven pairs parses, but eight pairs fails when e is entered
// at depth 65; NOT and signs add levels too.
constexpr int kProfundidadeMaxima = 64;

// Literal keeps valor (an invalid QVariant stands for NULL); Campo and Funcao use nome; Unario has
// one child, Binario two, and Funcao one per argument.
enum class Tipo { Literal, Campo, Unario, Binario, Funcao };
} // namespace

// Each node owns its children, so resetting raiz_ frees the whole tree.
struct Expressao::No {
    Tipo tipo = Tipo::Literal;
    QVariant valor;
    QString nome;  // field, function or operator
    std::vector<std::unique_ptr<No>> filhos;
};

namespace {

using No = Expressao::No;

// Recursive-descent parser; tok_ and texto_ hold the single lookahead token, and the first problem
// throws Erro, so a tree comes back only for text that parses to its end.
class Analisador {
public:
    explicit Analisador(const QString& t) : t_(t) {}

    // Requiring Fim after the top level makes "1 2" fail at the 2 instead of quietly ignoring it.
    std::unique_ptr<No> analisa() {
        proximoToken();
        auto r = ou(0);
        if (tok_ != Tok::Fim)
            falha(QStringLiteral("símbolo inesperado \"%1\"").arg(texto_));
        return r;
    }

private:
    enum class Tok { Fim, Numero, Texto, Nome, Op, AbreP, FechaP, Virgula };

    [[noreturn]] void falha(const QString& m) { throw Erro(m); }

    // Numbers are a run of digits and dots, so "1.2.3" is read as one token and rejected later by
    // primario; a leading dot starts a number only when a digit follows it, as in ".5".
    void proximoToken() {
        while (p_ < t_.size() && t_[p_].isSpace())
            ++p_;
        texto_.clear();
        if (p_ >= t_.size()) { tok_ = Tok::Fim; return; }
        const QChar c = t_[p_];
        if (c.isDigit() || (c == QLatin1Char('.') && p_ + 1 < t_.size() && t_[p_ + 1].isDigit())) {
            const int i = p_;
            while (p_ < t_.size() && (t_[p_].isDigit() || t_[p_] == QLatin1Char('.')))
                ++p_;
            texto_ = t_.mid(i, p_ - i);
            tok_ = Tok::Numero;
            return;
        }
        // Either quote opens a text, and only the same quote closes it; doubled inside it stands
        // for one, so 'it''s' gives it's. Reaching the end first throws.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++p_;
            for (;;) {
                if (p_ >= t_.size()) falha(QStringLiteral("texto sem fim"));
                if (t_[p_] == c) {
                    if (p_ + 1 < t_.size() && t_[p_ + 1] == c) { texto_ += c; p_ += 2; continue; }
                    ++p_;
                    break;
                }
                texto_ += t_[p_++];
            }
            tok_ = Tok::Texto;
            return;
        }
        // Everything up to the next ']' is the name, trimmed, so spaces and operator characters
        // can appear in field names; the flag stops it from being taken as a keyword, constant or
        // function call.
        if (c == QLatin1Char('[')) {
            const int f = t_.indexOf(QLatin1Char(']'), p_);
            if (f < 0) falha(QStringLiteral("falta \"]\""));
            texto_ = t_.mid(p_ + 1, f - p_ - 1).trimmed();
            p_ = f + 1;
            tok_ = Tok::Nome;
            campoEntreColchetes_ = true;
            return;
        }
        // Names, brackets and operators below clear the flag; numbers and texts leave it, but
        // palavra and primario only consult it while tok_ is Nome.
        campoEntreColchetes_ = false;
        // Dots are part of a bare name, so PESSOAS.NOME is a single field token.
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int i = p_;
            while (p_ < t_.size() && (t_[p_].isLetterOrNumber() || t_[p_] == QLatin1Char('_') || t_[p_] == QLatin1Char('.')))
                ++p_;
            texto_ = t_.mid(i, p_ - i);
            tok_ = Tok::Nome;
            return;
        }
        if (c == QLatin1Char('(')) { ++p_; tok_ = Tok::AbreP; return; }
        if (c == QLatin1Char(')')) { ++p_; tok_ = Tok::FechaP; return; }
        if (c == QLatin1Char(',')) { ++p_; tok_ = Tok::Virgula; return; }
        // Two-character operators come before their one-character prefixes so that "<=" is not
        // read as "<" followed by "=".
        static const char* const ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">", "+", "-", "*", "/", "&"};
        for (const char* op : ops) {
            const QLatin1String o(op);
            if (t_.mid(p_, o.size()) == o) {
                p_ += o.size();
                texto_ = o;
                tok_ = Tok::Op;
                return;
            }
        }
        falha(QStringLiteral("caractere inválido \"%1\"").arg(c));
    }

    // Keywords match in any case and only as bare names, so [AND] or [or] remains a field.
    bool palavra(const char* p) const {
        return tok_ == Tok::Nome && !campoEntreColchetes_ && texto_.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    bool op(const char* o) const { return tok_ == Tok::Op && texto_ == QLatin1String(o); }

    void entra(int nivel) {
        if (nivel > kProfundidadeMaxima)
            falha(QStringLiteral("expressão aninhada demais"));
    }

    static std::unique_ptr<No> binario(const QString& op, std::unique_ptr<No> a, std::unique_ptr<No> b) {
        auto n = std::make_unique<No>();
        n->tipo = Tipo::Binario;
        n->nome = op;
        n->filhos.push_back(std::move(a));
        n->filhos.push_back(std::move(b));
        return n;
    }

    // The while loops make AND, OR, + - & and * / DIV MOD left-associative, so 10 - 3 - 2 builds
    // (10 - 3) - 2 and gives 5.
    std::unique_ptr<No> ou(int nivel) {
        entra(nivel);
        auto a = e(nivel + 1);
        while (palavra("OR")) {
            proximoToken();
            a = binario(QStringLiteral("OR"), std::move(a), e(nivel + 1));
        }
        return a;
    }
    std::unique_ptr<No> e(int nivel) {
        entra(nivel);
        auto a = nao(nivel + 1);
        while (palavra("AND")) {
            proximoToken();
            a = binario(QStringLiteral("AND"), std::move(a), nao(nivel + 1));
        }
        return a;
    }
    // NOT recurses into itself, so NOT NOT x parses, and it sits above comparison, so NOT a = b
    // means NOT (a = b).
    std::unique_ptr<No> nao(int nivel) {
        entra(nivel);
        if (palavra("NOT")) {
            proximoToken();
            auto n = std::make_unique<No>();
            n->tipo = Tipo::Unario;
            n->nome = QStringLiteral("NOT");
            n->filhos.push_back(nao(nivel + 1));
            return n;
        }
        return comparacao(nivel + 1);
    }
    // An if, not a loop: one comparison per level, so 1 < 2 < 3 leaves the second "<" unread and
    // analisa rejects it. Storing "!=" as "<>" leaves the evaluator one spelling to test.
    std::unique_ptr<No> comparacao(int nivel) {
        entra(nivel);
        auto a = soma(nivel + 1);
        if (op("=") || op("<>") || op("!=") || op("<") || op(">") || op("<=") || op(">=")) {
            const QString o = texto_ == QLatin1String("!=") ? QStringLiteral("<>") : texto_;
            proximoToken();
            a = binario(o, std::move(a), soma(nivel + 1));
        }
        return a;
    }
    std::unique_ptr<No> soma(int nivel) {
        entra(nivel);
        auto a = produto(nivel + 1);
        while (op("+") || op("-") || op("&")) {
            const QString o = texto_;
            proximoToken();
            a = binario(o, std::move(a), produto(nivel + 1));
        }
        return a;
    }
    std::unique_ptr<No> produto(int nivel) {
        entra(nivel);
        auto a = unario(nivel + 1);
        // DIV and MOD are names, uppercased here so the evaluator can compare against "DIV" and
        // "MOD" whatever case was typed.
        while (op("*") || op("/") || palavra("DIV") || palavra("MOD")) {
            const QString o = texto_.toUpper();
            proximoToken();
            a = binario(o, std::move(a), unario(nivel + 1));
        }
        return a;
    }
    // Signs bind tighter than *, so -2 * 3 is (-2) * 3; repeated signs such as --5 nest.
    std::unique_ptr<No> unario(int nivel) {
        entra(nivel);
        if (op("-") || op("+")) {
            const QString o = texto_;
            proximoToken();
            auto n = std::make_unique<No>();
            n->tipo = Tipo::Unario;
            n->nome = o;
            n->filhos.push_back(unario(nivel + 1));
            return n;
        }
        return primario(nivel + 1);
    }
    std::unique_ptr<No> primario(int nivel) {
        entra(nivel);
        auto n = std::make_unique<No>();
        switch (tok_) {
        // Without a dot the token becomes a qlonglong; with a dot, or too large for 64 bits, a
        // double: "12" gives integer 12, "1.5" gives 1.5, "99999999999999999999" gives a double.
        case Tok::Numero: {
            bool ok = false;
            if (!texto_.contains(QLatin1Char('.'))) {
                const qlonglong v = texto_.toLongLong(&ok);
                if (ok) n->valor = v;
            }
            if (!ok) {
                const double d = texto_.toDouble(&ok);
                if (!ok) falha(QStringLiteral("número inválido \"%1\"").arg(texto_));
                n->valor = d;
            }
            proximoToken();
            return n;
        }
        case Tok::Texto:
            n->valor = texto_;
            proximoToken();
            return n;
        // Parentheses restart at the OR level and return the inner node itself; no node records
        // them.
        case Tok::AbreP: {
            proximoToken();
            auto r = ou(nivel + 1);
            if (tok_ != Tok::FechaP) falha(QStringLiteral("falta \")\""));
            proximoToken();
            return r;
        }
        case Tok::Nome: {
            const QString nome = texto_;
            const bool colchetes = campoEntreColchetes_;
            proximoToken();
            // A bare name followed by '(' is a call with its name uppercased and comma-separated
            // arguments, each a full expression; "F()" has no children. Bracketed names are never
            // calls.
            if (!colchetes && tok_ == Tok::AbreP) {
                n->tipo = Tipo::Funcao;
                n->nome = nome.toUpper();
                proximoToken();
                if (tok_ != Tok::FechaP) {
                    for (;;) {
                        n->filhos.push_back(ou(nivel + 1));
                        if (tok_ == Tok::Virgula) { proximoToken(); continue; }
                        break;
                    }
                }
                if (tok_ != Tok::FechaP) falha(QStringLiteral("falta \")\""));
                proximoToken();
                return n;
            }
            // TRUE, FALSE and NULL are recognised in any case only as bare names; NULL leaves
            // valor invalid.
            if (!colchetes) {
                const QString u = nome.toUpper();
                if (u == QLatin1String("TRUE")) { n->valor = true; return n; }
                if (u == QLatin1String("FALSE")) { n->valor = false; return n; }
                if (u == QLatin1String("NULL")) { return n; }
            }
            n->tipo = Tipo::Campo;
            n->nome = nome;
            return n;
        }
        // Reached for ')', ',' or an operator where a value belongs, and for end of text.
        default:
            falha(tok_ == Tok::Fim ? QStringLiteral("expressão incompleta") : QStringLiteral("símbolo inesperado"));
        }
    }

    // A reference to the caller's text, which must outlive the parser.
    const QString& t_;
    int p_ = 0;
    Tok tok_ = Tok::Fim;
    QString texto_;
    bool campoEntreColchetes_ = false;
};

// Covers both an invalid QVariant (absent value, the NULL literal) and a valid one holding a typed
// null.
bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool ehInteiro(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::UInt || id == QMetaType::Short;
}

// Order of reading: booleans as 1 or 0, then DecimalDe; when that yields nothing usable, a text is
// read the office's way, dots dropped and the comma taken as decimal point.
std::optional<double> numero(const QVariant& v) {
    if (nulo(v)) return std::nullopt;
    if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
    if (auto d = DecimalDe(v)) {
        bool ok = false;
        const double r = d->toDouble(&ok);
        if (ok) return r;
    }
    if (v.metaType().id() == QMetaType::QString) {
        // Typed the office's way: "1.234,56".
        QString t = v.toString().trimmed();
        t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double r = t.toDouble(&ok);
        if (ok) return r;
    }
    return std::nullopt;
}

// Checks the stored type only, with no conversion, so a text holding digits is not a number here.
bool ehNumero(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float || ehInteiro(v) || id == QMetaType::ULongLong
           || id == QMetaType::Long;
}

bool ehData(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

// A date becomes midnight of that day; any other value is parsed from its text by
// ConverteDataHora, and failure gives an invalid QDateTime.
QDateTime dataHora(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (auto d = ConverteDataHora(v.toString())) return *d;
    return {};
}

QString texto(const QVariant& v) {
    if (nulo(v)) return {};
    return TextoValor(v);
}

// NULL is false, a bool is itself, a number is true when nonzero; other texts are true only for
// "true" or "s" in any case, so 'N' and an empty text are false.
bool verdade(const QVariant& v) {
    if (nulo(v)) return false;
    if (v.metaType().id() == QMetaType::Bool) return v.toBool();
    if (auto n = numero(v)) return *n != 0;
    const QString t = v.toString().trimmed();
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("s"), Qt::CaseInsensitive) == 0;
}

// Whole values below 9e15 in magnitude come back as qlonglong, so 2.5 * 2 yields integer 5;
// fractions, larger values, NaN and infinities stay double.
QVariant numeroResultado(double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
        return qlonglong(d);
    return d;
}

// If either side is a date both compare as datetimes; otherwise if either has a number type and
// both convert, numerically; otherwise as case-sensitive text with NULL as empty. So 10 against
// '9' compares as numbers, while '10' against '9' compares as text and comes first.
int compara(const QVariant& a, const QVariant& b) {
    if (ehData(a) || ehData(b)) {
        const QDateTime x = dataHora(a), y = dataHora(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ehNumero(a) || ehNumero(b)) {
        const auto x = numero(a), y = numero(b);
        if (x && y)
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    return QString::compare(texto(a), texto(b), Qt::CaseSensitive) < 0 ? -1 : (texto(a) == texto(b) ? 0 : 1);
}

// Evaluates recursively, calling the caller's Campos function, held by reference, each time a
// Campo node is reached.
class Avaliador {
public:
    Avaliador(const Expressao::Campos& campos) : campos_(campos) {}

    QVariant avalia(const No& n) {
        switch (n.tipo) {
        case Tipo::Literal: return n.valor;
        // An empty Campos function and a nullopt answer both throw, so an unknown field fails the
        // whole evaluation instead of reading as NULL.
        case Tipo::Campo: {
            auto v = campos_ ? campos_(n.nome) : std::nullopt;
            if (!v) throw Erro(QStringLiteral("campo \"%1\" não encontrado").arg(n.nome));
            return *v;
        }
        case Tipo::Unario: {
            const QVariant v = avalia(*n.filhos[0]);
            // NOT always yields a bool, so NOT NULL is true; signs pass NULL through and throw on
            // values that do not convert.
            if (n.nome == QLatin1String("NOT")) return !verdade(v);
            if (nulo(v)) return {};
            const auto d = numero(v);
            if (!d) throw Erro(QStringLiteral("valor não numérico"));
            return numeroResultado(n.nome == QLatin1String("-") ? -*d : *d);
        }
        case Tipo::Binario: return binario(n);
        case Tipo::Funcao: return funcao(n);
        }
        return {};
    }

private:
    QVariant binario(const No& n) {
        const QString& o = n.nome;
        // AND and OR evaluate their right side only when the left does not decide, so an unknown
        // field on the right goes unreported when it is skipped.
        if (o == QLatin1String("AND")) return verdade(avalia(*n.filhos[0])) && verdade(avalia(*n.filhos[1]));
        if (o == QLatin1String("OR")) return verdade(avalia(*n.filhos[0])) || verdade(avalia(*n.filhos[1]));
        const QVariant a = avalia(*n.filhos[0]);
        const QVariant b = avalia(*n.filhos[1]);
        // & always joins text, NULL counting as empty, so NULL & 'x' gives 'x'.
        if (o == QLatin1String("&")) return texto(a) + texto(b);
        if (o == QLatin1String("=")) return compara(a, b) == 0;
        if (o == QLatin1String("<>")) return compara(a, b) != 0;
        if (o == QLatin1String("<")) return compara(a, b) < 0;
        if (o == QLatin1String(">")) return compara(a, b) > 0;
        if (o == QLatin1String("<=")) return compara(a, b) <= 0;
        if (o == QLatin1String(">=")) return compara(a, b) >= 0;
        if (o == QLatin1String("+")) {
            // Texts join; a date plus a number of days moves the date.
            const bool textual = (a.metaType().id() == QMetaType::QString && !numero(a)) ||
                                 (b.metaType().id() == QMetaType::QString && !numero(b));
            // A text that does not read as a number on either side makes + a join; a date plus a
            // number moves it by the number cut to whole days, so 2.7 adds 2. Anything else falls
            // through to the arithmetic below.
            if (textual) return texto(a) + texto(b);
            if (ehData(a) && numero(b)) return dataHora(a).addDays(qint64(*numero(b)));
        }
        // From here on any NULL operand gives NULL, so NULL + 1 is NULL.
        if (nulo(a) || nulo(b)) return {};
        // daysTo counts from b to a, so the 10th of a month minus the 1st of the same month gives
        // 9.
        if (o == QLatin1String("-") && ehData(a) && ehData(b))
            return qlonglong(dataHora(b).daysTo(dataHora(a)));
        if (o == QLatin1String("-") && ehData(a) && numero(b))
            return dataHora(a).addDays(-qint64(*numero(b)));
        const auto x = numero(a), y = numero(b);
        if (!x || !y) throw Erro(QStringLiteral("valor não numérico em \"%1\"").arg(o));
        if (o == QLatin1String("+")) return numeroResultado(*x + *y);
        if (o == QLatin1String("-")) return numeroResultado(*x - *y);
        if (o == QLatin1String("*")) return numeroResultado(*x * *y);
        // Applies to /, DIV and MOD alike: a zero divisor yields NULL instead of an infinity.
        if (*y == 0) return {};  // division by zero prints nothing
        // Always a double, so 6 / 3 gives 2.0 while 6 DIV 3 gives integer 2.
        if (o == QLatin1String("/")) return *x / *y;
        // DIV truncates toward zero, so -7 DIV 2 is -3; MOD truncates both operands first and
        // keeps the dividend's sign, so 7.9 MOD 3 is 1 and -7 MOD 2 is -1.
        if (o == QLatin1String("DIV")) return numeroResultado(std::trunc(*x / *y));
        if (o == QLatin1String("MOD")) return numeroResultado(std::fmod(std::trunc(*x), std::trunc(*y)));
        return {};
    }

    // Arity is checked by exige before any argument is evaluated, and arg evaluates one argument
    // on demand, so IF evaluates only the branch it picks and COALESCE stops at its first
    // non-null.
    QVariant funcao(const No& n) {
        const QString& f = n.nome;
        const int na = int(n.filhos.size());
        auto exige = [&](int min, int max) {
            if (na < min || na > max)
                throw Erro(QStringLiteral("número de argumentos errado em %1").arg(f));
        };
        auto arg = [&](int i) { return avalia(*n.filhos[size_t(i)]); };
        // Throws for NULL as well as for values that do not convert.
        auto num = [&](int i) {
            const QVariant v = arg(i);
            const auto d = numero(v);
            if (!d) throw Erro(QStringLiteral("%1 espera um número").arg(f));
            return *d;
        };
        if (f == QLatin1String("IF") || f == QLatin1String("IIF") || f == QLatin1String("SE")) {
            exige(2, 3);
            if (verdade(arg(0))) return arg(1);
            // Two-argument IF yields NULL when the condition is false.
            return na == 3 ? arg(2) : QVariant();
        }
        if (f == QLatin1String("UPPER") || f == QLatin1String("MAIUSCULAS")) { exige(1, 1); return texto(arg(0)).toUpper(); }
        if (f == QLatin1String("LOWER") || f == QLatin1String("MINUSCULAS")) { exige(1, 1); return texto(arg(0)).toLower(); }
        if (f == QLatin1String("TRIM")) { exige(1, 1); return texto(arg(0)).trimmed(); }
        if (f == QLatin1String("LENGTH") || f == QLatin1String("LEN")) { exige(1, 1); return qlonglong(texto(arg(0)).size()); }
        // Positions count from 1: COPY('abcdef', 2, 3) gives 'bcd'. A start outside 1..length or a
        // count of zero or less gives ''; without a count, the rest of the text.
        if (f == QLatin1String("COPY") || f == QLatin1String("SUBSTR")) {
            exige(2, 3);
            const QString s = texto(arg(0));
            const qlonglong ini = qlonglong(num(1));
            const qlonglong qt = na == 3 ? qlonglong(num(2)) : s.size();
            if (ini < 1 || ini > s.size() || qt <= 0) return QString();
            return s.mid(int(ini - 1), int(std::min<qlonglong>(qt, s.size())));
        }
        // The count is clamped to 0..length before conversion, so negative counts give '' and
        // counts past the end give the whole text.
        if (f == QLatin1String("LEFT")) { exige(2, 2); const QString s = texto(arg(0)); return s.left(int(std::clamp<double>(num(1), 0, s.size()))); }
        if (f == QLatin1String("RIGHT")) { exige(2, 2); const QString s = texto(arg(0)); return s.right(int(std::clamp<double>(num(1), 0, s.size()))); }
        // POS takes the text sought first and the text searched second and returns a 1-based
        // position, 0 when absent: POS('c', 'abc') gives 3.
        if (f == QLatin1String("POS")) { exige(2, 2); return qlonglong(texto(arg(1)).indexOf(texto(arg(0))) + 1); }
        if (f == QLatin1String("REPLACE")) {
            exige(3, 3);
            const QString s = texto(arg(0)), de = texto(arg(1)), para = texto(arg(2));
            if (de.isEmpty()) return s;
            // Replaces every occurrence, ignoring case; an empty search text returns the input
            // unchanged.
            return QString(s).replace(de, para, Qt::CaseInsensitive);
        }
        if (f == QLatin1String("STR")) { exige(1, 1); return texto(arg(0)); }
        // VAL never throws: NULL or text that does not read as a number gives integer 0.
        if (f == QLatin1String("VAL")) { exige(1, 1); const auto d = numero(arg(0)); return d ? numeroResultado(*d) : QVariant(qlonglong(0)); }
        if (f == QLatin1String("INT") || f == QLatin1String("TRUNC")) { exige(1, 1); return numeroResultado(std::trunc(num(0))); }
        // Decimals are clamped to 0..10; std::round goes half away from zero, so ROUND(2.5) gives
        // 3 and ROUND(-2.5) gives -3.
        if (f == QLatin1String("ROUND")) {
            exige(1, 2);
            const double casas = na == 2 ? std::clamp(num(1), 0.0, 10.0) : 0.0;
            const double m = std::pow(10.0, casas);
            return numeroResultado(std::round(num(0) * m) / m);
        }
        if (f == QLatin1String("ABS")) { exige(1, 1); return numeroResultado(std::fabs(num(0))); }
        if (f == QLatin1String("MIN") || f == QLatin1String("MAX")) {
            exige(1, 32);
            // Starts from the first argument, but a NULL result is replaced by the next argument
            // and NULL candidates are never taken, so NULLs are skipped unless every argument is
            // NULL; mixed types are ordered by compara.
            QVariant r = arg(0);
            for (int i = 1; i < na; ++i) {
                const QVariant v = arg(i);
                if (nulo(r) || (!nulo(v) && (f == QLatin1String("MIN") ? compara(v, r) < 0 : compara(v, r) > 0)))
                    r = v;
            }
            return r;
        }
        if (f == QLatin1String("COALESCE")) {
            exige(1, 32);
            for (int i = 0; i < na; ++i) {
                const QVariant v = arg(i);
                if (!nulo(v)) return v;
            }
            return {};
        }
        // Empty text counts as null here too.
        if (f == QLatin1String("ISNULL")) { exige(1, 1); const QVariant v = arg(0); return nulo(v) || texto(v).isEmpty(); }
        // Both take the format first and the value second.
        if (f == QLatin1String("FORMATFLOAT")) { exige(2, 2); return FormataMascara(texto(arg(0)), arg(1), QMetaType::fromType<double>()); }
        if (f == QLatin1String("FORMATDATETIME")) { exige(2, 2); return FormataDataHora(texto(arg(0)), dataHora(arg(1))); }
        // Date and time come from sessao().relogio; TIME returns text formatted as hh:nn:ss, not a
        // time value.
        if (f == QLatin1String("DATE") || f == QLatin1String("TODAY")) { exige(0, 0); return sessao().relogio.hoje(); }
        if (f == QLatin1String("NOW")) { exige(0, 0); return sessao().relogio.agora(); }
        if (f == QLatin1String("TIME")) { exige(0, 0); return FormataDataHora(QStringLiteral("hh:nn:ss"), sessao().relogio.agora()); }
        // YEAR, MONTH and DAY give NULL when the argument does not become a valid datetime.
        if (f == QLatin1String("YEAR")) { exige(1, 1); const QDateTime d = dataHora(arg(0)); return d.isValid() ? QVariant(qlonglong(d.date().year())) : QVariant(); }
        if (f == QLatin1String("MONTH")) { exige(1, 1); const QDateTime d = dataHora(arg(0)); return d.isValid() ? QVariant(qlonglong(d.date().month())) : QVariant(); }
        if (f == QLatin1String("DAY")) { exige(1, 1); const QDateTime d = dataHora(arg(0)); return d.isValid() ? QVariant(qlonglong(d.date().day())) : QVariant(); }
        if (f == QLatin1String("EXTENSO")) { exige(1, 1); const QDateTime d = dataHora(arg(0)); return d.isValid() ? DataPorExtenso(d.date()) : QString(); }
        // Function names are checked only when evaluated, so a misspelled call still leaves
        // valida() true and fails only when a row reaches it, never if it sits in an IF branch
        // that is not taken.
        throw Erro(QStringLiteral("função desconhecida %1").arg(f));
    }

    const Expressao::Campos& campos_;
};

} // namespace

// An overlong text and a parse error both set erro_ and leave raiz_ empty; valida() only tests
// erro_.
Expressao::Expressao(const QString& texto) {
    if (texto.size() > kTamanhoMaximo) {
        erro_ = QStringLiteral("expressão longa demais");
        return;
    }
    try {
        raiz_ = Analisador(texto).analisa();
    } catch (const Erro& e) {
        erro_ = e.texto();
        raiz_.reset();
    }
}

Expressao::~Expressao() = default;
// Defaulted here, where No is complete, because destroying a unique_ptr<No> needs the full type.
Expressao::Expressao(Expressao&&) noexcept = default;
Expressao& Expressao::operator=(Expressao&&) noexcept = default;

// A fresh Avaliador per call keeps this const and stateless between rows; the invalid result of a
// failure looks like a NULL result, so only a filled falha tells the two apart.
QVariant Expressao::avalia(const Campos& campos, QString* falha) const {
    if (!raiz_) {
        if (falha) *falha = erro_;
        return {};
    }
    try {
        Avaliador a(campos);
        return a.avalia(*raiz_);
    } catch (const Erro& e) {
        if (falha) *falha = e.texto();
        return {};
    }
}
