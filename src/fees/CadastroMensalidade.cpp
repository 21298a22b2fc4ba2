/*
 * Holds the rules for monthly fee records of associates: the list queries, the defaults for a new
 * fee, field-exit reactions for the reference and the discount, validation, an audited save, and
 * guards against changing or deleting paid fees. Reads go to the cmensalidades and cpessoas
 * queries. The duplicate check, status change and delete use the mensalidades table. The usual
 * order is preparaNova to fill the record, saiReferencia and saiDesconto as fields are left, then
 * grava, which runs verifica before writing.
 */
#include "CadastroMensalidade.h"

#include "Acesso.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Funcoes.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "ValorMensalidade.h"
#include "Vencimentos.h"

namespace {

Dialogos& dialogos() {
    return *sessao().dialogos;
}

// Converts the record's field value to money with Dinheiro::deValor.
Dinheiro dinheiro(const Registro& r, const QString& campo) {
    return Dinheiro::deValor(r.valor(campo));
}

// "MAR/2013", as the fee list shows a reference.
QString referenciaCurta(const QDate& referencia) {
    return FormataDataHora(QStringLiteral("mmm/yyyy"), referencia).toUpper();
}

} // namespace

// The person id is appended as a number. Rows come newest reference first, with the reference
// shown as upper-case month/year.
QString CadastroMensalidade::consultaLista(qint64 idPessoa) {
    return QStringLiteral("select id, upper(formatdatetime('mmm/yyyy',referencia)) as dreferencia, vencimento, valor, "
                          "desconto as \"Desconto\", dstatus, datapagamento, descricao, usuario from cmensalidades "
                          "where idpessoa=")
           + QString::number(idPessoa) + QStringLiteral(" order by referencia desc");
}

// Lists only persons with status 1 whose "associado" text is 'TRUE' in any letter case.
QString CadastroMensalidade::consultaAssociados() {
    return QStringLiteral("select id, ccodigo as \"Código\", nome as \"Nome\", contasematraso as \"Contas em atraso\", "
                          "valorematraso as \"Valor em atraso\", ultimamensalidade as \"Ul. mensa. paga\", nascimento as "
                          "\"Nascimento\", cidade as \"Cidade\", UF, CPF from cpessoas where status=1 and "
                          "upper(associado)='TRUE' order by nome");
}

// Returns the month after the latest reference, so a latest reference anywhere in March gives the
// first of April. With no fees, max() gives null and the first day of the server's current month
// is used.
QDate CadastroMensalidade::proximaReferencia(qint64 idPessoa) {
    const QVariant ultima = Sql::valor(QStringLiteral("select max(referencia) from cmensalidades where idpessoa=?"), {idPessoa});
    if (ultima.isValid() && ultima.toDate().isValid())
        return PrimeiroDiaDoMes(ultima.toDate()).addMonths(1);
    return PrimeiroDiaDoMes(HojeNoServidor());
}

// The associate's data and default value are read before r.novo() resets the record. The fee then
// starts at the default value with a zero discount, and IDUSUARIO 0 means no one has authorized a
// discount.
bool CadastroMensalidade::preparaNova(Registro& r, qint64 idPessoa) {
    if (idPessoa <= 0) {
        dialogos().informacao(QStringLiteral("Selecione um associado antes de cadastrar mensalidades!"));
        return false;
    }
    const DadosAssociado a = LeAssociado(idPessoa);
    const QDate referencia = proximaReferencia(idPessoa);
    const ValorPadrao v = CalculaValorPadrao(a, referencia);
    r.novo();
    r.define(QStringLiteral("IDPESSOA"), idPessoa);
    r.define(QStringLiteral("REFERENCIA"), referencia);
    r.define(QStringLiteral("VENCIMENTO"), VencimentoDaReferencia(referencia, DiaDeVencimento()));
    r.define(QStringLiteral("DESCRICAO"), DescricaoMensalidade(referencia));
    r.define(QStringLiteral("PROPRIEDADES"), a.propriedades);
    r.define(QStringLiteral("AREA"), a.area);
    r.define(QStringLiteral("COLABORADORES"), a.colaboradores);
    r.define(QStringLiteral("IDMENSALIDADEESPECIAL"), v.idEspecial);
    r.define(QStringLiteral("VALORPADRAO"), v.valor.sql());
    r.define(QStringLiteral("DESCONTO"), Dinheiro().sql());
    r.define(QStringLiteral("VALOR"), v.valor.sql());
    r.define(QStringLiteral("IDUSUARIO"), 0);
    return true;
}

