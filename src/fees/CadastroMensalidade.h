#pragma once

#include "Falha.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Registro;

// The rules of one fee on the fee screen and its editor that are not window code.
class CadastroMensalidade {
public:
    // The fee list of an associate, latest reference first.
    static QString consultaLista(qint64 idPessoa);
    // The associate lookup of the fee screen (active associates).
    static QString consultaAssociados();

    // The reference of an associate's next fee: the month after his latest fee, or the current month.
    static QDate proximaReferencia(qint64 idPessoa);
    // "Novo": without an associate, "Selecione um associado antes de cadastrar mensalidades!" and false.
    // Otherwise a new row with the next reference, its due date, the associate's properties, area and
    // workers, and the valuation.
    static bool preparaNova(Registro& r, qint64 idPessoa);

    // Choosing a month in the reference picker: its first day, and the description of that month.
    static void mudaReferencia(Registro& r, const QDate& mes);
    // Leaving the reference: the due date from the settings' due day, off the weekend; the description
    // when it is empty.
    static void saiReferencia(Registro& r);
    // Leaving the discount: a negative one becomes 0; 0 clears the authoriser; a new positive one needs
    // the discount right and the password confirmation (`confirmaSenha` returns the confirming user's
    // id, 0 when cancelled), else it goes back to 0. Then `valor` = `valorpadrao` - `desconto`.
    static void saiDesconto(Registro& r, const std::function<qint64()>& confirmaSenha);
    // The login of a user (the discount's authoriser), empty for 0.
    static QString loginDoUsuario(qint64 idUsuario);

    // The checks of "Confirma", in order.
    static std::optional<Falha> verifica(const Registro& r);
    // "Confirma": the checks (message shown), audit row, `data` of a new fee, post.
    static Resultado grava(Registro& r);

    // The payment date of a paid fee; none while unpaid.
    static std::optional<QDate> dataPagamento(qint64 id);
    // "Alterar": false after "A mensalidade selecionada não pode ser alterada ..." for a paid fee (the
    // editor then opens with "Confirma" disabled).
    static bool podeAlterar(qint64 id);
    // "Excluir": a paid fee is refused; question, password confirmation, audit row, status 9, removal.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
