#pragma once

#include "CampoLivreBanco.h"

// Caixa Econômica Federal (104), registered collection issued by the beneficiary (SIGCB), after Caixa's
// "Leiaute de Arquivo Eletrônico Padrão CNAB 240 – SIGCB" and its barcode manual: nosso número of
// 17 digits, "14" (registered, issued by the beneficiary) + a 15-digit sequence; free field = beneficiary
// code (6) + its modulo-11 digit + sequence digits 3-5 + "1" + digits 6-8 + "4" + digits 9-17 + the free
// field's own modulo-11 digit (11 minus the rest; above 9 gives 0).
class CampoLivreCaixa : public CampoLivreBanco {
public:
    QString campoLivre(const DadosCedente& c, qint64 numero, const QDate& emissao) const override;
    QString nossoNumero(const DadosCedente& c, qint64 numero, const QDate& emissao) const override;
    QString agenciaCodigo(const DadosCedente& c) const override;
};
