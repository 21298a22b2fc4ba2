#pragma once

#include "Falha.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class Registro;

// What the protocol list shows: the "Exibir" ticks and, while the filter bar is shown, its page.
struct FiltroProtocolo {
    bool ativos = true;
    bool inativos = true;
    bool filtrar = false;      // the filter bar is shown
    int pagina = 0;            // 0 by date, 1 by person
    QDate data;
    qint64 idPessoa = 0;       // 0: no person chosen yet (lists nothing)
};

// The rules of the protocol book that are not window code: the list query, a new protocol's values,
// the checks of a save in their order, the unique code (asked without waiting for other workstations),
// activation and deletion.
class Protocolos {
public:
    // The list query and its bound values.
    static std::pair<QString, QVariantList> consultaLista(const FiltroProtocolo& f);

    // The highest code + 1 (1 for the first protocol), as the database holds it now.
    static qint64 proximoCodigo(const QSqlDatabase& db = QSqlDatabase());
    // A new row: next code, today, value 0, the logged-in user responsible, active.
    static void preparaNovo(Registro& r);

    // The checks of "Gravar" before the code (code, date, type and what the type requires), in order.
    static std::optional<Falha> verifica(const Registro& r);
    // The code unique among committed and pending protocols, then the post; the refusal carries the
    // Part's message. Nothing is shown and no audit row written, so a second workstation can run it.
    static std::optional<Falha> posta(Registro& r, const QSqlDatabase& db);
    // "Gravar": the checks, the audit row and the post inside one (possibly inner) transaction; a
    // refusal is shown and names the field to focus.
    static Resultado grava(Registro& r);
    // "Confirma" after a save: a type that requires documents and a protocol without any.
    static bool faltamDocumentos(const Registro& r);

    // The type's `usuario` flag makes the logged-in user responsible when nobody is yet.
    static void aplicaTipo(Registro& r, qint64 idTipo);
    // Responsibility moves to the user who confirmed with his password; the name shown, empty when the
    // user does not exist (nothing changes then).
    static QString defineResponsavel(Registro& r, qint64 idUsuario);
    // Whether the logged-in user may change the responsible user and the documents.
    static bool responsavelEhOutro(const Registro& r);

    // Locks the protocol for the editor's unit of work on `db`, asked without waiting: false when another
    // workstation's open editor holds it (the editor then does not open, instead of freezing on its first
    // save).
    static bool reservaParaEdicao(qint64 id, const QSqlDatabase& db = QSqlDatabase());

    // "Ativar" / "Inativar" with its question and audit row; true when it changed the protocol.
    static bool ativaOuInativa(qint64 id);
    // "Excluir": question, password, audit row, deletion (its documents go with it).
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
