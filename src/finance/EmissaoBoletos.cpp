/*
 * Issues boletos. cedente reads the issuer's settings, emissor adds the layout and Pix data shared
 * by a run, emiteConta reuses or creates the boleto of one account, and emite drives the run. Each
 * attempt of emite reads the settings again and tries the layout once. Then, inside one
 * transaction, it takes a batch number and handles the accounts in the order given. A database
 * conflict or a clash on the one-live-boleto index restarts the whole attempt, up to kTentativas
 * times; any other failure empties the result and returns the message.
 */
#include "EmissaoBoletos.h"

#include "CodigoBarrasBoleto.h"
#include "Dinheiro.h"
#include "Erro.h"
#include "Auditoria.h"
#include "BRCodePix.h"
#include "ChavePix.h"
#include "MovimentoCaixa.h"
#include "Sessao.h"

#include <QSqlQuery>

namespace {

// Counts attempts including the first; a conflict on the fifth is reported instead of retried.
constexpr int kTentativas = 5;

} // namespace

EmissaoBoletos::EmissaoBoletos(const QSqlDatabase& db) : db_(db) {}

// Throws when there is no settings row for the module, or when the left joins reach no bank code
// through the configured account.
DadosCedente EmissaoBoletos::cedente() const {
    QSqlQuery q = Sql::executa(
        QStringLiteral("select c.cedentecodigo, c.cedentecarteira, b.codigo, cb.agencia, cb.conta "
                       "from configuracoes c left join contas_banco cb on cb.id = c.cedenteidconta "
                       "left join bancos b on b.id = cb.idbanco where c.modulo = ?"),
        {sessao().modulo}, db_);
    if (!q.next())
        throw Erro(QStringLiteral("As configurações do sistema não foram encontradas!"));
    if (q.value(2).isNull())
        throw Erro(QStringLiteral("Informe a conta bancária do cedente na página \"Boletos\" das configurações!"));
    DadosCedente c;
    c.codigo = Sql::texto(q.value(0)).trimmed();
    c.carteira = Sql::texto(q.value(1)).trimmed();
    c.banco = q.value(2).toInt();
    c.agencia = Sql::texto(q.value(3)).trimmed();
    c.conta = Sql::texto(q.value(4)).trimmed();
    return c;
}

// e.layout points to the caller's layout, which must outlive the Emissor.
EmissaoBoletos::Emissor EmissaoBoletos::emissor(const CampoLivreBanco& layout) const {
    Emissor e;
    e.cedente = cedente();
    e.layout = &layout;
    QSqlQuery q = Sql::executa(QStringLiteral("select c.cedenteidconta, c.chavepix, c.nome, ci.nome from configuracoes c "
                                              "left join cidades ci on ci.codigo = c.codcidade where c.modulo = ?"),
                               {sessao().modulo}, db_);
    // Without a settings row the Pix key, name and city stay empty, so no Pix payload is made.
    if (q.next()) {
        e.idContaBanco = q.value(0);
        // A key stored before it was checked is left off the slip rather than printed wrong.
        if (const auto chave = ChavePix::le(Sql::texto(q.value(1))))
            e.chavePix = chave->valor();
        e.nome = Sql::texto(q.value(2));
        e.cidade = Sql::texto(q.value(3));
    }
    return e;
}

