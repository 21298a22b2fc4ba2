/*
 * Runs a caller's cash writing inside a transaction, after an update on caixa_bloqueio that makes
 * other workstations' cash changes wait. BalancoCaixa then tests the days touched before commit.
 * The writing reports its days through tocaDia or tocaLancamento and its id through defineId; both
 * are reset at the start of each attempt. A guard clears the ALTINTERNO variable after any attempt
 * that set it.
 */
#include "MovimentoCaixa.h"

#include "Auditoria.h"
#include "BalancoCaixa.h"
#include "Erro.h"
#include "Sql.h"

namespace {

constexpr int kTentativas = 5;

// Holds a reference to interno_, so it sees a switch made during the writing. Declared before the
// Transacao, it is destroyed after it, so the reset runs once the transaction has ended.
class DesligaInterno {
public:
    explicit DesligaInterno(MovimentoCaixa& m, const bool& ligado) : m_(m), ligado_(ligado) {}
    ~DesligaInterno() {
        if (!ligado_)
            return;
        try {
            Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 0)"), {}, m_.banco());
        } catch (const Erro&) {
            // The connection is gone; its variables went with it.
        }
    }

private:
    MovimentoCaixa& m_;
    const bool& ligado_;
};

} // namespace

// Another workstation held the row and committed: this transaction's view is stale.
bool MovimentoCaixa::conflito(const QString& texto) {
    // Lower-cased, so the driver's capitalisation does not matter.
    const QString t = texto.toLower();
    return t.contains(QLatin1String("update conflicts with concurrent update")) ||
           t.contains(QLatin1String("deadlock")) || t.contains(QLatin1String("lock conflict"));
}

MovimentoCaixa::MovimentoCaixa() : MovimentoCaixa(Sql::banco(), BalancoCaixa::controlaCaixa()) {}

MovimentoCaixa::MovimentoCaixa(const QSqlDatabase& db, bool controla) : db_(db), controla_(controla) {}

void MovimentoCaixa::tocaDia(const QDate& dia) {
    // Invalid dates and repeats are ignored, so each day is tested once.
    if (dia.isValid() && !dias_.contains(dia))
        dias_.append(dia);
}

void MovimentoCaixa::tocaLancamento(qint64 idcaixa) {
    tocaDia(Sql::valor(QStringLiteral("select data from caixa where id=?"), {idcaixa}, db_).toDate());
}

void MovimentoCaixa::permiteVinculoContas() {
    interno_ = true;
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 1)"), {}, db_);
}

MovimentoCaixa::Resultado MovimentoCaixa::executa(const std::function<void(MovimentoCaixa&)>& escreve) {
    Resultado r;
    for (int tentativa = 1;; ++tentativa) {
        // Reset on each attempt so a retry does not carry days or an id from the failed pass.
        dias_.clear();
        id_ = 0;
        interno_ = false;
        try {
            DesligaInterno desliga(*this, interno_);
            Transacao t(db_);
            // The update on the single row 1 is the turn: a second workstation's update waits or
            // conflicts until this transaction ends.
            Sql::executa(QStringLiteral("update caixa_bloqueio set vez = vez + 1 where id = 1"), {}, db_);
            escreve(*this);
            // A balance failure returns without confirma, carrying only the message.
            if (const auto f = BalancoCaixa::falha(dias_, controla_, db_)) {
                r.mensagem = *f;
                return r;
            }
            t.confirma();
            r.ok = true;
            r.id = id_;
            return r;
        } catch (const ErroBanco& e) {
            // Conflicts retry until the fifth attempt; after that, or on any other database error,
            // both the raw text and the extracted message are returned.
            if (conflito(e.texto()) && tentativa < kTentativas)
                continue;
            r.erroBanco = e.texto();
            r.mensagem = QStringLiteral("Erro: ") + ExtraiMensagem(e.texto());
            return r;
        } catch (const Erro& e) {
            r.mensagem = QStringLiteral("Erro: ") + e.texto();
            return r;
        }
    }
}
