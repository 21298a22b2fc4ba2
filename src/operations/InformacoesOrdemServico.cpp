/*
 * Holds the rules for the extra-information lines of a service order: each has a kind and a free
 * text value. preparaNovo ties a new line to its order. valoresAnteriores and completa supply the
 * value box's completion. verifica and grava check and post a line, while exclui deletes one.
 * Posting and deleting go through LinhaOrdem, which adds the audit row, the transaction and the
 * database's marked messages.
 */
#include "InformacoesOrdemServico.h"

#include "Dialogos.h"
#include "LinhaOrdem.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

// The kind's description, used in the repeated-kind question and in the alteration error.
QString nomeTipo(const QVariant& id) {
    return Sql::texto(Sql::valor(QStringLiteral("select descricao from tipo_informacao where id=?"), {id}));
}

} // namespace

void InformacoesOrdemServico::preparaNovo(Registro& r, qint64 idOrdem) {
    r.novo();
    r.define(QStringLiteral("IDORDEMSERVICO"), idOrdem);
}

// Only fills the lookup's query, column and empty message; it always returns true.
bool InformacoesOrdemServico::tipos(Localizacao& loc) {
    loc.ConsultaLista = QStringLiteral("select id, descricao as \"Tipo de informação\" from tipo_informacao order by descricao");
    loc.Campo = QStringLiteral("Tipo de informação");
    loc.MensagemVazio = QStringLiteral("Não existem tipos de informações adicionais cadastrados!");
    return true;
}

// `group by` makes the values distinct. They are collected from every order, not just the current
// one.
QStringList InformacoesOrdemServico::valoresAnteriores(qint64 idTipo) {
    QStringList r;
    QSqlQuery q = Sql::executa(QStringLiteral("select valor from informacoes_ordem_servico where idtipoinformacao=? group by valor "
                                              "order by valor"),
                               {idTipo});
    while (q.next())
        r << Sql::texto(q.value(0));
    return r;
}

// Case must match, and the first match in list order wins. With the sorted list {"Azul",
// "Azulejo"}, typing "Azu" gives "Azul". An empty `digitado` gives empty, so clearing the box
// never completes.
QString InformacoesOrdemServico::completa(const QStringList& valores, const QString& digitado) {
    if (digitado.isEmpty())
        return {};
    for (const QString& v : valores)
        if (v.startsWith(digitado, Qt::CaseSensitive))
            return v;
    return {};
}

// The kind is checked before the value, so the first missing field is the one reported. A value of
// only spaces counts as missing.
std::optional<Falha> InformacoesOrdemServico::verifica(const Registro& r) {
    if (r.valor(QStringLiteral("IDTIPOINFORMACAO")).toLongLong() <= 0)
        return Falha{QStringLiteral("IDTIPOINFORMACAO"), QStringLiteral("Informe o tipo de informação!")};
    if (r.texto(QStringLiteral("VALOR")).trimmed().isEmpty())
        return Falha{QStringLiteral("VALOR"), QStringLiteral("Informe a descrição para a informação!")};
    return std::nullopt;
}

Resultado InformacoesOrdemServico::grava(Registro& r) {
    if (const auto f = verifica(r)) {
        sessao().dialogos->informacao(f->mensagem);
        return {0, f->campo};
    }
    const QVariant tipo = r.valor(QStringLiteral("IDTIPOINFORMACAO"));
    const QString nome = nomeTipo(tipo);
    // An edited line excludes itself from the repeat search. A new line passes 0 and is compared
    // with every line of the order.
    const qint64 proprio = r.estado() == Registro::Estado::Editando ? r.id() : 0;
    // A repeated kind is allowed when the user answers Yes. No returns focus to the kind field
    // without posting.
    if (Sql::existe(QStringLiteral("select first 1 1 from informacoes_ordem_servico where idordemservico=? and idtipoinformacao=? "
                                   "and id<>?"),
                    {r.valor(QStringLiteral("IDORDEMSERVICO")), tipo, proprio})
        && !sessao().dialogos->pergunta(QStringLiteral("Já houve um lançamento anterior para este tipo de informação (") + nome
                                        + QStringLiteral(") para esta ordem de serviços! Confirma o novo lançamento?")))
        return {0, QStringLiteral("IDTIPOINFORMACAO")};
    // The alteration message is used by LinhaOrdem::grava only when an existing line is being
    // changed.
    return LinhaOrdem::grava(r, QStringLiteral("informacoes_ordem_servico"),
                             QStringLiteral("Erro ao alterar o lançamento do informação \"") + nome + QStringLiteral("\"!"));
}

bool InformacoesOrdemServico::exclui(qint64 idLinha, const std::function<bool()>& confirmaSenha) {
    // The description is read from cinformacoes_ordem_servico for the audit text. A missing line
    // returns false before any question is asked.
    QSqlQuery q = Sql::executa(QStringLiteral("select descricao, idordemservico from cinformacoes_ordem_servico where id=?"),
                               {idLinha});
    if (!q.next())
        return false;
    return LinhaOrdem::exclui(QStringLiteral("informacoes_ordem_servico"), idLinha,
                              QStringLiteral("Confirma a exclusão da informação selecionada?"),
                              QStringLiteral("Excluiu informação adicional (") + Sql::texto(q.value(0))
                                  + QStringLiteral(") de ordem de serviço \"") + LinhaOrdem::numeroOrdem(q.value(1).toLongLong())
                                  + QLatin1Char('"'),
                              confirmaSenha);
}
