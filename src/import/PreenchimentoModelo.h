#pragma once

#include "CursorOrigem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A statement template of an import definition, read once before any value goes in. It is cut into
// pieces at each "COMMIT;" that stands in its code (any case; the marker and the line break after it
// are dropped), so a value holding "COMMIT;" never cuts anything. In each piece a placeholder
// "<" + column + ">" (any case) becomes a "?" bound to the value: standing alone, or as a whole quoted
// literal ('<NOME>'), it takes the value with its type; inside a longer literal ('Sr. <NOME>') the
// literal becomes one text value in which the placeholder's text joins the rest. Placeholders in
// comments and quoted names are left as written, as are names of no column.
//
// Columns are looked up in the order given: the check query's first, so they win over source columns
// of the same name.
class PreenchimentoModelo {
public:
    struct Parte {
        QString texto;
        int coluna = -1;      // >= 0: the value of that column, as text
    };
    struct Parametro {
        int coluna = -1;      // >= 0: the value itself; -1: the text of `partes`
        QList<Parte> partes;
    };
    struct Peca {
        QString sql;          // with "?" where the values go
        QList<Parametro> parametros;
        QString modelo;       // the piece as written in the template
    };

    PreenchimentoModelo(const QString& modelo, const QVector<ColunaOrigem>& colunas);

    const QList<Peca>& pecas() const { return pecas_; }

    // The value of a parameter before it meets the type of its place (see ValorParametro::paraTipo).
    QVariant valor(const Parametro& p, const QVariantList& valores) const;
    QVariantList valores(const Peca& peca, const QVariantList& valores) const;
    // The column whose value the parameter is; a text column for composed literals.
    ColunaOrigem coluna(const Parametro& p) const;

    // The piece with its values written as safe literals: what scripts and the clipboard show.
    // `convertidos`, when given, are the values already of their places' types.
    static QString textoSeguro(const Peca& peca, const QVariantList& convertidos);

    // The template's pieces as texts (cut as above, blank pieces dropped).
    static QStringList corta(const QString& modelo);

private:
    int procura(const QString& nome) const;
    Peca lePeca(const QString& texto) const;

    QVector<ColunaOrigem> colunas_;
    QList<Peca> pecas_;
};
