/*
 * Holds the rules for the product lines of a service order. Each line points to an active item by
 * IDITEM and carries a quantity and a value. verifica and grava check and post a line, asking
 * before the same item is added twice to one order. exclui deletes a line. Both hand the
 * transaction, audit row and database messages to LinhaOrdem.
 */
#include "ItensOrdemServico.h"

#include "Dialogos.h"
#include "Dinheiro.h"
#include "LinhaOrdem.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

void ItensOrdemServico::preparaNovo(Registro& r, qint64 idOrdem) {
    r.novo();
    r.define(QStringLiteral("IDORDEMSERVICO"), idOrdem);
    r.define(QStringLiteral("QUANTIDADE"), 1);
    // The value starts as the text "0.00", not as a number.
    r.define(QStringLiteral("VALOR"), QStringLiteral("0.00"));
}

// The single parameter is the order id, bound by the caller.
QString ItensOrdemServico::consultaLista() {
    return QStringLiteral("select id, iditem, descricao, unidade, quantidade, valor from citens_ordem_servico "
                          "where idordemservico=? order by id");
}

bool ItensOrdemServico::itens(Localizacao& loc, const QString& campoBusca) {
    loc.ConsultaLista = QStringLiteral("select id, codigo as \"Código\", descricao as \"Item\", codigobarras as \"Código de barras\", "
                                       "unidade as \"Unidade\" from itens where status=1 order by descricao");
    // An empty search field falls back to the "Item" column.
    loc.Campo = campoBusca.isEmpty() ? QStringLiteral("Item") : campoBusca;
    loc.MensagemVazio = QStringLiteral("Não existem itens cadastrados!");
    return true;
}

// `unidade` is optional and left untouched when the item does not exist.
QString ItensOrdemServico::textoItem(qint64 idItem, QString* unidade) {
    QSqlQuery q = Sql::executa(QStringLiteral("select descricao, unidade from itens where id=?"), {idItem});
    if (!q.next())
        return {};
    if (unidade)
        *unidade = Sql::texto(q.value(1));
    return Sql::texto(q.value(0));
}

// Both checks refuse on 0. A quantity that cannot be converted to a number also reads as 0 and is
// refused.
std::optional<Falha> ItensOrdemServico::verifica(const Registro& r) {
    if (r.valor(QStringLiteral("IDITEM")).toLongLong() <= 0)
        return Falha{QStringLiteral("IDITEM"), QStringLiteral("Informe o item!")};
    if (r.valor(QStringLiteral("QUANTIDADE")).toDouble() <= 0)
        return Falha{QStringLiteral("QUANTIDADE"), QStringLiteral("Informe a quantidade de unidades do item!")};
    return std::nullopt;
}

Resultado ItensOrdemServico::grava(Registro& r) {
    if (const auto f = verifica(r)) {
        sessao().dialogos->informacao(f->mensagem);
        return {0, f->campo};
    }
    const qint64 item = r.valor(QStringLiteral("IDITEM")).toLongLong();
    const QString nome = textoItem(item);
    // An edited line excludes itself. A new line passes 0 and is compared with every line of the
    // order.
    const qint64 proprio = r.estado() == Registro::Estado::Editando ? r.id() : 0;
    // Only the earliest earlier line for the item is read, by id. Its quantity is shown in the
    // question with two decimals.
    const QVariant anterior = Sql::valor(QStringLiteral("select first 1 quantidade from itens_ordem_servico where idordemservico=? "
                                                        "and iditem=? and id<>? order by id"),
                                         {r.valor(QStringLiteral("IDORDEMSERVICO")), item, proprio});
    // Yes posts a second line for the item. No returns to the item field.
    if (anterior.isValid()
        && !sessao().dialogos->pergunta(QStringLiteral("Já houve um lançamento anterior com ")
                                        + Dinheiro::deValor(anterior).formata(2)
                                        + QStringLiteral(" unidade(s) para o item \"") + nome
                                        + QStringLiteral("\" para a mesma ordem de serviço! Confirma o novo lançamento?")))
        return {0, QStringLiteral("IDITEM")};
    return LinhaOrdem::grava(r, QStringLiteral("itens_ordem_servico"),
                             QStringLiteral("Erro ao alterar o lançamento do item \"") + nome + QStringLiteral("\"!"));
}

bool ItensOrdemServico::exclui(qint64 idLinha, const std::function<bool()>& confirmaSenha) {
    // The item's description comes from citens_ordem_servico for the audit text. A missing line
    // returns false without asking.
    QSqlQuery q = Sql::executa(QStringLiteral("select descricao, idordemservico from citens_ordem_servico where id=?"), {idLinha});
    if (!q.next())
        return false;
    return LinhaOrdem::exclui(QStringLiteral("itens_ordem_servico"), idLinha,
                              QStringLiteral("Confirma a exclusão do item selecionado?"),
                              QStringLiteral("Excluiu item (") + Sql::texto(q.value(0)) + QStringLiteral(") de ordem de serviço \"")
                                  + LinhaOrdem::numeroOrdem(q.value(1).toLongLong()) + QLatin1Char('"'),
                              confirmaSenha);
}
