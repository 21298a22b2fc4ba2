#pragma once

#include <QString>
#include <optional>

// A column as the query builder writes it: the table and the column, each between double quotes, joined
// by a point ("PESSOAS"."NOME"). A double quote inside a name is doubled, so any catalogue name reads
// back as it was written.
struct ReferenciaCampo {
    QString tabela;
    QString coluna;

    QString texto() const;
    // The reference at position `de` of `texto`; `fim` receives the position after it.
    static std::optional<ReferenciaCampo> le(const QString& texto, qsizetype de = 0, qsizetype* fim = nullptr);
    // `texto` when it is exactly one reference.
    static std::optional<ReferenciaCampo> inteira(const QString& texto);
};
