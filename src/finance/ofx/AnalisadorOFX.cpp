/*
 * Parses OFX bytes in one forward scan: analisa starts at the <OFX> start tag, skips comments and
 * <?…>/<!…> tags, and turns each start tag into abre and each end tag into one or more fecha calls
 * on the element stack pilha_. Text between tags is only recorded as a byte range on the open
 * element; it is decoded when fecha hands a childless element to folha, which writes it into the
 * current statement or transaction. emExtrato_ and emTransacao_ record whether a statement or a
 * transaction is open, and closing one runs fimTransacao or fimExtrato, which check it and append
 * it. Every fault goes through falha, whose false return each caller passes straight up.
 */
#include "AnalisadorOFX.h"

#include "TOFXReader.h"
#include "ValoresOFX.h"

#include <cstring>

namespace {

bool branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
// Characters a tag name may hold; after the name only blanks and then '>' or "/>" may follow, so a
// tag with attributes is refused as malformed.
bool letraNome(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'
           || c == ':';
}
// ASCII only: bytes at or above 0x80 come back unchanged.
char maiuscula(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Where "<OFX>" (any case, blanks before '>' allowed) opens the body; -1 when it never does.
qsizetype inicioOfx(QByteArrayView d) {
    // i + 4 < size keeps d[i + 4], the first place a blank or '>' may sit, in range; "<ofx >"
    // matches, while "<OFXHEADER>" does not because 'H' is neither a blank nor '>'.
    for (qsizetype i = 0; i + 4 < d.size(); ++i) {
        if (d[i] != '<' || maiuscula(d[i + 1]) != 'O' || maiuscula(d[i + 2]) != 'F' || maiuscula(d[i + 3]) != 'X')
            continue;
        qsizetype j = i + 4;
        while (j < d.size() && branco(d[j]))
            ++j;
        if (j < d.size() && d[j] == '>')
            return i;
    }
    return -1;
}

// Lines are ended by LF, CR LF, CR CR LF or a lone CR.
int linhaDe(QByteArrayView d, qsizetype pos) {
    int linha = 1;
    for (qsizetype i = 0; i < pos && i < d.size(); ++i) {
        if (d[i] == '\n')
            ++linha;
        else if (d[i] == '\r' && (i + 1 >= d.size() || (d[i + 1] != '\n' && d[i + 1] != '\r')))
            ++linha;
    }
    return linha;
}

} // namespace

// d_ is only a view, so the caller's bytes must outlive the parser; texto and folha slice it long
// after construction.
AnalisadorOFX::AnalisadorOFX(QByteArrayView dados) : d_(dados) {}

// Case-insensitive linear lookup; a name longer than 12 characters, the length of "BANKACCTFROM",
// the longest in the table, is Outra before any copy, which keeps the 12-byte buffer in bounds.
AnalisadorOFX::Tag AnalisadorOFX::tagDe(const char* nome, int tamanho) {
    struct Entrada { const char* nome; int tamanho; Tag tag; };
// sizeof of a string literal counts its terminating NUL, hence the -1.
#define COLMEIA_TAG(n, t) Entrada{n, int(sizeof(n) - 1), Tag::t}
    static constexpr Entrada kTags[] = {
        COLMEIA_TAG("OFX", Ofx),           COLMEIA_TAG("STMTRS", Stmtrs),     COLMEIA_TAG("CCSTMTRS", Ccstmtrs),
        COLMEIA_TAG("BANKACCTFROM", Bankacctfrom), COLMEIA_TAG("CCACCTFROM", Ccacctfrom), COLMEIA_TAG("BANKID", Bankid),
        COLMEIA_TAG("ACCTID", Acctid),     COLMEIA_TAG("ACCTTYPE", Accttype), COLMEIA_TAG("LEDGERBAL", Ledgerbal),
        COLMEIA_TAG("BALAMT", Balamt),     COLMEIA_TAG("STMTTRN", Stmttrn),   COLMEIA_TAG("TRNTYPE", Trntype),
        COLMEIA_TAG("DTPOSTED", Dtposted), COLMEIA_TAG("TRNAMT", Trnamt),     COLMEIA_TAG("FITID", Fitid),
        COLMEIA_TAG("CHECKNUM", Checknum), COLMEIA_TAG("MEMO", Memo),         COLMEIA_TAG("NAME", Name),
        COLMEIA_TAG("PAYEE", Payee)};
#undef COLMEIA_TAG
    if (tamanho > 12)
        return Tag::Outra;
    char maiusculo[12];
    for (int i = 0; i < tamanho; ++i)
        maiusculo[i] = maiuscula(nome[i]);
    for (const auto& t : kTags)
        if (t.tamanho == tamanho && std::memcmp(t.nome, maiusculo, tamanho) == 0)
            return t.tag;
    return Tag::Outra;
}

// The leaves this reader takes: one of them left empty and followed by a start tag is an empty value,
// not the parent of what follows.
bool AnalisadorOFX::folhaLida(Tag t) {
    // Outra and the aggregates are not listed: such an element closes before a start tag only when
    // it already holds text, otherwise it becomes that tag's parent.
    switch (t) {
    case Tag::Bankid: case Tag::Acctid: case Tag::Accttype: case Tag::Balamt: case Tag::Trntype:
    case Tag::Dtposted: case Tag::Trnamt: case Tag::Fitid: case Tag::Checknum: case Tag::Memo: case Tag::Name:
        return true;
    default:
        return false;
    }
}

// Always returns false so callers can write return falha(...); the pass stops at the first false,
// so erro_ keeps the first fault.
bool AnalisadorOFX::falha(qsizetype pos, const QString& motivo) {
    linha_ = linhaDe(d_, pos);
    erro_ = QStringLiteral("Linha %1: %2").arg(linha_).arg(motivo);
    return false;
}

QString AnalisadorOFX::texto(const No& no) const {
    // A leaf that never got non-blank text keeps valorInicio at -1 and reads as an empty string;
    // otherwise its range is decoded with the charset chosen once in analisa.
    if (no.valorInicio < 0)
        return {};
    return ValoresOFX::texto(d_.sliced(no.valorInicio, no.valorFim - no.valorInicio), utf8_);
}

bool AnalisadorOFX::analisa() {
    // A NUL byte anywhere, even before <OFX>, refuses the whole file, with the line of the first
    // one.
    if (const void* nulo = std::memchr(d_.data(), 0, d_.size()))
        return falha(static_cast<const char*>(nulo) - d_.data(), QStringLiteral("o arquivo contém bytes nulos."));
    // Bytes before this start tag, such as SGML header lines or an XML declaration, are never read
    // as tags.
    const qsizetype inicio = inicioOfx(d_);
    if (inicio < 0)
        return falha(0, QStringLiteral("o arquivo não é um arquivo OFX."));
    // The charset is judged over all of the bytes, header included, and applies to every leaf.
    utf8_ = ValoresOFX::ehUtf8(d_);

    const char* base = d_.data();
    const qsizetype fim = d_.size();
    qsizetype i = inicio;
    bool fechouOfx = false;
    while (i < fim && !fechouOfx) {
        if (base[i] != '<') {
            const void* prox = std::memchr(base + i, '<', fim - i);
            const qsizetype j = prox ? static_cast<const char*>(prox) - base : fim;
            // Text is kept only for a top element that has no child yet and is not <OFX>; text
            // that follows a child element is dropped.
            if (!pilha_.empty() && !pilha_.back().filhos && pilha_.back().tag != Tag::Ofx) {
                No& topo = pilha_.back();
                qsizetype a = i, b = j;
                // Surrounding blanks are cut from the range, so a gap holding only blanks leaves
                // the element empty.
                while (a < b && branco(base[a]))
                    ++a;
                while (b > a && branco(base[b - 1]))
                    --b;
                if (a < b) {
                    // Text after a comment inside a value continues it.
                    if (topo.valorInicio < 0)
                        topo.valorInicio = a;
                    topo.valorFim = b;
                }
            }
            i = j;
            continue;
        }
        // The search for "-->" starts after "<!--", so "<!-->" does not close itself; for
        // "<!--ab-->" f is 2 and i moves 9 bytes, past the comment.
        if (i + 3 < fim && base[i + 1] == '!' && base[i + 2] == '-' && base[i + 3] == '-') {
            const QByteArrayView resto = d_.sliced(i + 4);
            const qsizetype f = resto.indexOf(QByteArrayView("-->"));
            if (f < 0)
                return falha(i, QStringLiteral("comentário sem fim."));
            i += 4 + f + 3;
            continue;
        }
        // Declarations and processing instructions end at the first '>'; their contents are not
        // checked.
        if (i + 1 < fim && (base[i + 1] == '?' || base[i + 1] == '!')) {
            const void* f = std::memchr(base + i, '>', fim - i);
            if (!f)
                return falha(i, QStringLiteral("tag malformada."));
            i = static_cast<const char*>(f) - base + 1;
            continue;
        }
        const bool fechamento = i + 1 < fim && base[i + 1] == '/';
        qsizetype n = i + (fechamento ? 2 : 1);
        const qsizetype nome = n;
        while (n < fim && letraNome(base[n]))
            ++n;
        // Caps the length before narrowing to int so a huge run of name characters cannot
        // overflow; anything over 64 is refused just below.
        const int tamanho = int(qMin<qsizetype>(n - nome, 1 << 20));
        qsizetype k = n;
        while (k < fim && branco(base[k]))
            ++k;
        // "<TAG />" is accepted; "</TAG/>" is not, because base[k] is then '/'.
        const bool vazio = !fechamento && k + 1 < fim && base[k] == '/' && base[k + 1] == '>';
        if (tamanho == 0 || tamanho > 64 || k >= fim || (base[k] != '>' && !vazio))
            return falha(i, QStringLiteral("tag malformada."));
        const qsizetype depois = k + (vazio ? 2 : 1);
        if (fechamento) {
            // Searches from the top for the nearest open element with the same name, compared
            // case-insensitively, so </STMTTRN> also closes a <MEMO> left without its end tag.
            qsizetype alvo = qsizetype(pilha_.size()) - 1;
            for (; alvo >= 0; --alvo) {
                const No& no = pilha_[alvo];
                if (no.tamanhoNome == tamanho && qstrnicmp(base + no.nome, base + nome, tamanho) == 0)
                    break;
            }
            if (alvo < 0)
                return falha(i, QStringLiteral("tag de fechamento </%1> sem abertura.")
                                    .arg(QString::fromLatin1(base + nome, tamanho)));
            // Each element above the match goes through fecha, so its value is still read before
            // the match closes.
            while (qsizetype(pilha_.size()) > alvo + 1)
                if (!fecha(i))
                    return false;
            // Read before fecha pops the element.
            fechouOfx = pilha_.back().tag == Tag::Ofx;
            if (!fecha(i))
                return false;
        } else {
            if (!abre(tagDe(base + nome, tamanho), nome, tamanho, i))
                return false;
            // A self-closing tag opens and closes at once, so it becomes an empty leaf.
            if (vazio && !fecha(i))
                return false;
        }
        i = depois;
    }
    if (!fechouOfx) {
        // The error points at the last non-blank byte, so its line is the file's last line with
        // text, not a trailing empty one.
        qsizetype ultimo = fim;
        while (ultimo > 0 && branco(base[ultimo - 1]))
            --ultimo;
        return falha(qMax<qsizetype>(ultimo - 1, 0), QStringLiteral("o arquivo termina sem </OFX>."));
    }
    // A complete file whose message sets hold no STMTRS or CCSTMTRS is refused.
    if (!achouExtrato_)
        return falha(inicio, QStringLiteral("o arquivo não contém extrato de conta bancária nem de cartão."));
    return true;
}

bool AnalisadorOFX::abre(Tag tag, qsizetype nome, int tamanho, qsizetype pos) {
    // A leaf closes at the next tag when the file leaves out its end tag.
    if (!pilha_.empty()) {
        const No& topo = pilha_.back();
        // valorInicio >= 0 means the top already holds text, so any element with text, known or
        // not, ends here; a listed leaf also ends when empty, e.g. "<MEMO><NAME>x" makes NAME a
        // sibling of an empty MEMO.
        if (topo.valorInicio >= 0 || (folhaLida(topo.tag) && !topo.filhos))
            if (!fecha(pos))
                return false;
    }
    // Marks the parent so fecha never reads it as a leaf.
    if (!pilha_.empty())
        pilha_.back().filhos = true;
    else if (tag != Tag::Ofx)
        return falha(pos, QStringLiteral("conteúdo depois de </OFX>."));
    // Resetting extrato_ keeps no field from the previous statement; posExtrato_ keeps the '<' for
    // the missing-account error.
    if (tag == Tag::Stmtrs || tag == Tag::Ccstmtrs) {
        if (emExtrato_)
            return falha(pos, QStringLiteral("extrato dentro de outro extrato."));
        emExtrato_ = true;
        extrato_ = ExtratoOFX();
        extrato_.Cartao = tag == Tag::Ccstmtrs;
        posExtrato_ = pos;
    } else if (tag == Tag::Stmttrn && emExtrato_) {
        if (emTransacao_)
            return falha(pos, QStringLiteral("transação dentro de outra transação."));
        emTransacao_ = true;
        transacao_ = Transacao();
        transacao_.posicao = pos;
    }
    // Statements nest a few levels deep; a file that goes on nesting is not one.
    if (pilha_.size() >= 64)
        return falha(pos, QStringLiteral("elementos aninhados demais."));
    // Fields not given keep their defaults: no value range and no children.
    pilha_.push_back(No{tag, nome, tamanho, pos});
    return true;
}

bool AnalisadorOFX::fecha(qsizetype) {
    // Copied before pop_back destroys it; the parent is then the new top, which is how an ACCTID
    // under BANKACCTFROM is told from one elsewhere.
    const No no = pilha_.back();
    pilha_.pop_back();
    const Tag pai = pilha_.empty() ? Tag::Outra : pilha_.back().tag;
    if (!no.filhos && !folha(no, pai))
        return false;
    if (no.tag == Tag::Stmttrn && emTransacao_)
        return fimTransacao();
    if ((no.tag == Tag::Stmtrs || no.tag == Tag::Ccstmtrs) && emExtrato_) {
        if (emTransacao_ && !fimTransacao())
            return false;
        return fimExtrato();
    }
    return true;
}

bool AnalisadorOFX::folha(const No& no, Tag pai) {
    // Outside a statement every leaf is ignored and the pass goes on.
    if (!emExtrato_)
        return true;
    const auto grande = [&](const QString& v, int maximo, const char* tag) {
        return v.size() > maximo
            ? falha(no.posicao, QStringLiteral("<%1> com mais de %2 caracteres.").arg(QLatin1String(tag)).arg(maximo))
            : true;
    };
    // Amounts and dates are parsed from these raw bytes, not from the decoded text.
    const QByteArrayView bruto = no.valorInicio < 0 ? QByteArrayView() : d_.sliced(no.valorInicio, no.valorFim - no.valorInicio);
    // Only direct children of BANKACCTFROM or CCACCTFROM count; a later one in the same statement
    // overwrites the earlier.
    if (pai == Tag::Bankacctfrom || pai == Tag::Ccacctfrom) {
        if (no.tag == Tag::Acctid) {
            extrato_.AccountID = texto(no);
        } else if (no.tag == Tag::Accttype) {
            extrato_.AccountType = texto(no);
        } else if (no.tag == Tag::Bankid) {
            // "0341" gives 341; text that is not a whole number gives 0 rather than a fault.
            bool ok = false;
            const qint64 id = texto(no).toLongLong(&ok);
            extrato_.BankID = ok ? id : 0;
        }
    } else if (pai == Tag::Ledgerbal && no.tag == Tag::Balamt) {
        // An empty BALAMT leaves LedgerBalance as it was; a non-empty one must parse.
        if (!ValoresOFX::apara(bruto).isEmpty()) {
            const auto v = ValoresOFX::valor(bruto);
            if (!v)
                return falha(no.posicao, QStringLiteral("saldo inválido \"%1\".").arg(texto(no)));
            extrato_.LedgerBalance = *v;
        }
    } else if (pai == Tag::Stmttrn && emTransacao_) {
        TOFXItem& item = transacao_.item;
        switch (no.tag) {
        case Tag::Trntype: item.TransType = texto(no); break;
        case Tag::Dtposted: {
            const auto d = ValoresOFX::data(bruto);
            if (!d)
                return falha(no.posicao, QStringLiteral("transação sem data válida (\"%1\").").arg(texto(no)));
            item.Date = *d;
            transacao_.temData = true;
            break;
        }
        case Tag::Trnamt: {
            const auto v = ValoresOFX::valor(bruto);
            if (!v)
                return falha(no.posicao, QStringLiteral("transação sem valor válido (\"%1\").").arg(texto(no)));
            item.Value = *v;
            transacao_.temValor = true;
            break;
        }
        case Tag::Fitid:
            item.ID = texto(no);
            // Measured on the decoded text: 256 characters fail against TamanhoCodigo 255.
            return grande(item.ID, TOFXReader::TamanhoCodigo, "FITID");
        case Tag::Checknum: item.Document = texto(no); break;
        case Tag::Memo: transacao_.memo = texto(no); break;
        case Tag::Name: transacao_.nome = texto(no); break;
        default: break;
        }
    } else if (pai == Tag::Payee && no.tag == Tag::Name && emTransacao_) {
        transacao_.favorecido = texto(no);
    }
    return true;
}

bool AnalisadorOFX::fimTransacao() {
    // Cleared first, so the flag is off even when the checks below fail.
    emTransacao_ = false;
    // A STMTTRN without DTPOSTED or TRNAMT is refused at its own start tag, even when those leaves
    // are simply absent.
    if (!transacao_.temData)
        return falha(transacao_.posicao, QStringLiteral("transação sem data válida."));
    if (!transacao_.temValor)
        return falha(transacao_.posicao, QStringLiteral("transação sem valor válido."));
    TOFXItem& item = transacao_.item;
    // An empty MEMO falls through to NAME, and an empty NAME to the payee's name; the length is
    // checked after the choice.
    item.Description = !transacao_.memo.isEmpty() ? transacao_.memo
                       : !transacao_.nome.isEmpty() ? transacao_.nome
                                                    : transacao_.favorecido;
    if (item.Description.size() > TOFXReader::TamanhoDescricao)
        return falha(transacao_.posicao, QStringLiteral("descrição com mais de %1 caracteres.").arg(TOFXReader::TamanhoDescricao));
    extrato_.Itens.append(std::move(item));
    return true;
}

bool AnalisadorOFX::fimExtrato() {
    emExtrato_ = false;
    achouExtrato_ = true;
    if (extrato_.AccountID.isEmpty())
        return falha(posExtrato_, QStringLiteral("extrato sem número de conta."));
    Dinheiro soma;
    for (const TOFXItem& item : extrato_.Itens)
        soma += item.Value;
    // The opening balance is worked back from the ledger: ledger 100.00 with amounts -30.00 and
    // +10.00 gives soma -20.00 and InitialBalance 120.00.
    extrato_.InitialBalance = extrato_.LedgerBalance - soma;
    extratos_.append(std::move(extrato_));
    return true;
}