// A boleto of status 1, 2 or 3 is moved to this run's batch and returned as it is, without
// counting in novos.
qint64 EmissaoBoletos::emiteConta(qint64 idconta, const Emissor& e, qint64 lote, int& novos) {
    const QVariant existente = Sql::valor(
        QStringLiteral("select id from boletos where idconta = ? and status in (1, 2, 3)"), {idconta}, db_);
    if (existente.isValid()) {
        Sql::executa(QStringLiteral("update boletos set lote = ? where id = ?"), {lote, existente}, db_);
        return existente.toLongLong();
    }

    QSqlQuery q = Sql::executa(
        QStringLiteral("select idtipo, vencimento, saldo, idcaixa, codigo from contas where id = ?"), {idconta}, db_);
    if (!q.next())
        throw Erro(QStringLiteral("A conta %1 não existe mais!").arg(idconta));
    const QString codigo = q.value(4).toString();
    // Only idtipo 1 accounts may be charged; anything else refuses the whole run.
    if (q.value(0).toInt() != 1)
        throw Erro(QStringLiteral("A conta %1 não é uma conta a receber: boletos só cobram contas a receber.").arg(codigo));
    const Dinheiro saldo = Dinheiro::deValor(q.value(2));
    // A positive idcaixa or a saldo of zero cents or less both mean the account is settled.
    if (q.value(3).toLongLong() > 0 || saldo.centavos() <= 0)
        throw Erro(QStringLiteral("A conta %1 já está quitada: não se emite boleto para ela.").arg(codigo));
    const QDate vencimento = q.value(1).toDate();
    if (!vencimento.isValid())
        throw Erro(QStringLiteral("A conta %1 não tem data de vencimento!").arg(codigo));

    // Executed, not selected: a selected procedure's failure (the settings row held by another
    // workstation) would surface while fetching, where it reads as "no row".
    const qint64 numero =
        Sql::valor(QStringLiteral("execute procedure boleto_nosso_numero(?)"), {sessao().modulo}, db_).toLongLong();
    if (numero <= 0)
        throw Erro(QStringLiteral("O banco de dados não forneceu o nosso número do boleto!"));
    const QDate emissao = sessao().relogio.hoje();
    const DadosCedente& c = e.cedente;
    QString barras;
    QString nossoNumero;
    try {
        // The barcode charges the whole remaining saldo; a layout error is re-thrown with the
        // account's code first, as "Conta 123: ...".
        barras = CodigoBarrasBoleto::monta(c.banco, vencimento, saldo, e.layout->campoLivre(c, numero, emissao));
        nossoNumero = e.layout->nossoNumero(c, numero, emissao);
    } catch (const Erro& erro) {
        throw Erro(QStringLiteral("Conta %1: %2").arg(codigo, erro.texto()));
    }
    // pix stays null without a valid key; the txid for number 42 is "BOL42".
    QVariant pix;
    if (!e.chavePix.isEmpty()) {
        BRCodePix::Dados d;
        d.chave = e.chavePix;
        d.valor = saldo;
        d.nome = e.nome;
        d.cidade = e.cidade;
        d.txid = QStringLiteral("BOL%1").arg(numero);
        pix = BRCodePix::payload(d);
    }
    // An empty carteira and a user id of 0 or less are stored as null; a new boleto always starts
    // with status 1.
    const qint64 id =
        Sql::valor(QStringLiteral("insert into boletos (idconta, nossonumero, banco, idcontabanco, carteira, valor, "
                                  "vencimento, emissao, status, codigobarras, linhadigitavel, nossonumerotexto, "
                                  "agenciacodigo, pix, lote, idusuario) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?) returning id"),
                   {idconta, numero, c.banco, e.idContaBanco, c.carteira.isEmpty() ? QVariant() : QVariant(c.carteira),
                    saldo.sql(), vencimento, emissao, barras, CodigoBarrasBoleto::linhaDigitavel(barras), nossoNumero,
                    e.layout->agenciaCodigo(c), pix, lote,
                    sessao().IdUsuarioLogado > 0 ? QVariant(sessao().IdUsuarioLogado) : QVariant()},
                   db_)
            .toLongLong();
    ++novos;
    return id;
}

// Each attempt resets boletos and novos, so a retried run never mixes the lists of two attempts.
EmissaoBoletos::Resultado EmissaoBoletos::emite(const QList<qint64>& contas) {
    Resultado r;
    for (int tentativa = 1;; ++tentativa) {
        r.boletos.clear();
        r.novos = 0;
        try {
            const DadosCedente c = cedente();
            const auto layout = CampoLivreBanco::doBanco(c.banco);
            if (!layout) {
                r.mensagem = QStringLiteral("O banco %1 da conta do cedente não tem leiaute de boleto no sistema. "
                                            "Nenhum boleto foi emitido.")
                                 .arg(c.banco, 3, 10, QLatin1Char('0'));
                return r;
            }
            // Settings that do not fit the layout are told once, before any account.
            layout->campoLivre(c, 1, sessao().relogio.hoje());
            const Emissor e = emissor(*layout);
            Transacao t(db_);
            // The batch number is taken inside the transaction, so each retry takes a new one.
            r.lote = Sql::valor(QStringLiteral("select next value for gen_boletos_lote from rdb$database"), {}, db_).toLongLong();
            for (const qint64 idconta : contas)
                r.boletos.append(emiteConta(idconta, e, r.lote, r.novos));
            t.confirma();
            r.ok = true;
            return r;
        } catch (const ErroBanco& e) {
            // Another workstation numbered the same account first: the next turn finds its boleto.
            const bool mesmaConta = e.texto().contains(QLatin1String("UX_BOLETOS_CONTA_ATIVO"), Qt::CaseInsensitive);
            if ((MovimentoCaixa::conflito(e.texto()) || mesmaConta) && tentativa < kTentativas)
                continue;
            // On failure the list, the count and the batch are zeroed, so the caller never sees
            // part of a run.
            r.boletos.clear();
            r.novos = 0;
            r.lote = 0;
            r.mensagem = QStringLiteral("Erro: ") + ExtraiMensagem(e.texto());
            return r;
        } catch (const Erro& e) {
            r.boletos.clear();
            r.novos = 0;
            r.lote = 0;
            r.mensagem = e.texto() + QStringLiteral(" Nenhum boleto foi emitido.");
            return r;
        }
    }
}
