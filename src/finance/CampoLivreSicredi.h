#pragma once

#include "CampoLivreBanco.h"

// Sicredi (748), registered collection printed by the beneficiary, after Sicredi's "Manual para
// cedentes do Sicredi – cobrança padrão 240 posições" (nosso número; código de barras):
// nosso número = year of issue (2) + generation byte (2..9: made by the beneficiary) + sequence (5) +
// digit; free field = "1" (registered) + "1" (simple wallet) + nosso número (9) + cooperative (4) +
// post (2) + beneficiary code (5) + "1" (amount present) + "0" + the free field's digit. Both digits are
// modulo 11 with weights 2..9, 11 minus the rest, above 9 giving 0. The agency setting holds cooperative
// and post ("0100.12"). The program's sequence beyond 99999 moves on to the next byte, so numbers within
// a year never repeat below 800000.
class CampoLivreSicredi : public CampoLivreBanco {
public:
    QString campoLivre(const DadosCedente& c, qint64 numero, const QDate& emissao) const override;
    QString nossoNumero(const DadosCedente& c, qint64 numero, const QDate& emissao) const override;
    QString agenciaCodigo(const DadosCedente& c) const override;

private:
    static QString cooperativaPosto(const DadosCedente& c);
    static QString nossoNumeroDigitos(const DadosCedente& c, qint64 numero, const QDate& emissao);
};
