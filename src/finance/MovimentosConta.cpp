/*
 * Backs the bank-account movement screen: it reads and writes the list period in the settings
 * file, builds the list query with its two balance lines, prepares new rows, and decides what may
 * be edited, saved, cancelled or reactivated. The screen gets the first day from inicio and passes
 * it to consulta, which fills the binds in the order its placeholders appear. grava normalises the
 * record before verifica runs. cancela and reativa build the audit text from the movement before
 * mudaStatus asks for the password, so a missing movement stops them before any prompt. Status 1
 * marks an active movement and 0 a cancelled one.
 */
#include "MovimentosConta.h"

#include "ArquivoIni.h"
#include "Auditoria.h"
#include "Avisos.h"
#include "Dinheiro.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

// Section and key of the list period in the settings file; periodoGravado reads them and
// gravaPeriodo writes them, so both must name the same entry.
const QString kSecao = QStringLiteral("Config");
const QString kChave = QStringLiteral("PeriodoMovimento");

// Audit text of a cancellation or reactivation: the account and the signed value.
std::optional<QString> descreveMovimento(qint64 id, const QString& verbo, int* status = nullptr) {
    // The account's bank, agency and number come from the join, and cvalor is the value column the
    // list also shows; the status is read in the same query so reativa needs no second round trip.
    QSqlQuery q = Sql::executa(QStringLiteral("select c.banco, c.agencia, c.conta, m.cvalor, m.status from cmovimento_contas m "
                                              "join ccontas_banco c on c.id=m.idconta where m.id=?"),
                               {id});
    // An unknown id gives no text, and cancela and reativa then stop without asking for the
    // password.
    if (!q.next())
        return std::nullopt;
    // The status is optional output; only reativa asks for it, to refuse a movement that is not
    // cancelled.
    if (status)
        *status = q.value(4).toInt();
    return verbo + QStringLiteral(" movimento de conta bancária - Banco: ") + Sql::texto(q.value(0))
           + QStringLiteral(" - Agência: ") + Sql::texto(q.value(1)) + QStringLiteral(" - Conta: ") + Sql::texto(q.value(2))
           + QStringLiteral(" - Valor: ") + Dinheiro::deValor(q.value(3)).formata(2);
}

// Returns false without touching the database when no confirmation callback is given or it
// declines. Otherwise the audit row and the status update run inside one Transacao, and confirma
// is called only after both have been issued.
bool mudaStatus(qint64 id, int status, const QString& auditoria, const std::function<bool()>& confirmaSenha) {
    if (!confirmaSenha || !confirmaSenha())
        return false;
    Transacao t;
    GravaAcesso(auditoria);
    Sql::executa(QStringLiteral("update movimento_contas set status=? where id=?"), {status, id});
    t.confirma();
    return true;
}

} // namespace

int MovimentosConta::periodoGravado() {
    const int p = ArquivoIni(sessao().arquivoConfig()).inteiro(kSecao, kChave, Dias30);
    return p >= Dias30 && p <= Todos ? p : Dias30;
}

void MovimentosConta::gravaPeriodo(int periodo) {
    ArquivoIni ini(sessao().arquivoConfig());
    ini.defineInteiro(kSecao, kChave, periodo);
    ini.grava();
}

// Fixed periods count back whole days from hoje, for example 180 days for SeisMeses. The default
// branch covers Dias30 and any unknown value.
QDate MovimentosConta::inicio(qint64 idConta, int periodo, const QDate& hoje) {
    switch (periodo) {
    case Dias60:
        return hoje.addDays(-60);
    case SeisMeses:
        return hoje.addDays(-180);
    case UmAno:
        return hoje.addDays(-365);
    case Todos: {
        const QVariant primeiro = Sql::valor(QStringLiteral("select min(data) from movimento_contas where idconta=?"), {idConta});
        return primeiro.isNull() ? hoje : primeiro.toDate().addDays(-1);
    }
    default:
        return hoje.addDays(-30);
    }
}

