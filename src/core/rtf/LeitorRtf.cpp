/*
 * Drives a token loop over LexicoRtf, keeping the current group's state in e_ and pushing a copy
 * on each opening brace, so closing a group restores its character, paragraph and destination
 * settings. Text goes through caractere and byte into saida_ and pendentes_, and descarrega hands
 * it to MontagemRtf with the character format in effect; that is why each word, symbol and brace
 * flushes first. Font and colour tables and pictures are read by switching e_.destino. The font
 * table fills fontes_ and the colour table fills cores_, and formato and paginaAtual consult both
 * later. executa ends with MontagemRtf::conclui, which writes the whole document in one pass.
 */
#include "LeitorRtf.h"

#include <QStringDecoder>
#include <QTextDocument>

#include <algorithm>

namespace {

using A = PalavrasRtf::Acao;

// Lengths past 22 inches (in twips) are nonsense and would only upset the layout.
constexpr int kTwipsMaximos = 31680;
constexpr int kMeiosPontosMaximos = 3276; // 1638 points, the largest size word processors offer
constexpr int kParadasMaximas = 64;
constexpr int kNomeFonteMaximo = 256;
constexpr int kSaltoMaximo = 255;

// A length word without a parameter counts as 0; otherwise it is clamped, e.g. \li99999 gives
// 31680 twips.
int twips(const LexicoRtf::Token& t) {
    return t.temParametro ? std::clamp(t.parametro, -kTwipsMaximos, kTwipsMaximos) : 0;
}

// e.g. 1440 twips give 96 pixels and 360 twips give 24.
qreal pixels(int twips) {
    return twips / 15.0; // 1440 twips an inch, 96 pixels an inch
}

// A toggle word is on when bare (\b) or with any non-zero parameter; only an explicit 0 (\b0)
// turns it off.
bool ligado(const LexicoRtf::Token& t) {
    return !t.temParametro || t.parametro != 0;
}

// Leading whitespace and byte-order marks are skipped, so indented text or text saved with a mark
// still counts as RTF.
QStringView semInicio(QStringView t) {
    qsizetype i = 0;
    while (i < t.size() && (t[i].isSpace() || t[i] == QChar(0xFEFF)))
        ++i;
    return t.mid(i);
}

// A UTF-8 mark that some editors put before any file.
QByteArrayView semMarcaUtf8(const QByteArray& b) {
    QByteArrayView v(b);
    return v.startsWith("\xEF\xBB\xBF") ? v.sliced(3) : v;
}

} // namespace

bool LeitorRtf::ehRtf(QStringView texto) {
    return semInicio(texto).startsWith(QLatin1StringView("{\\rtf"));
}

// Only the first 64 bytes are looked at; Latin-1 turns each byte into one character, so the same
// prefix test as for text applies.
bool LeitorRtf::ehRtf(const QByteArray& bytes) {
    const QByteArrayView v = semMarcaUtf8(bytes);
    return ehRtf(QString::fromLatin1(v.first(std::min<qsizetype>(v.size(), 64))));
}

void LeitorRtf::le(const QString& rtf, QTextDocument& doc) {
    if (!ehRtf(rtf)) {
        leTextoSimples(rtf, doc);
        return;
    }
    LeitorRtf leitor(rtf, false);
    leitor.executa(doc);
}

void LeitorRtf::le(const QByteArray& rtf, QTextDocument& doc) {
    if (!ehRtf(rtf)) {
        // Non-RTF bytes are read as UTF-8 only when the whole input is valid; any invalid sequence
        // makes the whole input be read as code page 1252 instead.
        QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
        QString texto = utf8.decode(rtf);
        if (utf8.hasError()) {
            CodificacaoRtf c;
            texto = c.decodifica(rtf, 1252);
        }
        leTextoSimples(texto, doc);
        return;
    }
    // Latin-1 maps each byte to the character of the same value, so bytes above 0x7F survive as
    // U+0080..U+00FF and bytes_ tells textoCru to decode them by code page.
    const QString latin = QString::fromLatin1(semMarcaUtf8(rtf));
    LeitorRtf leitor(latin, true);
    leitor.executa(doc);
}

// Each CR, LF or CR LF pair ends a paragraph, and the text after the last break becomes the final
// one; e.g. "a\r\nb" gives the paragraphs "a" and "b", and empty input still yields one empty
// paragraph through conclui.
void LeitorRtf::leTextoSimples(const QString& texto, QTextDocument& doc) {
    MontagemRtf m;
    QString linha;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                ++i;
            m.texto(linha, {});
            m.fechaParagrafo({}, {});
            linha.clear();
        } else {
            linha.append(c);
        }
    }
    m.texto(linha, {});
    m.conclui(doc, {}, {});
}

