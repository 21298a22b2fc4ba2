#pragma once

#include <QStringView>

// The RTF control words the reader acts on. Every other word is read and ignored.
class PalavrasRtf {
public:
    enum class Acao {
        Desconhecida,
        // destinations
        TabelaFontes, TabelaCores, Imagem, ImagemForma, DestinoIgnorado,
        // document
        Rtf, Ansi, Mac, Pc, Pca, PaginaAnsi, FontePadrao, SaltoUnicode, Unicode, Binario,
        // breaks and special characters (valor: the character)
        Paragrafo, Secao, Pagina, Linha, Tabulacao, Celula, LinhaTabela, Caractere,
        // characters (valor: the underline style or the caps kind)
        Simples, Negrito, Italico, Sublinhado, SemSublinhado, Riscado, Oculto, Sobrescrito, Subscrito,
        SemDeslocamento, Fonte, Tamanho, TamanhoAssociado, TrechoDuplo, TrechoSimples, CorTexto, CorFundo,
        Maiusculas,
        // font and colour tables
        ConjuntoCaracteres, Vermelho, Verde, Azul,
        // paragraphs
        ParagrafoPadrao, Esquerda, Centro, Direita, Justificado, RecuoEsquerdo, RecuoDireito,
        PrimeiraLinha, EspacoAntes, EspacoDepois, Entrelinha, EntrelinhaMultipla, Parada, TipoParada,
        QuebraAntes,
        // pictures (valor: 1 PNG, 2 JPEG, 0 a kind not read)
        TipoImagem, LarguraDesejada, AlturaDesejada, EscalaX, EscalaY,
    };

    struct Definicao {
        Acao acao = Acao::Desconhecida;
        int valor = 0;
    };

    static Definicao procura(QStringView palavra);
};
