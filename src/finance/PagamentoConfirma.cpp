// The booking of the payment screen ("Confirma").

#include "AcessoConexao.h"
#include "Acesso.h"
#include "Avisos.h"
#include "Erro.h"
#include "MovimentoCaixa.h"
#include "Pagamento.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"

#include <QHash>

#include <algorithm>

namespace {

// Ids go into IN lists in blocks: a list of thousands would pass the statement's limits.
constexpr int kBloco = 200;

// Formats a date as day/month/four-digit year for the messages shown to the user.
QString dataBr(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Joins ids[de] up to but not including ids[ate] with commas for an IN list. For ids {5, 8, 13}
// with de 0 and ate 2 it gives "5,8". The caller keeps both bounds inside the list.
QString lista(const QList<qint64>& ids, int de, int ate) {
    QStringList r;
    for (int i = de; i < ate; ++i)
        r << QString::number(ids[i]);
    return r.join(QLatin1Char(','));
}

// Recognises a dropped connection by case-insensitive substrings of the database error text, so
// confirma can tell a lost link from a refused write and then check whether the entry was stored
// anyway.
bool conexaoPerdida(const QString& texto) {
    static const char* const sinais[] = {"connection shutdown", "connection lost", "Unable to complete network request",
                                         "Error reading data from the connection", "Error writing data to the connection"};
    for (const char* s : sinais)
        if (texto.contains(QLatin1String(s), Qt::CaseInsensitive))
            return true;
    return false;
}

// A refusal found while writing: the accounts changed under the screen, which then lists them again.
class ContasMudaram : public Erro {
public:
    using Erro::Erro;
};

// The database row of one account as grava reads it: idValor is its idcaixa (0 when open),
// valorBase is valor + multa + juros, and total is its total column.
struct Estado {
    qint64 idValor = 0;
    Dinheiro valorBase;
    Dinheiro total;
};

} // namespace

// Acts only on marked fee accounts (idtipoorigem 1). It finds the latest due date among them and
// asks for an authorised user when the person has an older open fee that is not marked. Example:
// with marked fees due in March and April and an unmarked open one due in February, the February
// row stops the payment until a password is given. If the February fee is marked too, that row is
// skipped and the method ends true.
bool Pagamento::testaMensalidadesAnteriores() {
    QDate ultimo;
    QSet<qint64> marcadas;
    for (const ContaPagamento& c : contas_)
        if (c.cb && c.idtipoorigem == 1) {
            marcadas.insert(c.id);
            if (!ultimo.isValid() || c.vencimento > ultimo)
                ultimo = c.vencimento;
        }
    // With no marked fee, or in dialog-free mode, there is nothing to ask.
    if (!ultimo.isValid() || servicos_.semDialogos)
        return true;
    // One query for every marked fee: the open fees due before the latest of them; the marked ones are
    // skipped here, whatever their number.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, vencimento from contas where idtipoorigem=1 and idpessoa=? and "
                                              "vencimento<? and coalesce(idcaixa, 0)=0 order by vencimento"),
                               {e_.idPessoa, ultimo}, db_);
    // Only the first unmarked row decides. It returns false on a refused or missing user, or true
    // once access is confirmed, so later rows are never read.
    while (q.next()) {
        if (marcadas.contains(q.value(0).toLongLong()))
            continue;
        informa(QStringLiteral("ATENÇÃO: existe ao menos uma mensalidade em aberto com data de vencimento anterior à data da "
                               "mensalidade selecionada (\"") +
                dataBr(q.value(1).toDate()) +
                QStringLiteral("\")!\r\rInforme o nome de usuário e senha para confirmar o pagamento da mensalidade"));
        // A missing password callback counts as user 0, which cancels the payment.
        const qint64 usuario = servicos_.confirmaSenha ? servicos_.confirmaSenha() : 0;
        if (usuario <= 0) {
            informa(QStringLiteral("Pagamento cancelado!"));
            return false;
        }
        if (!VerificaAcesso(QStringLiteral("Button1"), QStringLiteral("FrmCadPagamento"), usuario)) {
            informa(QStringLiteral("Você não tem acesso a esta função!"));
            return false;
        }
        return true;
    }
    return true;
}

