/*
 * Prepares, prices, checks, saves and deletes the service lines of one order, handing the final
 * save and delete to LinhaOrdem. aplicaTipo fills type, price and cost when a type is chosen;
 * grava then runs verifica, applies the type's "Custo integral" rule again, asks about a repeated
 * type and passes the record to LinhaOrdem::grava. The flags of tipo_servico are text and are read
 * through verdade.
 */
#include "ServicosOrdem.h"

#include "Dialogos.h"
#include "Dinheiro.h"
#include "LinhaOrdem.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

bool verdade(const QVariant& v) {
    // Any casing of "True" counts; everything else, null included, is false.
    return v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString nomeTipo(const QVariant& id) {
    return Sql::valor(QStringLiteral("select descricao from tipo_servico where id=?"), {id}).toString();
}

QString dinheiro(const Dinheiro& d) {
    return d.formata(sessao().DecimaisMonetarios);
}

} // namespace

void ServicosOrdem::preparaNovo(Registro& r, qint64 idOrdem) {
    r.novo();
    r.define(QStringLiteral("IDORDEMSERVICO"), idOrdem);
    r.define(QStringLiteral("QUANTIDADE"), 1);
    // Price and cost start at 0.00 until aplicaTipo sets them from the chosen type.
    r.define(QStringLiteral("VALOR"), QStringLiteral("0.00"));
    r.define(QStringLiteral("VALORCUSTO"), QStringLiteral("0.00"));
}

bool ServicosOrdem::tipos(Localizacao& loc) {
    loc.ConsultaLista = QStringLiteral("select id, lpad(codigo,6,'0') as \"Código\", descricao as \"Serviço\", fornecedor as "
                                       "\"Fornecedor\", valorassociado as \"Val. associados\", valornaoassociado as "
                                       "\"Val. não associado\", valorcusto as \"Val. custo\" from ctipo_servico where status=1 "
                                       "order by descricao");
    loc.Campo = QStringLiteral("Serviço");
    loc.MensagemVazio = QStringLiteral("Não existem serviços cadastrados!");
    return true;
}

ServicosOrdem::Preco ServicosOrdem::aplicaTipo(Registro& r, qint64 idTipo, qint64 idPrestador) {
    Preco p;
    // The left join on the sender keeps the type's row even when no person has that id;
    // p.associado is then null, the case falls to its else branch and the non-associate price is
    // used. Example: sender 0 and a type priced 50 for associates and 70 for others gives 70.
    QSqlQuery q = Sql::executa(QStringLiteral("select t.descricao, t.periodo, (case when upper(p.associado)='TRUE' then "
                                              "t.valorassociado else t.valornaoassociado end), t.valorcusto, t.custointegral, "
                                              "t.alterarvalor from tipo_servico t left join pessoas p on p.id=? where t.id=?"),
                               {idPrestador, idTipo});
    // Unknown type: achado stays false and the record is untouched.
    if (!q.next())
        return p;
    p.achado = true;
    p.descricao = Sql::texto(q.value(0));
    p.periodo = verdade(q.value(1));
    p.alterarValor = verdade(q.value(5));
    const Dinheiro preco = Dinheiro::deValor(q.value(2));
    r.define(QStringLiteral("IDTIPOSERVICO"), idTipo);
    r.define(QStringLiteral("VALOR"), preco.sql());
    // With "Custo integral" the cost equals the price just chosen, otherwise it is the type's own
    // cost. Example: price 70 with custointegral "true" gives VALORCUSTO 70.
    r.define(QStringLiteral("VALORCUSTO"), verdade(q.value(4)) ? preco.sql() : Dinheiro::deValor(q.value(3)).sql());
    return p;
}

