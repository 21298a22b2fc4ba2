/*
 * Builds CNAB 240 return files in memory for the finance tests. registro lays each text into a
 * blank 240-byte record at its 1-based column, numero zero-pads numbers, segmentos turns one
 * Ocorrencia into its T and U records, and retorno wraps the boletos between the file and batch
 * headers and trailers, deriving their counts from the list. junta then joins the records with a
 * line ending.
 */
#pragma once

// Small CNAB 240 return files for the tests, written field by field at the layout's positions.

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

namespace ArquivoCnab {

// A 240-character record: blanks, then each text at its starting position (counted from 1).
inline QByteArray registro(std::initializer_list<std::pair<int, QByteArray>> campos) {
    QByteArray r(240, ' ');
    for (const auto& [inicio, texto] : campos)
        r.replace(inicio - 1, texto.size(), texto);
    return r;
}

// A number wider than largura is kept whole, not cut, and runs into the next field.
inline QByteArray numero(qint64 n, int largura) { return QByteArray::number(n).rightJustified(largura, '0'); }

// One boleto of a return: its segment T then its segment U, numbered from `seq` in the batch.
struct Ocorrencia {
    QByteArray nossoNumero;
    // Only movimento 6 gets the dates at columns 138 and 146 of segment U; any other code writes
    // zeros there.
    int movimento = 6;
    qint64 nominal = 0;
    qint64 acrescimos = 0;
    qint64 desconto = 0;
    qint64 pago = 0;
    QByteArray credito = "17032025";
    QByteArray motivos;
};

inline QList<QByteArray> segmentos(const QByteArray& banco, int seq, const Ocorrencia& o) {
    const QByteArray mov = numero(o.movimento, 2);
    // T takes seq and U seq + 1, so with seq starting at 1 the boletos use 1 and 2, then 3 and 4,
    // and so on.
    return {registro({{1, banco + "00013"}, {9, numero(seq, 5)}, {14, "T"}, {16, mov}, {18, "012345"},
                      {24, "000000012345"}, {36, "6"}, {38, o.nossoNumero}, {58, "1"}, {59, "DOC" + o.nossoNumero.right(5)},
                      {74, "10032025"}, {82, numero(o.nominal, 15)}, {97, banco}, {100, "00000"}, {131, "09"},
                      {133, "1"}, {134, numero(12345678909, 15)}, {149, "ASSOCIADO"}, {189, numero(0, 10)},
                      {199, numero(150, 15)}, {214, o.motivos}}),
            registro({{1, banco + "00013"}, {9, numero(seq + 1, 5)}, {14, "U"}, {16, mov}, {18, numero(o.acrescimos, 15)},
                      {33, numero(o.desconto, 15)}, {48, numero(0, 15)}, {63, numero(0, 15)}, {78, numero(o.pago, 15)},
                      {93, numero(o.pago > 150 ? o.pago - 150 : 0, 15)}, {108, numero(0, 15)}, {123, numero(0, 15)},
                      {138, o.movimento == 6 ? QByteArray("14032025") : QByteArray("00000000")},
                      {146, o.movimento == 6 ? o.credito : QByteArray("00000000")}, {154, "0000"}, {158, "00000000"},
                      {166, numero(0, 15)}, {211, "000"}})};
}

// A whole return of one batch: file header, batch header, the boletos, batch trailer, file trailer.
inline QList<QByteArray> retorno(const QList<Ocorrencia>& ocorrencias, const QByteArray& banco = "001",
                                 const QByteArray& convenio = "0001234567") {
    QList<QByteArray> l;
    l << registro({{1, banco + "00000"}, {18, "2"}, {19, "12345678000195"}, {33, convenio}, {53, "012345"},
                   {59, "000000012345"}, {71, "6"}, {73, "SINDICATO RURAL"}, {103, "BANCO"}, {143, "2"},
                   {144, "15032025"}, {152, "083000"}, {158, "000007"}, {164, "103"}, {167, "00000"}});
    l << registro({{1, banco + "00011"}, {9, "T"}, {10, "01"}, {14, "060"}, {18, "2"}, {19, "012345678000195"},
                   {34, convenio}, {54, "012345"}, {60, "000000012345"}, {72, "6"}, {74, "SINDICATO RURAL"},
                   {184, "00000007"}, {192, "15032025"}, {200, "17032025"}});
    int seq = 1;
    for (const Ocorrencia& o : ocorrencias) {
        l << segmentos(banco, seq, o);
        seq += 2;
    }
    // Two records per boleto plus the batch header and this trailer: three boletos give 8.
    l << registro({{1, banco + "00015"}, {18, numero(ocorrencias.size() * 2 + 2, 6)}, {24, numero(0, 92)}});
    // l holds every record but this one, so adding 1 counts it too: three boletos give 1 + 1 + 6 +
    // 1 + 1 = 10.
    l << registro({{1, banco + "99999"}, {18, "000001"}, {24, numero(l.size() + 1, 6)}, {30, "000000"}});
    return l;
}

// Every record, the last one included, ends with fim.
inline QByteArray junta(const QList<QByteArray>& linhas, const QByteArray& fim = "\r\n") {
    QByteArray r;
    for (const QByteArray& l : linhas)
        r += l + fim;
    return r;
}

} // namespace ArquivoCnab
