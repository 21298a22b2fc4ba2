#pragma once

#include <QString>
#include <QVariant>

struct Localizacao;

// The lookups several registers share (cities, type tables, coded lists) and how they show a stored key.
namespace PesquisasComuns {

// Cities by name: the lookup gives the city's code.
bool cidades(Localizacao& loc);
// "Nome / UF" of a city code.
QString textoCidade(const QVariant& codigo);
// A simple type table ("select id, descricao as \"Descrição\" ...").
bool tipos(Localizacao& loc, const QString& tabela);
QString textoTipo(const QString& tabela, const QVariant& id);
// Reference lists keyed by their code (legal natures, CNAE): "[" + code + "] " + description.
QString textoCodigo(const QString& tabela, const QVariant& codigo);
QVariant codigoDoId(const QString& tabela, qint64 id);

} // namespace PesquisasComuns
