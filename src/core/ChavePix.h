#pragma once

#include <QString>

#include <optional>

// A Pix key, checked by its kind and written the way the directory keeps it: CPF and CNPJ without
// punctuation (the alphanumeric CNPJ in capitals), e-mail as typed, phone as "+55" with area code and
// number, the random key as a lower-case UUID.
class ChavePix {
public:
    enum class Tipo { Cpf, Cnpj, Email, Telefone, Aleatoria };

    // The key in its directory form; empty, with the reason in `erro`, when it is none of the kinds.
    static std::optional<ChavePix> le(const QString& texto, QString* erro = nullptr);

    Tipo tipo() const { return tipo_; }
    const QString& valor() const { return valor_; }

private:
    ChavePix(Tipo tipo, const QString& valor) : tipo_(tipo), valor_(valor) {}
    Tipo tipo_;
    QString valor_;
};
