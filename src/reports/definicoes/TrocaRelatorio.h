#pragma once

#include "Sql.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

class PacoteDados;
struct LinhaPacote;

// The exchange of one report definition between installations: the `.rel` table (one row for the
// report, then its query-builder attributes, objects and properties, in the binary data-packet form)
// packed in the definition container. One object serves a batch: the answer "all" to an overwrite
// question holds for the rest of it.
class TrocaRelatorio {
public:
    explicit TrocaRelatorio(const QSqlDatabase& db = Sql::banco()) : db_(db) {}

    // "Yes to all" was answered in this batch (a caller may also preset it, to replace without asking).
    bool todos = false;
    // The last call stopped because the user answered "no" to an overwrite question.
    bool recusado = false;
    // Why the last import failed after its file was unpacked (the caller reports the failure).
    QString erro;

    // Packs report `id` as the file named by `caminho` (a ".rel" path) into the archive of the same name
    // ending in ".zip". The table is written in a private temporary folder: a file at `caminho` itself is
    // never touched. Errors are shown in the "Atenção" box.
    bool ExportaRelatorio(qint64 id, const QString& caminho);
    // Reads one packed `.rel` and stores it as a report of this module, replacing (after asking) the
    // report with the same title, menu and sub-menu, whose id is kept. All of it or nothing is stored.
    bool ImportarRelatorio(const QString& arquivo);
    // The id of the report the last successful import wrote.
    qint64 idImportado() const { return idImportado_; }

    // The `.rel` table of a report, and the report stored from one (raising Erro).
    PacoteDados tabela(qint64 id) const;
    qint64 grava(const PacoteDados& tabela, qint64 idExistente = 0);

    // The archive a `.rel` path travels in: the path with its last four characters replaced by ".zip".
    static QString nomePacote(const QString& caminho);

private:
    static void linha(LinhaPacote& l, const QSqlQuery& q, bool bytes);

    QSqlDatabase db_;
    qint64 idImportado_ = 0;
};
