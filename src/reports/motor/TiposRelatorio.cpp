/*
 * Maps the report definition's enum names to the engine's enums, and back for band types and
 * barcode labels. Each parser passes its own name table to one shared lookup and yields nullopt
 * for any name outside it. flag reads the definition's boolean values.
 */
#include "TiposRelatorio.h"

#include <initializer_list>
#include <utility>

namespace {

// Linear search with an exact, case-sensitive match; the first pair with that name wins, and a
// name that is not found, or an empty one, gives nullopt.
template <class T>
std::optional<T> procura(const QString& s, std::initializer_list<std::pair<const char*, T>> tabela) {
    for (const auto& [nome, valor] : tabela)
        if (s == QLatin1String(nome))
            return valor;
    return std::nullopt;
}

} // namespace

namespace NomesRelatorio {

// Only these three names are accepted; "taleftjustify" or any other spelling gives nullopt.
std::optional<Alinhamento> alinhamento(const QString& s) {
    return procura<Alinhamento>(s, {{"taLeftJustify", Alinhamento::Esquerda},
                                    {"taCenter", Alinhamento::Centro},
                                    {"taRightJustify", Alinhamento::Direita}});
}

// The table order here matches the nomes array in nome(TipoBanda) below.
std::optional<TipoBanda> tipoBanda(const QString& s) {
    return procura<TipoBanda>(s, {{"btHeader", TipoBanda::Cabecalho},
                                  {"btTitle", TipoBanda::Titulo},
                                  {"btColumnHeader", TipoBanda::CabecalhoColuna},
                                  {"btDetail", TipoBanda::Detalhe},
                                  {"btColumnFooter", TipoBanda::RodapeColuna},
                                  {"btSummary", TipoBanda::Sumario},
                                  {"btFooter", TipoBanda::Rodape}});
}

std::optional<Encaixe> encaixe(const QString& s) {
    return procura<Encaixe>(s, {{"faLeft", Encaixe::Esquerda},
                                {"faTop", Encaixe::Topo},
                                {"faRight", Encaixe::Direita},
                                {"faBottom", Encaixe::Base}});
}

// Only the two break names are mapped; any other name gives nullopt, and SubDetalhe then keeps its
// default of no break.
std::optional<QuebraPagina> quebraPagina(const QString& s) {
    return procura<QuebraPagina>(s, {{"pbBeforePrint", QuebraPagina::Antes}, {"pbAfterPrint", QuebraPagina::Depois}});
}

std::optional<OrdemGrade> ordemGrade(const QString& s) {
    return procura<OrdemGrade>(s, {{"goInColumns", OrdemGrade::EmColunas}, {"goInRows", OrdemGrade::EmLinhas}});
}

// "itPagePreview" maps to the page-of-total kind.
std::optional<TipoInfo> tipoInfo(const QString& s) {
    return procura<TipoInfo>(s, {{"itDate", TipoInfo::Data},
                                 {"itFullDate", TipoInfo::DataExtenso},
                                 {"itHour", TipoInfo::Hora},
                                 {"itLastPageNumber", TipoInfo::UltimaPagina},
                                 {"itPageNumber", TipoInfo::NumeroPagina},
                                 {"itPagePreview", TipoInfo::PaginaDeTotal},
                                 {"itRecNo", TipoInfo::NumeroRegistro},
                                 {"itCarbonCopy", TipoInfo::CopiaCarbono},
                                 {"itCopyNo", TipoInfo::NumeroCopia}});
}

std::optional<TipoResultado> tipoResultado(const QString& s) {
    return procura<TipoResultado>(s, {{"riAverage", TipoResultado::Media},
                                      {"riCount", TipoResultado::Contagem},
                                      {"riFirst", TipoResultado::Primeiro},
                                      {"riFirstText", TipoResultado::PrimeiroTexto},
                                      {"riLast", TipoResultado::Ultimo},
                                      {"riLastText", TipoResultado::UltimoTexto},
                                      {"riMax", TipoResultado::Maximo},
                                      {"riMin", TipoResultado::Minimo},
                                      {"riSimple", TipoResultado::Simples},
                                      {"riSum", TipoResultado::Soma}});
}

std::optional<Simbologia> simbologia(const QString& s) {
    return procura<Simbologia>(s, {{"bcCodaBar", Simbologia::CodaBar},
                                   {"bcCode128A", Simbologia::Code128A},
                                   {"bcCode2OF5Industry", Simbologia::Code2de5Industrial},
                                   {"bcCode39", Simbologia::Code39},
                                   {"bcEAN128A", Simbologia::EAN128A},
                                   {"bcEAN13", Simbologia::EAN13},
                                   {"bcCode2OF5Interleaved", Simbologia::Code2de5Intercalado},
                                   {"bcQRCode", Simbologia::QRCode}});
}

std::optional<LegendaBarras> legendaBarras(const QString& s) {
    return procura<LegendaBarras>(s, {{"boNone", LegendaBarras::Nenhuma},
                                      {"boCode", LegendaBarras::Codigo},
                                      {"boType", LegendaBarras::Tipo},
                                      {"boBoth", LegendaBarras::Ambos}});
}

// "dkElipse" is matched as written, with a single l.
std::optional<FormaDesenho> formaDesenho(const QString& s) {
    return procura<FormaDesenho>(s, {{"dkRectangle", FormaDesenho::Retangulo},
                                     {"dkLine", FormaDesenho::Linha},
                                     {"dkTriangle", FormaDesenho::Triangulo},
                                     {"dkElipse", FormaDesenho::Elipse},
                                     {"dkArrow", FormaDesenho::Seta},
                                     {"dkCustom", FormaDesenho::Personalizada}});
}

std::optional<EstiloApoio> estiloApoio(const QString& s) {
    return procura<EstiloApoio>(s, {{"hsAsColumn", EstiloApoio::ComoColuna},
                                    {"hsHorizontally", EstiloApoio::Horizontal},
                                    {"hsVertically", EstiloApoio::Vertical},
                                    {"hsRelatively", EstiloApoio::Relativo},
                                    {"hsCopyWidth", EstiloApoio::CopiaLargura},
                                    {"hsCopyHeight", EstiloApoio::CopiaAltura},
                                    {"hsCopySize", EstiloApoio::CopiaTamanho}});
}

std::optional<Orientacao> orientacao(const QString& s) {
    return procura<Orientacao>(s, {{"poPortrait", Orientacao::Retrato}, {"poLandscape", Orientacao::Paisagem}});
}

// Indexes the array by the enum's value, so it relies on TipoBanda running from 0 to 6 in this
// order. Only then does nome(*tipoBanda(s)) give s back.
QString nome(TipoBanda t) {
    static const char* const nomes[] = {"btHeader", "btTitle", "btColumnHeader", "btDetail",
                                        "btColumnFooter", "btSummary", "btFooter"};
    return QLatin1String(nomes[int(t)]);
}

// Display labels in the order of the simbologia table above; the Code128A and EAN128A kinds are
// labelled without the A.
QString nome(Simbologia s) {
    static const char* const nomes[] = {"CodaBar", "Code 128", "Code 2 of 5 Industrial", "Code 39",
                                        "EAN 128",  "EAN 13",   "Interleaved 2 of 5",     "QR Code"};
    return QLatin1String(nomes[int(s)]);
}

// Case-insensitive "TRUE" is true; anything else, including "1" or an empty string, is false.
bool flag(const QString& s) {
    return s.toUpper() == QLatin1String("TRUE");
}

} // namespace NomesRelatorio
