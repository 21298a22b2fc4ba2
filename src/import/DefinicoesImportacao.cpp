/*
 * Validates and stores import definitions and groups, and keeps each group's members numbered 1..n
 * in `ordem`. A save checks its rules in a fixed order and stops at the first failure through
 * `recusa`, which shows the message and returns id 0 with the field to focus. When every rule
 * passes, `grava` writes the audit row and the record in one transaction and reopens the record
 * for editing. Each change to a group's members runs in a Transacao that locks the group row with
 * `travaGrupo` before it reads or writes.
 */
#include "DefinicoesImportacao.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Registro.h"
#include "SeloSenha.h"
#include "Sessao.h"
#include "Sql.h"

namespace DefinicoesImportacao {

namespace {

const QString kDescricao = QStringLiteral("descricao");
const QString kOrigem = QStringLiteral("sqlorigem");
const QString kConferencia = QStringLiteral("sqlconferencia");

// The three statements in the order the save checks them: text column, kind column.
const std::pair<QString, QString> kInstrucoes[] = {
    {QStringLiteral("sqlalteracao"), QStringLiteral("idtipoalteracao")},
    {QStringLiteral("sqlexclusao"), QStringLiteral("idtipoexclusao")},
    {QStringLiteral("sqlinsersao"), QStringLiteral("idtipoinsersao")},
};

QString aspas(const QString& t) {
    return QLatin1Char('"') + t + QLatin1Char('"');
}

Dialogos& d() {
    return *sessao().dialogos;
}

// The id 0 tells the caller nothing was saved; `campo` is where the window puts the cursor.
Resultado recusa(const QString& mensagem, const QString& campo) {
    d().informacao(mensagem);
    return {0, campo};
}

QString texto(const Registro& r, const QString& campo) {
    return Sql::texto(r.valor(campo));
}

// A statement kind the run understands: 0 once per run, 1 once per source row.
bool tipoEscolhido(const Registro& r, const QString& campo) {
    // A null kind, or any value other than 0 or 1, counts as not chosen.
    const QVariant v = r.valor(campo);
    return !v.isNull() && (v.toInt() == 0 || v.toInt() == 1);
}

// The kinds whose source query runs as SQL on the source (DBF takes a filter, XML and CSV nothing).
bool origemSql(int tipo) {
    // Access, SQL Server, the Firebird kinds and the system's own base all take SQL here.
    return tipo != DadosConexao::Dbf && tipo != DadosConexao::Xml && tipo != DadosConexao::Csv;
}

// The column's text for `conexao`. An unchanged connection keeps its stored text, so a save that did not
// touch the password neither reseals it nor shows a change in the audit trail; a password this
// installation cannot open stays as it was while the window offers none.
QString textoConexao(const QString& gravado, const DadosConexao& conexao) {
    // `antes` has the stored password opened, so it compares directly with the window's clear one.
    const DadosConexao antes = DadosConexao::le(gravado);
    // The password field exactly as stored, sealed or as typed; `section` counts from 0.
    const QString senhaGravada = gravado.section(QLatin1Char('|'), 3, 3);
    // The window offers no password for an unreadable one, so an empty entry means: keep the
    // stored sealed text.
    if (antes.senhaIlegivel && conexao.senha.isEmpty())
        return QStringList{QString::number(conexao.tipo), conexao.servidor, conexao.usuario, senhaGravada, conexao.porta,
                           conexao.banco}.join(QLatin1Char('|'));
    // The stored text is kept only when nothing changed and its password is already sealed or
    // empty; a password kept as typed in an older row falls through and is sealed now. A new
    // definition passes an empty text, which reads as kind -1 and so never equals a connection
    // that passed validation.
    if (antes == conexao && (senhaGravada.isEmpty() || SeloSenha::selado(senhaGravada)))
        return gravado;
    return conexao.textoArmazenado();
}

// The audit trail shows the connection without its password.
std::optional<QString> semSenha(const QString& campo, const QVariant& valor) {
    if (campo.compare(QLatin1String("dadosconexao"), Qt::CaseInsensitive) != 0 || valor.isNull())
        return std::nullopt;
    return DadosConexao::le(valor.toString()).textoMascarado();
}

void grava(Registro& r, const QString& tabela, const ApresentaValor& apresenta = {}) {
    // If GravaAcesso or the write throws, `confirma` is never reached and nothing is confirmed.
    Transacao t;
    GravaAcesso(r.texto(kDescricao), &r, tabela, apresenta);
    const qint64 id = r.grava();
    t.confirma();
    r.abrePorId(id);
    r.edita();
}

// Members of a group change one group at a time: the group's row is locked first, so two workstations
// reordering the same group never interleave.
void travaGrupo(qint64 idGrupo) {
    // The no-op update takes the row lock, which lasts until the caller's transaction ends;
    // callers run it before reading `ordem` or checking for duplicates.
    Sql::executa(QStringLiteral("update grupo_importacao set modulo=modulo where id=?"), {idGrupo});
}

// `exceto` leaves one member out of the check: 0 when adding, the member itself when replacing, so
// that keeping the same definition is not refused.
bool membroRepetido(qint64 idGrupo, qint64 idImportacao, qint64 exceto) {
    if (!Sql::existe(QStringLiteral("select id from itens_grupo_importacao where idgrupo=? and idimportacao=? and id<>?"),
                     {idGrupo, idImportacao, exceto}))
        return false;
    d().informacao(QStringLiteral("Esta importação já foi adicionada a este grupo!"));
    return true;
}

// Swaps the member with its neighbour before (acima) or after it.
bool move(qint64 idMembro, bool acima) {
    Transacao t;
    // This first read only finds the group to lock.
    QSqlQuery q = Sql::executa(QStringLiteral("select idgrupo, ordem from itens_grupo_importacao where id=?"), {idMembro});
    if (!q.next())
        return false;
    const qint64 grupo = q.value(0).toLongLong();
    travaGrupo(grupo);
    // Read again under the lock, because another workstation may have moved this member between
    // the first read and the lock.
    const int ordem = Sql::valor(QStringLiteral("select ordem from itens_grupo_importacao where id=?"), {idMembro}).toInt();
    // Picks the nearest member on the chosen side, with ties in `ordem` broken by id. Example:
    // moving up the member at 3 picks the one at 2.
    QSqlQuery v = Sql::executa(acima ? QStringLiteral("select first 1 id, ordem from itens_grupo_importacao "
                                                      "where idgrupo=? and ordem<? order by ordem desc, id desc")
                                     : QStringLiteral("select first 1 id, ordem from itens_grupo_importacao "
                                                      "where idgrupo=? and ordem>? order by ordem, id"),
                               {grupo, ordem});
    // The first member has nothing above it and the last has nothing below it, so the result is
    // false and the transaction is left unconfirmed.
    if (!v.next())
        return false;
    const qint64 vizinho = v.value(0).toLongLong();
    const int ordemVizinho = v.value(1).toInt();
    // The two rows swap orders: the member at 3 becomes 2 and its neighbour becomes 3, so the set
    // 1..n is unchanged.
    Sql::executa(QStringLiteral("update itens_grupo_importacao set ordem=? where id=?"), {ordemVizinho, idMembro});
    Sql::executa(QStringLiteral("update itens_grupo_importacao set ordem=? where id=?"), {ordem, vizinho});
    t.confirma();
    return true;
}

} // namespace

Aba AbaDoCampo(const QString& campo) {
    // Matching is in lower case and by substring, so both sqlalteracao and idtipoalteracao land on
    // the Alteracao tab. Any field not matched here, such as sqlorigem or the connection fields,
    // belongs to Origem.
    const QString c = campo.toLower();
    if (c == kDescricao || c.isEmpty())
        return SemAba;
    if (c == kConferencia)
        return Conferencia;
    if (c.contains(QLatin1String("alteracao")))
        return Alteracao;
    if (c.contains(QLatin1String("exclusao")))
        return Exclusao;
    if (c.contains(QLatin1String("insersao")))
        return Insersao;
    return Origem;
}

bool ComecaComSelect(const QString& sql) {
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql.at(i).isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype fim = sql.indexOf(QLatin1Char('\n'), i);
            i = fim < 0 ? n : fim + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
        } else {
            break;
        }
    }
    const QString palavra = sql.mid(i, 7);
    // The word must be followed by the end of the text or by a character that cannot continue an
    // identifier. Example: "  -- x\nSELECT*" gives true, "selected" gives false, and any text
    // shorter than six characters gives false.
    return palavra.left(6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0 &&
           (palavra.size() == 6 || !(palavra.at(6).isLetterOrNumber() || palavra.at(6) == QLatin1Char('_')));
}

