#pragma once

#include "ArquivoTroca.h"
#include "Sql.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

class PacoteDados;
struct LinhaPacote;

// The exchange of one report definition between installations: the `.rel` table (one row for the
// report, then its query-builder attributes, objects and properties, in the binary data-packet form)
// sealed alone in the definition container. One object serves a batch: the answer "all" to a replace
// question holds for the rest of it.
class TrocaRelatorio {
public:
    explicit TrocaRelatorio(const QSqlDatabase& db = Sql::banco()) : db_(db) {}

    // The replace questions of the batch ("yes to all", the last "no", an answer preset by a package).
    ArquivoTroca rel{QStringLiteral(".rel")};
    // Why the last import failed after its file was unpacked (the caller reports the failure).
    QString erro;

    // Seals report `id` into the container of the picked name: x, x.rel and x.zip all give x.zip holding
    // x.rel. Only the container is touched; errors are shown in the "Atenção" box.
    bool ExportaRelatorio(qint64 id, const QString& escolhido);
    // Reads one packed `.rel` and stores it as a report of this module, replacing (after asking) the
    // report with the same title, menu and sub-menu, whose id is kept. All of it or nothing is stored.
    bool ImportarRelatorio(const QString& arquivo);
    // The id of the report the last successful import wrote.
    qint64 idImportado() const { return idImportado_; }

    // The `.rel` table of a report, and the report stored from one (raising Erro).
    PacoteDados tabela(qint64 id) const;
    qint64 grava(const PacoteDados& tabela, qint64 idExistente = 0);

private:
    static void linha(LinhaPacote& l, const QSqlQuery& q, bool bytes);

    QSqlDatabase db_;
    qint64 idImportado_ = 0;
};
