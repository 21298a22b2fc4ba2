#pragma once

#include "CodificacaoRtf.h"
#include "ImagemRtf.h"
#include "LexicoRtf.h"
#include "MontagemRtf.h"
#include "PalavrasRtf.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextOption>

class QTextDocument;

// Reads RTF into a QTextDocument: the rich text of report headers, footers and templates, as the
// program writes it and as common word processors (LibreOffice Writer, WordPad) write it.
// Characters: font (table), size, bold, italic, underline, strike-out, super/subscript, caps,
// colour and background. Paragraphs: alignment, indents, spacing, line height, tab stops, page
// break before. Tabs, line breaks, \uN with \ucN, code pages (\ansicpg, \fcharset), PNG and JPEG
// pictures. Everything else (styles, document info, headers, fields' instructions, lists' tables)
// is skipped.
//
// Any input is safe: nesting deeper than kProfundidadeMaxima is dropped, sizes and numbers are
// clamped, pictures are bounded, and the work is linear in the input. Unbalanced or truncated RTF
// gives what was read up to that point. Text that does not start with "{\rtf" is read as plain text,
// one paragraph a line.
//
// Lengths (indents, spacing, tab stops, picture sizes) are in document pixels at 96 per inch,
// the unit Qt's own importers use; font sizes are in points.
class LeitorRtf {
public:
    static constexpr int kProfundidadeMaxima = 128;

    // Bytes of a file: characters above 0x7F follow the document's code page.
    static void le(const QByteArray& rtf, QTextDocument& doc);
    // Text from the database or an editor: characters above 0x7F are already what they are.
    static void le(const QString& rtf, QTextDocument& doc);

    static bool ehRtf(QStringView texto);
    static bool ehRtf(const QByteArray& bytes);

private:
    enum class Destino : quint8 { Texto, Ignora, Fontes, Cores, Imagem };

    struct Estado {
        Destino destino = Destino::Texto;
        int fonte = -1;
        int meiosPontos = 24;
        bool negrito = false;
        bool italico = false;
        bool riscado = false;
        bool oculto = false;
        int sublinhado = 0;
        int vertical = 0;
        int maiusculas = 0;
        int cor = 0;
        int fundo = 0;
        int salto = 1;
        bool duplo = false; // after \dbch: \afs is the size of the text that follows
        // paragraph
        int alinhamento = 0;
        int recuoEsq = 0, recuoDir = 0, primeiraLinha = 0, antes = 0, depois = 0;
        int entrelinha = 0;
        bool entrelinhaMultipla = false;
        bool quebraAntes = false;
        int tipoParada = QTextOption::LeftTab;
        QList<QTextOption::Tab> paradas;
    };

    struct Fonte {
        QString nome;
        int pagina = 0;
    };

    LeitorRtf(QStringView fonte, bool bytes) : lexico_(fonte), bytes_(bytes) {}
    void executa(QTextDocument& doc);
    static void leTextoSimples(const QString& texto, QTextDocument& doc);

    void abreGrupo();
    void fechaGrupo();
    void palavra(const LexicoRtf::Token& t);
    void palavraDeTabela(PalavrasRtf::Acao acao, int valor);
    void palavraDeTexto(PalavrasRtf::Acao acao, int valor, const LexicoRtf::Token& t);
    void textoCru(QStringView texto);
    void byte(int b);
    void caractere(char16_t c);
    void descarrega();
    void fechaParagrafo();
    void binario(qint64 n);
    void concluiImagem();
    void concluiFonte();

    int paginaAtual() const;
    const QTextCharFormat& formato();
    QTextBlockFormat formatoBloco() const;
    void mudou() { formatoValido_ = false; }

    LexicoRtf lexico_;
    const bool bytes_;
    CodificacaoRtf codificacao_;
    MontagemRtf montagem_;

    Estado e_;
    QList<Estado> pilha_;
    int excedente_ = 0;
    int pular_ = 0;
    bool asterisco_ = false;
    bool fim_ = false;
    bool quebraPendente_ = false;

    int paginaDocumento_ = 1252;
    int fontePadrao_ = -1;
    QHash<int, Fonte> fontes_;
    QList<QColor> cores_;

    // font and colour table entries being read
    int fonteNumero_ = -1;
    int fonteConjunto_ = 0;
    QString fonteNome_;
    int vermelho_ = -1, verde_ = -1, azul_ = -1;

    ImagemRtf imagem_;

    QString saida_;
    QByteArray pendentes_;
    QTextCharFormat formato_;
    bool formatoValido_ = false;
};
