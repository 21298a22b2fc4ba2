/*
 * Builds the payment screen's inputs from the receivable and payable views. It also installs, in
 * the fee, account, people and supplier hooks, lambdas that open that screen. Every hook except
 * the credits window checks access to FrmCadPagamento first. entrada reads one row into a
 * Pagamento::Entrada, and EntradaDaOrigem adds a message when no row is found.
 */
#include "JanelasPagamento.h"

#include "Acesso.h"
#include "Avisos.h"
#include "EstornoMensalidade.h"
#include "GanchosContas.h"
#include "GanchosFornecedores.h"
#include "GanchosMembros.h"
#include "GanchosMensalidades.h"
#include "GanchosTelas.h"
#include "GeraBoletosMensalidades.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadPagamento.h"
#include "TFrmCreditos.h"

namespace {

// The view name picks the side: only ccontas_receber reads idpessoa and gives type 1, and any
// other view reads idfornecedor as type 2. Columns are read by position in the select's order, so
// the select and the reads must change together.
std::optional<Pagamento::Entrada> entrada(const QString& visao, const QString& condicao, const QVariantList& binds) {
    const bool receber = visao == QLatin1String("ccontas_receber");
    QSqlQuery q = Sql::executa(QStringLiteral("select id, ") + (receber ? QStringLiteral("idpessoa") : QStringLiteral("idfornecedor")) +
                                   QStringLiteral(", idcaixa, idorigem, datapagamento from ") + visao + QStringLiteral(" where ") + condicao,
                               binds);
    if (!q.next())
        return std::nullopt;
    Pagamento::Entrada e;
    e.tipo = receber ? 1 : 2;
    (receber ? e.idPessoa : e.idFornecedor) = q.value(1).toLongLong();
    e.idCaixa = q.value(2).toLongLong();
    e.idOrigem = q.value(3).toLongLong();
    e.idConta = q.value(0).toLongLong();
    const QDate paga = q.value(4).toDate();
    // A settled account keeps its payment date; an open one, or a settled one without a valid
    // date, takes today's date from the session clock.
    e.data = e.idCaixa > 0 && paga.isValid() ? paga : sessao().relogio.hoje();
    return e;
}

bool permitido() {
    if (VerificaAcesso(QStringLiteral("FrmCadPagamento"), QStringLiteral("FrmCadPagamento")))
        return true;
    Informa(QStringLiteral("Você não tem acesso a esta função!"));
    return false;
}

} // namespace

std::optional<Pagamento::Entrada> EntradaDaOrigem(int idTipoOrigem, qint64 idOrigem) {
    const auto e = entrada(QStringLiteral("ccontas_receber"), QStringLiteral("idtipoorigem=? and idorigem=?"), {idTipoOrigem, idOrigem});
    // Only origin 1 gets the fee wording; any other origin gets the service order wording.
    if (!e)
        sessao().dialogos->informacao(idTipoOrigem == 1
                                          ? QStringLiteral("A conta a receber relacionada a mensalidade atual não foi localizada!")
                                          : QStringLiteral("A conta a receber relacionada a ordem de serviço atual não foi localizada!"));
    return e;
}

std::optional<Pagamento::Entrada> EntradaDaConta(qint64 idConta, int idTipo) {
    return entrada(idTipo == 1 ? QStringLiteral("ccontas_receber") : QStringLiteral("ccontas_pagar"), QStringLiteral("id=?"), {idConta});
}

void RegistraJanelasPagamento() {
    ganchosMensalidades().abrePagamento = [](qint64 idMensalidade) {
        if (!permitido())
            return false;
        const auto e = EntradaDaOrigem(1, idMensalidade);
        // An account that cannot be found gives false without opening the screen.
        return e && TFrmCadPagamento::abre(*e);
    };
    ganchosMensalidades().estornaPagamento = [](qint64 idMensalidade) {
        if (!permitido())
            return false;
        const QString associado = Sql::texto(Sql::valor(QStringLiteral("select p.nome from mensalidades m inner join pessoas p on "
                                                                        "p.id=m.idpessoa where m.id=?"),
                                                        {idMensalidade}));
        // The associate's name goes to the reversal, with the password confirmation passed as a
        // callback.
        return EstornoMensalidade::estorna(idMensalidade, associado, [] { return ConfirmaSenha(); });
    };
    ganchosMensalidades().geraBoletos = &GeraBoletosMensalidades;
    ganchosContas().abrePagamento = [](qint64 idConta, int idTipo) {
        if (!permitido())
            return false;
        const auto e = EntradaDaConta(idConta, idTipo);
        return e && TFrmCadPagamento::abre(*e);
    };
    ganchosMembros().abreContas = [](qint64 idPessoa) {
        if (!permitido())
            return false;
        // A person's screen opens with no account, only the person and today's date.
        Pagamento::Entrada e;
        e.idPessoa = idPessoa;
        e.data = sessao().relogio.hoje();
        return TFrmCadPagamento::abre(e);
    };
    // A supplier's payables, as a person's receivables are opened from the people list.
    ganchosFornecedores().abrePagamento = [](qint64 idFornecedor) {
        if (!permitido())
            return false;
        Pagamento::Entrada e;
        e.tipo = 2;
        e.idFornecedor = idFornecedor;
        e.data = sessao().relogio.hoje();
        return TFrmCadPagamento::abre(e);
    };
    // Opening the credits window runs no access check.
    ganchosMembros().abreCreditos = [](qint64 idPessoa) {
        TFrmCreditos janela(idPessoa);
        janela.exec();
    };
}
