#pragma once

#include "CampoLivreBanco.h"

// Sicoob (756), registered collection printed by the beneficiary, after Sicoob's "Manual para
// Beneficiários com Sistema Próprio – impressão local": free field = wallet (1) + cooperative (4) +
// modality "01" + client code (7) + nosso número (7-digit sequence and its digit) + instalment "001". The
// nosso número's digit: weights 3, 1, 9, 7 repeated from the left over cooperative (4), client code
// (10, zero-padded) and sequence (7); 11 minus the rest, and a rest of 0 or 1 gives 0.
class CampoLivreSicoob : public CampoLivreBanco {
public:
    QString campoLivre(const DadosCedente& c, qint64 numero, const QDate& emissao) const override;
    QString nossoNumero(const DadosCedente& c, qint64 numero, const QDate& emissao) const override;
    QString agenciaCodigo(const DadosCedente& c) const override;

private:
    static int digito(const DadosCedente& c, const QString& sequencia);
};
