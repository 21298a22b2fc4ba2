#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QTableWidget;

// Column references of the template database used by the query window tests.
namespace Ref {
inline const QString nome = QStringLiteral("\"PESSOAS\".\"NOME\"");
inline const QString id = QStringLiteral("\"PESSOAS\".\"ID\"");
inline const QString codigo = QStringLiteral("\"PESSOAS\".\"CODIGO\"");
inline const QString associado = QStringLiteral("\"ASSOCIADO_DEPENDENTE\".\"IDASSOCIADO\"");
inline const QString tipo = QStringLiteral("\"ASSOCIADO_DEPENDENTE\".\"IDTIPODEPENDENTE\"");
inline const QString tipoId = QStringLiteral("\"TIPO_DEPENDENTE\".\"ID\"");
inline const QString tipoDescricao = QStringLiteral("\"TIPO_DEPENDENTE\".\"DESCRICAO\"");
} // namespace Ref

// Picks an entry of a list as the user does with the mouse: opens the list and clicks the entry.
void escolheComMouse(QComboBox* lista, const QString& texto);
// Picks an entry by typing its first letters on the list.
void escolheComTeclado(QComboBox* lista, const QString& prefixo);
// The items of a list, in order.
QStringList itens(const QComboBox* lista);
// Every row of a grid, its cells joined by "|".
QStringList linhas(const QTableWidget* grade);
// Stores attributes written as "kind|value"; kinds 0, 2 and 5 numbered 1, 2, 3 … in the order given.
void gravaAtributos(qint64 relatorio, const QStringList& atributos);
// A person of the template database; returns its id.
qint64 pessoa(const QString& nome, const QString& nascimento = {});