QString MovimentosConta::consulta(qint64 idConta, const QDate& inicio, const QDate& hoje, QVariantList& binds) {
    // The binds follow the placeholders from top to bottom: inicio as the opening line's date, the
    // account and inicio for the earlier sum, the account and inicio for the listed movements,
    // hoje as the current line's date, the account for its balance, and the account again for the
    // closing exists test.
    binds = {inicio, idConta, inicio, idConta, inicio, hoje, idConta, idConta};
    // Cancelled movements stay out of "Saldo anterior" as they stay out of the account's balance, so the
    // two lines always agree with the movements between them. No account, no lines.
    return QStringLiteral(
        "select id, data, tipo, codigo, descricao, cvalor, cimportado, cstatus, idvalorcaixa from ("
        "select -1 as id, cast(? as date) as data, cast('' as varchar(14)) as tipo, cast('' as varchar(255)) as codigo, "
        "cast('Saldo anterior' as varchar(255)) as descricao, "
        "cast(coalesce(sum(case idtipo when 2 then -valor else valor end), 0) as numeric(18,2)) as cvalor, "
        "cast('' as varchar(3)) as cimportado, cast('' as varchar(9)) as cstatus, cast(null as integer) as idvalorcaixa, "
        "0 as ordem "
        "from movimento_contas where idconta=? and status=1 and data<? "
        "union all "
        "select id, data, tipo, codigo, descricao, cvalor, cimportado, cstatus, idvalorcaixa, 1 "
        "from cmovimento_contas where idconta=? and data>=? "
        "union all "
        "select -1, cast(? as date), '', '', 'Saldo atual', saldo, '', '', null, 2 from contas_banco where id=?"
        ") t where exists (select 1 from contas_banco where id=?) order by ordem, data, id");
}

// Only the account, type 1 and the date are set; description and value are left for the user, and
// verifica will demand both before a type-1 row saves.
void MovimentosConta::preparaNovo(Registro& r, qint64 idConta, const QDate& hoje) {
    r.define(QStringLiteral("IDCONTA"), idConta);
    r.define(QStringLiteral("IDTIPO"), 1);
    r.define(QStringLiteral("DATA"), hoje);
}

QString MovimentosConta::avisoPagamento() {
    return QStringLiteral("Este registro foi gerado pelo pagamento de contas! Algumas informações não podem ser alteradas.");
}

// parcial is cleared first, so on every refusal path the caller reads false. Ids of 0 or less are
// the balance lines (id -1). An id with no row is not refused here.
std::optional<QString> MovimentosConta::recusaAlteracao(qint64 id, bool* parcial) {
    if (parcial)
        *parcial = false;
    if (id <= 0)
        return QStringLiteral("Este tipo de registro não pode ser alterado!");
    QSqlQuery q = Sql::executa(QStringLiteral("select importado, idvalorcaixa from movimento_contas where id=?"), {id});
    if (!q.next())
        return std::nullopt;
    // Imported movements are refused outright. A movement with a payment line (idvalorcaixa > 0)
    // is allowed but flagged as parcial, and grava later restores its locked fields.
    if (q.value(0).toInt() == 1)
        return QStringLiteral("Registros importados não podem ser alterados!");
    if (parcial)
        *parcial = q.value(1).toLongLong() > 0;
    return std::nullopt;
}

std::optional<QString> MovimentosConta::recusaCancelamento(qint64 id) {
    if (id <= 0)
        return QStringLiteral("Este tipo de registro não pode ser cancelado!");
    // A movement made by a payment can only be cancelled through its payment, so any positive
    // idvalorcaixa refuses.
    if (Sql::valor(QStringLiteral("select idvalorcaixa from movimento_contas where id=?"), {id}).toLongLong() > 0)
        return QStringLiteral("Este registro foi gerado pelo pagamento de contas! O movimento não pode ser excluído.");
    return std::nullopt;
}