// Checks the screen before writing, in this order: something to pay, enough paid, no change for
// e_.tipo 2, per-line rules, the cash day when controla_ is set, and finally the earlier-fee rule
// for e_.tipo 1. The loop repeats only after the user opens the cash day, so every check runs
// again on fresh totals.
bool Pagamento::testaConfirma() {
    for (;;) {
        const Totais t = totais();
        if (t.aPagar <= Dinheiro()) {
            informa(QStringLiteral("Não foram selecionadas contas a serem pagas!"));
            return false;
        }
        // Example: 150,00 marked and 120,00 entered stops here, with both amounts in the message.
        if (t.pago < t.aPagar) {
            informa(QStringLiteral("O valor informado não é suficiente para o pagamento total das contas selecionadas!\r\n\r\nValor "
                                   "das contas selecionadas: ") +
                    t.aPagar.formata(sessao().DecimaisMonetarios) + QStringLiteral("\r\nValor informado para o pagamento: ") + t.pago.formata(sessao().DecimaisMonetarios));
            return false;
        }
        if (e_.tipo == 2 && t.troco > Dinheiro()) {
            informa(QStringLiteral("ATENÇÃO: não é permitido o pagamento de contas com \"troco\"! Altere o valor total dos pagamentos "
                                   "de forma a ficarem iguais ao montante total a ser pago!"));
            return false;
        }
        // Both line checks are run on every line (null line, index -1).
        if (!testaLinhasSemTroco(nullptr, -1) || !testaCreditos(nullptr, -1))
            return false;
        if (controla_) {
            // A closed day blocks the booking before any question about opening it.
            if (diaFechado(e_.data)) {
                informa(QStringLiteral("ATENÇÃO: o caixa já foi fechado para a data do pagamento! O pagamento não pode ser alterado!"));
                return false;
            }
            if (!Sql::existe(QStringLiteral("select id from caixa where idtipoorigem=0 and data=?"), {e_.data}, db_)) {
                // Without dialogs there is nobody to ask whether to open the day, so the check
                // refuses.
                if (servicos_.semDialogos) {
                    informa(QStringLiteral("O caixa ainda não foi aberto para o dia ") + dataBr(e_.data) + QStringLiteral("!"));
                    return false;
                }
                // The day counts as opened only when the user agrees and abreCaixa exists and
                // returns true. The loop then restarts from the totals.
                if (sessao().dialogos->pergunta(QStringLiteral("O caixa ainda não foi aberto para o dia ") + dataBr(e_.data) +
                                                    QStringLiteral("! Gostaria de abrí-lo agora?"),
                                                QStringLiteral("Confirmação"), true) &&
                    servicos_.abreCaixa && servicos_.abreCaixa(e_.data))
                    continue;
                return false;
            }
        }
        return e_.tipo != 1 || testaMensalidadesAnteriores();
    }
}

void Pagamento::audita(const QString& texto) { GravaAcessoEm(db_, texto); }

// Sends messages to the dialog-free callback when one is set and to the interactive notice
// otherwise, so batch use never opens a window.
void Pagamento::informa(const QString& texto) const {
    if (servicos_.semDialogos)
        servicos_.semDialogos(texto);
    else
        Informa(texto);
}