void LeitorRtf::executa(QTextDocument& doc) {
    using T = LexicoRtf::Tipo;
    for (;;) {
        const LexicoRtf::Token t = lexico_.proximo();
        if (t.tipo == T::Fim)
            break;
        // excedente_ counts groups opened past the depth limit; it returns to 0 at the brace
        // closing the first of them, which was never pushed, so pilha_ stays balanced. \bin data
        // is consumed so braces inside it are not counted.
        if (excedente_ > 0) {
            // Inside groups nested past the limit: only their braces and binary data are followed.
            if (t.tipo == T::AbreGrupo)
                ++excedente_;
            else if (t.tipo == T::FechaGrupo)
                --excedente_;
            else if (t.tipo == T::Palavra && PalavrasRtf::procura(t.palavra).acao == A::Binario)
                lexico_.binario(t.temParametro ? t.parametro : 0);
            continue;
        }
        switch (t.tipo) {
        // Any content token cancels a pending \*, which only applies to the control word right
        // after it.
        case T::Texto:
            asterisco_ = false;
            textoCru(t.palavra);
            break;
        case T::Byte:
            asterisco_ = false;
            byte(t.parametro);
            break;
        // Flushing before the brace sends pending text out with the format of the group it was
        // written in.
        case T::AbreGrupo:
            descarrega();
            abreGrupo();
            break;
        case T::FechaGrupo:
            descarrega();
            fechaGrupo();
            break;
        case T::Palavra:
            descarrega();
            palavra(t);
            break;
        case T::Simbolo: {
            descarrega();
            const char16_t s = t.simbolo.unicode();
            if (s == u'*') {
                asterisco_ = true;
                break;
            }
            asterisco_ = false;
            if (e_.destino == Destino::Ignora)
                break;
            if (pular_ > 0) {
                --pular_;
                break;
            }
            // \~ is a non-breaking space, \- a soft hyphen and \_ a non-breaking hyphen; a
            // backslash before a line break ends the paragraph only in body text.
            if (s == u'\\' || s == u'{' || s == u'}')
                caractere(s);
            else if (s == u'~')
                caractere(0x00A0);
            else if (s == u'-')
                caractere(0x00AD);
            else if (s == u'_')
                caractere(0x2011);
            else if (s == u'\n' && e_.destino == Destino::Texto)
                fechaParagrafo();
            break;
        }
        case T::Fim:
            break;
        }
        if (fim_)
            break;
    }
    // At the end of input, or once the outer group closes, the open paragraph takes the current
    // paragraph format and any \page still pending.
    descarrega();
    QTextBlockFormat bloco = formatoBloco();
    if (quebraPendente_)
        bloco.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    montagem_.conclui(doc, bloco, formato());
}

void LeitorRtf::abreGrupo() {
    pular_ = 0;
    if (pilha_.size() >= kProfundidadeMaxima) {
        excedente_ = 1;
        return;
    }
    pilha_.append(e_);
}

void LeitorRtf::fechaGrupo() {
    pular_ = 0;
    asterisco_ = false;
    if (pilha_.size() <= 1) {
        // The document's own group closed (or a stray brace): what follows is not part of it.
        fim_ = true;
        return;
    }
    // The popped state is the one in effect before the group opened; comparing destinations
    // detects leaving a \pict group for body text, while groups nested inside the picture have
    // Imagem on both sides.
    Estado anterior = pilha_.takeLast();
    if (e_.destino == Destino::Imagem && anterior.destino == Destino::Texto)
        concluiImagem();
    // Closing any group inside the font table ends the entry being read, so an entry like {\f1
    // Arial} without a trailing ';' is still stored.
    if (e_.destino == Destino::Fontes)
        concluiFonte();
    e_ = std::move(anterior);
    // The restored state can differ in every character property, so the cached format is
    // invalidated.
    mudou();
}

