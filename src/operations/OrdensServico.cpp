/*
 * Builds the service order list's query, prepares and saves an order, and runs the list's delete,
 * close and reopen actions, all through the session's dialogs and the Sql helpers. A save in grava
 * runs revisaServicos (only in Confirma mode), then verifica, then stamps user and workstation and
 * posts with an audit row; a new order's number comes from proximoCodigo just before posting.
 * Delete, close and reopen first read the order with le, then ask a question and call the password
 * callback, and only then write inside a Transacao with an audit row from GravaAcesso. Status 5 is
 * what fecha writes and 1 what reabre and preparaNovo write.
 */
#include "OrdensServico.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Erro.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

Dialogos& dialogos() {
    return *sessao().dialogos;
}

// Reads a field as a 64-bit id; an empty or non-numeric value gives 0, which the checks treat as
// missing.
qint64 campo(const Registro& r, const QString& nome) {
    return r.valor(nome).toLongLong();
}

// The review question of one party, in the order payer, sender, recipient, requester.
struct Parte {
    const char* campo;
    const char* nome;
};
// The four parties in the order the questions are asked; campo is the record field compared and
// nome goes into the question text.
constexpr Parte partes[] = {{"IDTIPOPAGADOR", "o responsável pelo pagamento"},
                            {"IDPRESTADOR", "o remetente/prestador"},
                            {"IDTOMADOR", "o destinatário/tomador"},
                            {"IDREQUERENTE", "o requerente"}};

// True when the user chose to review the services instead of saving.
bool revisaServicos(const Registro& r) {
    // Only an existing order under edit that already has service lines can ask; a new order, or
    // one with no lines, saves without questions.
    if (r.estado() != Registro::Estado::Editando
        || !Sql::existe(QStringLiteral("select first 1 1 from servicos_ordem where idordemservico=?"), {r.id()}))
        return false;
    for (const Parte& p : partes) {
        const QString nome = QLatin1String(p.campo);
        // Values are compared as integers, so a null and a 0 count as the same party and raise no
        // question.
        if (r.valor(nome).toLongLong() == r.valorGravado(nome).toLongLong())
            continue;
        // One question per changed party, in the order of partes; the first Yes stops at once, and
        // No moves on to the next changed party. Example: payer and sender both changed, No to the
        // payer and Yes to the sender gives true, and the requester is not checked.
        if (dialogos().pergunta(QStringLiteral("ATENÇÃO: ") + QString::fromUtf8(p.nome)
                                + QStringLiteral(" da ordem de serviço atual foi alterado! Esta alteração pode ser refletida "
                                                 "nos valores de serviços já adicionados!\r\n\r\nGostaria de rever os "
                                                 "serviços já adicionados?")))
            return true;
    }
    return false;
}

// What le reads of one order from cordens_servico; existe stays false when no row has that id, and
// the other fields then keep their defaults.
struct Ordem {
    QString ccodigo;
    QString dstatus;
    int status = 0;
    bool existe = false;
};

Ordem le(qint64 id) {
    Ordem o;
    QSqlQuery q = Sql::executa(QStringLiteral("select ccodigo, dstatus, status from cordens_servico where id=?"), {id});
    if (q.next()) {
        o.ccodigo = q.value(0).toString();
        o.dstatus = q.value(1).toString();
        o.status = q.value(2).toInt();
        o.existe = true;
    }
    return o;
}

// Status change of "Fechar" and "Reabrir (fechadas)": question, password, update and audit row.
bool mudaStatus(qint64 id, const QString& pergunta, int status, const QString& auditoria,
                const std::function<bool()>& confirmaSenha) {
    // The question comes before the password, and either refusal returns false with nothing
    // written; an empty confirmaSenha also refuses.
    if (!dialogos().pergunta(pergunta))
        return false;
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // The status update and its audit row are committed together by t.confirma().
    Transacao t;
    Sql::executa(QStringLiteral("update ordens_servico set status=? where id=?"), {status, id});
    GravaAcesso(auditoria);
    t.confirma();
    return true;
}

} // namespace

