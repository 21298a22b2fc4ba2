/*
 * Maps an RTF control word to what the reader does with it and the number that goes with it.
 * montaTabela joins the named rows with every ignored destination into one vector sorted by name.
 * procura builds that vector once, on its first call, and binary-searches it for each word. A word
 * not in the table, or one longer than 32 characters, gives a default Definicao: action
 * Desconhecida, value 0. The value carries a code point for Caractere, a QTextCharFormat underline
 * style for Sublinhado, a QTextOption tab type for TipoParada and a picture kind for TipoImagem.
 */
#include "PalavrasRtf.h"

#include <QLatin1StringView>
#include <QTextCharFormat>
#include <QTextOption>

#include <algorithm>
#include <vector>

namespace {

using A = PalavrasRtf::Acao;

// One row of the lookup table: the control word as the table spells it, and its definition. The
// name views wrap string literals, which have static storage, so the table built once stays valid
// for the whole run.
struct Entrada {
    QLatin1StringView nome;
    PalavrasRtf::Definicao def;
};

// Underline styles kept as int so they fit Definicao::valor. QTextCharFormat has no double, thick
// or word-only underline, so below several RTF underline words share one of these six styles: uldb
// and ulth take kUnico, ulthd takes kPontilhado, ulthdash takes kTracejado.
constexpr int kUnico = QTextCharFormat::SingleUnderline;
constexpr int kPontilhado = QTextCharFormat::DotLine;
constexpr int kTracejado = QTextCharFormat::DashUnderline;
constexpr int kTracoPonto = QTextCharFormat::DashDotLine;
constexpr int kTracoPontoPonto = QTextCharFormat::DashDotDotLine;
constexpr int kOndulado = QTextCharFormat::WaveUnderline;

// Destinations whose content is never text of the document, written with or without \*.
constexpr const char* kIgnorados[] = {
    "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atnid", "author", "background",
    "bkmkend", "bkmkstart", "buptim", "colorschememapping", "comment", "company", "creatim",
    "datafield", "datastore", "docvar", "doccomm", "fldinst", "filetbl", "footer", "footerf",
    "footerl", "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc", "generator", "header",
    "headerf", "headerl", "headerr", "info", "keywords", "latentstyles", "listoverridetable",
    "listtable", "mmathPr", "nonshppict", "objclass", "objdata", "operator", "pgdsctbl", "pn",
    "printim", "private", "pntxta", "pntxtb", "revtbl", "revtim", "rsidtbl", "rxe", "shpinst",
    "shprslt", "stylesheet", "subject", "tc", "template", "themedata", "title", "txe",
    "userprops", "xe", "xmlnstbl"};

// Rows may be listed in any order, because the vector is sorted before it is returned. Rows
// written with one value get valor 0.
std::vector<Entrada> montaTabela() {
    std::vector<Entrada> t = {
        {QLatin1StringView("fonttbl"), {A::TabelaFontes}},
        {QLatin1StringView("colortbl"), {A::TabelaCores}},
        {QLatin1StringView("pict"), {A::Imagem}},
        {QLatin1StringView("shppict"), {A::ImagemForma}},
        {QLatin1StringView("rtf"), {A::Rtf}},
        {QLatin1StringView("ansi"), {A::Ansi}},
        {QLatin1StringView("mac"), {A::Mac}},
        {QLatin1StringView("pc"), {A::Pc}},
        {QLatin1StringView("pca"), {A::Pca}},
        {QLatin1StringView("ansicpg"), {A::PaginaAnsi}},
        {QLatin1StringView("deff"), {A::FontePadrao}},
        {QLatin1StringView("uc"), {A::SaltoUnicode}},
        {QLatin1StringView("u"), {A::Unicode}},
        {QLatin1StringView("bin"), {A::Binario}},
        {QLatin1StringView("par"), {A::Paragrafo}},
        {QLatin1StringView("sect"), {A::Secao}},
        {QLatin1StringView("page"), {A::Pagina}},
        {QLatin1StringView("line"), {A::Linha}},
        {QLatin1StringView("tab"), {A::Tabulacao}},
        {QLatin1StringView("cell"), {A::Celula}},
        {QLatin1StringView("nestcell"), {A::Celula}},
        {QLatin1StringView("row"), {A::LinhaTabela}},
        {QLatin1StringView("nestrow"), {A::LinhaTabela}},
        {QLatin1StringView("emdash"), {A::Caractere, 0x2014}},
        {QLatin1StringView("endash"), {A::Caractere, 0x2013}},
        {QLatin1StringView("emspace"), {A::Caractere, 0x2003}},
        {QLatin1StringView("enspace"), {A::Caractere, 0x2002}},
        {QLatin1StringView("qmspace"), {A::Caractere, 0x2005}},
        {QLatin1StringView("bullet"), {A::Caractere, 0x2022}},
        {QLatin1StringView("lquote"), {A::Caractere, 0x2018}},
        {QLatin1StringView("rquote"), {A::Caractere, 0x2019}},
        {QLatin1StringView("ldblquote"), {A::Caractere, 0x201C}},
        {QLatin1StringView("rdblquote"), {A::Caractere, 0x201D}},
        {QLatin1StringView("zwj"), {A::Caractere, 0x200D}},
        {QLatin1StringView("zwnj"), {A::Caractere, 0x200C}},
        {QLatin1StringView("ltrmark"), {A::Caractere, 0x200E}},
        {QLatin1StringView("rtlmark"), {A::Caractere, 0x200F}},
        {QLatin1StringView("plain"), {A::Simples}},
        {QLatin1StringView("b"), {A::Negrito}},
        {QLatin1StringView("i"), {A::Italico}},
        {QLatin1StringView("ul"), {A::Sublinhado, kUnico}},
        {QLatin1StringView("ulw"), {A::Sublinhado, kUnico}},
        {QLatin1StringView("uldb"), {A::Sublinhado, kUnico}},
        {QLatin1StringView("ulth"), {A::Sublinhado, kUnico}},
        {QLatin1StringView("uld"), {A::Sublinhado, kPontilhado}},
        {QLatin1StringView("ulthd"), {A::Sublinhado, kPontilhado}},
        {QLatin1StringView("uldash"), {A::Sublinhado, kTracejado}},
        {QLatin1StringView("ulthdash"), {A::Sublinhado, kTracejado}},
        {QLatin1StringView("ulldash"), {A::Sublinhado, kTracejado}},
        {QLatin1StringView("ulthldash"), {A::Sublinhado, kTracejado}},
        {QLatin1StringView("uldashd"), {A::Sublinhado, kTracoPonto}},
        {QLatin1StringView("ulthdashd"), {A::Sublinhado, kTracoPonto}},
        {QLatin1StringView("uldashdd"), {A::Sublinhado, kTracoPontoPonto}},
        {QLatin1StringView("ulthdashdd"), {A::Sublinhado, kTracoPontoPonto}},
        {QLatin1StringView("ulwave"), {A::Sublinhado, kOndulado}},
        {QLatin1StringView("ulhwave"), {A::Sublinhado, kOndulado}},
        {QLatin1StringView("ululdbwave"), {A::Sublinhado, kOndulado}},
        {QLatin1StringView("ulnone"), {A::SemSublinhado}},
        {QLatin1StringView("strike"), {A::Riscado}},
        {QLatin1StringView("striked"), {A::Riscado}},
        {QLatin1StringView("v"), {A::Oculto}},
        {QLatin1StringView("super"), {A::Sobrescrito}},
        {QLatin1StringView("sub"), {A::Subscrito}},
        {QLatin1StringView("nosupersub"), {A::SemDeslocamento}},
        {QLatin1StringView("f"), {A::Fonte}},
        {QLatin1StringView("fs"), {A::Tamanho}},
        {QLatin1StringView("afs"), {A::TamanhoAssociado}},
        {QLatin1StringView("dbch"), {A::TrechoDuplo}},
        {QLatin1StringView("loch"), {A::TrechoSimples}},
        {QLatin1StringView("hich"), {A::TrechoSimples}},
        {QLatin1StringView("rtlch"), {A::TrechoSimples}},
        {QLatin1StringView("ltrch"), {A::TrechoSimples}},
        {QLatin1StringView("cf"), {A::CorTexto}},
        {QLatin1StringView("cb"), {A::CorFundo}},
        {QLatin1StringView("chcbpat"), {A::CorFundo}},
        {QLatin1StringView("highlight"), {A::CorFundo}},
        {QLatin1StringView("caps"), {A::Maiusculas, 1}},
        {QLatin1StringView("scaps"), {A::Maiusculas, 2}},
        {QLatin1StringView("fcharset"), {A::ConjuntoCaracteres}},
        {QLatin1StringView("red"), {A::Vermelho}},
        {QLatin1StringView("green"), {A::Verde}},
        {QLatin1StringView("blue"), {A::Azul}},
        {QLatin1StringView("pard"), {A::ParagrafoPadrao}},
        {QLatin1StringView("ql"), {A::Esquerda}},
        {QLatin1StringView("qc"), {A::Centro}},
        {QLatin1StringView("qr"), {A::Direita}},
        {QLatin1StringView("qj"), {A::Justificado}},
        {QLatin1StringView("qd"), {A::Justificado}},
        {QLatin1StringView("li"), {A::RecuoEsquerdo}},
        {QLatin1StringView("lin"), {A::RecuoEsquerdo}},
        {QLatin1StringView("ri"), {A::RecuoDireito}},
        {QLatin1StringView("rin"), {A::RecuoDireito}},
        {QLatin1StringView("fi"), {A::PrimeiraLinha}},
        {QLatin1StringView("sb"), {A::EspacoAntes}},
        {QLatin1StringView("sa"), {A::EspacoDepois}},
        {QLatin1StringView("sl"), {A::Entrelinha}},
        {QLatin1StringView("slmult"), {A::EntrelinhaMultipla}},
        {QLatin1StringView("tx"), {A::Parada}},
        {QLatin1StringView("tb"), {A::Parada}},
        {QLatin1StringView("tqr"), {A::TipoParada, QTextOption::RightTab}},
        {QLatin1StringView("tqc"), {A::TipoParada, QTextOption::CenterTab}},
        {QLatin1StringView("tqdec"), {A::TipoParada, QTextOption::DelimiterTab}},
        {QLatin1StringView("pagebb"), {A::QuebraAntes}},
        {QLatin1StringView("pngblip"), {A::TipoImagem, 1}},
        {QLatin1StringView("jpegblip"), {A::TipoImagem, 2}},
        {QLatin1StringView("emfblip"), {A::TipoImagem, 0}},
        {QLatin1StringView("wmetafile"), {A::TipoImagem, 0}},
        {QLatin1StringView("macpict"), {A::TipoImagem, 0}},
        {QLatin1StringView("dibitmap"), {A::TipoImagem, 0}},
        {QLatin1StringView("wbitmap"), {A::TipoImagem, 0}},
        {QLatin1StringView("pmmetafile"), {A::TipoImagem, 0}},
        {QLatin1StringView("picwgoal"), {A::LarguraDesejada}},
        {QLatin1StringView("pichgoal"), {A::AlturaDesejada}},
        {QLatin1StringView("picscalex"), {A::EscalaX}},
        {QLatin1StringView("picscaley"), {A::EscalaY}},
    };
    // Each ignored destination becomes a DestinoIgnorado row with valor 0. A name present both
    // here and above would give two equal rows, and since std::sort is not stable the search could
    // land on either one.
    for (const char* nome : kIgnorados)
        t.push_back({QLatin1StringView(nome), {A::DestinoIgnorado}});
    // Case-sensitive ordering of the names. The comparator in procura must order names the same
    // way, or the binary search can step past a row that is present.
    std::sort(t.begin(), t.end(), [](const Entrada& a, const Entrada& b) { return a.nome < b.nome; });
    return t;
}

} // namespace

// Exact, case-sensitive match, so B or Par find nothing even though b and par are in the table.
PalavrasRtf::Definicao PalavrasRtf::procura(QStringView palavra) {
    // Built on the first call only. C++ runs this initialisation once even when threads call at
    // the same time, and later calls only read the vector.
    static const std::vector<Entrada> tabela = montaTabela();
    // No name in the table is this long; the longest, colorschememapping, has 18 characters. A
    // longer word is therefore unknown and the search is skipped.
    if (palavra.size() > 32)
        return {};
    // lower_bound needs "entry comes before word", written here as "word compares greater than
    // entry". It returns the first row not before the word. For fss it passes f through fs and
    // lands on ftncn, which the check below rejects.
    auto it = std::lower_bound(tabela.begin(), tabela.end(), palavra,
                               [](const Entrada& e, QStringView p) { return p.compare(e.nome) > 0; });
    // The row found is only the nearest candidate, so its name must also compare equal. end()
    // means the word sorts after every row.
    if (it != tabela.end() && palavra.compare(it->nome) == 0)
        return it->def;
    // Unknown word: Acao::Desconhecida with valor 0.
    return {};
}
