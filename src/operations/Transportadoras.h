#pragma once

#include "Falha.h"

#include <QString>
#include <functional>
#include <optional>

class Registro;

// The carrier register's rules. Carriers are never deleted ("Excluir" sets `status` 0); among the
// active ones codes and documents are unique.
class Transportadoras {
public:
    static QString consultaLista();
    // The highest code + 1.
    static int proximoCodigo();
    static void preparaNovo(Registro& r);

    // Leaving "CPF / CNPJ:": a valid CNPJ (the alphanumeric one too) or CPF is stored formatted, anything
    // else but blank gives "Documento inválido!". For a new carrier a document already registered
    // switches the record to that carrier ("Transportadora já cadastrado!"), whose id is returned.
    static qint64 saiDocumento(Registro& r);
    // Leaving a phone box: the phone format every register shares.
    static void saiTelefone(Registro& r, const QString& campo);

    // The checks of "Confirma", in order: code, document, name, code free, document free.
    static std::optional<Falha> verifica(const Registro& r);
    static Resultado grava(Registro& r);
    // "Excluir": question, password confirmation, status 0, audit row.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
