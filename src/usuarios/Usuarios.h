#pragma once

#include <QString>
#include <QVariantList>

class Registro;

// The users of the module and their rights (access kinds granted in `niveis_acesso`). Passwords are
// written only as hashes, in a statement of their own so that the audit row never carries one. Grants
// go with their user (`on delete cascade`).
class Usuarios {
public:
    // The list query of the module's users, by name, with its binds.
    static QString consultaLista();
    static QVariantList bindsLista();
    // The access kinds a user has not been granted / the grants he has (`id`, `descricao`), the user's id
    // bound.
    static QString consultaDisponiveis();
    static QString consultaPermitidas();

    // Whether another user of the module (not `exceto`) already has this login.
    static bool loginEmUso(const QString& login, qint64 exceto = 0);
    // Saves the user's record in the module with the audit row `nota`; `senhaNova`, when given, is
    // stored as its hash. The saved user's id.
    static qint64 grava(Registro& r, const QString& nota, const QString& senhaNova);

    // A new user of the module holding the same grants as `origem`, still without name, login or
    // password (one transaction). Its id.
    static qint64 clona(qint64 origem);
    // Removes a user (an unfinished clone), grants included.
    static void remove(qint64 id);

    // Grants one access kind (never twice, also when another workstation granted it meanwhile).
    static void concede(qint64 usuario, qint64 tipo);
    static void concedeTodas(qint64 usuario);
    static void revoga(qint64 usuario, qint64 concessao);
    static void revogaTodas(qint64 usuario);
    // When `usuario` is the module's only user and lacks access kinds, tells so and grants them all: the
    // first user is the administrator. Whether it granted anything.
    static bool concedeTudoAoUnico(qint64 usuario);
};
