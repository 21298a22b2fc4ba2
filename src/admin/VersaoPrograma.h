#pragma once

#include <QByteArray>
#include <QString>

// Program versions: how two are compared, and the exchange of the program file through the settings
// row, by which the first workstation to run a newer program hands it to the others. Only a program
// file signed by the maker (its signature beside it, "colmeia.sig" for "colmeia") is ever stored or
// installed, and an installed file must itself report the version it was stored as.
namespace VersaoPrograma {

// Compares dotted versions component by component (1.1.0.0 is above 1.0.10.0, though its digits make
// the smaller number); missing components count as 0. Negative, zero or positive like strcmp.
int compara(const QString& a, const QString& b);

// The digits of a dotted version, in order, as one number (1.0.4.1 gives 1041); 0 when there are none.
int numero(const QString& versao);

// The dotted version a program file reports about itself; empty when it carries none.
QString doArquivo(const QString& arquivo);

enum class Acao { Nada, Guardou, Atualizou, Falhou };
struct Resultado {
    Acao acao = Acao::Nada;
    QString motivo;  // why nothing was done or what failed (for the error log)
};

// The exchange at connection: a newer signed program here is stored in the row; a newer signed one in
// the row replaces `programa` (the old file kept as `programa` + "_" until the next exchange). A failed
// replacement puts the old file back.
Resultado trocaPeloBanco(const QString& programa, const QString& versaoAtual);

// Replaces `programa` by `novo` (already verified): the old one becomes `programa` + "_", the new one
// takes its name, executable, with its signature beside it. On failure the old one is put back.
bool instala(const QString& programa, const QByteArray& novo, const QByteArray& assinatura, QString* erro);

} // namespace VersaoPrograma
