#pragma once

#include <QString>

// Refreshes the reference lists the registers point at from public data files. Importing the same file
// again updates what changed and never duplicates a code. Unreadable or unrecognised files raise Erro, as
// do files that would store wrong rows (a NUL byte, a line neither UTF-8 nor Latin-1 or in the other
// encoding than the rest, a municipality code starting with zero); the message names the line and
// nothing is written.
class ImportaReferencia {
public:
    struct Contagem {
        int inseridos = 0;
        int atualizados = 0;
        int inalterados = 0;
        int ignorados = 0;   // lines without a valid code
    };

    // The federal revenue service's open-data tables: no header, every field quoted, ";" between them,
    // Latin-1 (UTF-8 is recognised too). CNAE codes have 7 digits, legal-nature codes 4, leading zeros kept.
    static Contagem importaCNAE(const QString& arquivo);
    static Contagem importaNaturezas(const QString& arquivo);

    // Municipalities from a CSV with a header naming the 7-digit IBGE code, the name and the state: the
    // state as its letters, or as its IBGE number together with a states file (header with the number
    // and the letters, as "codigo_uf,uf,...").
    static Contagem importaMunicipios(const QString& arquivo, const QString& arquivoEstados = {});
};
