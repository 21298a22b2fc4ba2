/*
 * Keeps the protocol book's rules over the protocolo and tipo_protocolo tables and the cprotocolo
 * view, apart from any window. A save runs verifica first, which only reads and stops at the first
 * missing item. grava then opens a transaction, writes the audit row and calls posta. posta checks
 * the code against saved rows and writes through CodigoLivre, so a code another workstation holds
 * is refused rather than waited for. reservaParaEdicao uses the same no-wait call to hold a
 * protocol while its editor is open. Status changes and deletion ask the user, write an audit row
 * and change the row in one transaction.
 */
#include "Protocolos.h"

#include "Auditoria.h"
#include "CodigoLivre.h"
#include "Dialogos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QSqlQuery>

namespace {

// Each refusal of the code in posta carries this text: the read check, a false from CodigoLivre
// and a conflict error alike.
const QString kCodigoDuplicado = QStringLiteral("Já existe um outro protocolo com este mesmo código.");

// Type flags are stored as text: "True" in any case, with spaces around it, counts as set.
// Anything else, null and "False" included, counts as not set.
bool marcado(const QVariant& v) {
    return v.toString().trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// Errors that mean another writer has the same code: the named unique constraint, or a lock or
// update conflict. posta turns these into the duplicate refusal and rethrows all others.
bool ehDuplicidade(const QString& erro) {
    return erro.contains(QLatin1String("UQ_PROTOCOLO_CODIGO"), Qt::CaseInsensitive)
           || erro.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive)
           || erro.contains(QLatin1String("update conflicts"), Qt::CaseInsensitive);
}

} // namespace

std::pair<QString, QVariantList> Protocolos::consultaLista(const FiltroProtocolo& f) {
    QString sql = QStringLiteral("SELECT ID, DATA, CCODIGO, TIPOPROTOCOLO, USUARIO, PESSOA, DSTATUS, STATUS, DESCRICAO "
                                 "FROM CPROTOCOLO WHERE ");
    // Both ticks give STATUS>=1 and only "inativos" gives STATUS>1. Only "ativos" or no tick at
    // all gives STATUS=1, so an empty tick set still lists the active protocols.
    if (f.ativos && f.inativos)
        sql += QStringLiteral("STATUS>=1 ");
    else if (f.inativos)
        sql += QStringLiteral("STATUS>1 ");
    else
        sql += QStringLiteral("STATUS=1 ");
    QVariantList binds;
    if (f.filtrar) {
        if (f.pagina == 0) {
            sql += QStringLiteral("and data=? ");
            binds << f.data;
        } else {
            sql += QStringLiteral("and idpessoa=? ");
            // With no person chosen, -1 is bound in place of 0, so the page lists nothing until a
            // person is picked.
            binds << (f.idPessoa > 0 ? f.idPessoa : qint64(-1));
        }
    }
    // Newest date first; on the same date the higher code comes first.
    sql += QStringLiteral("ORDER BY DATA DESC, CODIGO DESC");
    return {sql, binds};
}

