#pragma once

#include <QString>
#include <functional>

class ExecucaoRelatorio;
class ObjetoRelatorio;
class Relatorio;

// Turns a stored report definition (relobjetos, relpropriedades) into the engine's model: one object
// per stored object, under the parent it names, with its stored properties applied in the order of the
// property catalogue. The builder never reads the report's main data; it only wires the queries of
// the sub-details.

// What one build learns on the way.
struct MontagemRelatorio {
    bool design = false;         // the designer's own report ("RLReport1"): prompts are not asked
    bool cancelada = false;      // the user cancelled a prompt of a sub-detail: the run stops
    bool relatorioSalvo = false; // the page object asks for a saved report (50, 51): nothing is built
    // The run that builds the reports printed after this one (property 56); none: not built.
    ExecucaoRelatorio* execucao = nullptr;
};

// Keeps only "0"-"9", "A"-"Z" and "a"-"z": "Log de erros" gives "Logdeerros".
QString NomeComponente(const QString& texto);

// The object of the report with that name (ignoring case): the report itself for its own name and for
// "RLReport1", the name every stored page object has. None for an empty name or no such object.
ObjetoRelatorio* LocalizaObjeto(Relatorio& relatorio, const QString& nome);

// Back to the state a build starts from: A4 landscape, margins of 10 mm, no background, borders, font
// style, next report, data or saved report, and no objects.
void LimpaRelatorio(Relatorio& relatorio);

// Applies every stored property of one object (all but the parent), each on its own: a value the
// model refuses changes nothing and the next one follows. Reading the properties may raise ErroBanco.
void AplicaPropriedades(ObjetoRelatorio& objeto, qint64 idObjeto, int tipo, MontagemRelatorio& m);

// Creates the object of one stored row under the parent it names (none found: it is left out and does
// not print) and applies its properties. Nothing is made for the page object, for a name that is the
// report's own, or for an unknown kind. Returns the object placed, or none.
ObjetoRelatorio* CriaObjeto(Relatorio& relatorio, qint64 idObjeto, int tipo, const QString& nome,
                            MontagemRelatorio& m);

// The whole layout of report `idRelatorio`: clears the report, applies the page object's properties,
// lets the caller add its own bands (`bandas`, may be empty), then creates every object in `ordem`.
// False when no report results: a saved report was asked for, or a prompt was cancelled.
bool MontaRelatorio(Relatorio& relatorio, qint64 idRelatorio, MontagemRelatorio& m,
                    const std::function<void(Relatorio&)>& bandas = {});
