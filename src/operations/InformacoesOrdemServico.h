#pragma once

#include "Falha.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Registro;
struct Localizacao;

// The additional information of an order: a kind and a free value, completed from the values given
// before for the same kind.
class InformacoesOrdemServico {
public:
    static void preparaNovo(Registro& r, qint64 idOrdem);
    static bool tipos(Localizacao& loc);

    // The values used before for the kind, sorted.
    static QStringList valoresAnteriores(qint64 idTipo);
    // The first of `valores` that starts with `digitado` (case counts), empty when none.
    static QString completa(const QStringList& valores, const QString& digitado);

    static std::optional<Falha> verifica(const Registro& r);
    // Checks, the repeated-kind question (No stops), audit row and post.
    static Resultado grava(Registro& r);
    static bool exclui(qint64 idLinha, const std::function<bool()>& confirmaSenha);
};
