#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// Field types of a data packet (the table files that travel between installations: .rel, .exp, .gex,
// .imp, .gim, and the "XML (DATAPACKET)" exports). In memory a value is a QVariant: integers qint64,
// logical bool, Real and Dinheiro double, BCD exact decimal text ("-12.50"), dates QDate, times QTime,
// date-times QDateTime, texts and memos QString, binary blobs and fixed bytes QByteArray; null is an
// invalid QVariant.
enum class TipoCampo : quint8 {
    Inteiro8, Inteiro16, Inteiro32, Inteiro64,   // i1 i2 i4 i8
    Natural8, Natural16, Natural32,              // ui1 ui2 ui4
    Logico,                                      // boolean
    Real, Dinheiro,                              // r8, r8 with SUBTYPE Money
    BCD, BCDFormatado,                           // fixed, fixedFMT (WIDTH digits, DECIMALS places)
    Data, Hora, DataHora, DataHoraSQL,           // date, time, dateTime, SQLdateTime
    Texto, TextoFixo, TextoLargo,                // string, string SUBTYPE FixedChar, string.uni
    Memo, MemoLargo, Binario,                    // bin.hex SUBTYPE Text, WideText, Binary (or any other)
    BytesFixos,                                  // bin.hex without SUBTYPE: WIDTH bytes
};

// A property of a field or of the whole packet as the binary form stores it (name, size, type word and
// the value bytes that follow them), kept so that a file read is written back unchanged.
struct PropriedadeBinaria {
    QByteArray nome;
    quint16 tamanho = 0;
    quint16 tipo = 0;
    QByteArray valor;
    bool operator==(const PropriedadeBinaria&) const = default;
};

struct CampoPacote {
    QString nome;
    TipoCampo tipo = TipoCampo::Inteiro32;
    int largura = 0;       // WIDTH as written: characters of strings, bytes of wide strings, digits of BCD
    int decimais = 0;      // DECIMALS of BCD
    QString subtipo;       // SUBTYPE as written: "Money", "Text", "Binary", "Graphics", "WideText", "FixedChar"...
    bool obrigatorio = false;
    bool somenteLeitura = false;
    bool oculto = false;
    bool ligacao = false;

    // What a file carried beyond the above, so that reading and saving again gives the same bytes.
    QString atributo;                        // attrname when it differs from the name (XML)
    quint16 tipoBinario = 0;                 // type word as read; 0 = the usual one for `tipo`
    quint16 tamanhoBinario = 0;              // field size as read; 0 = the usual one
    quint16 outrosAtributos = 0;             // attribute bits beyond hidden/read-only/required/link
    QList<PropriedadeBinaria> propriedades;  // the descriptor's properties as read (binary form)
    QList<std::pair<QString, QString>> outrosXml;  // FIELD attributes this program does not use

    bool operator==(const CampoPacote&) const = default;
};

// The SUBTYPE a type writes when the field names none.
QString SubtipoPadrao(TipoCampo tipo);
