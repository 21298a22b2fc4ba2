#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// Shared routines: document numbers, text, dates, files, host and version information.

// Scrambles a text with a key: for each key character in turn, every character of the text is XORed
// with it (8-bit codes). Applying it twice with the same key gives the text back.
QString Embaralha(const QString& texto, const QString& chave);

// Brazilian document numbers. Masks, dots, slashes and blanks are ignored.
bool ValidaCPF(const QString& texto);
// Also the alphanumeric CNPJ (letters A-Z in the first twelve positions, worth their code minus 48).
bool ValidaCNPJ(const QString& texto);
QString FormataCPF(const QString& texto);
QString FormataCNPJ(const QString& texto);
// Document fields: a valid CNPJ formatted as CNPJ, else a valid CPF formatted as CPF, else empty.
QString FormataDocumento(const QString& texto);

QString SoNumeros(const QString& texto);

// Dates and times typed in the fixed locale: d/m/yyyy, d/m/yy, d/m, each optionally followed by h:n or
// h:n:s, or a time alone (on 30/12/1899, as the platform's date-times count from there).
std::optional<QDateTime> ConverteDataHora(const QString& texto);
bool DataValida(const QString& texto);

// Formats a date-time with the platform's date pattern letters: d dd ddd dddd, m mm mmm mmmm,
// yy yyyy, h hh, n nn, s ss, z zzz, am/pm; "..." and '...' are literal. Names are Portuguese.
QString FormataDataHora(const QString& formato, const QDateTime& momento);
QString FormataDataHora(const QString& formato, const QDate& data);
// "Segunda-feira, 05 de março de 2012".
QString DataPorExtenso(const QDate& data);

// Replaces every occurrence of `oque` (compared without regard to case), searching again from the
// start after each replacement, so occurrences formed by a replacement are replaced as well.
// A replacement that itself contains `oque` would never end; it is then applied in a single pass.
QString Substitui(const QString& texto, const QString& oque, const QString& por);

// Copies a file in blocks, keeping its modification time and permissions. False when either file
// cannot be opened, and when both paths name the same file.
bool CopiaArquivo(const QString& origem, const QString& destino);
// Writes a whole file through ArquivoSaida: all of it or nothing, the old file kept on failure.
// Raises Erro ("Não foi possível gravar o arquivo ...") when it cannot.
void GravaArquivo(const QString& caminho, const QByteArray& dados);

QString NomeHost();
// The first IPv4 address the host name resolves to; when it does not resolve, the first address of an
// active network interface; failing all, 127.0.0.1.
QString IPLocal();

// Version list of a program file (see Versao.h). A missing file shows "Arquivo não encontrado".
void InfoVersao(const QString& arquivo, QStringList& lista);
