#pragma once

#include <QString>

// Where an import definition reads its rows from, kept in `importacoes.dadosconexao` as
// kind|server|user|password|port|database. The database field runs to the end of the text and may
// itself hold "|"; the four fields before it may not. The password is kept sealed (SeloSenha) in the
// column: `le` gives it back in the clear, whether the text carries a sealed one or, from older rows,
// the password as typed.
struct DadosConexao {
    enum Tipo {
        Access = 0,
        SqlServer = 1,
        Dbf = 2,
        Firebird15 = 3,
        Firebird20 = 4,
        Firebird21 = 5,
        Firebird25 = 6,
        Xml = 7,
        Csv = 8,
        ProprioSistema = 9,
    };

    int tipo = -1; // -1 when no kind was chosen
    QString servidor;
    QString usuario;
    QString senha;
    QString porta;
    QString banco;
    // A sealed password that this installation's key cannot open (`senha` is then empty).
    bool senhaIlegivel = false;

    // Splits a stored text; a text too short for a field leaves it (and those after it) empty.
    static DadosConexao le(const QString& texto);
    // The text with the password in the clear, as the definition window hands it to the engine. The
    // caller has refused "|" in the four middle fields (camposValidos()).
    QString texto() const;
    // The text for the column, the password sealed.
    QString textoArmazenado() const;
    // The text with no password, for exchange files.
    QString textoSemSenha() const;
    // The text with the password shown as asterisks (audit rows, messages).
    QString textoMascarado() const;

    // False when server, user, password or port holds a "|", which would shift every field after it.
    bool camposValidos() const;

    bool ehArquivo() const { return tipo == Access || tipo == Dbf || tipo == Xml || tipo == Csv; }
    bool ehFirebird() const { return tipo >= Firebird15 && tipo <= Firebird25; }
    // The source query is optional for the file kinds that hold one table.
    bool dispensaConsulta() const { return tipo == Xml || tipo == Csv; }

    // The texts the definition screen lists, by kind.
    static QString nomeTipo(int tipo);

    bool operator==(const DadosConexao&) const = default;
};
