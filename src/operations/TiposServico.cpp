/*
 * Maintains the service types: list query, a new type's defaults, lookups of accounts and
 * suppliers, checks, save and delete. grava normalizes the record (trimmed description, zero cost
 * under "Custo integral"), then runs verificaDados, asks when the cost exceeds a price, runs
 * verificaUnicos, clears the supplier fields when there is no supplier and posts through
 * GravaUnico. Flags are stored as the text "True" or "False" and read with verdade. Deleting only
 * sets status 0, and uniqueness looks at status 1 types alone, so a deleted type's code and
 * description can be used again.
 */
#include "TiposServico.h"

#include "Auditoria.h"
#include "ConflitoUnico.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

Dialogos& dialogos() {
    return *sessao().dialogos;
}

qint64 idProprio(const Registro& r) {
    // An edited type passes its own id so the uniqueness queries skip it; a new record passes 0.
    return r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
}

bool verdade(const QVariant& v) {
    // Any casing of "True" is true; null or any other text is false.
    return v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

Dinheiro valor(const Registro& r, const QString& campo) {
    return Dinheiro::deValor(r.valor(campo));
}

// The supplier's part of the checks: the first one to refuse, in order.
std::optional<Falha> verificaFornecedor(const Registro& r) {
    // Without a supplier none of the supplier's fields are asked for.
    if (r.valor(QStringLiteral("IDFORNECEDOR")).toLongLong() <= 0)
        return std::nullopt;
    // With a supplier the debit account is checked before the cost.
    if (r.valor(QStringLiteral("IDPLANOCONTASDEBITO")).toLongLong() <= 0)
        return Falha{QStringLiteral("IDPLANOCONTASDEBITO"),
                     QStringLiteral("Informe o plano de contas para débitos para o tipo de serviço!")};
    // With the whole price passed on, the line's cost is its price: no cost of its own is asked for.
    if (!verdade(r.valor(QStringLiteral("CUSTOINTEGRAL"))) && valor(r, QStringLiteral("VALORCUSTO")) <= Dinheiro())
        return Falha{QStringLiteral("VALORCUSTO"), QStringLiteral("Informe o custo para o tipo de serviço!")};
    return std::nullopt;
}

std::optional<Falha> verificaUnicos(const Registro& r) {
    const qint64 id = idProprio(r);
    // Only active types count. A valid result means another active type already has this code, and
    // its description goes into the message.
    const QVariant outro = Sql::valor(QStringLiteral("select first 1 descricao from tipo_servico where id<>? and status=1 "
                                                     "and codigo=?"),
                                      {id, r.valor(QStringLiteral("CODIGO"))});
    if (outro.isValid())
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Já existe um tipo de serviço (") + outro.toString()
                                                   + QStringLiteral(" cadastrado com este código!")};
    // The description is compared exactly as it is in the record; grava trims it before this runs.
    // The other type's ccodigo is shown.
    const QVariant codigo = Sql::valor(QStringLiteral("select first 1 ccodigo from ctipo_servico where id<>? and status=1 "
                                                      "and descricao=?"),
                                       {id, r.valor(QStringLiteral("DESCRICAO"))});
    if (codigo.isValid())
        return Falha{QStringLiteral("DESCRICAO"), QStringLiteral("Já existe um tipo de serviço (código ") + codigo.toString()
                                                      + QStringLiteral(") cadastrado com esta descrição!")};
    return std::nullopt;
}

// Code, description, credit account and the supplier's part, in order.
std::optional<Falha> verificaDados(const Registro& r) {
    // A code of 0, empty or non-numeric is refused.
    if (r.valor(QStringLiteral("CODIGO")).toLongLong() <= 0)
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Informe o código do tipo de serviço!")};
    if (r.texto(QStringLiteral("DESCRICAO")).trimmed().isEmpty())
        return Falha{QStringLiteral("DESCRICAO"), QStringLiteral("Informe a descrição do tipo de serviço!")};
    if (r.valor(QStringLiteral("IDPLANOCONTASCREDITO")).toLongLong() <= 0)
        return Falha{QStringLiteral("IDPLANOCONTASCREDITO"),
                     QStringLiteral("Informe o plano de contas para créditos para o tipo de serviço!")};
    return verificaFornecedor(r);
}

} // namespace

