#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// Data formulas of report controls: a small expression language over the fields of the current row.
//   numbers 12 and 1.5, texts 'ab' or "ab" (a doubled quote inside), TRUE FALSE NULL,
//   fields by name (NOME, PESSOAS.NOME) or in brackets ([NOME DO CAMPO]),
//   + - * / DIV MOD, & or + joining texts, = <> != < > <= >=, AND OR NOT, parentheses,
//   functions: IF/IIF, UPPER, LOWER, TRIM, LENGTH, COPY/SUBSTR, LEFT, RIGHT, POS, REPLACE, STR, VAL,
//   INT/TRUNC, ROUND, ABS, MIN, MAX, COALESCE, ISNULL, FORMATFLOAT, FORMATDATETIME, DATE/TODAY, NOW,
//   TIME, YEAR, MONTH, DAY, EXTENSO (a date written out).
// An expression can only read the row it is given: it has no way to run SQL, touch files or repeat,
// and its length and nesting are bounded, so it always ends.
class Expressao {
public:
    explicit Expressao(const QString& texto);
    ~Expressao();
    Expressao(Expressao&&) noexcept;
    Expressao& operator=(Expressao&&) noexcept;

    bool valida() const { return erro_.isEmpty(); }
    const QString& erro() const { return erro_; }

    using Campos = std::function<std::optional<QVariant>(const QString& nome)>;  // nullopt: no such field
    // The value, or an invalid QVariant with the reason in `falha` (unknown field, wrong argument).
    QVariant avalia(const Campos& campos, QString* falha = nullptr) const;

    struct No;

private:
    std::unique_ptr<No> raiz_;
    QString erro_;
};
