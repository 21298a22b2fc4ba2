#pragma once

#include "CursorOrigem.h"

#include <QVector>

// The filter of a dBase-family source: comparisons of fields with literals or other fields
// (=, <>, <, >, <=, >=, IS [NOT] NULL) joined by AND, OR, NOT and parentheses. Field names are
// matched in any case and may be written "between double quotes" or [in brackets]; texts go
// 'between single quotes' (a quote inside is doubled); dates 'dd/mm/yyyy' or 'yyyy-mm-dd';
// logicals TRUE, FALSE, .T., .F.; numbers with '.' as the point. Nothing in it is ever run as
// code: it is read into a tree checked against the table's columns, and a filter that does not
// read refuses the run. A comparison with a null is false.
class FiltroDbf {
public:
    // False with erro() when the text does not read or names what the table does not have.
    bool compila(const QString& expressao, const QVector<ColunaOrigem>& colunas);
    bool aceita(const QVector<QVariant>& valores) const;
    QString erro() const { return erro_; }

private:
    enum class Tipo { Ou, E, Nao, Compara, Nulo };
    enum class Operador { Igual, Diferente, Menor, Maior, MenorIgual, MaiorIgual };
    struct Termo {
        int coluna = -1;  // or a literal
        QVariant literal; // already in the column's kind
    };
    struct No {
        Tipo tipo = Tipo::Compara;
        int esq = -1, dir = -1; // children for Ou, E, Nao
        Operador op = Operador::Igual;
        Termo a, b;
        bool negado = false; // IS NOT NULL
    };

    struct Simbolo {
        enum Tipo { Fim, Nome, Texto, Numero, Logico, Operador, Abre, Fecha } tipo = Fim;
        QString texto;
        int posicao = 0;
    };

    bool leSimbolos(const QString& expressao);
    int leOu(int profundidade);
    int leE(int profundidade);
    int leNao(int profundidade);
    int leComparacao(int profundidade);
    bool leTermo(Termo* termo, Simbolo* lido);
    bool converte(const Simbolo& s, int coluna, QVariant* valor);
    bool palavra(const char* p) const;
    int erroEm(const Simbolo& s, const QString& motivo);
    bool avalia(int no, const QVector<QVariant>& valores) const;
    QVariant valorDe(const Termo& t, const QVector<QVariant>& valores) const;

    QVector<Simbolo> simbolos_;
    int pos_ = 0;
    QVector<No> nos_;
    int raiz_ = -1;
    QVector<ColunaOrigem> colunas_;
    QString erro_;
};
