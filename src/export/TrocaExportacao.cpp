/*
 * Moves export definitions and groups between the database and a PacoteDados file, one table whose
 * rows are told apart by the Tipo column. The export side fills the columns laid out by
 * tabelaVazia with queries that select values in the same order, so some columns carry other data
 * depending on the row kind. The import side finds rows through Leitura, stores definitions before
 * their sources and groups before their members, and maps the file's IDs to the stored ones. An
 * Erro while exporting becomes a warning; while importing it becomes the erro text.
 */
#include "TrocaExportacao.h"

#include "Sessao.h"
#include "Sql.h"

#include <QHash>

namespace {

enum Tipo { Definicao = 0, Fonte = 1, Grupo = 2, Membro = 3 };

// The group layout inserts IDExportacao as the third column, shifting every later column by one,
// so each tabelaGrupo query selects one more value.
PacoteDados tabelaVazia(bool grupo) {
    PacoteDados t;
    t.adicionaCampo(QStringLiteral("Tipo"), TipoCampo::Inteiro32, 0, true);
    t.adicionaCampo(QStringLiteral("ID"), TipoCampo::Inteiro32, 0, true);
    if (grupo)
        t.adicionaCampo(QStringLiteral("IDExportacao"), TipoCampo::Inteiro32, 0, true);
    t.adicionaCampo(QStringLiteral("Ordem"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("Descricao"), TipoCampo::Texto, 100);
    t.adicionaCampo(QStringLiteral("IDTipoArquivo"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("NomeArquivo"), TipoCampo::Texto, 255);
    t.adicionaCampo(QStringLiteral("Separador"), TipoCampo::Texto, 1);
    t.adicionaCampo(QStringLiteral("Nulos"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("SQL"), TipoCampo::Memo);
    return t;
}

// Appends the rows of a query whose columns are the table's, in order.
void adiciona(PacoteDados& t, const QString& sql, const QVariantList& binds) {
    // Column c of the query fills field c, so the query must select the table's columns in order.
    // Null values leave the field unset; Inteiro32 fields get 64-bit integers, others text.
    QSqlQuery q = Sql::executa(sql, binds);
    while (q.next()) {
        LinhaPacote& l = t.adicionaLinha();
        for (int c = 0; c < t.campos.size(); ++c) {
            const QVariant v = q.value(c);
            if (v.isNull())
                continue;
            const TipoCampo tipo = t.campos[c].tipo;
            l.valores[c] = tipo == TipoCampo::Inteiro32 ? QVariant(v.toLongLong()) : QVariant(Sql::texto(v));
        }
    }
}

// A row of the file by column name.
struct Leitura {
    const PacoteDados& t;
    qint64 inteiro(const LinhaPacote& l, const char* campo) const { return t.valor(l, QLatin1String(campo)).toLongLong(); }
    QString texto(const LinhaPacote& l, const char* campo) const { return Sql::texto(t.valor(l, QLatin1String(campo))); }
    QVariant valor(const LinhaPacote& l, const char* campo) const { return t.valor(l, QLatin1String(campo)); }
    // Rows PacoteDados::atual rejects are skipped, and file order is kept.
    QList<const LinhaPacote*> linhas(Tipo tipo) const {
        QList<const LinhaPacote*> r;
        for (const LinhaPacote& l : t.linhas)
            if (PacoteDados::atual(l) && inteiro(l, "Tipo") == tipo)
                r.append(&l);
        return r;
    }
    const LinhaPacote* linha(Tipo tipo, qint64 id) const {
        for (const LinhaPacote* l : linhas(tipo))
            if (inteiro(*l, "ID") == id)
                return l;
        return nullptr;
    }
};

void exigeCampos(const PacoteDados& t, bool grupo) {
    QStringList nomes{QStringLiteral("Tipo"), QStringLiteral("ID"), QStringLiteral("Descricao")};
    if (grupo)
        nomes << QStringLiteral("IDExportacao");
    for (const QString& n : nomes)
        if (t.indice(n) < 0)
            throw Erro(QStringLiteral("O arquivo não tem o campo %1.").arg(n));
}

// Stores a definition row of the file, replacing (sources removed, row changed) the one of `existente`.
qint64 gravaDefinicao(const Leitura& l, const LinhaPacote& d, qint64 existente) {
    // NomeArquivo and Separador go in as null when the file row has no value for them, and the row
    // is stored under the session's module.
    const QVariantList valores{l.texto(d, "Descricao"), l.inteiro(d, "IDTipoArquivo"), l.valor(d, "NomeArquivo").isValid()
                               ? QVariant(l.texto(d, "NomeArquivo")) : QVariant(), l.valor(d, "Separador").isValid()
                               ? QVariant(l.texto(d, "Separador")) : QVariant(), sessao().modulo};
    // Replacing keeps the existing id, so group memberships pointing at it remain; the old sources
    // are deleted so the file's sources replace them rather than being added beside them.
    if (existente > 0) {
        Sql::executa(QStringLiteral("delete from itens_exportacao where idexportacao=?"), {existente});
        Sql::executa(QStringLiteral("update exportacoes set descricao=?, idtipoarquivo=?, nomearquivo=?, separador=?, modulo=? where id=?"),
                     valores + QVariantList{existente});
        return existente;
    }
    return Sql::valor(QStringLiteral("insert into exportacoes (descricao, idtipoarquivo, nomearquivo, separador, modulo) "
                                     "values (?, ?, ?, ?, ?) returning id"), valores).toLongLong();
}

// Stores a source row under `definicao`; its master is found by the master row's description among the
// sources already stored, so a master that comes later in the file is left empty.
void gravaFonte(const Leitura& l, const LinhaPacote& f, qint64 definicao) {
    // A file value of 0 or less stores 0 as master; a positive one starts as null, which stays
    // when no current source row has that ID.
    QVariant mestre = 0;
    if (const qint64 idMestre = l.inteiro(f, "IDTipoArquivo"); idMestre > 0) {
        mestre = QVariant();
        if (const LinhaPacote* m = l.linha(Fonte, idMestre))
            mestre = Sql::valor(QStringLiteral("select id from itens_exportacao where idexportacao=? and descricao=?"),
                                {definicao, l.texto(*m, "Descricao")});
    }
    // In a source row the relation travels in NomeArquivo; an empty one is stored as null.
    const QString relacao = l.texto(f, "NomeArquivo");
    Sql::executa(QStringLiteral("insert into itens_exportacao (idexportacao, ordem, descricao, sql, idmestre, relacaomestre, nulos) "
                                "values (?, ?, ?, ?, ?, ?, ?)"),
                 {definicao, l.inteiro(f, "Ordem"), l.texto(f, "Descricao"), l.texto(f, "SQL"), mestre,
                  relacao.isEmpty() ? QVariant() : QVariant(relacao), l.inteiro(f, "Nulos")});
}

qint64 definicaoExistente(const QString& descricao) {
    // Matches by description within the session's module; no match gives 0, which callers treat as
    // a new definition.
    return Sql::valor(QStringLiteral("select id from exportacoes where descricao=? and modulo=?"), {descricao, sessao().modulo}).toLongLong();
}

// Read against the file's columns, idmestre lands in IDTipoArquivo, relacaomestre in NomeArquivo,
// and Separador is empty; this fits only the layout without IDExportacao.
const QString kFonte = QStringLiteral("select 1, id, ordem, descricao, idmestre, relacaomestre, '', nulos, sql from itens_exportacao ");

} // namespace

PacoteDados TrocaExportacao::tabelaExportacao(qint64 id) {
    PacoteDados t = tabelaVazia(false);
    // The definition row has Ordem 0, Nulos 0 and no SQL; a missing definition throws before any
    // source is read.
    adiciona(t, QStringLiteral("select 0, id, 0, descricao, idtipoarquivo, nomearquivo, separador, 0, null from exportacoes where id=?"), {id});
    if (t.linhas.isEmpty())
        throw Erro(QStringLiteral("Exportação não encontrada (id %1).").arg(id));
    adiciona(t, kFonte + QStringLiteral("where idexportacao=? order by ordem, id"), {id});
    return t;
}

PacoteDados TrocaExportacao::tabelaGrupo(qint64 id) {
    PacoteDados t = tabelaVazia(true);
    // Definition rows carry IDExportacao 0 and Ordem 0; a group without members adds none, and the
    // group's own row is checked only afterwards.
    adiciona(t, QStringLiteral("select 0, id, 0, 0, descricao, idtipoarquivo, nomearquivo, separador, 0, null from exportacoes "
                               "where id in (select idexportacao from itens_grupo_exportacao where idgrupo=?) order by id"), {id});
    adiciona(t, QStringLiteral("select 1, id, idexportacao, ordem, descricao, idmestre, relacaomestre, '', nulos, sql from itens_exportacao "
                               "where idexportacao in (select idexportacao from itens_grupo_exportacao where idgrupo=?) order by ordem, id"), {id});
    // The group exists only if its query added a row, so the row count is compared before and
    // after.
    const qsizetype antes = t.linhas.size();
    adiciona(t, QStringLiteral("select 2, id, 0, 0, descricao, 0, null, null, 0, null from grupo_exportacao where id=?"), {id});
    if (t.linhas.size() == antes)
        throw Erro(QStringLiteral("Grupo de exportações não encontrado (id %1).").arg(id));
    // Member rows carry idgrupo in Ordem and idexportacao in IDTipoArquivo, with no description.
    adiciona(t, QStringLiteral("select 3, id, 0, idgrupo, null, idexportacao, null, null, 0, null from itens_grupo_exportacao "
                               "where idgrupo=? order by id"), {id});
    return t;
}

bool TrocaExportacao::ExportaExportacao(qint64 id, const QString& escolhido) {
    // Any Erro from building or writing the table is shown as a warning and gives false.
    try {
        return exp.grava(tabelaExportacao(id), escolhido);
    } catch (const Erro& e) {
        sessao().dialogos->atencao(e.texto());
        return false;
    }
}

bool TrocaExportacao::ExportaGrupo(qint64 id, const QString& escolhido) {
    try {
        return gex.grava(tabelaGrupo(id), escolhido);
    } catch (const Erro& e) {
        sessao().dialogos->atencao(e.texto());
        return false;
    }
}

bool TrocaExportacao::ImportarExportacao(const QString& arquivo) {
    erro.clear();
    exp.todos = false;
    const auto t = exp.le(arquivo, QStringLiteral("O arquivo selecionado não se refere a um arquivo de exportações!"),
                          QStringLiteral("Houve um erro ao tentar abrir o arquivo de relatório!\r\n\r\n"));
    // An empty result ends the import with erro still cleared; le receives the wrong-kind and
    // open-error texts.
    if (!t)
        return false;
    try {
        exigeCampos(*t, false);
        const Leitura l{*t};
        // Only the first definition row is stored, and every source row is attached to it whatever
        // definition it came from.
        const QList<const LinhaPacote*> definicoes = l.linhas(Definicao);
        if (definicoes.isEmpty())
            throw Erro(QStringLiteral("O arquivo não contém a linha da exportação."));
        const QString descricao = l.texto(*definicoes.first(), "Descricao");
        const qint64 existente = definicaoExistente(descricao);
        // Declining returns before the transaction opens, so nothing has been written.
        if (existente > 0 && !exp.substitui(QStringLiteral("ATENÇÃO: já existe uma exportação de dados com esta mesma descrição (") + descricao +
                                            QStringLiteral(")!\r\n\r\nSubstituir a exportação existente?")))
            return false;
        Transacao transacao;
        // Sources go in the file's order, which the export writes as ordem then id, so a master
        // earlier in that order is already stored when gravaFonte looks for it.
        const qint64 id = gravaDefinicao(l, *definicoes.first(), existente);
        for (const LinhaPacote* f : l.linhas(Fonte))
            gravaFonte(l, *f, id);
        transacao.confirma();
    } catch (const Erro& e) {
        // The error goes to erro for the caller, not to a dialog.
        erro = e.texto();
        return false;
    }
    return true;
}

bool TrocaExportacao::ImportarGrupo(const QString& arquivo) {
    erro.clear();
    gex.todos = false;
    const auto t = gex.le(arquivo, QStringLiteral("O arquivo selecionado não se refere a um arquivo de grupo de exportações!"),
                          QStringLiteral("Houve um erro ao tentar abrir o arquivo de grupo de exportação!\r\n\r\n"));
    if (!t)
        return false;
    try {
        exigeCampos(*t, true);
        const Leitura l{*t};
        // One transaction spans definitions, sources, groups and members; declining any
        // replacement returns before confirma.
        Transacao transacao;
        QHash<qint64, qint64> definicoes, grupos;
        for (const LinhaPacote* d : l.linhas(Definicao)) {
            const QString descricao = l.texto(*d, "Descricao");
            const qint64 existente = definicaoExistente(descricao);
            if (existente > 0 && !gex.substitui(QStringLiteral("ATENÇÃO: já existe uma exportação de dados com a descrição (") + descricao +
                                                QStringLiteral(")!\r\n\r\nSubstituir a exportação existente?")))
                return false;
            // A file definition 7 stored as 120 lets a source with IDExportacao 7 and a member
            // naming 7 both reach 120.
            definicoes.insert(l.inteiro(*d, "ID"), gravaDefinicao(l, *d, existente));
        }
        // Runs after every definition is stored; a source whose IDExportacao matches no definition
        // row is skipped.
        for (const LinhaPacote* f : l.linhas(Fonte))
            if (const qint64 dono = definicoes.value(l.inteiro(*f, "IDExportacao")); dono > 0)
                gravaFonte(l, *f, dono);
        gex.todos = false;
        for (const LinhaPacote* g : l.linhas(Grupo)) {
            const QString descricao = l.texto(*g, "Descricao");
            qint64 id = Sql::valor(QStringLiteral("select id from grupo_exportacao where descricao=? and modulo=?"),
                                   {descricao, sessao().modulo}).toLongLong();
            if (id > 0) {
                if (!gex.substitui(QStringLiteral("ATENÇÃO: já existe um grupo de exportação com a descrição (") + descricao +
                                   QStringLiteral(")!\r\n\r\nSubstituir o grupo existente?")))
                    return false;
                // Replacing keeps the group's id but deletes its members; the file's members are
                // inserted below.
                Sql::executa(QStringLiteral("delete from itens_grupo_exportacao where idgrupo=?"), {id});
                Sql::executa(QStringLiteral("update grupo_exportacao set descricao=?, modulo=? where id=?"), {descricao, sessao().modulo, id});
            } else {
                id = Sql::valor(QStringLiteral("insert into grupo_exportacao (descricao, modulo) values (?, ?) returning id"),
                                {descricao, sessao().modulo}).toLongLong();
            }
            grupos.insert(l.inteiro(*g, "ID"), id);
        }
        for (const LinhaPacote* m : l.linhas(Membro)) {
            // Stored only when both the group (from Ordem) and the definition (from IDTipoArquivo)
            // came from this file; any other member is dropped.
            const qint64 grupo = grupos.value(l.inteiro(*m, "Ordem")), definicao = definicoes.value(l.inteiro(*m, "IDTipoArquivo"));
            if (grupo > 0 && definicao > 0)
                Sql::executa(QStringLiteral("insert into itens_grupo_exportacao (idgrupo, idexportacao) values (?, ?)"), {grupo, definicao});
        }
        transacao.confirma();
        gex.todos = false;
    } catch (const Erro& e) {
        erro = e.texto();
        return false;
    }
    return true;
}