Resultado GravaImportacao(Registro& r, const DadosConexao& conexao) {
    const QString descricao = r.texto(kDescricao).trimmed();
    if (descricao.isEmpty())
        return recusa(QStringLiteral("Informe a descrição para a importação!"), kDescricao);
    // Kinds run from 0 to 9; -1, meaning no kind was chosen, stops here.
    if (conexao.tipo < DadosConexao::Access || conexao.tipo > DadosConexao::ProprioSistema)
        return recusa(QStringLiteral("Informe o tipo de conexão!"), kTipoConexao);
    // A "|" in these fields would shift every field after it when the text is read back.
    const std::pair<const QString*, QString> separados[] = {
        {&conexao.servidor, kServidor}, {&conexao.usuario, kUsuario}, {&conexao.senha, kSenha}, {&conexao.porta, kPorta}};
    for (const auto& [valor, campo] : separados)
        if (valor->contains(QLatin1Char('|')))
            return recusa(QStringLiteral("O caractere \"|\" não pode ser usado no servidor, no usuário, na senha ou na porta!"),
                          campo);
    const QString origem = texto(r, kOrigem).trimmed();
    if (origem.isEmpty() && !conexao.dispensaConsulta())
        return recusa(QStringLiteral("Informe a consulta de origem para a importação!"), kOrigem);
    // The engine opens the source query and the check query as row-returning queries.
    if (origemSql(conexao.tipo) && !ComecaComSelect(origem))
        return recusa(QStringLiteral("Somente consultas do tipo \"SELECT\" devem ser utilizadas para a consulta de origem!"), kOrigem);
    const QString conferencia = texto(r, kConferencia);
    // The check query is optional, but when it is given it must be a SELECT for every kind.
    if (!conferencia.trimmed().isEmpty() && !ComecaComSelect(conferencia))
        return recusa(QStringLiteral("Somente consultas do tipo \"SELECT\" devem ser utilizadas para a consulta de conferência!"),
                      kConferencia);
    bool algumaInstrucao = false;
    // Only statements with text need a kind; they are checked in kInstrucoes order, and the first
    // one missing its kind gets the cursor.
    for (const auto& [sql, tipo] : kInstrucoes) {
        if (texto(r, sql).trimmed().isEmpty())
            continue;
        algumaInstrucao = true;
        if (!tipoEscolhido(r, tipo))
            return recusa(QStringLiteral("Selecione o tipo de consulta!"), tipo);
    }
    if (!algumaInstrucao)
        return recusa(QStringLiteral("Ao menos uma das consultas (alteração, exclusão ou insersão) devem ser definidas!"),
                      kInstrucoes[0].first);
    const bool novo = r.estado() == Registro::Estado::Inserindo;
    // Descriptions are unique across all definitions, whatever the module. A new row compares
    // against id 0, so every stored row counts.
    if (Sql::existe(QStringLiteral("select id from importacoes where descricao=? and id<>?"), {descricao, novo ? 0 : r.id()}))
        return recusa(QStringLiteral("Já existe um modelo importação com esta descrição!"), kDescricao);
    r.define(kDescricao, descricao);
    r.define(QStringLiteral("dadosconexao"), textoConexao(novo ? QString() : r.valorGravado(QStringLiteral("dadosconexao")).toString(),
                                                          conexao));
    // Kinds left unset or outside 0 and 1 are stored as null, including those of empty statements.
    for (const auto& [sql, tipo] : kInstrucoes)
        if (!tipoEscolhido(r, tipo))
            r.define(tipo, QVariant());
    if (novo)
        r.define(QStringLiteral("modulo"), sessao().modulo);
    grava(r, QStringLiteral("importacoes"), semSenha);
    return {r.id(), {}};
}

