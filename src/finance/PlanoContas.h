#pragma once

#include "Falha.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Registro;

// One item of the chart of accounts as the tree shows it.
struct ItemPlano {
    qint64 id = 0;
    QString codigo;
    QString descricao;
    int pai = -1;       // index of the parent in the list; -1 for the root "Plano de contas"
    QString texto() const { return codigo + QStringLiteral(" - ") + descricao; }
};

// The chart of accounts: codes of two-digit levels joined by "."; the first level is 01 (credit) or 02
// (debit), and a level holds at most 99 children.
class PlanoContas {
public:
    // Every item ordered by code, each under the first item whose code is its own without the last level
    // (the root when there is none, as after deleting a parent).
    static QList<ItemPlano> arvore();
    // The code without its last level; empty for a top-level code.
    static QString codigoDoPai(const QString& codigo);
    // "Crédito" for codes of 01, "Débito" otherwise.
    static QString tipoDoCodigo(const QString& codigo);
    // Blanks typed in the code's mask become zeros.
    static QString normalizaCodigo(const QString& codigo);

    // The code proposed for a new item under `pai` (empty: the root). The part before the last level is
    // fixed. Refused with a message when the level is full: both top-level groups exist, or the item
    // already has 99 children.
    static std::optional<QString> proposta(const QString& pai);

    // The checks of "Confirma" for the typed code: description, form of the code, unique code.
    static std::optional<Falha> verifica(const Registro& r, const QString& codigo);
    // "Confirma": checks (message shown), audit row and post in one transaction.
    static Resultado grava(Registro& r, const QString& codigo);

    // "Excluir": refused while accounts (or cash movements) use the item; question, password
    // confirmation, audit row with the node's text and deletion. Children are not touched.
    static bool exclui(const QString& codigo, const std::function<bool()>& confirmaSenha);
};
