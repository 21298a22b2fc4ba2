#pragma once

#include "ScriptAlteracao.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// Runs an upgrade script on a connection, block by block. Schema statements commit as they run (later
// statements of the block may need what they made); the others commit at the block's end. A failing
// block is rolled back from its first statement not yet committed, recorded with the server's message
// and the error log, and the rest of the script still runs; only a lock conflict is tried again. The
// script is registered in `scripts_aplicados` before it runs, so no other workstation runs it again.
namespace AlteracaoBanco {

struct Resultado {
    bool jaAplicado = false;  // already run (or running) elsewhere: nothing was done
    QString aplicadoPor;      // then: where and when
    int blocos = 0;
    int executados = 0;
    QStringList falhas;       // one line per failed block
    QStringList naoExecutados;
};

// Called before each block with its position (from 1) and the text shown while it runs.
using Progresso = std::function<void(int bloco, const QString& texto)>;

Resultado executa(const ScriptAlteracao& script, const QString& nome, const QSqlDatabase& db, const QString& terminal,
                  const Progresso& progresso = {});

// The block as the window's label shows it: on one line, cut to 50 characters and "..." past 53.
QString resumo(const QStringList& bloco);

} // namespace AlteracaoBanco
