#pragma once

#include "Falha.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>

class ArquivoIni;
class Registro;

// What the fiscal notes list shows: the three "Exibir" ticks and, while the filter bar is shown, its page.
struct FiltroNotas {
    bool ativas = true;
    bool fechadas = true;
    bool canceladas = false;
    bool filtrar = true;       // the filter bar is shown
    int pagina = 0;            // 0 by date, 1 by sender
    QDate data;                // start of the date filter
    qint64 idRemetente = 0;    // 0: no sender chosen

    // Ticks from section "Confir", the bar from "FiltrarNotas" and the page from "FiltraNotas" of "Config".
    void le(const ArquivoIni& ini);
    // The ticks and, while the bar is shown, its page.
    void grava(ArquivoIni& ini) const;
};

// The vehicle and driver of a note, as the vehicle lookup gives them, with their texts.
struct VeiculoCondutor {
    qint64 idVeiculo = 0;
    qint64 idCondutor = 0;
    QString veiculo;
    QString condutor;
};

// Fiscal notes: the list query, a new note, the checks of a save in their order, the status commands,
// the copy of a note and what the editor's lookups put in the note. A note's total is kept by the
// database from its items.
class Notas {
public:
    static std::pair<QString, QVariantList> consultaLista(const FiltroNotas& f);
    static QString consultaItens(qint64 idNota);
    // The person-and-property lookup: one row per person and active property (id the property, id2 the
    // person); a person without an active property appears once with no property. People carry no
    // producer type, so that column is not listed.
    static QString consultaRemetentes();
    // The vehicle and driver pairs already used on notes: id the vehicle, id2 the driver.
    static QString consultaVeiculos();

    // A new note: number 0, issued now, exit, freight not given.
    static void preparaNovo(Registro& r);
    // The checks of "Gravar" in their order, the unique number last.
    static std::optional<Falha> verifica(const Registro& r);
    // "Gravar": the checks, the user, the audit row and the post. Not closing, the note goes back into
    // edit mode so that items can be added to it. A refusal is shown and names the field to focus.
    static Resultado grava(Registro& r, bool fechando);
    // The number check and the post on `db`, in a transaction of their own (a savepoint inside the
    // caller's). A number another workstation saved meanwhile is refused with the same message, and the
    // row is not written.
    static std::optional<Falha> posta(Registro& r, const QSqlDatabase& db);

    // The four status commands: status test, question (No preselected), password, update, audit row.
    static bool cancela(qint64 id, const std::function<bool()>& confirmaSenha);
    static bool fecha(qint64 id, const std::function<bool()>& confirmaSenha);
    static bool reativa(qint64 id, const std::function<bool()>& confirmaSenha);
    static bool reabre(qint64 id, const std::function<bool()>& confirmaSenha);
    // "Duplicar": question (Yes preselected), then in one transaction the copy (number 0, active, issued
    // today, without exercise and delivery address), its items and the audit row. The copy's id, 0 when
    // refused.
    static qint64 duplica(qint64 id);

    // Sender and property from the lookup's row; the shown text ("code name / property"), empty when
    // the property does not exist (the note is unchanged then).
    static QString aplicaPropriedade(Registro& r, qint64 idPropriedade);
    // A sender registered on the spot: the sender changes and the property is cleared. The shown text.
    static QString aplicaRemetente(Registro& r, qint64 idPessoa);
    // The recipient; the delivery address is replaced by the person's when it is blank or the user agrees.
    // The recipient's text and the city's text ("name / UF", empty when the address was kept).
    static std::pair<QString, QString> aplicaDestinatario(Registro& r, qint64 idPessoa);
    // Vehicle and driver of the chosen pair, when a note holds that pair.
    static std::optional<VeiculoCondutor> aplicaVeiculo(Registro& r, qint64 idVeiculo, qint64 idCondutor);
};
