#pragma once

#include "Falha.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Registro;
struct Localizacao;

// The service types' rules: prices for associates and others, the supplier who performs the service
// with the cost passed on, and the accounts of the chart for income and cost. A type is never deleted
// ("Excluir" sets `status` 0); code and description are unique among the active types.
class TiposServico {
public:
    // Every type, deleted ones too.
    static QString consultaLista();
    static int proximoCodigo();
    // A new row: the next code, prices and cost 0, no supplier, every flag off, active.
    static void preparaNovo(Registro& r);

    // The chart accounts of credits (`idtipo` 1) or debits (2), and how a chosen one is shown
    // ("01.01 - Serviços").
    static bool planosConta(Localizacao& loc, int idtipo);
    static QString textoPlano(const QVariant& id);
    // The active suppliers, and a supplier's company name.
    static bool fornecedores(Localizacao& loc);
    static QString textoFornecedor(const QVariant& id);
    // Backspace in the supplier box: no supplier, no cost, no debit account.
    static void limpaFornecedor(Registro& r);
    // "Custo integral": the whole price goes to the supplier, so the cost of its own is 0.
    static void marcaCustoIntegral(Registro& r, bool integral);

    // The checks of "Confirma" that refuse, in order (the cost question stands between the supplier's
    // checks and the uniqueness ones).
    static std::optional<Falha> verifica(const Registro& r);
    static Resultado grava(Registro& r);
    // "Excluir": question, password confirmation, audit row, status 0.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