void LeitorRtf::palavra(const LexicoRtf::Token& t) {
    const PalavrasRtf::Definicao d = PalavrasRtf::procura(t.palavra);
    // The flag is taken and cleared first so it applies to this word only.
    const bool asterisco = asterisco_;
    asterisco_ = false;

    // \bin is handled before anything else so its data is consumed even in skipped destinations;
    // the word with its data counts as one skipped fallback unit.
    if (d.acao == A::Binario) {
        binario(t.temParametro ? t.parametro : 0);
        if (pular_ > 0)
            --pular_;
        return;
    }
    if (e_.destino == Destino::Ignora)
        return;
    if (pular_ > 0) {
        --pular_;
        return;
    }

    switch (d.acao) {
    // The table and picture destinations open only from body text; inside any other destination
    // their group is skipped.
    case A::TabelaFontes:
        e_.destino = e_.destino == Destino::Texto ? Destino::Fontes : Destino::Ignora;
        fonteNumero_ = -1;
        fonteNome_.clear();
        return;
    case A::TabelaCores:
        // A later table (rich text spliced into a template brings its own) replaces the earlier.
        e_.destino = e_.destino == Destino::Texto ? Destino::Cores : Destino::Ignora;
        if (e_.destino == Destino::Cores)
            cores_.clear();
        vermelho_ = verde_ = azul_ = -1;
        return;
    case A::Imagem:
        e_.destino = e_.destino == Destino::Texto ? Destino::Imagem : Destino::Ignora;
        // Starting a \pict discards anything an earlier unfinished picture left.
        imagem_ = ImagemRtf();
        return;
    case A::ImagemForma:
        return; // its \pict is read; the \nonshppict copy beside it is skipped
    case A::DestinoIgnorado:
        e_.destino = Destino::Ignora;
        return;
    default:
        break;
    }
    // Any word not handled above that follows \* makes the rest of its group skipped.
    if (asterisco) {
        e_.destino = Destino::Ignora;
        return;
    }

    if (d.acao == A::SaltoUnicode) {
        e_.salto = t.temParametro ? std::clamp(t.parametro, 0, kSaltoMaximo) : 1;
        return;
    }
    if (d.acao == A::Unicode) {
        if (!t.temParametro)
            return;
        const int n = t.parametro;
        if (n >= -32768 && n <= 65535)
            caractere(static_cast<char16_t>(n < 0 ? n + 65536 : n));
        else
            caractere(QChar::ReplacementCharacter);
        pular_ = e_.salto;
        return;
    }

    switch (e_.destino) {
    case Destino::Texto:
        palavraDeTexto(d.acao, d.valor, t);
        break;
    case Destino::Fontes:
        // Each \fN starts a new entry and finishes the previous one; the charset resets to 0 until
        // a \fcharsetN follows.
        if (d.acao == A::Fonte) {
            concluiFonte();
            fonteNumero_ = t.parametro;
            fonteConjunto_ = 0;
        } else if (d.acao == A::ConjuntoCaracteres) {
            fonteConjunto_ = t.parametro;
        }
        break;
    case Destino::Cores:
        palavraDeTabela(d.acao, t.parametro);
        break;
    case Destino::Imagem:
        imagem_.palavra(d.acao, d.valor, t.parametro);
        break;
    case Destino::Ignora:
        break;
    }
}

// Components are clamped to 0..255; unset ones stay -1 until the entry's ';'.
void LeitorRtf::palavraDeTabela(PalavrasRtf::Acao acao, int valor) {
    const int v = std::clamp(valor, 0, 255);
    if (acao == A::Vermelho)
        vermelho_ = v;
    else if (acao == A::Verde)
        verde_ = v;
    else if (acao == A::Azul)
        azul_ = v;
}