std::optional<Falha> ServicosOrdem::verifica(const Registro& r) {
    const QVariant tipo = r.valor(QStringLiteral("IDTIPOSERVICO"));
    if (tipo.toLongLong() <= 0)
        return Falha{QStringLiteral("IDTIPOSERVICO"), QStringLiteral("Informe o tipo de serviço!")};
    if (r.valor(QStringLiteral("QUANTIDADE")).toDouble() <= 0)
        return Falha{QStringLiteral("QUANTIDADE"), QStringLiteral("Informe a quantidade do serviço!")};
    // The type is read again so the price is checked against the type's current cost, not the cost
    // stored on the line.
    QSqlQuery q = Sql::executa(QStringLiteral("select valorcusto, exigecodigo, descricao from tipo_servico where id=?"), {tipo});
    if (!q.next())
        return Falha{QStringLiteral("IDTIPOSERVICO"), QStringLiteral("Informe o tipo de serviço!")};
    const Dinheiro preco = Dinheiro::deValor(r.valor(QStringLiteral("VALOR")));
    const Dinheiro custo = Dinheiro::deValor(q.value(0));
    // Example: price 40 against a type cost of 45 is refused, with both amounts formatted to the
    // session's money decimals; 45 or more passes.
    if (preco < custo)
        return Falha{QStringLiteral("VALOR"),
                     QStringLiteral("ATENÇÃO: o valor informado para o serviço não pode ser inferior ao custo do mesmo!\r\n\r\n"
                                    "Valor informado: ")
                         + dinheiro(preco) + QStringLiteral("\r\nValor de custo: ") + dinheiro(custo)};
    // The code counts as missing when only spaces were typed.
    if (verdade(q.value(1)) && r.texto(QStringLiteral("CODIGO")).trimmed().isEmpty())
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("ATENÇÃO: para o tipo de serviço \"") + Sql::texto(q.value(2))
                                                   + QStringLiteral("\" a informação do campo \"código / identificação\" é "
                                                                    "obrigatório!")};
    return std::nullopt;
}

Resultado ServicosOrdem::grava(Registro& r) {
    if (const auto f = verifica(r)) {
        sessao().dialogos->informacao(f->mensagem);
        return {0, f->campo};
    }
    const QVariant tipo = r.valor(QStringLiteral("IDTIPOSERVICO"));
    const QString nome = nomeTipo(tipo);
    // The rule is applied again at save, so a price typed after choosing the type becomes the cost
    // as well.
    if (verdade(Sql::valor(QStringLiteral("select custointegral from tipo_servico where id=?"), {tipo})))
        r.define(QStringLiteral("VALORCUSTO"), r.valor(QStringLiteral("VALOR")));
    // An edited line passes its own id so it is not counted as its own repeat; a new line passes
    // 0.
    const qint64 proprio = r.estado() == Registro::Estado::Editando ? r.id() : 0;
    // A repeat only asks: Yes saves the extra line, No returns 0 with focus on the type.
    if (Sql::existe(QStringLiteral("select first 1 1 from servicos_ordem where idordemservico=? and idtiposervico=? and id<>?"),
                    {r.valor(QStringLiteral("IDORDEMSERVICO")), tipo, proprio})
        && !sessao().dialogos->pergunta(QStringLiteral("Já houve um lançamento anterior para o serviço \"") + nome
                                        + QStringLiteral("\" para esta ordem de serviço! Confirma o novo lançamento?")))
        return {0, QStringLiteral("IDTIPOSERVICO")};
    // The second text is the prefix LinhaOrdem shows before a database refusal on a change.
    return LinhaOrdem::grava(r, QStringLiteral("servicos_ordem"),
                             QStringLiteral("Erro ao alterar o lançamento do serviço \"") + nome + QStringLiteral("\"!"));
}

bool ServicosOrdem::exclui(qint64 idLinha, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select descricao, idordemservico from cservicos_ordem where id=?"), {idLinha});
    // A line that no longer exists returns false without any question.
    if (!q.next())
        return false;
    // The audit text names the service and the order number, both read before the delete.
    return LinhaOrdem::exclui(QStringLiteral("servicos_ordem"), idLinha,
                              QStringLiteral("Confirma a exclusão do serviço selecionado?"),
                              QStringLiteral("Excluiu serviço de OS (") + Sql::texto(q.value(0))
                                  + QStringLiteral(") de ordem de serviço \"") + LinhaOrdem::numeroOrdem(q.value(1).toLongLong())
                                  + QLatin1Char('"'),
                              confirmaSenha);
}