DadosConexao LeDadosConexao(qint64 idImportacao) {
    // When the query gives no text, `le` returns kind -1 with every field empty.
    return DadosConexao::le(Sql::valor(QStringLiteral("select dadosconexao from importacoes where id=?"), {idImportacao}).toString());
}

bool ExcluiImportacao(qint64 idImportacao) {
    const QVariant descricao = Sql::valor(QStringLiteral("select descricao from importacoes where id=?"), {idImportacao});
    if (!descricao.isValid())
        return false;
    if (!d().pergunta(QStringLiteral("Confirma a exclusão da importação ") + aspas(descricao.toString()) + QLatin1Char('?')))
        return false;
    Transacao t;
    // The audit row goes in the same transaction as the deletion.
    GravaAcesso(QStringLiteral("Excluiu importação de dados [") + descricao.toString() + QLatin1Char(']'));
    // The database drops its memberships; the members after each move up, so no group is left with a gap.
    QSqlQuery q = Sql::executa(QStringLiteral("select idgrupo, ordem from itens_grupo_importacao where idimportacao=?"), {idImportacao});
    while (q.next()) {
        // For each group that holds the definition, lock the group, then move every later member
        // up one. Example: with members 1, 2, 3 and the definition at 2, the member at 3 goes to
        // 2, and once the membership is dropped the group reads 1, 2.
        travaGrupo(q.value(0).toLongLong());
        Sql::executa(QStringLiteral("update itens_grupo_importacao set ordem=ordem-1 where idgrupo=? and ordem>?"),
                     {q.value(0), q.value(1)});
    }
    Sql::executa(QStringLiteral("delete from importacoes where id=?"), {idImportacao});
    t.confirma();
    return true;
}

