#pragma once

#include "Falha.h"

#include <QString>
#include <functional>
#include <optional>

class Registro;

// The rules of a person's rural properties, their products and their neighbours that are not window code.
class Propriedades {
public:
    // The list of the person's active properties, by series.
    static QString consultaLista(qint64 idPessoa);
    // The person's largest series + 1, or 1.
    static int proximaSerie(qint64 idPessoa);
    // A new row: owner, next series, "Não classificada", not in SIMPLES, not in PAT.
    static void preparaNova(Registro& r, qint64 idPessoa);

    // Leaving the CNPJ field: digits only, then the CNPJ format when valid, else "Documento inválido!"
    // (which does not block saving).
    static void saiCNPJ(Registro& r);
    // Latitude and longitude are typed with a decimal comma: every "." becomes ",".
    static QString textoCoordenada(const QString& digitado);

    // The checks of `Gravar`, in order.
    static std::optional<Falha> verifica(const Registro& r);
    // `Gravar`: the checks (message shown), audit row, post. With `continuaEditando` the row goes back
    // into editing, so that products and neighbours can be added to a property saved just now.
    static Resultado grava(Registro& r, bool continuaEditando = false);
    // Series 1, 2, 3 ... over all of the owner's properties, deleted ones included, in their present order.
    static void renumeraSeries(qint64 idPessoa);
    // "Excluir": question, password confirmation, audit row, status 0.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);

    // The web map's address, "<LATITUDE>" and "<LONGITUDE>" standing where the coordinates go (written
    // with a decimal point): the default of the workstation's setting.
    static QString modeloMapa();
    // "Exibir" of the location tab: the web map (`modelo`, the default when empty) centred on the
    // property, or nothing after "Informe a latitude!" / "Informe a longitude!" when a coordinate's
    // integer part is 0.
    static std::optional<QString> enderecoMapa(const QVariant& latitude, const QVariant& longitude,
                                               const QString& modelo = {});

    // The product lookup: active items only (deleted ones stay in their table but are not offered).
    static QString consultaItens();
    // Products (`itens_propriedade`): an item must be chosen and appear once per property.
    static Resultado gravaProduto(Registro& r);
    static bool excluiProduto(qint64 id);
    // Neighbours (`divisas`): a description, once per property.
    static Resultado gravaConfrontante(Registro& r);
    static bool excluiConfrontante(qint64 id);
};
