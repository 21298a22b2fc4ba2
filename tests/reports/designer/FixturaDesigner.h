#pragma once

#include <QString>

class Relatorio;

// Small report definitions for the designer's tests, on a store without the installation's reports.
namespace FixturaDesigner {

// An empty store and one report (title "Teste", the given main query) with its page object.
qint64 relatorio(const QString& sql = {});
qint64 objeto(qint64 rel, int tipo, const QString& nome, int ordem, const QString& pai = {});
void propriedade(qint64 obj, int tipo, const QString& valor);
// The stored text of a property; "<nada>" when the object has no row of that kind.
QString valor(qint64 obj, int tipo);
QString valor(const QString& nomeObjeto, int tipo);
qint64 id(const QString& nomeObjeto);
int objetos(qint64 rel);
// The layout tree as text (kind, name, geometry, per object, children indented), to compare two builds.
QString arvore(const Relatorio& r);

} // namespace FixturaDesigner
