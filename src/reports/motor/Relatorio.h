#pragma once

#include "CursorDados.h"
#include "ObjetoRelatorio.h"

#include <QSizeF>
#include <QTextDocument>
#include <functional>
#include <memory>

// The report page (object kind 0): paper, orientation, margins, background, the main data and the
// report printed after this one. Its children are the bands and containers.
class Relatorio : public ObjetoRelatorio {
public:
    explicit Relatorio(const QString& nome = QStringLiteral("RLReport1"));

    // Paper in millimetres, portrait sides (A4 by default); orientation turns it.
    QSizeF papel{210, 297};
    bool papelPersonalizado = false;
    Orientacao orientacao = Orientacao::Retrato;
    // Paper as printed, in report pixels, orientation applied.
    QSizeF tamanhoPagina() const;

    std::shared_ptr<CursorDados> dados;  // none: the bands print once, without data

    // The report printed after this one, in the same run (stored by title; the builder finds it).
    std::shared_ptr<Relatorio> proximo;
    QString tituloProximo;
    // A previously prepared report shown instead of building this one: a file, or a field of the
    // report's own query holding the file's bytes.
    QString arquivoPreparado;
    QString campoPreparado;
    bool exibeProgresso = true;
    bool visualizar = true;  // preview before printing; off sends it straight to the printer

    // Turns the stored rich-text markup of the rich-text controls into a document. Left empty, the
    // engine's own reader is used.
    std::function<std::unique_ptr<QTextDocument>(const QString&)> leitorTextoRico;

    // The object with that name in this report (this report for its own name), or none.
    ObjetoRelatorio* localiza(const QString& nome);

    // Back to the state the builder starts from: A4, no background, landscape, margins of 10 mm,
    // no borders, no font style, no next report, no children.
    void limpa();

    bool aplicaPropriedade(int id, const QByteArray& valor) override;
};