// Writes one payment inside the MovimentoCaixa run. It checks the cash day, compares the marked
// accounts with the database, creates or reuses the cash entry, rewrites its value lines, then
// attaches the marked accounts and detaches the unmarked ones. A ContasMudaram it throws tells
// confirma to reload the list.
void Pagamento::grava(MovimentoCaixa& m, const Totais& t) {
    const bool receber = e_.tipo == 1;
    // Optional progress callback, given step numbers 6 to 12 as the writing advances.
    const auto passo = [this](int n) {
        if (servicos_.aposPasso)
            servicos_.aposPasso(n);
    };
    m.tocaDia(e_.data);
    // The day's state again under the cash turn: another workstation may have closed it meanwhile.
    if (controla_) {
        if (!Sql::existe(QStringLiteral("select id from caixa where idtipoorigem=0 and data=?"), {e_.data}, db_))
            throw Erro(QStringLiteral("O caixa ainda não foi aberto para o dia ") + dataBr(e_.data) + QStringLiteral("!"));
        if (Sql::existe(QStringLiteral("select id from caixa where idtipoorigem=99 and data=?"), {e_.data}, db_))
            throw Erro(QStringLiteral("ATENÇÃO: o caixa já foi fechado para a data do pagamento! O pagamento não pode ser alterado!"));
    }
    // The marked accounts as they stand now: each still open or on this entry, with the amounts shown.
    QHash<qint64, Estado> agora;
    // Reads every account of the owner that is open or already on this entry. A marked account
    // missing from the result was paid by another entry in the meantime.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, coalesce(idcaixa, 0), valor + multa + juros, total from contas where "
                                              "idtipo=? and ") +
                                   (receber ? QStringLiteral("idpessoa=?") : QStringLiteral("idfornecedor=?")) +
                                   QStringLiteral(" and (coalesce(idcaixa, 0)=0 or idcaixa=?)"),
                               {e_.tipo, receber ? e_.idPessoa : e_.idFornecedor, e_.idCaixa}, db_);
    while (q.next())
        agora.insert(q.value(0).toLongLong(),
                     {q.value(1).toLongLong(), Dinheiro::deValor(q.value(2)), Dinheiro::deValor(q.value(3))});
    QList<qint64> marcadas, desmarcadas;
    for (const ContaPagamento& c : contas_) {
        const auto it = agora.constFind(c.id);
        // An unmarked account is detached later only when it currently sits on this same entry.
        // Unmarked open accounts need no change.
        if (!c.cb) {
            if (e_.idCaixa > 0 && it != agora.cend() && it->idValor == e_.idCaixa)
                desmarcadas << c.id;
            continue;
        }
        if (it == agora.cend())
            throw ContasMudaram(QStringLiteral("A conta selecionada já foi quitada por outro lançamento de caixa!"));
        // With a pending discount the stored total does not include it yet, so the base valor +
        // multa + juros is compared instead. Otherwise the stored total must equal the one on
        // screen.
        const bool igual = c.descontoPendente ? it->valorBase == c.valor + c.multa + c.juros : it->total == c.total;
        if (!igual)
            throw ContasMudaram(QStringLiteral("Os valores das contas selecionadas foram alterados em outra estação! As contas "
                                               "foram carregadas novamente; confira os valores."));
        marcadas << c.id;
    }
    qint64 id = e_.idCaixa;
    // When editing, the entry must still exist as a payment entry (idtipoorigem 2). Its own date,
    // not e_.data, is the day passed to the movement.
    if (id > 0) {
        const QVariant dia = Sql::valor(QStringLiteral("select data from caixa where id=? and idtipoorigem=2"), {id}, db_);
        if (!dia.isValid())
            throw ContasMudaram(QStringLiteral("O lançamento de caixa deste pagamento não existe mais!"));
        m.tocaDia(dia.toDate());
    } else {
        // For a new entry, the database returns its id, and that id is used for everything written
        // below.
        id = Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, idpessoa, idfornecedor, descricao, idplanocontas, "
                                       "idusuario) values (?, ?, 2, ?, ?, 'Pagamentos de contas', -1, ?) returning id"),
                        {e_.data, e_.tipo, e_.idPessoa, e_.idFornecedor, sessao().IdUsuarioLogado}, db_)
                 .toLongLong();
    }
    m.defineId(id);
    // Recorded before the commit so that, after a lost connection, confirma can look this entry up
    // and decide whether the write reached the database.
    gravado_ = id;
    passo(6);
    // Change rows (idtipopagamento 0) are always rebuilt from the current totals and never
    // updated.
    Sql::executa(QStringLiteral("delete from valor_caixa where idtipopagamento=0 and idcaixa=?"), {id}, db_);
    QList<qint64> mantidas;
    for (const LinhaPagamento& l : linhas_) {
        // An empty date is bound as a typed null, so the column receives NULL.
        const QVariant data = l.data.isValid() ? QVariant(l.data) : QVariant(QMetaType(QMetaType::QDate));
        // A line with an id is updated only if it still belongs to this entry. When no row is
        // affected the line is inserted anew. Either way its id joins mantidas.
        if (l.id > 0) {
            QSqlQuery u = Sql::executa(QStringLiteral("update valor_caixa set valor=?, idtipopagamento=?, idcredito=?, numero=?, data=?, "
                                                      "idconta=?, idcliente=? where id=? and idcaixa=?"),
                                       {l.valor.sql(), l.idtipopagamento, l.idcredito, l.numero, data, l.idconta, l.idcredito,
                                        l.id, id},
                                       db_);
            if (u.numRowsAffected() > 0) {
                mantidas << l.id;
                continue;
            }
        }
        mantidas << Sql::valor(QStringLiteral("insert into valor_caixa (idcaixa, idtipopagamento, valor, idcredito, numero, data, "
                                              "idconta) values (?, ?, ?, ?, ?, ?, ?) returning id"),
                               {id, l.idtipopagamento, l.valor.sql(), l.idcredito, l.numero, data, l.idconta}, db_)
                        .toLongLong();
    }
    passo(8);
    // Change above zero becomes a value row of its own, with payment type 0.
    if (t.troco > Dinheiro())
        mantidas << Sql::valor(QStringLiteral("insert into valor_caixa (idcaixa, idtipopagamento, valor) values (?, 0, ?) returning id"),
                               {id, t.troco.sql()}, db_)
                        .toLongLong();
    passo(9);
    // Every value row of the entry that was not written in this run is removed, so lines deleted
    // on screen disappear.
    Sql::executa(QStringLiteral("delete from valor_caixa where idcaixa=? and id not in (") + lista(mantidas, 0, int(mantidas.size())) +
                     QStringLiteral(")"),
                 {id}, db_);
    passo(10);
    m.permiteVinculoContas();
    // Discounts kept pending for accounts that were already on an entry are written now, in the
    // same run as the booking.
    for (const ContaPagamento& c : contas_)
        if (c.cb && c.descontoPendente)
            Sql::executa(QStringLiteral("update contas set desconto=? where id=?"), {c.desconto.sql(), c.id}, db_);
    // Attached only while open or already on this entry, detached only from it: an account paid
    // elsewhere meanwhile is never taken over nor reopened. When most of the owner's listed accounts are
    // marked, one statement takes all of the owner's open ones but the unmarked; an account the list did
    // not have (made or reopened meanwhile) sends it back to the blocks of marked ids.
    const QString dono = receber ? QStringLiteral("idpessoa") : QStringLiteral("idfornecedor");
    // abertasDesmarcadas holds each listed account left unmarked, whether open or on this entry.
    // listadas holds every id on screen.
    QList<qint64> abertasDesmarcadas;
    QSet<qint64> listadas;
    for (const ContaPagamento& c : contas_) {
        listadas.insert(c.id);
        if (!c.cb)
            abertasDesmarcadas << c.id;
    }
    // The bulk statement is exact only when every account the database returned is also on screen.
    bool todasListadas = true;
    for (auto it = agora.cbegin(); it != agora.cend() && todasListadas; ++it)
        todasListadas = listadas.contains(it.key());
    int vinculadas = 0;
    // Example: 300 listed accounts, 290 marked and 10 unmarked, none new. One update with a NOT IN
    // of 10 ids replaces two blocks of marked ids. The unmarked list must fit in one block.
    if (todasListadas && abertasDesmarcadas.size() < marcadas.size() && abertasDesmarcadas.size() <= kBloco) {
        QSqlQuery u = Sql::executa(QStringLiteral("update contas set idcaixa=? where idtipo=? and ") + dono +
                                       QStringLiteral("=? and (coalesce(idcaixa, 0)=0 or idcaixa=?)") +
                                       (abertasDesmarcadas.isEmpty()
                                            ? QString()
                                            : QStringLiteral(" and id not in (") + lista(abertasDesmarcadas, 0, int(abertasDesmarcadas.size())) +
                                                  QStringLiteral(")")),
                                   {id, e_.tipo, receber ? e_.idPessoa : e_.idFornecedor, id}, db_);
        vinculadas = u.numRowsAffected();
    } else {
        for (int i = 0; i < marcadas.size(); i += kBloco) {
            const int ate = std::min<int>(i + kBloco, int(marcadas.size()));
            QSqlQuery u = Sql::executa(QStringLiteral("update contas set idcaixa=? where id in (") + lista(marcadas, i, ate) +
                                           QStringLiteral(") and (coalesce(idcaixa, 0)=0 or idcaixa=?)"),
                                       {id, id}, db_);
            vinculadas += u.numRowsAffected();
        }
    }
    // The count must match the marked ids exactly. Fewer means another entry took one of them;
    // more means the bulk update caught an account not on screen. Both cases abort with
    // ContasMudaram.
    if (vinculadas != marcadas.size())
        throw ContasMudaram(QStringLiteral("A conta selecionada já foi quitada por outro lançamento de caixa!"));
    // Detaching also requires idcaixa=id, so an account moved to another entry in the meantime is
    // left there.
    for (int i = 0; i < desmarcadas.size(); i += kBloco) {
        const int ate = std::min<int>(i + kBloco, int(desmarcadas.size()));
        Sql::executa(QStringLiteral("update contas set idcaixa=0 where id in (") + lista(desmarcadas, i, ate) +
                         QStringLiteral(") and idcaixa=?"),
                     {id}, db_);
    }
    passo(11);
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 0)"), {}, db_);
    // Audit line naming the counterpart and the total of the accounts.
    audita((receber ? QStringLiteral("Recebeu contas de ") : QStringLiteral("Pagou contas para ")) + nome_ +
           QStringLiteral(" - Valor total das contas: ") + t.aPagar.formata(sessao().DecimaisMonetarios));
    passo(12);
}