void LeitorRtf::palavraDeTexto(PalavrasRtf::Acao acao, int valor, const LexicoRtf::Token& t) {
    const int p = t.parametro;
    // Cases that return change no character property and keep the cached format; those that break
    // reach mudou at the end.
    switch (acao) {
    // These set the code page used for bytes when no font gives one; \ansicpgN ignores 0 and
    // negative values.
    case A::Ansi: paginaDocumento_ = 1252; return;
    case A::Mac: paginaDocumento_ = 10000; return;
    case A::Pc: paginaDocumento_ = 437; return;
    case A::Pca: paginaDocumento_ = 850; return;
    case A::PaginaAnsi:
        if (p > 0)
            paginaDocumento_ = p;
        return;
    // \deffN applies to runs with no \fN, so the cached format must be rebuilt.
    case A::FontePadrao:
        fontePadrao_ = p;
        mudou();
        return;

    case A::Paragrafo:
    case A::Secao:
    case A::LinhaTabela: fechaParagrafo(); return;
    // \page closes the paragraph only when it has content, and the break goes on the next
    // paragraph that closes, so \par\page leaves no empty paragraph.
    case A::Pagina:
        if (!montagem_.paragrafoVazio())
            fechaParagrafo();
        quebraPendente_ = true;
        return;
    case A::Linha: caractere(QChar::LineSeparator); return;
    case A::Tabulacao:
    case A::Celula: caractere(u'\t'); return;
    case A::Caractere: caractere(static_cast<char16_t>(valor)); return;

    case A::Simples: {
        Estado limpo;
        e_.fonte = limpo.fonte;
        e_.meiosPontos = limpo.meiosPontos;
        e_.negrito = e_.italico = e_.riscado = e_.oculto = false;
        e_.sublinhado = e_.vertical = e_.maiusculas = e_.cor = e_.fundo = 0;
        break;
    }
    case A::Negrito: e_.negrito = ligado(t); break;
    case A::Italico: e_.italico = ligado(t); break;
    // The underline kind is the word's definition value, passed to QTextCharFormat::UnderlineStyle
    // as it is.
    case A::Sublinhado: e_.sublinhado = ligado(t) ? valor : 0; break;
    case A::SemSublinhado: e_.sublinhado = 0; break;
    case A::Riscado: e_.riscado = ligado(t); break;
    case A::Oculto: e_.oculto = ligado(t); break;
    case A::Sobrescrito: e_.vertical = ligado(t) ? 1 : 0; break;
    case A::Subscrito: e_.vertical = ligado(t) ? 2 : 0; break;
    case A::SemDeslocamento: e_.vertical = 0; break;
    case A::Maiusculas: e_.maiusculas = ligado(t) ? valor : 0; break;
    case A::Fonte: e_.fonte = p; break;
    // \fs0 or a bare \fs falls back to 24 half-points (12 pt); larger sizes are capped at 3276.
    case A::Tamanho: e_.meiosPontos = p > 0 ? std::min(p, kMeiosPontosMaximos) : 24; break;
    case A::TamanhoAssociado:
        // LibreOffice gives the size of East Asian runs only so ("\dbch\afs18").
        if (!e_.duplo)
            return;
        e_.meiosPontos = p > 0 ? std::min(p, kMeiosPontosMaximos) : 24;
        break;
    case A::TrechoDuplo: e_.duplo = true; return;
    case A::TrechoSimples: e_.duplo = false; return;
    // Negative colour indices become 0, which formato treats as no colour.
    case A::CorTexto: e_.cor = std::max(p, 0); break;
    case A::CorFundo: e_.fundo = std::max(p, 0); break;

    // \pard resets every paragraph property, including the tab stops collected so far.
    case A::ParagrafoPadrao: {
        Estado limpo;
        e_.alinhamento = limpo.alinhamento;
        e_.recuoEsq = e_.recuoDir = e_.primeiraLinha = e_.antes = e_.depois = e_.entrelinha = 0;
        e_.entrelinhaMultipla = e_.quebraAntes = false;
        e_.tipoParada = limpo.tipoParada;
        e_.paradas.clear();
        return;
    }
    case A::Esquerda: e_.alinhamento = 0; return;
    case A::Centro: e_.alinhamento = 1; return;
    case A::Direita: e_.alinhamento = 2; return;
    case A::Justificado: e_.alinhamento = 3; return;
    case A::RecuoEsquerdo: e_.recuoEsq = twips(t); return;
    case A::RecuoDireito: e_.recuoDir = twips(t); return;
    case A::PrimeiraLinha: e_.primeiraLinha = twips(t); return;
    case A::EspacoAntes: e_.antes = twips(t); return;
    case A::EspacoDepois: e_.depois = twips(t); return;
    case A::Entrelinha: e_.entrelinha = twips(t); return;
    case A::EntrelinhaMultipla: e_.entrelinhaMultipla = ligado(t); return;
    // The tab kind set here applies only to the next \txN, which resets it to left.
    case A::TipoParada: e_.tipoParada = valor; return;
    // e.g. \tqr\tx2880 adds a right tab at 192 pixels. Bare or negative stops and any past 64 are
    // dropped, and the kind is reset either way.
    case A::Parada:
        if (e_.paradas.size() < kParadasMaximas && t.temParametro && p >= 0)
            e_.paradas.append(QTextOption::Tab(pixels(std::min(p, kTwipsMaximos)),
                                               QTextOption::TabType(e_.tipoParada)));
        e_.tipoParada = QTextOption::LeftTab;
        return;
    case A::QuebraAntes: e_.quebraAntes = ligado(t); return;
    default: return;
    }
    mudou();
}