void CadastroMensalidade::mudaReferencia(Registro& r, const QDate& mes) {
    // Always rewrites the description and leaves the due date alone, unlike saiReferencia.
    const QDate referencia = PrimeiroDiaDoMes(mes);
    r.define(QStringLiteral("REFERENCIA"), referencia);
    r.define(QStringLiteral("DESCRICAO"), DescricaoMensalidade(referencia));
}

void CadastroMensalidade::saiReferencia(Registro& r) {
    const QDate referencia = r.valor(QStringLiteral("REFERENCIA")).toDate();
    // An invalid date leaves the record unchanged.
    if (!referencia.isValid())
        return;
    r.define(QStringLiteral("REFERENCIA"), PrimeiroDiaDoMes(referencia));
    // The due date is derived from the date as entered, before it is moved to the first of the
    // month. An existing non-blank description is kept.
    r.define(QStringLiteral("VENCIMENTO"), VencimentoDaReferencia(referencia, DiaDeVencimento()));
    if (r.texto(QStringLiteral("DESCRICAO")).trimmed().isEmpty())
        r.define(QStringLiteral("DESCRICAO"), DescricaoMensalidade(referencia));
}

void CadastroMensalidade::saiDesconto(Registro& r, const std::function<qint64()>& confirmaSenha) {
    Dinheiro desconto = dinheiro(r, QStringLiteral("DESCONTO"));
    // A negative discount is treated as zero.
    if (desconto.centavos() < 0)
        desconto = Dinheiro();
    if (desconto.zero()) {
        r.define(QStringLiteral("IDUSUARIO"), 0);
    } else if (r.valor(QStringLiteral("IDUSUARIO")).toLongLong() <= 0) {
        if (!VerificaAcesso(QStringLiteral("DBEdit2"), QStringLiteral("FrmCadMensalidade"))) {
            dialogos().informacao(QStringLiteral("Você não tem acesso a esta função!"));
            desconto = Dinheiro();
        } else {
            dialogos().informacao(QStringLiteral("Informe a senha de usuário para confirmar o desconto!"));
            // The password check must return the authorizing user's id. Zero, a negative id or a
            // missing function drops the discount.
            const qint64 autorizou = confirmaSenha ? confirmaSenha() : 0;
            if (autorizou > 0)
                r.define(QStringLiteral("IDUSUARIO"), autorizou);
            else
                desconto = Dinheiro();
        }
    }
    r.define(QStringLiteral("DESCONTO"), desconto.sql());
    // The value is always the default value minus the kept discount, for example 100.00 - 15.00 =
    // 85.00. A discount as large as the default value leaves a value that verifica rejects.
    r.define(QStringLiteral("VALOR"), (dinheiro(r, QStringLiteral("VALORPADRAO")) - desconto).sql());
}

QString CadastroMensalidade::loginDoUsuario(qint64 idUsuario) {
    // A zero or negative id returns an empty login without querying.
    if (idUsuario <= 0)
        return {};
    return Sql::valor(QStringLiteral("select usuario from usuarios where id=?"), {idUsuario}).toString();
}