// Validates, runs grava through MovimentoCaixa and turns the result into messages. After a lost
// connection it reconnects and compares the saved entry with the screen to decide whether the
// payment was stored. A ContasMudaram failure reloads the list with the same accounts marked. On
// success it shows the change and, for e_.tipo 1 with dialogs, offers a receipt.
bool Pagamento::confirma() {
    if (!testaConfirma())
        return false;
    // Totals are taken once, after validation, and used both for writing and for the comparison
    // after reconnecting.
    const Totais t = totais();
    // Cleared so that a failure before the entry id is known is never mistaken for a stored
    // payment.
    gravado_ = 0;
    bool mudaram = false;
    MovimentoCaixa m(db_, controla_);
    MovimentoCaixa::Resultado r = m.executa([&](MovimentoCaixa& mm) {
        try {
            grava(mm, t);
        } catch (const ContasMudaram&) {
            mudaram = true;
            throw;
        }
    });
    if (!r.ok && conexaoPerdida(r.erroBanco)) {
        // Only the program's own connection is reopened through the data module and replaced by
        // Sql::banco(). Any other connection depends on the reconecta callback.
        const bool programa = db_.connectionName() == Sql::banco().connectionName();
        bool conectou = false;
        // A reconnection attempt that throws Erro counts as not connected.
        try {
            conectou = servicos_.reconecta ? servicos_.reconecta() : (programa && dm().ConectaBanco());
        } catch (const Erro&) {
            conectou = false;
        }
        if (programa)
            db_ = Sql::banco();
        bool existe = false;
        // The payment counts as written only if the entry's valor equals the amount to pay and
        // exactly as many accounts point at it as were marked. Example: 3 marked accounts for
        // 250,00, with the entry found at 250,00 and 3 accounts on it, is reported as saved.
        if (conectou && gravado_ > 0) {
            const Dinheiro valor = Dinheiro::deValor(Sql::valor(QStringLiteral("select valor from caixa where id=?"), {gravado_}, db_));
            const int pagas = Sql::valor(QStringLiteral("select count(*) from contas where idcaixa=?"), {gravado_}, db_).toInt();
            int marcadas = 0;
            for (const ContaPagamento& c : contas_)
                marcadas += c.cb ? 1 : 0;
            existe = valor == t.aPagar && pagas == marcadas;
        }
        if (!existe) {
            informa(r.mensagem + (conectou ? QStringLiteral("\r\n\r\nA conexão foi refeita: o pagamento não foi gravado.")
                                           : QStringLiteral("\r\n\r\nA conexão com o banco de dados foi perdida: o pagamento "
                                                            "não foi gravado.")));
            gravado_ = 0;
            return false;
        }
        informa(QStringLiteral("A conexão foi perdida ao concluir o pagamento e foi refeita: o pagamento foi gravado."));
        r.ok = true;
        r.id = gravado_;
    }
    if (!r.ok) {
        gravado_ = 0;
        informa(r.mensagem);
        // Reloads with the marked ids kept, so the user can check the new values with the same
        // selection.
        if (mudaram) {
            QSet<qint64> manter;
            for (const ContaPagamento& c : contas_)
                if (c.cb)
                    manter.insert(c.id);
            Carregar(manter);
        }
        return false;
    }
    gravado_ = r.id;
    if (t.troco > Dinheiro())
        informa(QStringLiteral("O troco é de ") + t.troco.formata(sessao().DecimaisMonetarios));
    if (e_.tipo == 1 && !servicos_.semDialogos) {
        // The current cash id is stored in the session before the receipt question.
        sessao().contexto.IdCaixaAtual = gravado_;
        if (sessao().dialogos->pergunta(QStringLiteral("Emitir recibo?"), QStringLiteral("Confirmação"), true) &&
            servicos_.emiteRecibo)
            servicos_.emiteRecibo(gravado_);
    }
    return true;
}
