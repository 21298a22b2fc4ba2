#pragma once

#include <QString>

// The vocabulary of stored report layouts: object kinds (relobjetos.idtipo), property kinds
// (relpropriedades.idtipo) and the enumerated values those properties take, with the names stored
// for them. Positions and sizes are report pixels (96 per inch); margins are millimetres.

enum class TipoObjeto {
    Relatorio = 0,
    Banda = 1,
    GradeDetalhe = 2,
    Grupo = 3,
    SubDetalhe = 4,
    Rotulo = 5,
    RotuloAngular = 6,
    TextoBD = 7,
    Memo = 8,
    MemoBD = 9,
    TextoRico = 10,
    TextoRicoBD = 11,
    Imagem = 12,
    ImagemBD = 13,
    InfoSistema = 14,
    Desenho = 15,
    Painel = 16,
    ResultadoBD = 17,
    CodigoBarras = 18,
    CodigoBarrasBD = 19,
};

// Property kinds by their stored number.
namespace Prop {
enum : int {
    Alinhamento = 1,
    AncoraInferior = 2,
    AncoraEsquerda = 3,
    AncoraDireita = 4,
    AncoraSuperior = 5,
    AutoAjuste = 6,
    TipoBanda = 7,
    MargemInferior = 8,
    Legenda = 9,
    CampoDados = 10,
    BordaInferior = 11,
    BordaEsquerda = 12,
    BordaDireita = 13,
    BordaSuperior = 14,
    Negrito = 15,
    Italico = 16,
    NomeFonte = 17,
    TamanhoFonte = 18,
    Sublinhado = 19,
    Altura = 20,
    AlturaIntegral = 21,
    Esquerda = 22,
    MargemEsquerda = 23,
    SombreamentoAlternado = 24,
    QuebraPagina = 25,
    MargemDireita = 26,
    TextoPrefixo = 27,
    Topo = 28,
    MargemSuperior = 29,
    Visivel = 30,
    Largura = 31,
    Mascara = 32,
    Pai = 33,
    Encaixe = 34,
    Consulta = 35,
    Angulo = 36,
    Conteudo = 37,
    Figura = 38,
    Informacao = 39,
    Simbologia = 40,
    Colunas = 41,
    CamposMestre = 42,
    Orientacao = 43,
    Fundo = 44,
    CorFonte = 45,
    LegendaBarras = 46,
    Forma = 47,
    OrdemGrade = 48,
    MascaraMoeda = 49,
    ArquivoPreparado = 50,
    CampoPreparado = 51,
    Formula = 52,
    Apoio = 53,
    EstiloApoio = 54,
    Copias = 55,
    ProximoRelatorio = 56,
    CamposLigados = 57,
    Progresso = 58,
    ArquivoTexto = 59,
    AlturaMaxima = 60,
    LarguraMaxima = 61,
    AlturaMinima = 62,
    LarguraMinima = 63,
    Visualizar = 64,
};
}

enum class Alinhamento { Esquerda, Centro, Direita };
enum class TipoBanda { Cabecalho, Titulo, CabecalhoColuna, Detalhe, RodapeColuna, Sumario, Rodape };
enum class Encaixe { Nenhum, Esquerda, Topo, Direita, Base };
enum class QuebraPagina { Nenhuma, Antes, Depois };
enum class OrdemGrade { EmColunas, EmLinhas };
enum class TipoInfo {
    Data, DataExtenso, Hora, UltimaPagina, NumeroPagina, PaginaDeTotal, NumeroRegistro, CopiaCarbono, NumeroCopia
};
enum class TipoResultado { Media, Contagem, Primeiro, PrimeiroTexto, Ultimo, UltimoTexto, Maximo, Minimo, Simples, Soma };
enum class Simbologia { CodaBar, Code128A, Code2de5Industrial, Code39, EAN128A, EAN13, Code2de5Intercalado, QRCode };
enum class LegendaBarras { Nenhuma, Codigo, Tipo, Ambos };
enum class FormaDesenho { Retangulo, Linha, Triangulo, Elipse, Seta, Personalizada };
enum class EstiloApoio { Nenhum, ComoColuna, Horizontal, Vertical, Relativo, CopiaLargura, CopiaAltura, CopiaTamanho };
enum class Orientacao { Retrato, Paisagem };

// Conversions between the stored names ("btDetail", "taCenter", ...) and the values above.
// Names are compared exactly, as stored; an unknown name gives nullopt and changes nothing.
#include <optional>
namespace NomesRelatorio {
std::optional<Alinhamento> alinhamento(const QString& s);
std::optional<TipoBanda> tipoBanda(const QString& s);
std::optional<Encaixe> encaixe(const QString& s);
std::optional<QuebraPagina> quebraPagina(const QString& s);
std::optional<OrdemGrade> ordemGrade(const QString& s);
std::optional<TipoInfo> tipoInfo(const QString& s);
std::optional<TipoResultado> tipoResultado(const QString& s);
std::optional<Simbologia> simbologia(const QString& s);
std::optional<LegendaBarras> legendaBarras(const QString& s);
std::optional<FormaDesenho> formaDesenho(const QString& s);
std::optional<EstiloApoio> estiloApoio(const QString& s);
std::optional<Orientacao> orientacao(const QString& s);
QString nome(TipoBanda t);
QString nome(Simbologia s);
// Flag values: "TRUE" in any case is on, anything else off.
bool flag(const QString& s);
} // namespace NomesRelatorio

// Report pixels <-> millimetres.
constexpr double kPixelsPorPolegada = 96.0;
inline double mmParaPx(double mm) { return mm * kPixelsPorPolegada / 25.4; }
inline double pxParaMm(double px) { return px * 25.4 / kPixelsPorPolegada; }
inline double ptParaPx(double pt) { return pt * kPixelsPorPolegada / 72.0; }
