#pragma once

#include "Dinheiro.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

// One record of a CNAB 240 file: 240 characters, positions counted from 1 as the layout writes them
// ("001-003"). Alphanumeric fields are left-aligned and blank-filled, upper case, without accents;
// numeric ones right-aligned and zero-filled; values have two implied decimals; dates are DDMMAAAA.
class LinhaCnab240 {
public:
    static constexpr int kTamanho = 240;

    LinhaCnab240();
    explicit LinhaCnab240(const QByteArray& bytes) : bytes_(bytes) {}

    // Writing. A text longer than its field is cut; a number that does not fit raises Erro.
    void alfa(int inicio, int fim, const QString& texto);
    void numero(int inicio, int fim, qint64 n);
    // Digits of a text (a document, a CEP), right-aligned; the other characters are dropped.
    void digitos(int inicio, int fim, const QString& texto);
    void valor(int inicio, int fim, const Dinheiro& d);
    // "00000000" for no date.
    void data(int inicio, int fim, const QDate& d);

    // Reading.
    QByteArray campo(int inicio, int fim) const { return bytes_.mid(inicio - 1, fim - inicio + 1); }
    QString texto(int inicio, int fim) const { return QString::fromLatin1(campo(inicio, fim)).trimmed(); }
    char caractere(int posicao) const { return bytes_.at(posicao - 1); }
    // Only digits; empty when any other character is there.
    std::optional<qint64> inteiro(int inicio, int fim) const;
    std::optional<Dinheiro> dinheiro(int inicio, int fim) const;
    // Empty when not a date; an invalid QDate for "00000000" (no date).
    std::optional<QDate> dataLida(int inicio, int fim) const;

    const QByteArray& bytes() const { return bytes_; }

    // Upper case, accents taken off, anything outside the layout's characters a blank.
    static QByteArray textoDoArquivo(const QString& texto);

private:
    QByteArray bytes_;
};