Resultado GravaGrupo(Registro& r) {
    const QString descricao = r.texto(kDescricao).trimmed();
    if (descricao.isEmpty())
        return recusa(QStringLiteral("Informe a descrição para o grupo de importações!"), kDescricao);
    const bool novo = r.estado() == Registro::Estado::Inserindo;
    // An existing group keeps its module; the uniqueness check below applies within that module
    // only.
    const QString modulo = novo ? sessao().modulo : r.texto(QStringLiteral("modulo"));
    if (Sql::existe(QStringLiteral("select id from grupo_importacao where id<>? and descricao=? and modulo=?"),
                    {novo ? 0 : r.id(), descricao, modulo}))
        return recusa(QStringLiteral("Já existe um grupo de importações cadastrado com esta descrição!"), kDescricao);
    r.define(kDescricao, descricao);
    if (novo)
        r.define(QStringLiteral("modulo"), modulo);
    grava(r, QStringLiteral("grupo_importacao"));
    return {r.id(), {}};
}

bool ExcluiGrupo(qint64 idGrupo) {
    const QVariant descricao = Sql::valor(QStringLiteral("select descricao from grupo_importacao where id=?"), {idGrupo});
    if (!descricao.isValid())
        return false;
    if (!d().pergunta(QStringLiteral("Confirma a exclusão do grupo de importações ") + aspas(descricao.toString()) + QLatin1Char('?')))
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu grupo de importações [") + descricao.toString() + QLatin1Char(']'));
    Sql::executa(QStringLiteral("delete from grupo_importacao where id=?"), {idGrupo});
    t.confirma();
    return true;
}

qint64 AdicionaMembro(qint64 idGrupo, qint64 idImportacao) {
    Transacao t;
    // Taking the lock before the duplicate check and the max read keeps two workstations from
    // adding the same definition, or the same order, at once.
    travaGrupo(idGrupo);
    if (membroRepetido(idGrupo, idImportacao, 0))
        return 0;
    // The new member goes last: max(ordem)+1, or 1 in an empty group through coalesce. Example:
    // orders 1..3 give 4.
    const qint64 id = Sql::valor(QStringLiteral("insert into itens_grupo_importacao (idgrupo, idimportacao, ordem) "
                                                "values (?, ?, (select coalesce(max(ordem), 0) + 1 from itens_grupo_importacao "
                                                "where idgrupo=?)) returning id"),
                                 {idGrupo, idImportacao, idGrupo}).toLongLong();
    t.confirma();
    return id;
}

bool AlteraMembro(qint64 idMembro, qint64 idImportacao) {
    // Read before the transaction only to learn which group to lock; a missing member returns
    // false.
    const QVariant grupo = Sql::valor(QStringLiteral("select idgrupo from itens_grupo_importacao where id=?"), {idMembro});
    if (!grupo.isValid())
        return false;
    Transacao t;
    travaGrupo(grupo.toLongLong());
    if (membroRepetido(grupo.toLongLong(), idImportacao, idMembro))
        return false;
    // Only the definition changes; `ordem` stays, so the member keeps its place.
    Sql::executa(QStringLiteral("update itens_grupo_importacao set idimportacao=? where id=?"), {idImportacao, idMembro});
    t.confirma();
    return true;
}

bool ExcluiMembro(qint64 idMembro) {
    // The left join still finds a member whose definition row is gone; its name then shows as
    // empty quotes.
    QSqlQuery q = Sql::executa(QStringLiteral("select i.descricao, g.descricao, m.idgrupo from itens_grupo_importacao m "
                                              "join grupo_importacao g on g.id=m.idgrupo "
                                              "left join importacoes i on i.id=m.idimportacao where m.id=?"), {idMembro});
    if (!q.next())
        return false;
    const qint64 grupo = q.value(2).toLongLong();
    if (!d().pergunta(QStringLiteral("Confirma a exclusão da importação ") + aspas(q.value(0).toString()) + QStringLiteral(" do grupo ") +
                      aspas(q.value(1).toString()) + QLatin1Char('?')))
        return false;
    // The group is locked only after the answer, so the lock is not held while the question is
    // open.
    Transacao t;
    travaGrupo(grupo);
    // Read again under the lock, because another workstation may have removed or moved the member
    // since the first read.
    const QVariant ordem = Sql::valor(QStringLiteral("select ordem from itens_grupo_importacao where id=?"), {idMembro});
    if (!ordem.isValid())
        return false;
    Sql::executa(QStringLiteral("delete from itens_grupo_importacao where id=?"), {idMembro});
    // Members after the removed one move up one place, so the orders stay 1..n.
    Sql::executa(QStringLiteral("update itens_grupo_importacao set ordem=ordem-1 where idgrupo=? and ordem>?"), {grupo, ordem});
    t.confirma();
    return true;
}

bool Acima(qint64 idMembro) {
    return move(idMembro, true);
}

bool Abaixo(qint64 idMembro) {
    return move(idMembro, false);
}

} // namespace DefinicoesImportacao
