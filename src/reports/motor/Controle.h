#pragma once

#include "ObjetoRelatorio.h"

#include <QStringList>

// A control (kinds 5 to 19): static and data texts, memos, rich texts, pictures, system information,
// shapes, panels, aggregates and barcodes. The properties that a kind does not use are ignored.
class Controle : public ObjetoRelatorio {
public:
    Controle(TipoObjeto tipo, const QString& nome = {});

    QString legenda;        // 9: caption of labels
    QString campo;          // 10: data field
    QString formula;        // 52: expression printed instead of a field
    QString prefixo;        // 27: text printed with the value ("#" marks where, for system information)
    QString mascara;        // 32: display mask
    bool mascaraMoeda = false;  // 49: the currency mask of the settings
    QString conteudo;       // 37: lines of memos, markup of rich texts
    QString arquivoTexto;   // 59: file the content is read from ("<PATH>" is the program folder)
    int angulo = 0;         // 36: degrees, counter-clockwise
    QByteArray figura;      // 38: JPEG bytes
    TipoInfo info = TipoInfo::Data;
    TipoResultado resultado = TipoResultado::Simples;
    Simbologia simbologia = Simbologia::Code128A;
    LegendaBarras legendaBarras = LegendaBarras::Codigo;
    FormaDesenho forma = FormaDesenho::Retangulo;
    bool alturaIntegral = false;  // memos: no partial lines
    bool mesclaCampos = true;     // memos and rich texts: field tags are filled before printing

    bool ehTexto() const;
    // The mask applied to values: the currency mask when asked for, otherwise the stored one.
    QString mascaraEfetiva() const;
    // The content to print: the stored text, or the text of the file named by arquivoTexto.
    QString conteudoEfetivo() const;

    bool aplicaPropriedade(int id, const QByteArray& valor) override;
};
