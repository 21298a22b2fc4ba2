#pragma once

#include "DadosConexao.h"
#include "Falha.h"

#include <QString>

class Registro;

// The rules that hold when import definitions and groups of definitions are saved, when members join,
// leave or move in a group, and when either is removed. A refusal shows its message and names the field
// the window puts the cursor in (its tab follows from AbaDoCampo); every change goes with its audit row
// in one transaction. The source password is kept sealed and never written to the audit trail.
namespace DefinicoesImportacao {

// The tabs of the definition window, in order.
enum Aba { SemAba = -1, Origem = 0, Conferencia = 1, Alteracao = 2, Exclusao = 3, Insersao = 4 };

// Fields named in refusals besides the table's columns: the connection's kind and its five fields.
inline const QString kTipoConexao = QStringLiteral("tipoconexao");
inline const QString kServidor = QStringLiteral("servidor");
inline const QString kUsuario = QStringLiteral("usuario");
inline const QString kSenha = QStringLiteral("senha");
inline const QString kPorta = QStringLiteral("porta");
inline const QString kBanco = QStringLiteral("banco");

Aba AbaDoCampo(const QString& campo);

// A definition (`importacoes`): the row holds the description, the five SQL texts and the three
// statement kinds; `conexao` the window's connection fields. After saving, the row stays open for
// change (the test buttons save first, then work on the saved definition).
Resultado GravaImportacao(Registro& importacao, const DadosConexao& conexao);
// The connection of a stored definition, password in the clear (LeDadosConexao of the windows).
DadosConexao LeDadosConexao(qint64 idImportacao);
// After the question; false when answered no. Groups that held it close the gap it leaves.
bool ExcluiImportacao(qint64 idImportacao);

// A group (`grupo_importacao`); after saving it stays open for change so members can be added.
Resultado GravaGrupo(Registro& grupo);
bool ExcluiGrupo(qint64 idGrupo);

// Members keep the orders 1..n. Adding puts the definition last; a definition already in the group is
// refused (0 / false). Replacing keeps the member's place.
qint64 AdicionaMembro(qint64 idGrupo, qint64 idImportacao);
bool AlteraMembro(qint64 idMembro, qint64 idImportacao);
// After the question; the members after it move up one place.
bool ExcluiMembro(qint64 idMembro);
// Swaps the member with the one before (after) it; false for the first (last).
bool Acima(qint64 idMembro);
bool Abaixo(qint64 idMembro);

// Whether a query starts with SELECT, leading blanks and comments aside.
bool ComecaComSelect(const QString& sql);

} // namespace DefinicoesImportacao
