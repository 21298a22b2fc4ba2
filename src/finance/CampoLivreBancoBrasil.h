#pragma once

#include "CampoLivreBanco.h"

// Banco do Brasil (001), issuer-printed slips, after the bank's "Especificações Técnicas para Confecção
// de Boleto de Cobrança do Banco do Brasil" (anexo: composição do campo livre):
// - convênio of 7 digits (wallets 17/18 today): "000000" + nosso número of 17 digits (convênio +
//   10-digit sequence, no check digit) + wallet;
// - convênio of 6 digits: convênio + 5-digit sequence + agency (4) + account (8) + wallet;
// - convênio of 4 digits: convênio + 7-digit sequence + agency (4) + account (8) + wallet.
// Agency and account are written without their check digits.
class CampoLivreBancoBrasil : public CampoLivreBanco {
public:
    QString campoLivre(const DadosCedente& c, qint64 numero, const QDate& emissao) const override;
    QString nossoNumero(const DadosCedente& c, qint64 numero, const QDate& emissao) const override;
    QString agenciaCodigo(const DadosCedente& c) const override;

private:
    static QString convenio(const DadosCedente& c);
    static QString base(const DadosCedente& c, qint64 numero);
};
