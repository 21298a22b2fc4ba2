#pragma once

#include <QString>

class Registro;

// The rules that hold when export definitions, their data sources and the groups of definitions are
// saved, reordered or removed. The saves take the edit window's row; a refusal shows its message and
// returns the field to focus ("descricao", "idtipoarquivo", "ordem", "nulos", "sql", "idmestre"), an
// empty result means saved. Every change goes with its audit row in one transaction.
namespace DefinicoesExportacao {

// A definition (`exportacoes`); after saving, the row stays open for change so sources can be added.
QString GravaExportacao(Registro& exportacao);
// A data source (`itens_exportacao`, `idexportacao` set); an empty or non-positive order takes the next.
QString GravaFonte(Registro& fonte);
// The order a new source of the definition takes: the highest plus 1.
int ProximaOrdem(qint64 idExportacao);
// Moving a source one place; false when it did not move (first or last, or a master/detail refusal).
bool Acima(qint64 idFonte);
bool Abaixo(qint64 idFonte);
// Removals, after the question; false when refused or answered no. A source that is still the master
// of another is refused, naming one of its details.
bool ExcluiFonte(qint64 idFonte);
bool ExcluiExportacao(qint64 idExportacao);

// A group (`grupo_exportacao`); after saving it stays open for change so members can be added.
QString GravaGrupo(Registro& grupo);
bool ExcluiGrupo(qint64 idGrupo);
// A member is a definition of the module; the same definition may be a member twice.
qint64 AdicionaMembro(qint64 idGrupo, qint64 idExportacao);
void AlteraMembro(qint64 idMembro, qint64 idExportacao);
bool ExcluiMembro(qint64 idMembro);

// TXT and CSV files take at most this many sources.
constexpr int kMaximoFontesTexto = 20;

} // namespace DefinicoesExportacao