// The checks run in a fixed order and the first failure wins, so the field returned is the one the
// screen should focus.
std::optional<Falha> MovimentosConta::verifica(const Registro& r) {
    if (r.texto(QStringLiteral("DESCRICAO")).trimmed().isEmpty())
        return Falha{QStringLiteral("DESCRICAO"), QStringLiteral("Informe a descrição do movimento.")};
    const int tipo = r.valor(QStringLiteral("IDTIPO")).toInt();
    // A row being inserted uses id 0 in the duplicate test, so every existing type-0 row of the
    // account counts. An edited row excludes itself, so it can keep its own type 0.
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    if (tipo == 0
        && Sql::existe(QStringLiteral("select id from movimento_contas where id<>? and idtipo=0 and idconta=?"),
                       {id, r.valor(QStringLiteral("IDCONTA"))}))
        return Falha{QStringLiteral("IDTIPO"), QStringLiteral("Já existe um movimento do tipo \"saldo anterior\" para a conta "
                                                              "atual! Somente um movimento deste tipo é permitido.")};
    const QDate data = r.valor(QStringLiteral("DATA")).toDate();
    if (!data.isValid())
        return Falha{QStringLiteral("DATA"), QStringLiteral("Informe a data do movimento.")};
    const QVariant valor = r.valor(QStringLiteral("VALOR"));
    // Types 1 and 2 need a positive amount (at least one centavo). Type 0, the opening balance,
    // passes with any amount, including none or a negative one.
    if ((tipo == 1 || tipo == 2) && (valor.isNull() || Dinheiro::deValor(valor).centavos() <= 0))
        return Falha{QStringLiteral("VALOR"), QStringLiteral("Informe um valor válido para o movimento.")};
    return std::nullopt;
}

Resultado MovimentosConta::grava(Registro& r) {
    // When editing a movement made by a payment, type, date and value are reset to the stored
    // values. Any change the user made to those three is silently dropped, and only the other
    // fields can change.
    if (r.estado() == Registro::Estado::Editando && r.valorGravado(QStringLiteral("IDVALORCAIXA")).toLongLong() > 0)
        for (const char* campo : {"IDTIPO", "DATA", "VALOR"})
            r.define(QString::fromLatin1(campo), r.valorGravado(QString::fromLatin1(campo)));
    // The description is trimmed before verifica, so a blank-only text fails there and the saved
    // text has no outer spaces.
    r.define(QStringLiteral("DESCRICAO"), r.texto(QStringLiteral("DESCRICAO")).trimmed());
    // A missing type becomes 1 before the checks, so verifica's value rule applies to it as to a
    // credit.
    if (r.valor(QStringLiteral("IDTIPO")).isNull())
        r.define(QStringLiteral("IDTIPO"), 1);
    if (const auto f = verifica(r)) {
        Informa(f->mensagem);
        // The zero result tells the caller nothing was saved, and the field name tells it where to
        // put the focus.
        return {0, f->campo};
    }
    // The opening balance may be any amount; an empty one is zero.
    if (r.valor(QStringLiteral("VALOR")).isNull())
        r.define(QStringLiteral("VALOR"), QStringLiteral("0"));
    return GravaComAuditoria(r, QStringLiteral("movimento_contas"), QStringLiteral("VALOR"));
}

bool MovimentosConta::cancela(qint64 id, const std::function<bool()>& confirmaSenha) {
    if (const auto recusa = recusaCancelamento(id)) {
        Informa(*recusa);
        return false;
    }
    // The audit text is read before the password prompt. If the movement is gone, the function
    // returns false with no message.
    const auto texto = descreveMovimento(id, QStringLiteral("Cancelou"));
    return texto && mudaStatus(id, 0, *texto, confirmaSenha);
}

bool MovimentosConta::reativa(qint64 id, const std::function<bool()>& confirmaSenha) {
    // status starts at 1, so an id of 0 or less, or a missing movement, gets the same "not
    // cancelled" message as an active one.
    int status = 1;
    const auto texto = id > 0 ? descreveMovimento(id, QStringLiteral("Reativou"), &status) : std::nullopt;
    if (!texto || status != 0) {
        Informa(QStringLiteral("O registro não esta cancelado!"));
        return false;
    }
    return mudaStatus(id, 1, *texto, confirmaSenha);
}