OrdensServico::Consulta OrdensServico::consultaLista(const Filtro& f) {
    Consulta c;
    c.sql = QStringLiteral("select id, ccodigo, cast(data as date) as data, tiponatureza, prestador, tomador, terceiro, requerente, "
                           "valor, datapagamento, dstatus, idtipopagador, idprestador, idtomador, idrequerente, status, idcaixa "
                           "from cordens_servico ");
    // Without quitadas only orders with a null idcaixa are listed; with it, orders with an idcaixa
    // above 0 are added.
    c.sql += f.quitadas ? QStringLiteral("where ((idcaixa is null) or idcaixa>0) ") : QStringLiteral("where (idcaixa is null) ");
    if (f.tipo == Filtro::Tipo::Data) {
        c.sql += QStringLiteral("and data=? ");
        c.binds << f.data;
    } else if (f.tipo == Filtro::Tipo::Prestador) {
        c.sql += QStringLiteral("and idprestador=? ");
        // A sender id of 0 or below is bound as -1; saved orders always have a sender above 0,
        // since verifica refuses less, so the list then shows no order.
        c.binds << (f.idPrestador > 0 ? f.idPrestador : -1);
    }
    c.sql += QStringLiteral("order by id desc");
    return c;
}

int OrdensServico::proximoCodigo() {
    // One above the highest code; on an empty table coalesce gives 0 + 1 = 1. Two workstations can
    // read the same value, and grava handles that clash at posting.
    return Sql::valor(QStringLiteral("select coalesce(max(codigo), 0) + 1 from ordens_servico")).toInt();
}

void OrdensServico::preparaNovo(Registro& r) {
    r.novo();
    const Sessao& s = sessao();
    // For a new order this number is only a preview: grava asks proximoCodigo again when the order
    // is posted.
    r.define(QStringLiteral("CODIGO"), proximoCodigo());
    r.define(QStringLiteral("DATA"), s.relogio.hoje());
    r.define(QStringLiteral("DATASAIDA"), s.relogio.agora());
    r.define(QStringLiteral("IDUSUARIO"), s.IdUsuarioLogado);
    // Payer 1 is the default; verifica accepts 0 to 2 and asks for a requester only with 0.
    r.define(QStringLiteral("IDTIPOPAGADOR"), 1);
    for (const QString& c : {QStringLiteral("IDTIPONATUREZA"), QStringLiteral("IDPRESTADOR"), QStringLiteral("IDTOMADOR"),
                             QStringLiteral("IDTERCEIRO"), QStringLiteral("IDREQUERENTE"), QStringLiteral("IDNOTA")})
        r.define(c, 0);
    r.define(QStringLiteral("STATUS"), 1);
}

// Returns the first failing check with the field to focus, or nothing when all pass; it shows no
// message and changes nothing.
std::optional<Falha> OrdensServico::verifica(const Registro& r) {
    if (!r.valor(QStringLiteral("DATA")).toDate().isValid())
        return Falha{QStringLiteral("DATA"), QStringLiteral("Informe uma data válida para a ordem de serviço!")};
    const QVariant pagador = r.valor(QStringLiteral("IDTIPOPAGADOR"));
    // A null payer is refused before the range check, since toInt() of a null would read as 0 and
    // pass.
    if (pagador.isNull() || pagador.toInt() < 0 || pagador.toInt() > 2)
        return Falha{QStringLiteral("IDTIPOPAGADOR"), QStringLiteral("Informe o responsável pelo pagamento da ordem de serviço!")};
    if (campo(r, QStringLiteral("IDTIPONATUREZA")) <= 0)
        return Falha{QStringLiteral("IDTIPONATUREZA"), QStringLiteral("Informe o tipo de natureza para ordem de serviço!")};
    if (campo(r, QStringLiteral("IDPRESTADOR")) <= 0)
        return Falha{QStringLiteral("IDPRESTADOR"), QStringLiteral("Informe rementente / prestador para ordem de serviço!")};
    if (campo(r, QStringLiteral("IDTOMADOR")) <= 0)
        return Falha{QStringLiteral("IDTOMADOR"), QStringLiteral("Informe o destinatário / tomador para ordem de serviço!")};
    // The requester is asked for only when he is the one who pays.
    if (pagador.toInt() == 0 && campo(r, QStringLiteral("IDREQUERENTE")) <= 0)
        return Falha{QStringLiteral("IDREQUERENTE"), QStringLiteral("Informe o requerente para ordem de serviço!")};
    return std::nullopt;
}

