/*
 * Validates and saves export definitions, their data sources and the groups of definitions, and
 * moves or removes sources. Each save runs its checks in sequence and stops at the first refusal;
 * only when all pass is the trimmed description written back and the row handed to grava, which
 * audits, posts and reopens it inside one transaction. A move swaps a source's order with its
 * neighbour's in two updates under one transaction, refusing moves that would put a detail at or
 * before its master. Removals of sources, definitions and groups ask first, then audit and delete
 * together.
 */
#include "DefinicoesExportacao.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

namespace DefinicoesExportacao {

namespace {

// Wraps a description in double quotes for the messages.
QString aspas(const QString& t) {
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The session's dialog object; every message and question here goes through it.
Dialogos& d() {
    return *sessao().dialogos;
}

// Shows the message and returns the field name, so each check refuses in a single return; callers
// read a non-empty result as a refusal.
QString recusa(const QString& mensagem, const QString& campo) {
    d().informacao(mensagem);
    return campo;
}

// File types 1 and 2 are the ones held to kMaximoFontesTexto; limiteTexto names them TXT and CSV.
bool ehTexto(int tipo) {
    return tipo == 1 || tipo == 2;
}

// Counts the definition's sources whose id is not exceto; with the default 0, no source with a
// positive id is left out.
int fontes(qint64 exportacao, qint64 exceto = 0) {
    return Sql::valor(QStringLiteral("select count(*) from itens_exportacao where idexportacao=? and id<>?"), {exportacao, exceto}).toInt();
}

// n is the count the definition would reach, e.g. 21 when a source is added to a TXT definition
// that already holds 20.
QString limiteTexto(int n) {
    return QStringLiteral("Um arquivo TXT ou CSV admite no máximo %1 fontes de dados, e esta exportação teria %2! "
                          "Escolha outro tipo de arquivo ou reduza as fontes de dados.").arg(kMaximoFontesTexto).arg(n);
}

// Audits and posts the row, then reopens it for change.
void grava(Registro& r, const QString& tabela) {
    // confirma runs only after both the audit row and the post have succeeded.
    Transacao t;
    GravaAcesso(r.texto(QStringLiteral("descricao")), &r, tabela);
    const qint64 id = r.grava();
    t.confirma();
    // Reopening by the id grava returned loads the posted row, so a new row now carries its id;
    // edita puts it back in change state.
    r.abrePorId(id);
    r.edita();
}

} // namespace

// Checks in order: description present, file type present, description unique among all
// definitions, then the text-file source limit.
QString GravaExportacao(Registro& r) {
    const QString descricao = r.texto(QStringLiteral("descricao")).trimmed();
    if (descricao.isEmpty())
        return recusa(QStringLiteral("Informe a descrição para a exportação!"), QStringLiteral("descricao"));
    // A null or negative type is refused; 0 passes this check.
    if (r.nulo(QStringLiteral("idtipoarquivo")) || r.valor(QStringLiteral("idtipoarquivo")).toInt() < 0)
        return recusa(QStringLiteral("Informe o tipo de arquivo para a exportação!"), QStringLiteral("idtipoarquivo"));
    // A new row has no id yet: 0 stands for it, so the uniqueness query excludes nothing and the
    // source count below is skipped.
    const bool novo = r.estado() == Registro::Estado::Inserindo;
    const qint64 id = novo ? 0 : r.id();
    // Uniqueness spans every row of exportacoes, not only the session's module, unlike the group
    // check in GravaGrupo.
    if (Sql::existe(QStringLiteral("select id from exportacoes where id<>? and descricao=?"), {id, descricao}))
        return recusa(QStringLiteral("Já existe uma outra exportação de dados com a mesma descrição!"), QStringLiteral("descricao"));
    // Only an existing definition can already hold sources: switching one with 25 sources to TXT
    // or CSV is refused, and the message shows 25. The count query runs a second time for the
    // message.
    if (ehTexto(r.valor(QStringLiteral("idtipoarquivo")).toInt()) && id > 0 && fontes(id) > kMaximoFontesTexto)
        return recusa(limiteTexto(fontes(id)), QStringLiteral("idtipoarquivo"));
    r.define(QStringLiteral("descricao"), descricao);
    // The module is set only on insert; an existing definition keeps its own.
    if (novo)
        r.define(QStringLiteral("modulo"), sessao().modulo);
    grava(r, QStringLiteral("exportacoes"));
    return {};
}

// With no sources, coalesce gives 0 and the first source gets 1; with orders 1, 2 and 5 the next
// is 6, so gaps are not filled.
int ProximaOrdem(qint64 idExportacao) {
    return Sql::valor(QStringLiteral("select coalesce(max(ordem), 0) from itens_exportacao where idexportacao=?"), {idExportacao}).toInt() + 1;
}

QString GravaFonte(Registro& r) {
    const qint64 exportacao = r.valor(QStringLiteral("idexportacao")).toLongLong();
    const bool novo = r.estado() == Registro::Estado::Inserindo;
    const qint64 id = novo ? 0 : r.id();
    // The order is filled before the checks so the uniqueness test below sees the real value; a
    // refused save still leaves it set on the row.
    if (r.nulo(QStringLiteral("ordem")) || r.valor(QStringLiteral("ordem")).toInt() <= 0)
        r.define(QStringLiteral("ordem"), ProximaOrdem(exportacao));
    const int ordem = r.valor(QStringLiteral("ordem")).toInt();
    const QString descricao = r.texto(QStringLiteral("descricao")).trimmed();
    if (descricao.isEmpty())
        return recusa(QStringLiteral("Informe a descrição para o item da exportação!"), QStringLiteral("descricao"));
    if (r.nulo(QStringLiteral("nulos")) || r.valor(QStringLiteral("nulos")).toInt() < 0)
        return recusa(QStringLiteral("Informe o tipo de tratamento para valores nulos!"), QStringLiteral("nulos"));
    // The query text goes through Sql::texto before trimming, so a query of only blanks is
    // refused.
    if (Sql::texto(r.valor(QStringLiteral("sql"))).trimmed().isEmpty())
        return recusa(QStringLiteral("Informe a consulta para a fonte de dados!"), QStringLiteral("sql"));
    // The order is unique within the definition; for a new row, id 0 excludes nothing.
    if (Sql::existe(QStringLiteral("select id from itens_exportacao where idexportacao=? and ordem=? and id<>?"), {exportacao, ordem, id}))
        return recusa(QStringLiteral("Já existe uma outra fonte de dados com a mesma ordem para esta exportação!"), QStringLiteral("ordem"));
    const qint64 mestre = r.valor(QStringLiteral("idmestre")).toLongLong();
    // A master must be a source of the same definition whose order is not above this one's: a
    // master at order 4 with this source at 3 is refused, naming 4 and 3.
    if (mestre > 0) {
        QSqlQuery q = Sql::executa(QStringLiteral("select ordem, descricao from itens_exportacao where id=? and idexportacao=?"),
                                   {mestre, exportacao});
        if (!q.next())
            return recusa(QStringLiteral("A fonte de dados mestre escolhida não pertence a esta exportação!"), QStringLiteral("idmestre"));
        if (q.value(0).toInt() > ordem)
            return recusa(QStringLiteral("ATENÇÃO: foi selecionada como fonte de dados mestre a consulta ") + aspas(q.value(1).toString()) +
                              QStringLiteral(", com uma ordem superior (%1) à ordem da fonte atual (%2)! Reveja a ordem da fonte atual "
                                             "posicionando-a após a fonte mestre.").arg(q.value(0).toInt()).arg(ordem),
                          QStringLiteral("ordem"));
    } else {
        // With no master (0 or negative), both the master id and the relation are cleared, so no
        // stale relation stays on the row.
        r.define(QStringLiteral("idmestre"), 0);
        r.define(QStringLiteral("relacaomestre"), QString());
    }
    // An existing source may already be the master of others. Any of its details with a lower
    // order than this source's new order refuses the save, naming the first by order. A new source
    // cannot be a master yet.
    if (!novo) {
        QSqlQuery q = Sql::executa(QStringLiteral("select ordem, descricao from itens_exportacao where idmestre=? and ordem<? order by ordem"),
                                   {id, ordem});
        if (q.next())
            return recusa(QStringLiteral("ATENÇÃO: a consulta detalhe ") + aspas(q.value(1).toString()) +
                              QStringLiteral(" foi definida com sua ordem (%1) inferior à ordem da fonte atual (%2)! Reveja a ordem da "
                                             "fonte atual posicionando-a anterior à fonte detalhe.").arg(q.value(0).toInt()).arg(ordem),
                          QStringLiteral("ordem"));
    }
    // The description is unique within the definition.
    if (Sql::existe(QStringLiteral("select id from itens_exportacao where idexportacao=? and descricao=? and id<>?"), {exportacao, descricao, id}))
        return recusa(QStringLiteral("Já existe uma outra fonte de dados com a mesma descrição para esta exportação!"), QStringLiteral("descricao"));
    // The file type is read from the parent definition, not from this row.
    const int tipo = Sql::valor(QStringLiteral("select idtipoarquivo from exportacoes where id=?"), {exportacao}).toInt();
    // Only a new source adds to the count: with 20 already present, 20 >= 20 refuses and the
    // message shows 21. Editing an existing source never trips this check.
    if (novo && ehTexto(tipo) && fontes(exportacao) >= kMaximoFontesTexto)
        return recusa(limiteTexto(fontes(exportacao) + 1), QStringLiteral("descricao"));
    r.define(QStringLiteral("descricao"), descricao);
    grava(r, QStringLiteral("itens_exportacao"));
    return {};
}

// Moves the source one place up: its order drops by 1, and whichever other source held that order
// rises by 1.
bool Acima(qint64 idFonte) {
    QSqlQuery q = Sql::executa(QStringLiteral("select ordem, idmestre, idexportacao, descricao from itens_exportacao where id=?"), {idFonte});
    if (!q.next())
        return false;
    const int ordem = q.value(0).toInt();
    const qint64 mestre = q.value(1).toLongLong(), exportacao = q.value(2).toLongLong();
    const QString descricao = q.value(3).toString();
    // No source with a lower order means it is already first.
    if (!Sql::existe(QStringLiteral("select id from itens_exportacao where idexportacao=? and ordem<?"), {exportacao, ordem}))
        return false;
    if (mestre > 0) {
        QSqlQuery m = Sql::executa(QStringLiteral("select ordem, descricao from itens_exportacao where id=?"), {mestre});
        // The new order must stay above the master's: with the master at 2 and this source at 3,
        // 3-1 <= 2 refuses. If the master row is not found, the move goes on.
        if (m.next() && ordem - 1 <= m.value(0).toInt()) {
            d().informacao(QStringLiteral("A fonte de dados ") + aspas(descricao) + QStringLiteral(" é uma fonte \"detalhe\" que tem como "
                           "\"fonte mestre\" a fonte de dados ") + aspas(m.value(1).toString()) +
                           QStringLiteral(" e não pode ter uma ordem anterior à mesma!"));
            return false;
        }
    }
    // The first update changes this source by id; the second skips it by id, because it now holds
    // ordem-1 itself. With a gap below, e.g. orders 1 and 3, the source at 3 gets 2 and the second
    // update changes nothing.
    Transacao t;
    Sql::executa(QStringLiteral("update itens_exportacao set ordem=ordem-1 where id=?"), {idFonte});
    Sql::executa(QStringLiteral("update itens_exportacao set ordem=ordem+1 where id<>? and ordem=? and idexportacao=?"),
                 {idFonte, ordem - 1, exportacao});
    t.confirma();
    return true;
}

// The mirror of Acima; p is the next source by order, and only that one is checked for having this
// source as its master.
bool Abaixo(qint64 idFonte) {
    QSqlQuery q = Sql::executa(QStringLiteral("select ordem, idexportacao, descricao from itens_exportacao where id=?"), {idFonte});
    if (!q.next())
        return false;
    const int ordem = q.value(0).toInt();
    const qint64 exportacao = q.value(1).toLongLong();
    const QString descricao = q.value(2).toString();
    QSqlQuery p = Sql::executa(QStringLiteral("select idmestre, descricao from itens_exportacao where idexportacao=? and ordem>? order by ordem"),
                               {exportacao, ordem});
    if (!p.next())
        return false;
    if (p.value(0).toLongLong() == idFonte) {
        d().informacao(QStringLiteral("A fonte de dados ") + aspas(descricao) + QStringLiteral(" foi utilizada como \"fonte mestre\" para a "
                       "fonte de dados detalhe ") + aspas(p.value(1).toString()) + QStringLiteral(" e não pode ter uma ordem posterior à mesma!"));
        return false;
    }
    Transacao t;
    // The same two-step swap in the other direction, confirmed as one.
    Sql::executa(QStringLiteral("update itens_exportacao set ordem=ordem+1 where id=?"), {idFonte});
    Sql::executa(QStringLiteral("update itens_exportacao set ordem=ordem-1 where id<>? and ordem=? and idexportacao=?"),
                 {idFonte, ordem + 1, exportacao});
    t.confirma();
    return true;
}

// Finds the source's description and its definition's description in one joined query; no row
// means nothing to remove.
bool ExcluiFonte(qint64 idFonte) {
    QSqlQuery q = Sql::executa(QStringLiteral("select i.descricao, e.descricao from itens_exportacao i "
                                              "join exportacoes e on e.id=i.idexportacao where i.id=?"), {idFonte});
    if (!q.next())
        return false;
    const QString descricao = q.value(0).toString(), exportacao = q.value(1).toString();
    // A detail whose master is gone would never be written again; the master stays until its details go.
    const QVariant detalhe = Sql::valor(QStringLiteral("select descricao from itens_exportacao where idmestre=? order by ordem"), {idFonte});
    // The code reads an invalid value as "no detail found"; otherwise the first detail by order is
    // the one named.
    if (detalhe.isValid()) {
        d().informacao(QStringLiteral("A fonte de dados ") + aspas(descricao) + QStringLiteral(" é a \"fonte mestre\" da fonte de dados ") +
                       aspas(detalhe.toString()) + QStringLiteral(" e não pode ser excluída! Exclua ou altere antes as fontes detalhe."));
        return false;
    }
    if (!d().pergunta(QStringLiteral("Confirma a exclusão da fonte de dados ") + aspas(descricao) + QLatin1Char('?')))
        return false;
    // The audit entry names both the definition and the source, and it is confirmed together with
    // the delete.
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu fonte de dados de exportação [Exportação: ") + exportacao + QStringLiteral(" - Fonte de dados: ") +
                descricao + QLatin1Char(']'));
    Sql::executa(QStringLiteral("delete from itens_exportacao where id=?"), {idFonte});
    t.confirma();
    return true;
}

// An unknown id returns false without asking anything.
bool ExcluiExportacao(qint64 idExportacao) {
    const QVariant descricao = Sql::valor(QStringLiteral("select descricao from exportacoes where id=?"), {idExportacao});
    if (!descricao.isValid())
        return false;
    if (!d().pergunta(QStringLiteral("Confirma a exclusão da exportação de dados ") + aspas(descricao.toString()) + QLatin1Char('?')))
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu exportação de dados [") + descricao.toString() + QLatin1Char(']'));
    Sql::executa(QStringLiteral("delete from exportacoes where id=?"), {idExportacao});
    t.confirma();
    return true;
}

// Same sequence as GravaExportacao, but without a file type, and with uniqueness limited to the
// session's module.
QString GravaGrupo(Registro& r) {
    const QString descricao = r.texto(QStringLiteral("descricao")).trimmed();
    if (descricao.isEmpty())
        return recusa(QStringLiteral("Informe a descrição para o grupo de exportações!"), QStringLiteral("descricao"));
    const bool novo = r.estado() == Registro::Estado::Inserindo;
    // For an existing group, the check still uses sessao().modulo, the module set when the group
    // was inserted.
    if (Sql::existe(QStringLiteral("select id from grupo_exportacao where id<>? and modulo=? and descricao=?"),
                    {novo ? 0 : r.id(), sessao().modulo, descricao}))
        return recusa(QStringLiteral("Já existe um outro grupo de exportação de dados com a mesma descrição!"), QStringLiteral("descricao"));
    r.define(QStringLiteral("descricao"), descricao);
    if (novo)
        r.define(QStringLiteral("modulo"), sessao().modulo);
    grava(r, QStringLiteral("grupo_exportacao"));
    return {};
}

// Same pattern as ExcluiExportacao, for a group.
bool ExcluiGrupo(qint64 idGrupo) {
    const QVariant descricao = Sql::valor(QStringLiteral("select descricao from grupo_exportacao where id=?"), {idGrupo});
    if (!descricao.isValid())
        return false;
    if (!d().pergunta(QStringLiteral("Confirma a exclusão do grupo de exportações ") + aspas(descricao.toString()) + QLatin1Char('?')))
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu grupo de exportações [") + descricao.toString() + QLatin1Char(']'));
    Sql::executa(QStringLiteral("delete from grupo_exportacao where id=?"), {idGrupo});
    t.confirma();
    return true;
}

// The new member's id comes from the insert's returning clause; nothing checks for an existing
// member with the same pair.
qint64 AdicionaMembro(qint64 idGrupo, qint64 idExportacao) {
    return Sql::valor(QStringLiteral("insert into itens_grupo_exportacao (idgrupo, idexportacao) values (?, ?) returning id"),
                      {idGrupo, idExportacao}).toLongLong();
}

// Points an existing member at another definition.
void AlteraMembro(qint64 idMembro, qint64 idExportacao) {
    Sql::executa(QStringLiteral("update itens_grupo_exportacao set idexportacao=? where id=?"), {idExportacao, idMembro});
}

// The left join keeps a member whose definition row is gone, and its name then comes out empty in
// the question. The inner join with the group means a member without a group gives no row, so the
// function returns false.
bool ExcluiMembro(qint64 idMembro) {
    QSqlQuery q = Sql::executa(QStringLiteral("select e.descricao, g.descricao from itens_grupo_exportacao i "
                                              "join grupo_exportacao g on g.id=i.idgrupo "
                                              "left join exportacoes e on e.id=i.idexportacao where i.id=?"), {idMembro});
    if (!q.next())
        return false;
    if (!d().pergunta(QStringLiteral("Confirma a exclusão do item ") + aspas(q.value(0).toString()) + QStringLiteral(" do grupo ") +
                      aspas(q.value(1).toString()) + QLatin1Char('?')))
        return false;
    Sql::executa(QStringLiteral("delete from itens_grupo_exportacao where id=?"), {idMembro});
    return true;
}

} // namespace DefinicoesExportacao
