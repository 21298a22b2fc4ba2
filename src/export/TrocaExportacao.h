#pragma once

#include "ArquivoTroca.h"

#include <QString>

// The exchange files of export definitions (".exp", one definition and its sources) and of groups
// (".gex", the group, its members and every member's definition), each a data-packet table sealed in
// the definition container. An import is one transaction: a "no", a damaged file or any failure leaves
// the database as it was. Definitions and groups are matched by description within this module; a
// replaced one keeps its id, so menus and memberships that point at it stay valid.
class TrocaExportacao {
public:
    // The replace questions of exports (".exp" names) and of imports share the batch's answers.
    ArquivoTroca exp{QStringLiteral(".exp")};
    ArquivoTroca gex{QStringLiteral(".gex")};
    // Why the last import failed after its file was read (the caller reports the failure).
    QString erro;

    bool ExportaExportacao(qint64 id, const QString& escolhido);
    bool ImportarExportacao(const QString& arquivo);
    bool ExportaGrupo(qint64 id, const QString& escolhido);
    bool ImportarGrupo(const QString& arquivo);

    // The tables themselves (raising Erro).
    static PacoteDados tabelaExportacao(qint64 id);
    static PacoteDados tabelaGrupo(qint64 id);
};
