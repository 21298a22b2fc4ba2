#pragma once

#include "Falha.h"

#include <functional>

class Registro;

// The documents of a protocol. Their values make the protocol's value in the database.
class DocumentosProtocolo {
public:
    static void preparaNovo(Registro& r, qint64 idProtocolo);
    // "Confirma": a document type is required ("Informe o tipo de documento!"); audit row and post.
    static Resultado grava(Registro& r);
    // "Excluir [F3]": question (No preselected), password, audit row naming the protocol's code, removal.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
