/*
 * Moves import definitions, and groups of them, between the database and data-packet files.
 * tabelaImportacao and tabelaGrupo build a packet from the tables, with connection data written
 * without its password. A group file has one header row with Tipo 0 and member rows with Tipo 1.
 * The import methods read a file through imp or gim, check its fields and write inside one
 * Transacao, which is confirmed only after every row is written. Definitions and groups match
 * stored ones by description within the session's module.
 */
#include "TrocaImportacao.h"

#include "DadosConexao.h"
#include "Sessao.h"
#include "Sql.h"

#include <QSet>

#include <algorithm>

namespace {

// The definition's columns as both files carry them, after Tipo, Ordem and Descricao in a group file.
void adicionaColunas(PacoteDados& t) {
    // These fields follow kColunas' order, because adiciona copies query columns into fields by
    // position.
    t.adicionaCampo(QStringLiteral("SQLOrigem"), TipoCampo::Memo);
    t.adicionaCampo(QStringLiteral("SQLConferencia"), TipoCampo::Memo);
    t.adicionaCampo(QStringLiteral("IDTipoAlteracao"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("SQLAlteracao"), TipoCampo::Memo);
    t.adicionaCampo(QStringLiteral("IDTipoExclusao"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("SQLExclusao"), TipoCampo::Memo);
    t.adicionaCampo(QStringLiteral("IDTipoInsersao"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("SQLInsersao"), TipoCampo::Memo);
}

// One list serves the select and the insert. With each ", " turned into "=?, ", it also serves the
// update's set clause.
const QString kColunas = QStringLiteral("sqlorigem, sqlconferencia, idtipoalteracao, sqlalteracao, idtipoexclusao, sqlexclusao, "
                                        "idtipoinsersao, sqlinsersao");

// Appends the rows of a query whose columns are the table's, in order; the connection goes without its
// password.
void adiciona(PacoteDados& t, const QString& sql, const QVariantList& binds) {
    // The index of DadosConexao in the table; -1 when it has none, so then no column is treated as
    // the connection.
    const int conexao = t.indice(QStringLiteral("DadosConexao"));
    QSqlQuery q = Sql::executa(sql, binds);
    while (q.next()) {
        LinhaPacote& l = t.adicionaLinha();
        for (int c = 0; c < t.campos.size(); ++c) {
            const QVariant v = q.value(c);
            // Null values are skipped, leaving that field as adicionaLinha created it.
            if (v.isNull())
                continue;
            // An empty connection stays empty; any other is parsed and rewritten by textoSemSenha.
            // Inteiro32 fields take a 64-bit integer, and the rest go through Sql::texto.
            if (c == conexao)
                l.valores[c] = v.toString().isEmpty() ? QString() : DadosConexao::le(v.toString()).textoSemSenha();
            else
                l.valores[c] = t.campos[c].tipo == TipoCampo::Inteiro32 ? QVariant(v.toLongLong()) : QVariant(Sql::texto(v));
        }
    }
}

// Pointers into t.linhas for the rows PacoteDados::atual accepts; they hold only while t is
// unchanged.
QList<const LinhaPacote*> atuais(const PacoteDados& t) {
    QList<const LinhaPacote*> r;
    for (const LinhaPacote& l : t.linhas)
        if (PacoteDados::atual(l))
            r.append(&l);
    return r;
}

QString texto(const PacoteDados& t, const LinhaPacote& l, const QString& campo) {
    return Sql::texto(t.valor(l, campo));
}

void exigeCampos(const PacoteDados& t, bool grupo) {
    QStringList nomes{QStringLiteral("Descricao"), QStringLiteral("DadosConexao")};
    if (grupo)
        nomes << QStringLiteral("Tipo") << QStringLiteral("Ordem");
    // A missing field throws an Erro that names it. Every file needs Descricao and DadosConexao; a
    // group file also needs Tipo and Ordem.
    for (const QString& n : nomes)
        if (t.indice(n) < 0)
            throw Erro(QStringLiteral("O arquivo não tem o campo %1.").arg(n));
}

QString descricaoDe(const PacoteDados& t, const LinhaPacote& l) {
    // The description is trimmed, and a blank one throws, since the description is what matches a
    // stored definition.
    const QString d = texto(t, l, QStringLiteral("Descricao")).trimmed();
    if (d.isEmpty())
        throw Erro(QStringLiteral("O arquivo contém uma linha sem descrição."));
    return d;
}

qint64 importacaoExistente(const QString& descricao) {
    // Callers read a result of 0 or less as no stored definition.
    return Sql::valor(QStringLiteral("select id from importacoes where descricao=? and modulo=?"), {descricao, sessao().modulo}).toLongLong();
}

// Stores a definition row of the file over `existente` (keeping its id and, when the file brings none,
// its password) or as a new one.
qint64 gravaImportacao(const PacoteDados& t, const LinhaPacote& l, const QString& descricao, qint64 existente) {
    DadosConexao conexao = DadosConexao::le(texto(t, l, QStringLiteral("DadosConexao")));
    QString dadosConexao = conexao.textoArmazenado();
    // When the file brings no password, the stored one is kept: part 3 of the stored '|'-separated
    // text goes between parts 0–2 and 4 onward of the new text. E.g. "a|b|c||e" with stored
    // "a|b|c|s|e" gives "a|b|c|s|e".
    if (existente > 0 && conexao.senha.isEmpty()) {
        const QString gravado = Sql::valor(QStringLiteral("select dadosconexao from importacoes where id=?"), {existente}).toString();
        const QString senhaGravada = gravado.section(QLatin1Char('|'), 3, 3);
        if (!senhaGravada.isEmpty())
            dadosConexao = QStringList{dadosConexao.section(QLatin1Char('|'), 0, 2), senhaGravada, dadosConexao.section(QLatin1Char('|'), 4)}
                               .join(QLatin1Char('|'));
    }
    // An empty DadosConexao in the file is stored as null, whatever textoArmazenado made of it.
    if (texto(t, l, QStringLiteral("DadosConexao")).isEmpty())
        dadosConexao.clear();
    QVariantList valores{descricao, dadosConexao.isEmpty() ? QVariant() : QVariant(dadosConexao)};
    for (const char* c : {"SQLOrigem", "SQLConferencia", "IDTipoAlteracao", "SQLAlteracao", "IDTipoExclusao", "SQLExclusao",
                          "IDTipoInsersao", "SQLInsersao"}) {
        const QVariant v = t.valor(l, QLatin1String(c));
        // Nulls stay null, IDTipo fields become int and the rest text, in kColunas order to match
        // the placeholders.
        valores << (v.isNull() ? QVariant() : QLatin1String(c).startsWith(QLatin1String("IDTipo")) ? QVariant(v.toInt()) : QVariant(Sql::texto(v)));
    }
    valores << sessao().modulo;
    if (existente > 0) {
        // The update keeps the id. The set clause ends "...sqlinsersao=?, modulo=? where id=?", so
        // the eleven values plus the id fill its twelve parameters.
        Sql::executa(QStringLiteral("update importacoes set descricao=?, dadosconexao=?, ") + QString(kColunas).replace(QLatin1String(", "), QLatin1String("=?, ")) +
                         QStringLiteral("=?, modulo=? where id=?"),
                     valores + QVariantList{existente});
        return existente;
    }
    // Eleven placeholders: the description, the connection, the eight columns and the module. The
    // new id comes back through returning.
    return Sql::valor(QStringLiteral("insert into importacoes (descricao, dadosconexao, ") + kColunas +
                          QStringLiteral(", modulo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning id"),
                      valores).toLongLong();
}

} // namespace

PacoteDados TrocaImportacao::tabelaImportacao(qint64 id) {
    PacoteDados t;
    t.adicionaCampo(QStringLiteral("DadosConexao"), TipoCampo::Texto, 250);
    t.adicionaCampo(QStringLiteral("Descricao"), TipoCampo::Texto, 50);
    adicionaColunas(t);
    adiciona(t, QStringLiteral("select dadosconexao, descricao, ") + kColunas + QStringLiteral(" from importacoes where id=?"), {id});
    // No row means no definition has this id; the Erro goes to the caller.
    if (t.linhas.isEmpty())
        throw Erro(QStringLiteral("Importação não encontrada (id %1).").arg(id));
    return t;
}

PacoteDados TrocaImportacao::tabelaGrupo(qint64 id) {
    PacoteDados t;
    t.adicionaCampo(QStringLiteral("Tipo"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("Ordem"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("Descricao"), TipoCampo::Texto, 50);
    t.adicionaCampo(QStringLiteral("DadosConexao"), TipoCampo::Texto, 250);
    adicionaColunas(t);
    // The group's header row: Tipo 0, Ordem 0, its description, and blank or zero values in every
    // definition field.
    adiciona(t, QStringLiteral("select 0, 0, descricao, '', '', '', 0, '', 0, '', 0, '' from grupo_importacao where id=?"), {id});
    if (t.linhas.isEmpty())
        throw Erro(QStringLiteral("Grupo de importações não encontrado (id %1).").arg(id));
    // Member rows with Tipo 1, in the group's order with ties broken by item id; the select lists
    // its columns in the table's field order.
    adiciona(t, QStringLiteral("select 1, m.ordem, i.descricao, i.dadosconexao, i.sqlorigem, i.sqlconferencia, i.idtipoalteracao, "
                               "i.sqlalteracao, i.idtipoexclusao, i.sqlexclusao, i.idtipoinsersao, i.sqlinsersao from importacoes i "
                               "join itens_grupo_importacao m on m.idimportacao=i.id where m.idgrupo=? order by m.ordem, m.id"), {id});
    return t;
}

bool TrocaImportacao::Exportaimportacao(qint64 id, const QString& escolhido) {
    try {
        return imp.grava(tabelaImportacao(id), escolhido);
    } catch (const Erro& e) {
        // An Erro is shown to the user here instead of being passed on; the method then returns
        // false.
        sessao().dialogos->atencao(e.texto());
        return false;
    }
}

bool TrocaImportacao::ExportaGrupo(qint64 id, const QString& escolhido) {
    try {
        return gim.grava(tabelaGrupo(id), escolhido);
    } catch (const Erro& e) {
        sessao().dialogos->atencao(e.texto());
        return false;
    }
}

bool TrocaImportacao::ImportarImportacao(const QString& arquivo) {
    erro.clear();
    imp.todos = false;
    const auto t = imp.le(arquivo, QStringLiteral("O arquivo selecionado não se refere a um arquivo de importações!"),
                          QStringLiteral("Houve um erro ao tentar abrir o arquivo de relatório!\r\n\r\n"));
    // When the read fails, imp.le was given both messages; this returns false with erro left
    // empty.
    if (!t)
        return false;
    try {
        exigeCampos(*t, false);
        // Only the first current row is stored; any further rows are ignored.
        const QList<const LinhaPacote*> linhas = atuais(*t);
        if (linhas.isEmpty())
            throw Erro(QStringLiteral("O arquivo não contém a importação."));
        const QString descricao = descricaoDe(*t, *linhas.first());
        Transacao transacao;
        const qint64 existente = importacaoExistente(descricao);
        // If the user declines to replace, this returns false without confirming the transaction,
        // with erro empty.
        if (existente > 0 && !imp.substitui(QStringLiteral("ATENÇÃO: já existe uma importação de dados com esta mesma descrição (") +
                                            descricao + QStringLiteral(")!\r\n\r\nSubstituir a importação existente?")))
            return false;
        gravaImportacao(*t, *linhas.first(), descricao, existente);
        transacao.confirma();
    } catch (const Erro& e) {
        // Failures go into erro for the caller, unlike the export methods, which show them.
        erro = e.texto();
        return false;
    }
    return true;
}

bool TrocaImportacao::ImportarGrupo(const QString& arquivo) {
    erro.clear();
    const auto t = gim.le(arquivo, QStringLiteral("O arquivo selecionado não se refere a um arquivo de grupo importações!"),
                          QStringLiteral("Houve um erro ao tentar abrir o arquivo de grupo de importações!\r\n\r\n"));
    if (!t) {
        gim.todos = false;
        return false;
    }
    bool ok = false;
    try {
        exigeCampos(*t, true);
        const QList<const LinhaPacote*> linhas = atuais(*t);
        const auto tipo = [&](const LinhaPacote* l) { return t->valor(*l, QStringLiteral("Tipo")).toInt(); };
        // The first Tipo 0 row is the group header; any other Tipo 0 rows are ignored.
        const auto cabecalho = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaPacote* l) { return tipo(l) == 0; });
        if (cabecalho == linhas.end())
            throw Erro(QStringLiteral("O arquivo não contém a linha do grupo."));
        const QString descricao = descricaoDe(*t, **cabecalho);
        Transacao transacao;
        qint64 grupo = Sql::valor(QStringLiteral("select id from grupo_importacao where descricao=? and modulo=?"),
                                  {descricao, sessao().modulo}).toLongLong();
        if (grupo > 0) {
            if (!gim.substitui(QStringLiteral("ATENÇÃO: já existe um grupo de importações de dados com esta mesma descrição (") + descricao +
                               QStringLiteral(")!\r\n\r\nSubstituir o grupo existente?"))) {
                gim.todos = false;
                return false;
            }
            // Replacing a group drops all its member links; the definitions stay and are
            // overwritten below by description.
            Sql::executa(QStringLiteral("delete from itens_grupo_importacao where idgrupo=?"), {grupo});
            Sql::executa(QStringLiteral("update grupo_importacao set descricao=?, modulo=? where id=?"), {descricao, sessao().modulo, grupo});
        } else {
            grupo = Sql::valor(QStringLiteral("insert into grupo_importacao (descricao, modulo) values (?, ?) returning id"),
                               {descricao, sessao().modulo}).toLongLong();
        }
        // Members in the file's order, numbered 1..n whatever orders it carries; a definition once.
        QList<const LinhaPacote*> membros;
        for (const LinhaPacote* l : linhas)
            if (tipo(l) == 1)
                membros.append(l);
        // A stable sort by Ordem keeps the file's order among equal values, e.g. orders 5, 2, 2
        // give the second row, the third, then the first.
        std::stable_sort(membros.begin(), membros.end(), [&](const LinhaPacote* a, const LinhaPacote* b) {
            return t->valor(*a, QStringLiteral("Ordem")).toInt() < t->valor(*b, QStringLiteral("Ordem")).toInt();
        });
        QSet<qint64> postos;
        int ordem = 0;
        for (const LinhaPacote* m : membros) {
            const QString membro = descricaoDe(*t, *m);
            const qint64 id = gravaImportacao(*t, *m, membro, importacaoExistente(membro));
            // Two members with one description resolve to the same id. The later one still
            // overwrites the definition, but adds no second link, and ordem skips no number.
            if (postos.contains(id))
                continue;
            postos.insert(id);
            Sql::executa(QStringLiteral("insert into itens_grupo_importacao (idgrupo, idimportacao, ordem) values (?, ?, ?)"),
                         {grupo, id, ++ordem});
        }
        transacao.confirma();
        ok = true;
    } catch (const Erro& e) {
        erro = e.texto();
    }
    gim.todos = false;
    return ok;
}