QString TiposServico::consultaLista() {
    // Lists every type, active or deleted, with its status description.
    return QStringLiteral("select id, codigo, ccodigo, descricao, fornecedor, valorassociado, valornaoassociado, valorcusto, "
                          "codplanocontascredito, planocontascredito, codplanocontasdebito, planocontasdebito, status, "
                          "dstatus from ctipo_servico order by descricao");
}

int TiposServico::proximoCodigo() {
    // One above the highest code of all types, deleted ones included; on an empty table this gives
    // 1.
    return Sql::valor(QStringLiteral("select coalesce(max(codigo), 0) + 1 from tipo_servico")).toInt();
}

void TiposServico::preparaNovo(Registro& r) {
    r.novo();
    // The code is only a suggestion; verificaUnicos still refuses it if an active type holds it.
    r.define(QStringLiteral("CODIGO"), proximoCodigo());
    for (const QString& campo : {QStringLiteral("VALORASSOCIADO"), QStringLiteral("VALORNAOASSOCIADO"),
                                 QStringLiteral("VALORCUSTO")})
        r.define(campo, QStringLiteral("0.00"));
    // No supplier and no debit account, so a new type passes the supplier checks until a supplier
    // is chosen.
    r.define(QStringLiteral("IDFORNECEDOR"), 0);
    r.define(QStringLiteral("IDPLANOCONTASDEBITO"), 0);
    // Flags start as the text "False", the form verdade reads as false.
    for (const QString& campo : {QStringLiteral("CUSTOINTEGRAL"), QStringLiteral("EXIGECODIGO"), QStringLiteral("ALTERARVALOR"),
                                 QStringLiteral("PERIODO")})
        r.define(campo, QStringLiteral("False"));
    // Status 1 is the active status the uniqueness checks filter on.
    r.define(QStringLiteral("STATUS"), 1);
}

bool TiposServico::planosConta(Localizacao& loc, int idtipo) {
    loc.ConsultaLista = QStringLiteral("select id, codigo as \"Código\", descricao as \"Descrição\" from plano_contas "
                                       "where idtipo=")
                        + QString::number(idtipo) + QStringLiteral(" order by codigo");
    loc.Campo = QStringLiteral("Descrição");
    return true;
}

QString TiposServico::textoPlano(const QVariant& id) {
    if (id.toLongLong() <= 0)
        return {};
    QSqlQuery q = Sql::executa(QStringLiteral("select codigo, descricao from plano_contas where id=?"), {id});
    // Shown as "codigo - descricao"; empty when the id is 0 or below or no account has it.
    return q.next() ? q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString() : QString();
}

bool TiposServico::fornecedores(Localizacao& loc) {
    loc.ConsultaLista = QStringLiteral("select id, razao as \"Razão Social\", CNPJ, Cidade from cfornecedores where status=1 "
                                       "order by razao");
    loc.Campo = QStringLiteral("Razão Social");
    return true;
}

QString TiposServico::textoFornecedor(const QVariant& id) {
    // An id of 0 or below gives an empty text without a query.
    if (id.toLongLong() <= 0)
        return {};
    return Sql::valor(QStringLiteral("select razao from fornecedores where id=?"), {id}).toString();
}

// The three supplier fields are cleared together so a type without a supplier keeps neither a cost
// nor a debit account.
void TiposServico::limpaFornecedor(Registro& r) {
    r.define(QStringLiteral("IDFORNECEDOR"), 0);
    r.define(QStringLiteral("VALORCUSTO"), QStringLiteral("0.00"));
    r.define(QStringLiteral("IDPLANOCONTASDEBITO"), 0);
}