// Raw text is read by destination: colour entries end at ';', picture text is hex data, and only
// body text and font names become characters.
void LeitorRtf::textoCru(QStringView texto) {
    switch (e_.destino) {
    case Destino::Ignora:
        return;
    case Destino::Cores:
        for (QChar c : texto) {
            if (c != u';')
                continue;
            // An entry with no component, such as the leading ';' of most tables, is the automatic
            // colour (an invalid QColor); the missing components of a partial entry are 0.
            if (vermelho_ < 0 && verde_ < 0 && azul_ < 0)
                cores_.append(QColor()); // the automatic colour
            else
                cores_.append(QColor(std::max(vermelho_, 0), std::max(verde_, 0), std::max(azul_, 0)));
            vermelho_ = verde_ = azul_ = -1;
        }
        return;
    case Destino::Imagem:
        imagem_.hex(texto);
        return;
    case Destino::Texto:
    case Destino::Fontes:
        break;
    }
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // Line breaks in raw RTF are not content.
        if (u == u'\r' || u == u'\n')
            continue;
        if (pular_ > 0) {
            --pular_;
            continue;
        }
        // ';' ends a font name, and the name gathered so far is flushed into fonteNome_ first.
        if (e_.destino == Destino::Fontes && u == u';') {
            descarrega();
            concluiFonte();
            continue;
        }
        if (u < 0x20 && u != u'\t')
            continue;
        // In byte input, characters from 0x80 up are code-page bytes (Latin-1 made them
        // U+0080..U+00FF) and are decoded with the bytes next to them.
        if (bytes_ && u >= 0x80)
            byte(u);
        else
            caractere(u);
    }
}

// Bytes from \'xx and from byte input wait in pendentes_ and are decoded together, with the code
// page in effect when the next character or flush comes.
void LeitorRtf::byte(int b) {
    if (e_.destino == Destino::Ignora)
        return;
    if (pular_ > 0) {
        --pular_;
        return;
    }
    if (e_.destino != Destino::Texto && e_.destino != Destino::Fontes)
        return;
    pendentes_.append(static_cast<char>(b));
}

// Pending bytes are decoded before the new character so the order of the text is kept.
void LeitorRtf::caractere(char16_t c) {
    if (e_.destino != Destino::Texto && e_.destino != Destino::Fontes)
        return;
    if (!pendentes_.isEmpty()) {
        saida_ += codificacao_.decodifica(pendentes_, paginaAtual());
        pendentes_.clear();
    }
    saida_.append(QChar(c));
}

