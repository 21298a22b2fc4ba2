/*
 * Holds the editor rules for special fees: the list and lookup queries, the preset of a new row,
 * the ordered checks, the audited save and a guarded deletion. verifica rejects a period that
 * overlaps another of the same associate. For an edit, it also rejects a new period that would
 * leave out a fee already made from it. exclui refuses while any fee references the special fee,
 * and otherwise deletes without a transaction or an audit row.
 */
#include "MensalidadesEspeciais.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "Vencimentos.h"

namespace {

// Formats a date value as day/month/year for the conflict messages.
QString dataCurta(const QVariant& v) {
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString MensalidadesEspeciais::consultaLista() {
    return QStringLiteral("select * from cmensalidades_especiais order by inicio desc, fim desc");
}

QString MensalidadesEspeciais::consultaAssociados() {
    return QStringLiteral("select id, ccodigo as \"Código\", nome as \"Nome\", (case when upper(associado)='TRUE' then "
                          "'Sim' else 'Não' end) as \"Associado\", CPF, cidade as \"Cidade\", UF from cpessoas where "
                          "status=1 and upper(associado)='TRUE' order by nome");
}

void MensalidadesEspeciais::preparaNova(Registro& r) {
    r.novo();
    // Only the start is preset. The end, associate, description and amount are left empty for the
    // user.
    r.define(QStringLiteral("INICIO"), HojeNoServidor());
}

std::optional<Falha> MensalidadesEspeciais::verifica(const Registro& r) {
    const QDate inicio = r.valor(QStringLiteral("INICIO")).toDate();
    const QDate fim = r.valor(QStringLiteral("FIM")).toDate();
    if (!inicio.isValid())
        return Falha{QStringLiteral("INICIO"), QStringLiteral("Informe a data de início da mensalidade especial!")};
    if (!fim.isValid())
        return Falha{QStringLiteral("FIM"), QStringLiteral("Informe a data final da mensalidade especial!")};
    // An end equal to the start is refused as well.
    if (fim <= inicio)
        return Falha{QStringLiteral("FIM"), QStringLiteral("A data final deve ser superior à data inicial!")};
    const qint64 idPessoa = r.valor(QStringLiteral("IDPESSOA")).toLongLong();
    if (idPessoa <= 0)
        return Falha{QStringLiteral("IDPESSOA"), QStringLiteral("Informe o associado relacionado à mensalidade especial!")};
    if (r.texto(QStringLiteral("DESCRICAO")).trimmed().isEmpty())
        return Falha{QStringLiteral("DESCRICAO"),
                     QStringLiteral("Informe a descrição / justificativa para a mensalidade especial!")};
    // The amount must be above 0 cents.
    if (Dinheiro::deValor(r.valor(QStringLiteral("VALOR"))).centavos() <= 0)
        return Falha{QStringLiteral("VALOR"), QStringLiteral("Informe o valor da mensalidade especial!")};
    const bool novo = r.estado() == Registro::Estado::Inserindo;
    // For a new row, id 0 is compared, so every stored special fee of the associate is checked.
    const qint64 id = novo ? 0 : r.id();
    // Two periods overlap when the other starts on or before this end and ends on or after this
    // start. For example, days 1–10 and 10–20 of a month overlap because they share day 10. The
    // earliest conflicting period is the one shown.
    QSqlQuery q = Sql::executa(QStringLiteral("select first 1 inicio, fim from mensalidades_especiais where idpessoa=? and "
                                              "id<>? and inicio<=? and fim>=? order by inicio"),
                               {idPessoa, id, fim, inicio});
    if (q.next())
        return Falha{QStringLiteral("INICIO"),
                     QStringLiteral("Já existe uma outra mensalidade especial vigente para o período informado!\r\rInício: ")
                         + dataCurta(q.value(0)) + QStringLiteral("\r") + QStringLiteral("Final: ") + dataCurta(q.value(1))};
    if (!novo) {
        // Fees made from this special fee must stay inside its period.
        QSqlQuery m = Sql::executa(QStringLiteral("select first 1 data from mensalidades where idmensalidadeespecial=? and "
                                                  "(data<? or data>?) order by data"),
                                   {id, inicio, fim});
        if (m.next())
            return Falha{QStringLiteral("INICIO"),
                         QStringLiteral("ATENÇÃO: existe ao menos uma mensalidade gerada com base na mensalidade especial "
                                        "atual, porém, com data fora do novo período pretendido!\r\rData: ")
                             + dataCurta(m.value(0)) + QStringLiteral("\r\r") + QStringLiteral("A alteração não é possível!")};
    }
    return std::nullopt;
}

Resultado MensalidadesEspeciais::grava(Registro& r) {
    if (const auto f = verifica(r)) {
        sessao().dialogos->informacao(f->mensagem);
        return {0, f->campo};
    }
    return GravaComAuditoria(r, QStringLiteral("mensalidades_especiais"), QStringLiteral("INICIO"));
}

bool MensalidadesEspeciais::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    // This runs before the password prompt, so no confirmation is asked for a special fee that
    // cannot be removed.
    if (Sql::existe(QStringLiteral("select first 1 id from mensalidades where idmensalidadeespecial=?"), {id})) {
        sessao().dialogos->informacao(QStringLiteral("ATENÇÃO: existem mensalidades geradas associadas a esta mensalidade "
                                                     "especial! A exclusão não pode ser feita!"));
        return false;
    }
    // A missing callback counts as a refusal.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    Sql::executa(QStringLiteral("delete from mensalidades_especiais where id=?"), {id});
    return true;
}
