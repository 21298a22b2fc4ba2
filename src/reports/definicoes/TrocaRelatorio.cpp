/*
 * Moves one stored report between the database and a ten-column PacoteDados table. tabela runs
 * four queries in a fixed order (report row, attributes, objects, properties), and linha fills
 * each table row. grava reads a table through Leitura, which finds columns by name. It writes
 * everything in one transaction, either rewriting an existing report's children or inserting a new
 * report, and ends with CorrigeNomes. ExportaRelatorio and ImportarRelatorio are the entry points:
 * they go through rel for the file and the replace question, and ImportarRelatorio keeps the new
 * id and any error text.
 */
#include "TrocaRelatorio.h"

#include "Dialogos.h"
#include "ObjetosRelatorio.h"
#include "PacoteDados.h"
#include "Sessao.h"

#include <QMultiHash>
#include <QUuid>

namespace {

// The ten fields of the exchange file, in order.
enum Coluna { Tipo, ID, Titulo, Menu, SubMenu, IDPai, IDTipo, Ordem, Valor, Cabecalho, NColunas };
// These names must follow the Coluna order; Leitura finds each field of a file by these names.
const char* const kNomes[NColunas] = {"Tipo", "ID", "Titulo", "Menu", "SubMenu", "IDPai", "IDTipo", "Ordem", "Valor", "Cabecalho"};

// The values of the Tipo column; they are also the indexes into kConsultas.
enum TipoLinha { LinhaRelatorio = 0, LinhaAtributo = 1, LinhaObjeto = 2, LinhaPropriedade = 3 };

// The rows of one report, the report row first, then its attributes, objects and properties, each in
// id order. Text columns are read as text and written as Windows-1252; property values are bytes already.
const QString kConsultas[] = {
    QStringLiteral("select 0, id, titulo, menu, submenu, 0, 0, 0, sql, cabecalho from relatorios where id = ?"),
    QStringLiteral("select 1, id, null, null, null, idrelatorio, idtipo, ordem, valor, 'False' from relatributorelatorio "
                   "where idrelatorio = ? order by id"),
    QStringLiteral("select 2, id, null, null, null, idrelatorio, idtipo, ordem, nome, 'False' from relobjetos "
                   "where idrelatorio = ? order by id"),
    QStringLiteral("select 3, p.id, null, null, null, p.idobjeto, p.idtipo, null, p.valor, 'False' from relpropriedades p "
                   "join relobjetos o on o.id = p.idobjeto where o.idrelatorio = ? order by p.id"),
};

QSqlQuery prepara(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q = Sql::consulta(db);
    // Forward-only, since each row is read once in order.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErroBanco(q.lastError().text(), sql);
    return q;
}

void executa(QSqlQuery& q, const QVariantList& binds) {
    // Binds are positional, in the order of the placeholders, so a prepared query can be rebound
    // and run again.
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        throw ErroBanco(q.lastError().text(), q.lastQuery());
}

// A row of the file read by column, whatever the order and the exact types of the file's fields.
class Leitura {
public:
    explicit Leitura(const PacoteDados& t) {
        for (int c = 0; c < NColunas; ++c) {
            // Columns are found by name, so the field order in the file does not matter. A missing
            // column keeps -1.
            indices_[c] = t.indice(QLatin1String(kNomes[c]));
            // Only Tipo, ID, IDPai, IDTipo and Valor are required. A missing Titulo, Menu,
            // SubMenu, Ordem or Cabecalho reads as empty.
            if (indices_[c] < 0 && (c == Tipo || c == ID || c == IDPai || c == IDTipo || c == Valor))
                throw Erro(QStringLiteral("O arquivo não tem o campo %1.").arg(QLatin1String(kNomes[c])));
        }
    }
    QVariant valor(const LinhaPacote& l, Coluna c) const {
        const int i = indices_[c];
        // A missing column, or a row shorter than the index, gives an invalid QVariant: inteiro
        // then gives 0 and texto gives "".
        return i < 0 || i >= l.valores.size() ? QVariant() : l.valores[i];
    }
    qint64 inteiro(const LinhaPacote& l, Coluna c) const { return valor(l, c).toLongLong(); }
    QString texto(const LinhaPacote& l, Coluna c) const {
        const QVariant v = valor(l, c);
        // Bytes are decoded as Windows-1252; any other type goes through toString.
        return v.typeId() == QMetaType::QByteArray ? ObjetosRelatorio::texto(v.toByteArray()) : v.toString();
    }
    QByteArray bytes(const LinhaPacote& l, Coluna c) const {
        const QVariant v = valor(l, c);
        if (!v.isValid())
            return {};
        // Bytes pass unchanged and text is encoded as Windows-1252, so a value reads the same
        // whichever type the file stored.
        return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : ObjetosRelatorio::bytes(v.toString());
    }
    QString cabecalho(const LinhaPacote& l) const {
        const QVariant v = valor(l, Cabecalho);
        // Accepts a bool, or text equal to "true" in any case with spaces around it. Anything
        // else, including a missing column, gives "False".
        const bool sim = v.typeId() == QMetaType::Bool ? v.toBool()
                                                        : v.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return sim ? QStringLiteral("True") : QStringLiteral("False");
    }

private:
    int indices_[NColunas];
};

const LinhaPacote* linhaDoRelatorio(const PacoteDados& t, const Leitura& l) {
    // The first row with Tipo 0 among those PacoteDados::atual accepts. The pointer points into
    // t.linhas, so t must outlive it.
    for (const LinhaPacote& linha : t.linhas)
        if (PacoteDados::atual(linha) && l.inteiro(linha, Tipo) == LinhaRelatorio)
            return &linha;
    return nullptr;
}

} // namespace