// Flushed text goes out with formato() of the current state; hidden (\v) text is dropped only
// here.
void LeitorRtf::descarrega() {
    if (!pendentes_.isEmpty()) {
        saida_ += codificacao_.decodifica(pendentes_, paginaAtual());
        pendentes_.clear();
    }
    if (saida_.isEmpty())
        return;
    if (e_.destino == Destino::Texto) {
        if (!e_.oculto)
            montagem_.texto(saida_, formato());
    } else if (e_.destino == Destino::Fontes) {
        // A font name is one plain line: breaks, tabs and marks inside it are dropped.
        for (QChar c : std::as_const(saida_))
            if (c.unicode() >= 0x20 && c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
                fonteNome_.append(c);
        if (fonteNome_.size() > kNomeFonteMaximo)
            fonteNome_.truncate(kNomeFonteMaximo);
    }
    saida_.clear();
}

// A pending \page goes on the paragraph being closed and is then cleared.
void LeitorRtf::fechaParagrafo() {
    descarrega();
    QTextBlockFormat bloco = formatoBloco();
    if (quebraPendente_) {
        bloco.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        quebraPendente_ = false;
    }
    montagem_.fechaParagrafo(bloco, formato());
}

// The data is always consumed so that it cannot be read as RTF; only a picture keeps it.
void LeitorRtf::binario(qint64 n) {
    const QStringView dados = lexico_.binario(n);
    if (e_.destino == Destino::Imagem)
        imagem_.binario(dados);
}

// ImagemRtf::conclui resets the picture even when it is hidden and not placed.
void LeitorRtf::concluiImagem() {
    QImage img;
    QTextImageFormat f;
    if (imagem_.conclui(img, f) && !e_.oculto)
        montagem_.imagem(img, f);
}

// Entries without a number or with a blank name are dropped; a repeated number replaces the
// earlier entry.
void LeitorRtf::concluiFonte() {
    const QString nome = fonteNome_.trimmed();
    if (fonteNumero_ >= 0 && !nome.isEmpty())
        fontes_.insert(fonteNumero_, {nome, CodificacaoRtf::paginaDoConjunto(fonteConjunto_)});
    fonteNome_.clear();
}

// While a font name is read, the entry's own charset decides its bytes. Elsewhere the run's font
// (or \deff when none is set) decides, and a page of 0 falls back to the document's.
int LeitorRtf::paginaAtual() const {
    if (e_.destino == Destino::Fontes) {
        const int p = CodificacaoRtf::paginaDoConjunto(fonteConjunto_);
        return p ? p : paginaDocumento_;
    }
    const auto it = fontes_.constFind(e_.fonte >= 0 ? e_.fonte : fontePadrao_);
    if (it != fontes_.constEnd() && it->pagina != 0)
        return it->pagina;
    return paginaDocumento_;
}

// The format is rebuilt only after mudou(), so consecutive runs share one equal format and
// MontagemRtf can merge them.
const QTextCharFormat& LeitorRtf::formato() {
    if (formatoValido_)
        return formato_;
    QTextCharFormat f;
    const auto fonte = fontes_.constFind(e_.fonte >= 0 ? e_.fonte : fontePadrao_);
    if (fonte != fontes_.constEnd())
        f.setFontFamilies({fonte->nome});
    // e.g. \fs21 gives 10.5 points.
    f.setFontPointSize(e_.meiosPontos / 2.0);
    if (e_.negrito)
        f.setFontWeight(QFont::Bold);
    if (e_.italico)
        f.setFontItalic(true);
    if (e_.sublinhado)
        f.setUnderlineStyle(QTextCharFormat::UnderlineStyle(e_.sublinhado));
    if (e_.riscado)
        f.setFontStrikeOut(true);
    if (e_.vertical)
        f.setVerticalAlignment(e_.vertical == 1 ? QTextCharFormat::AlignSuperScript
                                                : QTextCharFormat::AlignSubScript);
    if (e_.maiusculas)
        f.setFontCapitalization(e_.maiusculas == 1 ? QFont::AllUppercase : QFont::SmallCaps);
    // Colour index 0, out-of-range indices and automatic-colour entries leave the default colour.
    if (e_.cor > 0 && e_.cor < cores_.size() && cores_[e_.cor].isValid())
        f.setForeground(cores_[e_.cor]);
    if (e_.fundo > 0 && e_.fundo < cores_.size() && cores_[e_.fundo].isValid())
        f.setBackground(cores_[e_.fundo]);
    formato_ = f;
    formatoValido_ = true;
    return formato_;
}

// Properties that are zero are left unset, so the document's defaults apply.
QTextBlockFormat LeitorRtf::formatoBloco() const {
    QTextBlockFormat b;
    static constexpr Qt::Alignment kAlinhamentos[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                      Qt::AlignJustify};
    if (e_.alinhamento != 0)
        b.setAlignment(kAlinhamentos[e_.alinhamento]);
    if (e_.recuoEsq)
        b.setLeftMargin(pixels(e_.recuoEsq));
    if (e_.recuoDir)
        b.setRightMargin(pixels(e_.recuoDir));
    if (e_.primeiraLinha)
        b.setTextIndent(pixels(e_.primeiraLinha));
    if (e_.antes)
        b.setTopMargin(pixels(e_.antes));
    if (e_.depois)
        b.setBottomMargin(pixels(e_.depois));
    // e.g. \sl360\slmult1 gives 150% spacing, \sl240 at least 16 pixels and \sl-240 exactly 16;
    // \slmult1 with a negative value sets nothing.
    if (e_.entrelinha != 0) {
        // \slN\slmult1: N/240 of single spacing; \slmult0: at least N twips, or exactly -N.
        if (e_.entrelinhaMultipla && e_.entrelinha > 0)
            b.setLineHeight(e_.entrelinha * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (!e_.entrelinhaMultipla)
            b.setLineHeight(pixels(std::abs(e_.entrelinha)), e_.entrelinha > 0
                                                                ? QTextBlockFormat::MinimumHeight
                                                                : QTextBlockFormat::FixedHeight);
    }
    if (!e_.paradas.isEmpty())
        b.setTabPositions(e_.paradas);
    if (e_.quebraAntes)
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return b;
}