std::optional<Falha> CadastroMensalidade::verifica(const Registro& r) {
    // Checks run in this order and the first failure wins, returning the field to focus and the
    // message.
    if (dinheiro(r, QStringLiteral("VALORPADRAO")).centavos() <= 0)
        return Falha{QStringLiteral("VALORPADRAO"),
                     QStringLiteral("O valor padrão para a mensalidade, com base no número de colaboradores e da área "
                                    "total das propriedades não foi localizado!")};
    const QDate referencia = r.valor(QStringLiteral("REFERENCIA")).toDate();
    const QDate vencimento = r.valor(QStringLiteral("VENCIMENTO")).toDate();
    // A missing date fails here, and so does a due date earlier than the reference. A due date
    // equal to the reference passes.
    if (!vencimento.isValid() || !referencia.isValid() || vencimento < referencia)
        return Falha{QStringLiteral("VENCIMENTO"),
                     QStringLiteral("ATENÇÃO: o vencimento da mensalidade não pode ser anterior a data de referência!")};
    if (dinheiro(r, QStringLiteral("VALOR")).centavos() <= 0)
        return Falha{QStringLiteral("VALOR"), QStringLiteral("O valor da mensalidade deve ser superior a zero!")};
    switch (DiaDeFimDeSemana(vencimento)) {
    case FimDeSemana::Sabado:
        return Falha{QStringLiteral("VENCIMENTO"),
                     QStringLiteral("A data informada para o vencimento da mensalidade irá cair em um \"sábado\"! Altere "
                                    "a data de vencimento da mensalidade!")};
    case FimDeSemana::Domingo:
        return Falha{QStringLiteral("VENCIMENTO"),
                     QStringLiteral("A data informada para o vencimento da mensalidade irá cair em um \"domingo\"! Altere "
                                    "a data de vencimento da mensalidade!")};
    default:
        break;
    }
    // Id 0 is used while inserting, so every existing fee of the person for that month counts as a
    // duplicate. An edited fee excludes itself.
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    if (Sql::existe(QStringLiteral("select id from mensalidades where id<>? and idpessoa=? and referencia=?"),
                    {id, r.valor(QStringLiteral("IDPESSOA")), PrimeiroDiaDoMes(referencia)}))
        return Falha{QStringLiteral("REFERENCIA"),
                     QStringLiteral("Já existe uma mensalidade para este associado com esta mesma referência!")};
    return std::nullopt;
}

Resultado CadastroMensalidade::grava(Registro& r) {
    // On failure the message is shown and id 0 is returned with the field name.
    if (const auto f = verifica(r)) {
        dialogos().informacao(f->mensagem);
        return {0, f->campo};
    }
    if (r.estado() == Registro::Estado::Inserindo)
        r.define(QStringLiteral("DATA"), PrimeiroDiaDoMes(r.valor(QStringLiteral("REFERENCIA")).toDate()));
    // Another workstation may have made the same month's fee a moment ago, or paid this one: the
    // database refuses it with its own message.
    return GravaComAuditoria(r, QStringLiteral("Mensalidades"), QStringLiteral("REFERENCIA"));
}

std::optional<QDate> CadastroMensalidade::dataPagamento(qint64 id) {
    const QVariant d = Sql::valor(QStringLiteral("select datapagamento from cmensalidades where id=?"), {id});
    // A missing row (invalid variant) and an unpaid fee (null date) both give nullopt.
    if (!d.isValid() || d.isNull())
        return std::nullopt;
    return d.toDate();
}

bool CadastroMensalidade::podeAlterar(qint64 id) {
    const auto pago = dataPagamento(id);
    // A fee that is unpaid or not found may be changed.
    if (!pago)
        return true;
    dialogos().informacao(QStringLiteral("A mensalidade selecionada não pode ser alterada por já ter sido quitada em \"")
                          + pago->toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\"!"));
    return false;
}

bool CadastroMensalidade::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select referencia, associado, datapagamento from cmensalidades where id=?"), {id});
    // A missing fee returns false without a message.
    if (!q.next())
        return false;
    if (!q.value(2).isNull()) {
        dialogos().informacao(QStringLiteral("A mensalidade selecionada não pode ser excluída por já ter sido quitada em \"")
                              + q.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\"!"));
        return false;
    }
    // The short reference and the associate's name are kept for the question and the audit text.
    const QString referencia = referenciaCurta(q.value(0).toDate());
    const QString associado = q.value(1).toString();
    if (!dialogos().pergunta(QStringLiteral("Confirma a exclusão da mensalidade de ") + referencia + QLatin1Char('?')))
        return false;
    // A missing or failing password check cancels the delete after the user has already confirmed.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // The audit entry, the status change to 9 and the delete are confirmed together.
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu mensalidade de referência \"") + referencia + QStringLiteral("\" de \"") + associado
                + QStringLiteral("\"."));
    Sql::executa(QStringLiteral("update mensalidades set status=9 where id=?"), {id});
    Sql::executa(QStringLiteral("delete from mensalidades where id=?"), {id});
    t.confirma();
    return true;
}
