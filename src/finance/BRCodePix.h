#pragma once

#include "Dinheiro.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The static Pix QR code (BR Code, EMV merchant-presented payload) after the Central Bank's "Manual de
// Padrões para Iniciação do Pix": payload format "01", merchant account "br.gov.bcb.pix" with the key,
// category 0000, currency 986, the amount when there is one, country BR, merchant name (25) and city
// (15) without accents, the txid (letters and digits, 25 at most, "***" when none) and the CRC16-CCITT
// (polynomial 0x1021, start 0xFFFF) of everything before it, "6304" included.
class BRCodePix {
public:
    struct Dados {
        QString chave;   // already in its directory form (ChavePix)
        std::optional<Dinheiro> valor;
        QString nome;
        QString cidade;
        QString txid;
    };

    static QString payload(const Dados& d);
    static quint16 crc16(const QByteArray& dados);
};
