/*
 * Carries out the carrier register's rules on the transportadoras table, with the list read from
 * the view ctransportadoras. New rows get the next code and status 1. Leaving the document box
 * formats the CPF/CNPJ and, for a new row, can switch the record to a carrier already holding that
 * document. grava tidies the document and name, runs verifica and then passes the row to
 * GravaUnico with the two unique index names and verifica itself. exclui only sets status 0,
 * inside a transaction that also writes an audit row.
 */
#include "Transportadoras.h"

#include "Auditoria.h"
#include "ConflitoUnico.h"
#include "Dialogos.h"
#include "Funcoes.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "Telefone.h"

namespace {

Dialogos& dialogos() {
    return *sessao().dialogos;
}

// A row being inserted has no stored id of its own, so 0 is used in the "id<>?" filters of the
// uniqueness queries.
qint64 idProprio(const Registro& r) {
    return r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
}

} // namespace

QString Transportadoras::consultaLista() {
    return QStringLiteral("select id, codigo, ccodigo, nome, cpfcnpj, cidade, telefone, status from ctransportadoras "
                          "order by ccodigo");
}

int Transportadoras::proximoCodigo() {
    // coalesce lets an empty table start at 1: max is null there, giving 0 + 1. With codes 1, 2
    // and 7 stored, the result is 8.
    return Sql::valor(QStringLiteral("select coalesce(max(codigo), 0) + 1 from transportadoras")).toInt();
}

void Transportadoras::preparaNovo(Registro& r) {
    r.novo();
    r.define(QStringLiteral("CODIGO"), proximoCodigo());
    r.define(QStringLiteral("STATUS"), 1);
}

qint64 Transportadoras::saiDocumento(Registro& r) {
    const QString texto = r.texto(QStringLiteral("CPFCNPJ")).trimmed();
    // A blank box is left alone here with no message; verifica deals with it on "Confirma".
    if (texto.isEmpty())
        return 0;
    const QString documento = FormataDocumento(texto);
    // FormataDocumento gives empty for a text it cannot accept. In that case the box keeps what
    // was typed, because the field is only redefined after this check.
    if (documento.isEmpty()) {
        dialogos().informacao(QStringLiteral("Documento inválido!"));
        return 0;
    }
    r.define(QStringLiteral("CPFCNPJ"), documento);
    // A carrier already stored only gets its document formatted; the duplicate lookup runs only
    // for new rows.
    if (r.estado() != Registro::Estado::Inserindo)
        return 0;
    // An active carrier before a deleted one with the same document.
    const qint64 id = Sql::valor(QStringLiteral("select first 1 id from transportadoras where cpfcnpj=? "
                                                "order by status desc, id desc"),
                                 {documento})
                          .toLongLong();
    // No match, or a null converting to 0, keeps the new row as it is.
    if (id <= 0)
        return 0;
    dialogos().informacao(QStringLiteral("Transportadora já cadastrado!"));
    // The unsaved new row is dropped, then the found carrier is opened by id and put into editing,
    // so the user goes on with the registered one.
    r.cancela();
    r.abrePorId(id);
    r.edita();
    return id;
}

void Transportadoras::saiTelefone(Registro& r, const QString& campo) {
    const QString t = FormataTelefone(r.texto(campo));
    // A phone that formats to empty is stored as null rather than as an empty string.
    r.define(campo, t.isEmpty() ? QVariant() : QVariant(t));
}

std::optional<Falha> Transportadoras::verifica(const Registro& r) {
    if (r.valor(QStringLiteral("CODIGO")).toLongLong() <= 0)
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Informe o código!")};
    // The document is formatted only for the checks, since the row is const here; grava is what
    // stores the formatted form.
    const QString documento = FormataDocumento(r.texto(QStringLiteral("CPFCNPJ")));
    if (documento.isEmpty())
        return Falha{QStringLiteral("CPFCNPJ"), QStringLiteral("CPF/CNPJ inválido!")};
    if (r.texto(QStringLiteral("NOME")).trimmed().isEmpty())
        return Falha{QStringLiteral("NOME"), QStringLiteral("Informe o nome!")};
    const qint64 id = idProprio(r);
    // Only active carriers (status 1) conflict, so a deleted carrier's code or document can be
    // reused.
    const QVariant outro = Sql::valor(QStringLiteral("select first 1 nome from transportadoras where status=1 and id<>? "
                                                     "and codigo=?"),
                                      {id, r.valor(QStringLiteral("CODIGO"))});
    if (outro.isValid())
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Já exite um outra transportadora (Nome: ") + outro.toString()
                                                   + QStringLiteral(") com este mesmo código!")};
    QSqlQuery q = Sql::executa(QStringLiteral("select first 1 nome, codigo from transportadoras where status=1 and id<>? "
                                              "and cpfcnpj=?"),
                               {id, documento});
    if (q.next())
        return Falha{QStringLiteral("CPFCNPJ"), QStringLiteral("Já exite um outra transportadora (Nome: ") + q.value(0).toString()
                                                    + QStringLiteral(", código: ") + q.value(1).toString()
                                                    + QStringLiteral(") com este mesmo CPF/CNPJ!")};
    return std::nullopt;
}

Resultado Transportadoras::grava(Registro& r) {
    const QString documento = FormataDocumento(r.texto(QStringLiteral("CPFCNPJ")));
    // Only a valid formatted document replaces the text; an invalid one stays as typed, so
    // verifica refuses it with its field.
    if (!documento.isEmpty() && documento != r.texto(QStringLiteral("CPFCNPJ")))
        r.define(QStringLiteral("CPFCNPJ"), documento);
    if (r.texto(QStringLiteral("NOME")) != r.texto(QStringLiteral("NOME")).trimmed())
        r.define(QStringLiteral("NOME"), r.texto(QStringLiteral("NOME")).trimmed());
    // A refusal shows its message and returns id 0 with the refused field's name.
    if (const auto f = verifica(r)) {
        dialogos().informacao(f->mensagem);
        return {0, f->campo};
    }
    // Saving a deleted carrier found by its document brings it back.
    if (r.valor(QStringLiteral("STATUS")).toInt() != 1)
        r.define(QStringLiteral("STATUS"), 1);
    return GravaUnico(r, QStringLiteral("transportadoras"),
                      {QStringLiteral("UX_TRANSPORTADORAS_CODIGO_ATIVO"), QStringLiteral("UX_TRANSPORTADORAS_DOC_ATIVO")},
                      &Transportadoras::verifica);
}

bool Transportadoras::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    // An id with no row, or a null name, ends at once with false and asks nothing.
    const QVariant nome = Sql::valor(QStringLiteral("select nome from transportadoras where id=?"), {id});
    if (!nome.isValid())
        return false;
    if (!dialogos().pergunta(QStringLiteral("Confirma a exclusão da transportadora \"") + nome.toString()
                             + QStringLiteral("\"?")))
        return false;
    // A missing callback counts as a refused password.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // t.confirma() is reached only after both the status update and the audit row have been
    // issued.
    Transacao t;
    Sql::executa(QStringLiteral("update transportadoras set status=0 where id=?"), {id});
    GravaAcesso(QStringLiteral("Excluiu transportadora \"") + nome.toString() + QLatin1Char('"'));
    t.confirma();
    return true;
}