PacoteDados TrocaRelatorio::tabela(qint64 id) const {
    PacoteDados t;
    t.adicionaCampo(QStringLiteral("Tipo"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("ID"), TipoCampo::Inteiro32, 0, true);
    t.adicionaCampo(QStringLiteral("Titulo"), TipoCampo::Texto, 100);
    t.adicionaCampo(QStringLiteral("Menu"), TipoCampo::Texto, 50);
    t.adicionaCampo(QStringLiteral("SubMenu"), TipoCampo::Texto, 50);
    t.adicionaCampo(QStringLiteral("IDPai"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("IDTipo"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("Ordem"), TipoCampo::Inteiro32);
    t.adicionaCampo(QStringLiteral("Valor"), TipoCampo::Binario);
    t.adicionaCampo(QStringLiteral("Cabecalho"), TipoCampo::Logico);
    // parte is both the kConsultas index and the Tipo value. This order puts the report row first
    // in the table.
    for (int parte = 0; parte < 4; ++parte) {
        QSqlQuery q = prepara(db_, kConsultas[parte]);
        executa(q, {id});
        bool alguma = false;
        // alguma turns true only after a row is handled, so it stays false when the query returns
        // nothing.
        for (; q.next(); alguma = true)
            linha(t.adicionaLinha(), q, parte == LinhaPropriedade);
        // Only a missing report row is an error; a report without attributes or objects exports
        // fine.
        if (parte == LinhaRelatorio && !alguma)
            throw Erro(QStringLiteral("Relatório não encontrado (id %1).").arg(id));
    }
    return t;
}

void TrocaRelatorio::linha(LinhaPacote& l, const QSqlQuery& q, bool bytes) {
    for (int c = 0; c < NColunas; ++c) {
        const QVariant v = q.value(c);
        // A null column value is left as the new row already holds it.
        if (v.isNull())
            continue;
        // Property values are copied as raw bytes.
        if (c == Valor && bytes)
            l.valores[c] = v.toByteArray();
        else if (c == Valor)
            l.valores[c] = ObjetosRelatorio::bytes(v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray())
                                                                                        : v.toString());
        else if (c == Cabecalho)
            l.valores[c] = v.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else if (c == Titulo || c == Menu || c == SubMenu)
            l.valores[c] = v.toString();
        else
            l.valores[c] = v.toLongLong();
    }
}

qint64 TrocaRelatorio::grava(const PacoteDados& t, qint64 idExistente) {
    const Leitura l(t);
    const LinhaPacote* rel = linhaDoRelatorio(t, l);
    if (!rel)
        throw Erro(QStringLiteral("O arquivo não contém a linha do relatório."));
    const QString titulo = l.texto(*rel, Titulo);
    // A blank title is refused before anything is written.
    if (titulo.trimmed().isEmpty())
        throw Erro(QStringLiteral("O relatório do arquivo não tem título."));
    // These are in the column order of both the update and the insert. The module comes from the
    // session, so the report lands in the current module.
    const QVariantList cabecalho = {titulo, l.texto(*rel, Menu), l.texto(*rel, SubMenu),
                                    ObjetosRelatorio::texto(l.bytes(*rel, Valor)), l.cabecalho(*rel), sessao().modulo};

    // Every write below belongs to this transaction, which is confirmed only after CorrigeNomes
    // returns.
    Transacao transacao(db_);
    qint64 id = idExistente;
    // When replacing, the report row keeps its id. Its attributes and objects are deleted and
    // rebuilt from the file.
    if (id > 0) {
        Sql::executa(QStringLiteral("delete from relatributorelatorio where idrelatorio = ?"), {id}, db_);
        Sql::executa(QStringLiteral("delete from relobjetos where idrelatorio = ?"), {id}, db_);
        Sql::executa(QStringLiteral("update relatorios set titulo = ?, menu = ?, submenu = ?, sql = ?, cabecalho = ?, "
                                    "modulo = ? where id = ?"),
                     cabecalho + QVariantList{id}, db_);
    } else {
        id = Sql::valor(QStringLiteral("insert into relatorios (titulo, menu, submenu, sql, cabecalho, modulo) "
                                       "values (?, ?, ?, ?, ?, ?) returning id"),
                        cabecalho, db_)
                 .toLongLong();
    }

    // Each insert is prepared once and rebound for every row.
    QSqlQuery atributo = prepara(db_, QStringLiteral("insert into relatributorelatorio (idrelatorio, idtipo, ordem, valor) "
                                                     "values (?, ?, ?, ?)"));
    QSqlQuery objeto = prepara(db_, QStringLiteral("insert into relobjetos (idrelatorio, idtipo, ordem, nome) "
                                                   "values (?, ?, ?, ?) returning id"));
    // Matching on (idobjeto, idtipo): a second property of the same kind for one object overwrites
    // the first.
    QSqlQuery propriedade = prepara(db_, QStringLiteral("update or insert into relpropriedades (idobjeto, idtipo, valor) "
                                                        "values (?, ?, ?) matching (idobjeto, idtipo)"));
    // Properties are keyed by the file's IDPai, the object's old id, because the new ids exist
    // only after the inserts.
    QMultiHash<qint64, const LinhaPacote*> propriedades;
    for (const LinhaPacote& linha : t.linhas)
        if (PacoteDados::atual(linha) && l.inteiro(linha, Tipo) == LinhaPropriedade)
            propriedades.insert(l.inteiro(linha, IDPai), &linha);

    // Objects enter under temporary names and leave under their final ones (kind prefix and new id);
    // property values that named an object by its old name name it by the final one.
    const QString temporario = QStringLiteral("~") + QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('~');
    // One catalogue lookup per object kind.
    QHash<QString, QString> prefixos;
    // Maps an old name to its final name; when two objects share an old name, the first one keeps
    // it.
    QHash<QByteArray, QByteArray> nomes;
    QList<std::pair<qint64, const LinhaPacote*>> objetos;
    int n = 0;
    for (const LinhaPacote& linha : t.linhas) {
        if (!PacoteDados::atual(linha))
            continue;
        const qint64 tipo = l.inteiro(linha, Tipo);
        if (tipo == LinhaAtributo) {
            executa(atributo, {id, l.inteiro(linha, IDTipo), l.inteiro(linha, Ordem), ObjetosRelatorio::texto(l.bytes(linha, Valor))});
        } else if (tipo == LinhaObjeto) {
            const int tipoObjeto = static_cast<int>(l.inteiro(linha, IDTipo));
            // The counter keeps the temporary names of this import distinct: temporario plus 1, 2,
            // and so on.
            executa(objeto, {id, tipoObjeto, l.inteiro(linha, Ordem), temporario + QString::number(++n)});
            if (!objeto.next())
                throw ErroBanco(QStringLiteral("O banco não devolveu o id do objeto."), objeto.lastQuery());
            const qint64 novo = objeto.value(0).toLongLong();
            // finish releases the returned row, so the prepared insert can run again for the next
            // object.
            objeto.finish();
            const QString chave = QString::number(tipoObjeto);
            if (!prefixos.contains(chave))
                prefixos.insert(chave, ObjetosRelatorio::prefixo(tipoObjeto, db_));
            // Example: a kind with prefix P and new id 57 gets P57. A page object (kind 0) always
            // gets kNomePagina.
            const QString final = tipoObjeto == 0 ? ObjetosRelatorio::kNomePagina : prefixos[chave] + QString::number(novo);
            // An object row carries its old name in Valor, just as tabela exports it.
            const QByteArray antigo = l.bytes(linha, Valor);
            if (!nomes.contains(antigo))
                nomes.insert(antigo, ObjetosRelatorio::bytes(final));
            objetos.append({novo, &linha});
        }
    }
    // Properties are written after all objects, so a value can name an object that appears later
    // in the file.
    for (const auto& [novo, linha] : objetos) {
        const QList<const LinhaPacote*> dele = propriedades.values(l.inteiro(*linha, ID));
        // QMultiHash::values lists the newest entry first, so walking it backwards writes the
        // properties in file order. The last of a duplicate kind wins.
        for (auto it = dele.crbegin(); it != dele.crend(); ++it) {
            const QByteArray valor = l.bytes(**it, Valor);
            const auto renomeado = nomes.constFind(valor);
            // A value equal to an old object name takes that object's final name. Other values are
            // stored as raw bytes, and an absent Valor is stored as null rather than empty bytes.
            executa(propriedade, {novo, l.inteiro(**it, IDTipo),
                                  renomeado != nomes.cend() ? *renomeado : (l.valor(**it, Valor).isValid() ? QVariant(valor) : QVariant())});
        }
    }
    // Any ErroBanco from CorrigeNomes propagates before confirma, so the import is not confirmed.
    CorrigeNomes(id, db_);
    transacao.confirma();
    return id;
}

bool TrocaRelatorio::ExportaRelatorio(qint64 id, const QString& escolhido) {
    // Reset, so an earlier refusal cannot show up as this call's result.
    rel.recusado = false;
    PacoteDados t;
    try {
        // A report that cannot be read is shown as a warning and nothing is written.
        t = tabela(id);
    } catch (const Erro& e) {
        sessao().dialogos->atencao(e.texto());
        return false;
    }
    return rel.grava(t, escolhido);
}

bool TrocaRelatorio::ImportarRelatorio(const QString& arquivo) {
    // Both are reset, so they describe only this call.
    erro.clear();
    idImportado_ = 0;
    const QString erroAbrir = QStringLiteral("Houve um erro ao tentar abrir o arquivo de relatório!\r\n\r\n");
    const std::optional<PacoteDados> lida =
        rel.le(arquivo, QStringLiteral("O arquivo selecionado não se refere a um relatório!"), erroAbrir);
    if (!lida)
        return false;
    const PacoteDados& t = *lida;
    const LinhaPacote* linha = nullptr;
    try {
        // A missing required field (thrown by Leitura) and a missing report row are both shown
        // after the opening-error text.
        linha = linhaDoRelatorio(t, Leitura(t));
        if (!linha)
            throw Erro(QStringLiteral("O arquivo não contém a linha do relatório."));
    } catch (const Erro& e) {
        sessao().dialogos->informacao(erroAbrir + e.texto());
        return false;
    }
    try {
        const Leitura l(t);
        const QString titulo = l.texto(*linha, Titulo), menu = l.texto(*linha, Menu), submenu = l.texto(*linha, SubMenu);
        // Only a report of this module is replaced.
        const qint64 existente = Sql::valor(QStringLiteral("select id from relatorios where titulo = ? and menu = ? "
                                                           "and submenu = ? and modulo = ?"),
                                            {titulo, menu, submenu, sessao().modulo}, db_)
                                     .toLongLong();
        // Only a report of the current module with the same title, menu and submenu counts. When
        // the user declines, the call returns false with erro left empty.
        if (existente > 0 && !rel.substitui(QStringLiteral("ATENÇÃO: já existe um relatório com este mesmo título (") + titulo
                                            + QStringLiteral(") e para o mesmo menu (") + menu
                                            + QStringLiteral(")!\r\n\r\nSubstituir o relatório existente?")))
            return false;
        // With no existing report, existente is 0 and grava inserts a new one.
        idImportado_ = grava(t, existente);
    } catch (const Erro& e) {
        // Errors from here on go into erro instead of a dialog, so the caller decides how to show
        // them.
        erro = e.texto();
        return false;
    }
    return true;
}
