#pragma once

#include "Erro.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The database's schema lives in the numbered scripts of db/, compiled into the program. A new database
// is created and brought to the current schema; an older one receives the scripts it lacks. The table
// VERSAO_ESQUEMA records each script applied.

// A schema script that the database refused, or a new database that could not be made; the text says
// which script or file.
class ErroEsquema : public Erro {
public:
    using Erro::Erro;
};

namespace Esquema {

struct Script {
    int numero;
    QString nome;
    QString texto;
};

// The program's scripts in order.
QList<Script> scripts();
int versaoPrograma();

// Creates the embedded database `arquivo` complete with the schema, or leaves nothing behind: the work
// is done under a temporary name in the same folder and renamed into place at the end, so an
// interrupted creation never leaves a half-made database where the program looks for one. Processes
// creating the same file wait for one another. Returns false when the file already existed.
// Raises ErroEsquema.
bool criaCompleto(const QString& arquivo, const QString& usuario, const QString& senha);
// The name a database has while it is being created.
QString arquivoTemporario(const QString& arquivo);
// Removes what an interrupted creation left, unless a creation is running now.
void removeSobras(const QString& arquivo);

// Creates an empty database file (page size 8192, character set WIN1252). `alvo` is a path for the
// embedded engine or "host/port:path" for a server. Raises Erro on failure.
void criaBanco(const QString& alvo, const QString& usuario, const QString& senha);

// Drops the database `alvo` (a path or "host/port:path"), which its owner or SYSDBA may do. Raises Erro.
void removeBanco(const QString& alvo, const QString& usuario, const QString& senha);

// Highest script applied; 0 for an empty database; -1 when the database holds tables of another
// origin (no version table), which the program then leaves untouched.
int versaoBanco(const QSqlDatabase& db);

// Applies every script the database has not recorded (in number order), then fills the municipalities when the table is empty.
// Returns the resulting version. Raises ErroEsquema on failure, naming the script and the statement.
int atualiza(const QSqlDatabase& db);

// Loads the IBGE municipalities list (lines "UF code \t state \t 5-digit code \t name", UTF-8) into
// CIDADES. Returns the number of municipalities loaded; 0 when the file is missing.
int carregaMunicipios(const QSqlDatabase& db, const QString& arquivo);
// Where the municipalities list is: $COLMEIA_MUNICIPIOS, else the cache that scripts/install-deps.sh fills.
QString arquivoMunicipios();

} // namespace Esquema
