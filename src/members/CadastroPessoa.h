#pragma once

#include "Falha.h"

#include <QString>
#include <functional>
#include <optional>

class Registro;

// The rules of the people register that are not window code: the list's filter and query, the new
// person's code, the document and phone fields, the switch to a person already registered, the checks
// and the save, and the status changes. Messages go through the dialogs seam.
class CadastroPessoa {
public:
    // Status codes of `pessoas`.
    static constexpr int Ativo = 1;
    static constexpr int Inativo = 9;
    static constexpr int Excluido = 0;

    // The list's "Exibir" menu, kept in the settings file (section "Pessoas").
    struct Filtro {
        bool socios = true;
        bool naoSocios = false;
        bool excluidos = false;
    };
    static Filtro leFiltro();
    static void gravaFiltro(const Filtro& f);
    // The list query for a filter; with everything off, associates are shown.
    static QString consultaLista(Filtro f);

    // Largest code of all people + 1, or 1.
    static qint64 proximoCodigo();
    // A new row: the next code, not an associate, the only nationality preselected.
    static void preparaNovo(Registro& r);

    // The person already registered with this document (an active one first), or 0.
    static qint64 idPorDocumento(const QString& documento);
    // Leaving the CPF/CNPJ field: the text is rewritten as a CNPJ or a CPF, or "Documento inválido!" is
    // shown. On a new row whose document is already registered, "Pessoa já cadastrada!" is shown and the
    // record switches to editing that person, whose id is returned; otherwise 0.
    static qint64 saiDocumento(Registro& r);
    // Leaving a phone field (TELEFONE, CELULAR, TELCONTATO).
    static void saiTelefone(Registro& r, const QString& campo);
    // The links between fields after `campo` changed: a valid association date makes an associate,
    // clearing the associate flag clears the date, and only associates generate fees automatically.
    static void ajustaAssociado(Registro& r, const QString& campo);

    // The checks of "Confirma", in order; none when the row may be saved.
    static std::optional<Falha> verifica(const Registro& r);
    // "Confirma": the checks (message shown), the question about the dependents of an associate who is
    // no longer one (`eraAssociado`: what the list showed), then in one transaction the dependents'
    // removal, the audit row and the post.
    static Resultado grava(Registro& r, bool eraAssociado);

    // "Excluir", "Inativar" and "Restaurar" of the list: the refusal or the question, then the password
    // confirmation (`confirmaSenha`, the window's; false stops), then the change and its audit row.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
    static bool inativa(qint64 id, const std::function<bool()>& confirmaSenha);
    static bool restaura(qint64 id, const std::function<bool()>& confirmaSenha);

    // "Mensalidades [F5]" and "Dependentes [F7]" are for associates only (message otherwise).
    static bool podeAbrirMensalidades(qint64 id);
    static bool podeTerDependentes(qint64 id);

private:
    static bool mudaStatus(qint64 id, int status, const std::function<bool()>& confirmaSenha);
};