Resultado OrdensServico::grava(Registro& r, Modo modo) {
    // A Yes to a review question saves nothing and puts focus on the payer field; Linhas mode
    // never asks these questions.
    if (modo == Modo::Confirma && revisaServicos(r))
        return {0, QStringLiteral("IDTIPOPAGADOR")};
    if (const auto f = verifica(r)) {
        dialogos().informacao(f->mensagem);
        return {0, f->campo};
    }
    const Sessao& s = sessao();
    // User, user name and workstation are overwritten with the session's at each save, so an
    // edited order carries the last editor.
    r.define(QStringLiteral("IDUSUARIO"), s.IdUsuarioLogado);
    r.define(QStringLiteral("USUARIO"), s.UsuarioLogado);
    r.define(QStringLiteral("TERMINAL"), s.Terminal);
    const bool nova = r.estado() == Registro::Estado::Inserindo;
    // A new order takes a fresh number right before posting, replacing the one preparaNovo showed;
    // an edited order keeps its code.
    if (nova)
        r.define(QStringLiteral("CODIGO"), proximoCodigo());
    try {
        return GravaComAuditoria(r, QStringLiteral("ordens_servico"));
    } catch (const ErroBanco& e) {
        // Only a clash on the code's unique constraint during an insert is handled here; any other
        // database error, or one on an edit, propagates to the caller.
        if (!nova || !e.texto().contains(QLatin1String("UQ_ORDENS_SERVICO_CODIGO"), Qt::CaseInsensitive))
            throw;
        dialogos().informacao(QStringLiteral("Houve um erro ao tentar salvar a OS! Possivelmente outro usuário utilizou o mesmo "
                                             "número de código que você estava utilizando. Clique em OK e em seguida volte a "
                                             "tentar confirmar ao OS."));
        // An empty field name leaves nothing to focus. The next save recomputes the number
        // whenever the record is still being inserted.
        return {0, QString()};
    }
}

bool OrdensServico::quitada(qint64 id) {
    // True when a contas row of origin type 2 for this order has an idcaixa above 0, the same
    // condition dataPagamento reads its date under.
    return Sql::existe(QStringLiteral("select 1 from contas where idtipoorigem=2 and idorigem=? and idcaixa>0"), {id});
}

QDate OrdensServico::dataPagamento(qint64 id) {
    // With no such row the value converts to a null QDate.
    return Sql::valor(QStringLiteral("select datapagamento from contas where idtipoorigem=2 and idorigem=? and idcaixa>0"), {id})
        .toDate();
}

QString OrdensServico::mensagemQuitada(qint64 id) {
    // The date is shown as dd/MM/yyyy; a null date formats as an empty string between the quotes.
    return QStringLiteral("A ordem de serviço selecionada já foi quitada em \"")
           + dataPagamento(id).toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral("\"! Esta ordem de serviços não pode ser alterada!");
}

bool OrdensServico::fechada(qint64 id) {
    return Sql::existe(QStringLiteral("select 1 from ordens_servico where id=? and status=5"), {id});
}

QString OrdensServico::numero(qint64 id) {
    // The ccodigo column as cordens_servico gives it, empty when no order has this id.
    return le(id).ccodigo;
}

