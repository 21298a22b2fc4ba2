#pragma once

#include "Expressao.h"
#include "FonteDados.h"
#include "Medidor.h"
#include "RelatorioPreparado.h"

#include <QDateTime>
#include <QHash>
#include <QRectF>
#include <QTextDocument>
#include <memory>

class Controle;
class ObjetoRelatorio;
class Relatorio;

// What the layout of a band needs to know while a report prints: where pages go, the data of each
// report and sub-detail, the page and copy being printed, what DBResults gathered, and where
// controls were last placed (for the controls that follow them).
struct ContextoImpressao {
    RelatorioPreparado* destino = nullptr;
    Relatorio* relatorio = nullptr;
    Medidor medidor;
    QDateTime momento;
    int pagina = 1;
    int copia = 1;

    QHash<const ObjetoRelatorio*, FonteDados*> dados;           // report and sub-details printing now
    QHash<const Controle*, Acumulador> acumuladores;
    QHash<const ObjetoRelatorio*, QRectF> geometria;            // last placement, in its container
    QHash<const ObjetoRelatorio*, bool> sombreado;              // alternate shading: silver now
    QHash<const Controle*, std::shared_ptr<Expressao>> formulas;
    QHash<int, QSizeF> tamanhosImagem;

    // Fonts of the prepared report, with the QFont to measure them.
    int fonte(const ObjetoRelatorio& o);
    const QFont& qfont(int indice);

    // The data a data-aware control prints from: the nearest sub-detail or report above its parent.
    FonteDados* dadosDoControle(const ObjetoRelatorio& c) const;
    // The data a memo merges: walking up from its parent through bands, grids and groups.
    FonteDados* dadosDaMescla(const ObjetoRelatorio& c) const;
    // A control's value: its formula, or its field. Formula errors come back as the text to print.
    QVariant valor(const Controle& c, QString* erro = nullptr);
    std::unique_ptr<QTextDocument> documento(const QString& conteudo);

    // Measuring with the font of the prepared report's table entry `indice`.
    double largura(int indice, const QString& texto) { return medidor.largura(qfont(indice), texto, indice); }
    Medidor::Metricas metricas(int indice) { return medidor.metricas(qfont(indice), indice); }

private:
    QHash<int, QFont> qfonts_;
    QHash<const ObjetoRelatorio*, int> fontesDosObjetos_;
};