void TiposServico::marcaCustoIntegral(Registro& r, bool integral) {
    r.define(QStringLiteral("CUSTOINTEGRAL"), integral ? QStringLiteral("True") : QStringLiteral("False"));
    // Turning the flag on zeroes the cost, since the line's cost then comes from its price;
    // turning it off leaves the cost as it is.
    if (integral)
        r.define(QStringLiteral("VALORCUSTO"), QStringLiteral("0.00"));
}

std::optional<Falha> TiposServico::verifica(const Registro& r) {
    // The same checks grava runs, without its question about the cost and without showing any
    // message.
    if (const auto f = verificaDados(r))
        return f;
    return verificaUnicos(r);
}

Resultado TiposServico::grava(Registro& r) {
    // The description is trimmed in the record first, so both the uniqueness query and the saved
    // value use the trimmed text.
    if (r.texto(QStringLiteral("DESCRICAO")) != r.texto(QStringLiteral("DESCRICAO")).trimmed())
        r.define(QStringLiteral("DESCRICAO"), r.texto(QStringLiteral("DESCRICAO")).trimmed());
    // Under "Custo integral" a stored cost drops to 0.00 before the checks, which then do not
    // require a cost.
    if (verdade(r.valor(QStringLiteral("CUSTOINTEGRAL"))) && valor(r, QStringLiteral("VALORCUSTO")) != Dinheiro())
        r.define(QStringLiteral("VALORCUSTO"), QStringLiteral("0.00"));
    // recusa shows the message and returns 0 with the failing field to focus.
    const auto recusa = [](const Falha& f) {
        dialogos().informacao(f.mensagem);
        return Resultado{0, f.campo};
    };
    if (const auto f = verificaDados(r))
        return recusa(*f);
    const Dinheiro custo = valor(r, QStringLiteral("VALORCUSTO"));
    // A cost above either price asks; No returns without saving and focuses the cost. Example:
    // cost 30 with 25 for associates and 35 for others asks, since 30 exceeds 25.
    if ((custo > valor(r, QStringLiteral("VALORASSOCIADO")) || custo > valor(r, QStringLiteral("VALORNAOASSOCIADO")))
        && !dialogos().pergunta(QStringLiteral("ATENÇÃO: o valor de custo informado para o serviço é superior ao valor para "
                                               "associados ou para o valor de não associados!\r\n\r\nContinuar?")))
        return {0, QStringLiteral("VALORCUSTO")};
    // Uniqueness is checked only after the user has agreed to continue past the cost question.
    if (const auto f = verificaUnicos(r))
        return recusa(*f);
    // Without a supplier there is no cost to pass on and no account to debit it to.
    if (r.valor(QStringLiteral("IDFORNECEDOR")).toLongLong() <= 0
        && (custo != Dinheiro() || r.valor(QStringLiteral("IDPLANOCONTASDEBITO")).toLongLong() != 0))
        limpaFornecedor(r);
    return GravaUnico(r, QStringLiteral("tipo_servico"),
                      {QStringLiteral("UX_TIPO_SERVICO_CODIGO_ATIVO"), QStringLiteral("UX_TIPO_SERVICO_DESCRICAO_ATIVA")},
                      &verificaUnicos);
}

bool TiposServico::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    const QVariant descricao = Sql::valor(QStringLiteral("select descricao from tipo_servico where id=?"), {id});
    // No type with this id: false with no question.
    if (!descricao.isValid())
        return false;
    if (!dialogos().pergunta(QStringLiteral("Confirma a exclusão do tipo de serviço \"") + descricao.toString()
                             + QStringLiteral("\"?")))
        return false;
    // An empty confirmaSenha refuses like a wrong password.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // The audit row and the change to status 0 are committed together; the row stays in
    // tipo_servico rather than being deleted.
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu tipo de serviço \"") + descricao.toString() + QLatin1Char('"'));
    Sql::executa(QStringLiteral("update tipo_servico set status=0 where id=?"), {id});
    t.confirma();
    return true;
}