bool OrdensServico::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    const Ordem o = le(id);
    // An order that no longer exists returns false without any question.
    if (!o.existe)
        return false;
    if (!dialogos().pergunta(QStringLiteral("Confirma a exclusão da ordem de seviço \"") + o.ccodigo + QStringLiteral("?")))
        return false;
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // The audit row, the status change to 9 and the delete are committed together by one
    // t.confirma().
    try {
        Transacao t;
        GravaAcesso(QStringLiteral("Excluiu ordem de serviço \"") + o.ccodigo + QLatin1Char('"'));
        Sql::executa(QStringLiteral("update ordens_servico set status=9 where id=?"), {id});
        Sql::executa(QStringLiteral("delete from ordens_servico where id=?"), {id});
        t.confirma();
    } catch (const ErroBanco& e) {
        // Database errors whose text holds the marker "<|" are refusals meant for the user:
        // ExtraiMensagem pulls the message out, it is shown and false is returned. Any other error
        // propagates.
        if (!e.texto().contains(QLatin1String("<|")))
            throw;
        dialogos().informacao(ExtraiMensagem(e.texto()));
        return false;
    }
    return true;
}

bool OrdensServico::fecha(qint64 id, const std::function<bool()>& confirmaSenha) {
    const Ordem o = le(id);
    if (!o.existe)
        return false;
    // fecha does not look at the current status: any existing order can be set to status 5 here.
    return mudaStatus(id,
                      QStringLiteral("ATENÇÃO: após o fechamento a ordem de serviços não poderá sofrer alterações!\r\n\r\n"
                                     "Confirma o fechamento da ordem de serviços \"")
                          + o.ccodigo + QStringLiteral("\"?"),
                      5, QStringLiteral("Fechou ordem de serviços \"") + o.ccodigo + QLatin1Char('"'), confirmaSenha);
}

bool OrdensServico::reabre(qint64 id, const std::function<bool()>& confirmaSenha) {
    const Ordem o = le(id);
    if (!o.existe)
        return false;
    // Only an order with status 5 can be reopened; otherwise the current status description is
    // shown and nothing changes.
    if (o.status != 5) {
        dialogos().informacao(QStringLiteral("A ordem de serviço selecionada deve ter o status definido como \"fechada\" antes de "
                                             "ser reaberta! O status atual da ordem é \"")
                              + o.dstatus + QStringLiteral("\"."));
        return false;
    }
    // Reopening sets status 1, the status preparaNovo gives a new order.
    return mudaStatus(id, QStringLiteral("Confirma a reabertura da ordem de serviços \"") + o.ccodigo + QStringLiteral("\"?"), 1,
                      QStringLiteral("Reabriu ordem de serviços \"") + o.ccodigo + QLatin1Char('"'), confirmaSenha);
}

bool OrdensServico::vinculaNota(Registro& r, qint64 idNota) {
    // An id of 0 or below, or one with no note, returns false before any field is touched, so
    // IDNOTA is set only together with the four party fields.
    if (idNota <= 0)
        return false;
    QSqlQuery q = Sql::executa(QStringLiteral("select idnatureza, idremetente, iddestinatario, idfornecedor from cnotas where id=?"),
                               {idNota});
    if (!q.next())
        return false;
    r.define(QStringLiteral("IDNOTA"), idNota);
    // The names line up by position with the select's columns: idnatureza to IDTIPONATUREZA,
    // idremetente to IDPRESTADOR, iddestinatario to IDTOMADOR, idfornecedor to IDTERCEIRO;
    // reordering either side breaks the mapping.
    const char* campos[] = {"IDTIPONATUREZA", "IDPRESTADOR", "IDTOMADOR", "IDTERCEIRO"};
    for (int i = 0; i < 4; ++i)
        r.define(QLatin1String(campos[i]), q.value(i).isNull() ? 0 : q.value(i).toLongLong());
    return true;
}

QString OrdensServico::textoNota(qint64 idNota) {
    // An id of 0 or below, or one with no note, gives an empty string.
    if (idNota <= 0)
        return {};
    QSqlQuery q = Sql::executa(QStringLiteral("select cnumero, remetente, destinatario from cnotas where id=?"), {idNota});
    if (!q.next())
        return {};
    return Sql::texto(q.value(0)) + QStringLiteral(" / ") + Sql::texto(q.value(1)) + QStringLiteral(" / ")
           + Sql::texto(q.value(2));
}
