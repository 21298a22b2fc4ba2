#pragma once

#include <QString>

// Where a point of an SQL text lies. A value written there must keep to that place: a quote that ends a
// literal or a line break that ends a comment would let the rest of the value run as SQL.
enum class LugarSql { Codigo, Literal, NomeEntreAspas, LiteralQ, ComentarioLinha, ComentarioBloco };

// Reads an SQL text (Firebird's lexical rules) from the start, keeping track of literals ('...', q'{...}'),
// quoted names and comments.
class LeitorSql {
public:
    explicit LeitorSql(const QString& texto) : texto_(texto) {}

    // The place of position `pos`, reading on from where the last call stopped.
    LugarSql ate(qsizetype pos);
    // The delimiter that closes the q'...' literal being read.
    QChar fechoQ() const { return fechoQ_; }
    // Goes on reading from `pos`: what lies between was written so that it keeps the place as it was.
    void salta(qsizetype pos) { pos_ = pos; }

private:
    const QString& texto_;
    qsizetype pos_ = 0;
    LugarSql lugar_ = LugarSql::Codigo;
    QChar fechoQ_;
};
