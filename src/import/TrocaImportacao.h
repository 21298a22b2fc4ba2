#pragma once

#include "ArquivoTroca.h"

#include <QString>

// The exchange files of import definitions (".imp", one definition) and of groups (".gim", the group
// row, then one row per member with its order and its definition), each a data-packet table sealed in
// the definition container. A source password never leaves the database: the files carry the connection
// without it, and a definition replaced from a file keeps the password it had. An import is one
// transaction: a "no", a damaged file or any failure leaves the database as it was. Definitions and
// groups are matched by description within this module; a replaced one keeps its id.
class TrocaImportacao {
public:
    ArquivoTroca imp{QStringLiteral(".imp")};
    ArquivoTroca gim{QStringLiteral(".gim")};
    // Why the last import failed after its file was read (the caller reports the failure).
    QString erro;

    bool Exportaimportacao(qint64 id, const QString& escolhido);
    bool ImportarImportacao(const QString& arquivo);
    bool ExportaGrupo(qint64 id, const QString& escolhido);
    bool ImportarGrupo(const QString& arquivo);

    // The tables themselves (raising Erro).
    static PacoteDados tabelaImportacao(qint64 id);
    static PacoteDados tabelaGrupo(qint64 id);
};
