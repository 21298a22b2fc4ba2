#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The database's schema lives in the numbered scripts of db/, compiled into the program. A new database
// is created and brought to the current schema; an older one receives the scripts it lacks. The table
// VERSAO_ESQUEMA records each script applied.
namespace Esquema {

struct Script {
    int numero;
    QString nome;
    QString texto;
};

// The program's scripts in order.
QList<Script> scripts();
int versaoPrograma();

// Creates an empty database file (page size 8192, character set WIN1252). `alvo` is a path for the
// embedded engine or "host/port:path" for a server. Raises Erro on failure.
void criaBanco(const QString& alvo, const QString& usuario, const QString& senha);

// Highest script applied; 0 for an empty database; -1 when the database holds tables of another
// origin (no version table), which the program then leaves untouched.
int versaoBanco(const QSqlDatabase& db);

// Applies every script the database has not recorded (in number order), then fills the municipalities when the table is empty.
// Returns the resulting version. Raises Erro on failure (the failing statement is named).
int atualiza(const QSqlDatabase& db);

// Loads the IBGE municipalities list (lines "UF code \t state \t 5-digit code \t name", UTF-8) into
// CIDADES. Returns the number of municipalities loaded; 0 when the file is missing.
int carregaMunicipios(const QSqlDatabase& db, const QString& arquivo);
// Where the municipalities list is: $COLMEIA_MUNICIPIOS, else the cache that scripts/install-deps.sh fills.
QString arquivoMunicipios();

} // namespace Esquema
