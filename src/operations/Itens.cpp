/*
 * Holds the item register's rules. New items get the next active code. verifica, the check, runs
 * both before posting and again inside GravaUnico when the unique code index collides. A second
 * workstation that takes the same code in between thus gets the same message. Deleting only marks
 * the item inactive with status 0, so lists and lookups filter on `status=1` where they need
 * active items.
 */
#include "Itens.h"

#include "Auditoria.h"
#include "ConflitoUnico.h"
#include "Dialogos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

Dialogos& dialogos() {
    return *sessao().dialogos;
}

// An inserted row passes 0 so the duplicate searches compare it with every item. Any other state
// excludes the row's own id.
qint64 idProprio(const Registro& r) {
    return r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
}

} // namespace

QString Itens::consultaLista() {
    return QStringLiteral("select id, codigo, ccodigo, codigobarras, descricao, unidade, tipo, grupo, status from citens "
                          "order by descricao");
}

// Only active items count, and no active items gives 1. A deleted item's code can therefore be
// reused.
int Itens::proximoCodigo() {
    return Sql::valor(QStringLiteral("select coalesce(max(codigo), 0) + 1 from itens where status=1")).toInt();
}

void Itens::preparaNovo(Registro& r) {
    r.novo();
    r.define(QStringLiteral("CODIGO"), proximoCodigo());
    r.define(QStringLiteral("IDTIPO"), 0);
    r.define(QStringLiteral("ESTOQUEMIN"), 0);
    r.define(QStringLiteral("ESTOQUEMAX"), 0);
    r.define(QStringLiteral("STATUS"), 1);
}

std::optional<Falha> Itens::verifica(const Registro& r) {
    if (r.valor(QStringLiteral("CODIGO")).toLongLong() <= 0)
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Informe o código do item!")};
    if (r.texto(QStringLiteral("DESCRICAO")).trimmed().isEmpty())
        return Falha{QStringLiteral("DESCRICAO"), QStringLiteral("Informe a descrição do item!")};
    if (r.texto(QStringLiteral("UNIDADE")).trimmed().isEmpty())
        return Falha{QStringLiteral("UNIDADE"), QStringLiteral("Informe a unidade/medida do item!")};
    // The code only has to be free among active items. The existing item's description is put in
    // the message.
    const QVariant outro = Sql::valor(QStringLiteral("select first 1 descricao from itens where id<>? and status=1 and codigo=?"),
                                      {idProprio(r), r.valor(QStringLiteral("CODIGO"))});
    if (outro.isValid())
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("ATENÇÃO: já existe um item (") + outro.toString()
                                                   + QStringLiteral(") cadastrado anteriormente com este mesmo código!")};
    return std::nullopt;
}

Resultado Itens::grava(Registro& r) {
    // Description and unit are trimmed before the checks, so spaces alone fail them and the
    // duplicate searches compare trimmed text. A field is redefined only when trimming changes it.
    for (const QString& campo : {QStringLiteral("DESCRICAO"), QStringLiteral("UNIDADE")})
        if (r.texto(campo) != r.texto(campo).trimmed())
            r.define(campo, r.texto(campo).trimmed());
    if (const auto f = verifica(r)) {
        // A code of 0 is refused with the next code already in its place.
        if (f->campo == QLatin1String("CODIGO") && r.valor(QStringLiteral("CODIGO")).toLongLong() <= 0)
            r.define(QStringLiteral("CODIGO"),
                     Sql::valor(QStringLiteral("select coalesce(max(codigo), 0) + 1 from itens")).toInt());
        dialogos().informacao(f->mensagem);
        return {0, f->campo};
    }
    // The same description and unit is only a warning. Yes posts a second item, while No returns
    // to the description.
    if (Sql::existe(QStringLiteral("select id from itens where id<>? and status=1 and descricao=? and unidade=?"),
                    {idProprio(r), r.valor(QStringLiteral("DESCRICAO")), r.valor(QStringLiteral("UNIDADE"))})
        && !dialogos().pergunta(QStringLiteral("ATENÇÃO: já existe um item cadastrado anteriormente com esta mesma descrição "
                                               "e unidade/medida!\r\n\r\nCadastrar um novo item com as mesmas informações?")))
        return {0, QStringLiteral("DESCRICAO")};
    // UX_ITENS_CODIGO_ATIVO is the index whose collision is answered with verifica's message
    // instead of the database error.
    return GravaUnico(r, QStringLiteral("itens"), {QStringLiteral("UX_ITENS_CODIGO_ATIVO")}, &Itens::verifica);
}

// An unknown id returns false at once. A null password function also refuses, so deletion needs a
// password check.
bool Itens::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    const QVariant descricao = Sql::valor(QStringLiteral("select descricao from itens where id=?"), {id});
    if (!descricao.isValid())
        return false;
    // Here the password comes before the question, the reverse of LinhaOrdem::exclui.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    if (!dialogos().pergunta(QStringLiteral("Confirma a exclusão do item \"") + descricao.toString() + QStringLiteral("\"?")))
        return false;
    // The status change and the audit row are made in one transaction, committed by confirma.
    Transacao t;
    Sql::executa(QStringLiteral("update itens set status=0 where id=?"), {id});
    GravaAcesso(QStringLiteral("Excluiu item \"") + descricao.toString() + QLatin1Char('"'));
    t.confirma();
    return true;
}

bool Itens::grupos(Localizacao& loc) {
    loc.ConsultaLista = QStringLiteral("select id, descricao as \"Grupo\" from tipo_grupo_itens order by descricao");
    loc.Campo = QStringLiteral("Grupo");
    loc.MensagemVazio = QStringLiteral("Não existem grupos de itens cadastrados! Clique no botão \"cadastrar grupo\" na "
                                       "tela de cadastro de itens");
    return true;
}

// Lists the distinct units of active items, sorted, as the candidates for completaUnidade.
QStringList Itens::unidades() {
    QStringList lista;
    QSqlQuery q = Sql::executa(QStringLiteral("select unidade from itens where status=1 group by unidade order by unidade"));
    while (q.next())
        lista << q.value(0).toString();
    return lista;
}

// Case is ignored, but the unit is returned as stored. Typing "k" with "KG" in the list gives
// "KG". An empty `digitado` gives empty.
QString Itens::completaUnidade(const QStringList& unidades, const QString& digitado) {
    if (digitado.isEmpty())
        return {};
    for (const QString& u : unidades)
        if (u.startsWith(digitado, Qt::CaseInsensitive))
            return u;
    return {};
}