// Nothing is reserved here: if the highest code is 41, two workstations asking now both get 42.
// posta refuses the second one to save. An empty table gives a null max and so 1.
qint64 Protocolos::proximoCodigo(const QSqlDatabase& db) {
    const QVariant v = Sql::valor(QStringLiteral("select max(codigo) from protocolo"), {},
                                  db.isValid() ? db : Sql::banco());
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

void Protocolos::preparaNovo(Registro& r) {
    r.novo();
    r.define(QStringLiteral("CODIGO"), proximoCodigo());
    r.define(QStringLiteral("DATA"), sessao().relogio.hoje());
    r.define(QStringLiteral("VALOR"), QStringLiteral("0"));
    r.define(QStringLiteral("IDUSUARIO"), sessao().IdUsuarioLogado);
    // Type and person start at 0, so verifica refuses the save until they are chosen, when the
    // type requires them.
    r.define(QStringLiteral("IDTIPOPROTOCOLO"), 0);
    r.define(QStringLiteral("IDPESSOA"), 0);
    r.define(QStringLiteral("STATUS"), 1);
}

// Checks run in this order: code above 0, a valid date, a type above 0 that still exists, then the
// type's flags in column order (user, person, responsible, document). The first failure is
// returned with the field to focus. Text fields count as missing when blank after trimming.
std::optional<Falha> Protocolos::verifica(const Registro& r) {
    if (r.valor(QStringLiteral("CODIGO")).toLongLong() <= 0)
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Informe o código do protocolo.")};
    const QDate data = r.valor(QStringLiteral("DATA")).toDate();
    if (!data.isValid())
        return Falha{QStringLiteral("DATA"), QStringLiteral("Informe a data do protocolo.")};
    const qint64 tipo = r.valor(QStringLiteral("IDTIPOPROTOCOLO")).toLongLong();
    if (tipo <= 0)
        return Falha{QStringLiteral("IDTIPOPROTOCOLO"), QStringLiteral("Informe o tipo de protocolo.")};
    QSqlQuery q = Sql::executa(QStringLiteral("select usuario, pessoa, responsavel, documentoresponsavel "
                                              "from tipo_protocolo where id=?"),
                               {tipo});
    // A type id that no longer exists gets the same message as no type at all.
    if (!q.next())
        return Falha{QStringLiteral("IDTIPOPROTOCOLO"), QStringLiteral("Informe o tipo de protocolo.")};
    if (marcado(q.value(0)) && r.valor(QStringLiteral("IDUSUARIO")).toLongLong() <= 0)
        return Falha{QStringLiteral("IDUSUARIO"),
                     QStringLiteral("Informe o usuário (funcionário) responsável pelo protocolo.")};
    if (marcado(q.value(1)) && r.valor(QStringLiteral("IDPESSOA")).toLongLong() <= 0)
        return Falha{QStringLiteral("IDPESSOA"),
                     QStringLiteral("Informe a pessoa (associado ou não associado) relacionada ao protocolo.")};
    if (marcado(q.value(2)) && r.texto(QStringLiteral("RESPONSAVEL")).trimmed().isEmpty())
        return Falha{QStringLiteral("RESPONSAVEL"),
                     QStringLiteral("Informe o responsável pela entrega/retirada dos documentos relacionados ao "
                                    "protocolo.")};
    if (marcado(q.value(3)) && r.texto(QStringLiteral("DOCUMENTORESPONSAVEL")).trimmed().isEmpty())
        return Falha{QStringLiteral("DOCUMENTORESPONSAVEL"),
                     QStringLiteral("Informe um tipo/número de documento do responsável pela entrega/retirada dos "
                                    "documentos relacionados ao protocolo.")};
    return std::nullopt;
}

std::optional<Falha> Protocolos::posta(Registro& r, const QSqlDatabase& db) {
    const qint64 codigo = r.valor(QStringLiteral("CODIGO")).toLongLong();
    const bool novo = r.estado() == Registro::Estado::Inserindo;
    const Falha duplicado{QStringLiteral("CODIGO"), kCodigoDuplicado};
    // The first check reads only saved rows: any row when new, rows other than this one when
    // editing.
    if (novo ? Sql::existe(QStringLiteral("select id from protocolo where codigo=?"), {codigo}, db)
             : Sql::existe(QStringLiteral("select id from protocolo where id<>? and codigo=?"), {r.id(), codigo}, db))
        return duplicado;
    // A code another workstation's open editor holds is refused at once, never waited for.
    try {
        Transacao t(db);
        // The ternary binds after &&, so the plain write happens only when editing and the code is
        // still the saved one. For example, a protocol saved as 42 and kept at 42 is just written.
        // Changing it to 43, or any new protocol, goes through CodigoLivre, which gives false when
        // the code is held elsewhere.
        const bool livre = r.valorGravado(QStringLiteral("CODIGO")).toLongLong() == codigo && !novo
                               ? (r.grava(), true)
                               : CodigoLivre::gravaSeLivre(db, QStringLiteral("update protocolo_vez set id=id"),
                                                           QStringLiteral("insert into protocolo (codigo) values (?)"),
                                                           codigo, [&r] { r.grava(); });
        if (!livre)
            return duplicado;
        // Confirmed only after the write succeeded. A refusal returns before this, so the inner
        // transaction's work is not confirmed.
        t.confirma();
    } catch (const ErroBanco& e) {
        // Conflict errors become the usual duplicate refusal. Any other database error goes up to
        // the caller unchanged.
        if (ehDuplicidade(e.texto()))
            return duplicado;
        throw;
    }
    return std::nullopt;
}

Resultado Protocolos::grava(Registro& r) {
    // verifica runs before any transaction, so a refused check writes nothing.
    std::optional<Falha> f = verifica(r);
    if (!f) {
        // The audit row is written inside the same transaction as the post and is confirmed only
        // together with it.
        Transacao t;
        GravaAcesso(QString(), &r, QStringLiteral("Protocolo"));
        f = posta(r, Sql::banco());
        if (!f)
            t.confirma();
    }
    // The refusal is shown here and not in posta. grava returns id 0 with the field name; success
    // returns the id and an empty field.
    if (f) {
        sessao().dialogos->informacao(f->mensagem);
        return {0, f->campo};
    }
    return {r.id(), QString()};
}

bool Protocolos::faltamDocumentos(const Registro& r) {
    // The result is true only when the type's "documentos" flag is set and documentos_protocolo
    // has no row for this protocol.
    const QVariant exige = Sql::valor(QStringLiteral("select documentos from tipo_protocolo where id=?"),
                                      {r.valor(QStringLiteral("IDTIPOPROTOCOLO"))});
    return marcado(exige)
           && !Sql::existe(QStringLiteral("select id from documentos_protocolo where idprotocolo=?"), {r.id()});
}

void Protocolos::aplicaTipo(Registro& r, qint64 idTipo) {
    QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao, usuario from tipo_protocolo where id=?"), {idTipo});
    // An unknown type leaves the record unchanged.
    if (!q.next())
        return;
    r.define(QStringLiteral("IDTIPOPROTOCOLO"), idTipo);
    // Only an empty responsible user (0 or less) is filled in; a user already chosen is kept.
    if (marcado(q.value(2)) && r.valor(QStringLiteral("IDUSUARIO")).toLongLong() <= 0)
        r.define(QStringLiteral("IDUSUARIO"), sessao().IdUsuarioLogado);
}

QString Protocolos::defineResponsavel(Registro& r, qint64 idUsuario) {
    // An id of 0 or less, or one not in usuarios, gives an empty text and leaves IDUSUARIO as it
    // was.
    if (idUsuario <= 0)
        return {};
    QSqlQuery q = Sql::executa(QStringLiteral("select nome, id, usuario from usuarios where id=?"), {idUsuario});
    if (!q.next())
        return {};
    r.define(QStringLiteral("IDUSUARIO"), idUsuario);
    const QString nome = q.value(0).toString().trimmed();
    // The login name (the usuario column) is shown when the person's name is blank.
    return nome.isEmpty() ? q.value(2).toString().trimmed() : nome;
}

bool Protocolos::responsavelEhOutro(const Registro& r) {
    // The saved value is read, not the edited one, so choosing a user in the editor does not
    // change the answer before the save. A new protocol holds 0 and gives false.
    const qint64 u = r.valorGravado(QStringLiteral("IDUSUARIO")).toLongLong();
    return u > 0 && u != sessao().IdUsuarioLogado;
}

bool Protocolos::reservaParaEdicao(qint64 id, const QSqlDatabase& banco) {
    const QSqlDatabase db = banco.isValid() ? banco : Sql::banco();
    // The row is updated to the same status and then selected "with lock", to hold it. The answer
    // of gravaSeLivre is returned as is.
    return CodigoLivre::gravaSeLivre(db, QStringLiteral("update protocolo_vez set id=id"),
                                     QStringLiteral("update protocolo set status=status where id=?"), id, [&db, id] {
                                         Sql::valor(QStringLiteral("select id from protocolo where id=? with lock"), {id},
                                                    db);
                                     });
}

bool Protocolos::ativaOuInativa(qint64 id) {
    QSqlQuery q = Sql::executa(QStringLiteral("select status, ccodigo from cprotocolo where id=?"), {id});
    // A missing row returns false without asking.
    if (!q.next())
        return false;
    // Status 1 is active and becomes 9; any other status becomes 1.
    const bool ativo = q.value(0).toInt() == 1;
    const QString codigo = q.value(1).toString();
    if (!sessao().dialogos->pergunta(ativo ? QStringLiteral("Confirma a inativação do protocolo selecionado?")
                                           : QStringLiteral("Confirma a ativação do protocolo selecionado?"),
                                     QStringLiteral("Informação"), true))
        return false;
    Transacao t;
    GravaAcesso((ativo ? QStringLiteral("Inativou protocolo ") : QStringLiteral("Ativou protocolo ")) + codigo);
    Sql::executa(QStringLiteral("update protocolo set status=? where id=?"), {ativo ? 9 : 1, id});
    t.confirma();
    return true;
}

bool Protocolos::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select ccodigo, tipoprotocolo, pessoa from cprotocolo where id=?"), {id});
    // The code, type and person texts are read before the question, so the audit row can name them
    // after the row is gone.
    if (!q.next())
        return false;
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do protocolo selecionado?"),
                                     QStringLiteral("Confirmação"), false))
        return false;
    // An empty confirmaSenha counts as a refused password. Both refusals return before any write.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu protocolo (Código: ") + q.value(0).toString() + QStringLiteral(" - Tipo: ")
                + q.value(1).toString() + QStringLiteral(" - Pessoa: ") + q.value(2).toString() + QLatin1Char(')'));
    Sql::executa(QStringLiteral("delete from protocolo where id=?"), {id});
    t.confirma();
    return true;
}
