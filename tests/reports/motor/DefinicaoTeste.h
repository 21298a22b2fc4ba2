#pragma once

#include "CursorMemoria.h"
#include "Relatorio.h"

#include <QString>
#include <memory>

// Test layouts written as the store keeps them: objects by name and kind, each with its properties by
// number, turned into the model through aplicaPropriedade, as the builder does.
//
//   RLReport1 0
//   RLBand1 1            <- name, kind, optional parent name (property 33)
//     7 = btDetail       <- property number = value; "\n" is a line break, "@file" reads a file's bytes
//
// Data: "dados.csv" in the same folder feeds the report; "dados_<sub-detail name>.csv" a sub-detail.
// CSV: ";" between fields, first line the names; integers and yyyy-mm-dd dates are typed, the rest
// stays text (numbers as exact decimal text, as the database gives them); "@file" is a picture field.
namespace DefinicaoTeste {
std::unique_ptr<Relatorio> le(const QString& pasta, const QString& arquivo = QStringLiteral("definicao.txt"));
std::unique_ptr<Relatorio> deTexto(const QString& texto, const QString& pasta = {});
std::shared_ptr<CursorMemoria> csv(const QString& arquivo);
std::shared_ptr<CursorMemoria> csvTexto(const QString& texto);
} // namespace DefinicaoTeste
