#pragma once

#include <QDate>
#include <QString>

#include <memory>

// The issuer's data a bank's layout reads: the settings' code and wallet, and the agency and account of
// the issuer's bank account.
struct DadosCedente {
    int banco = 0;
    QString agencia;
    QString conta;
    QString codigo;
    QString carteira;
};

// One bank's layout of the 25-digit free field of the barcode and of its "nosso número". Each bank's
// class checks that the issuer's data fit its layout and throws Erro with the reason when they do not.
// `numero` is the sequence the database gave; `emissao` the issue date (some layouts carry its year).
class CampoLivreBanco {
public:
    virtual ~CampoLivreBanco() = default;

    virtual QString campoLivre(const DadosCedente& c, qint64 numero, const QDate& emissao) const = 0;
    // As printed on the slip, with the check digit where the bank has one.
    virtual QString nossoNumero(const DadosCedente& c, qint64 numero, const QDate& emissao) const = 0;
    // "Agência / Código do beneficiário" as printed.
    virtual QString agenciaCodigo(const DadosCedente& c) const = 0;

    // The layout of a bank by its number; null when the program has none.
    static std::unique_ptr<CampoLivreBanco> doBanco(int banco);

protected:
    // The digits of a setting, zero-padded to `tamanho`; throws Erro naming the setting when it has none,
    // has other characters or is too long.
    static QString digitos(const QString& valor, int tamanho, const QString& nome);
    // A sequence that must fit `tamanho` digits.
    static QString sequencia(qint64 numero, int tamanho);
};
