#pragma once

#include "Falha.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Registro;

// The rules of the supplier register ("Cadastro de fornecedores"). Suppliers are never deleted, only
// removed (status 0); registering again the document of a removed supplier offers to restore that one.
class CadastroFornecedor {
public:
    // A new supplier entered today. Its running number comes from the database when it is saved, so two
    // workstations never give two suppliers the same one.
    static void preparaNovo(Registro& r, const QDate& hoje);

    // Leaving "CPF \ CNPJ \ Doc. Estrangeiro:": a valid CNPJ or CPF is formatted; any other text, on a new
    // supplier or when it differs from the stored one, must be confirmed as a foreign document. False when
    // it was not (the cursor goes back to the field).
    static bool saiDocumento(Registro& r);
    // Leaving the responsible's CPF: the same with a CPF only.
    static bool saiCpfResponsavel(Registro& r);
    static void saiTelefone(Registro& r, const QString& campo);
    // Names take no apostrophe: it becomes an acute accent.
    static QString semApostrofo(const QString& texto);

    // The outcome of "Confirma": saved (id), refused (field), or another, removed supplier restored in
    // its place (`restaurado`, the save itself counting as not done).
    struct Gravacao {
        Resultado resultado;
        qint64 restaurado = 0;
    };
    // The checks in order (razão social, document, razão social free among active suppliers, document
    // free among the others, with the restore of a removed one offered for a new supplier), audit, post.
    static Gravacao grava(Registro& r);

    // "Excluir": the question, the password, the audit row, status 0. True when removed.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
