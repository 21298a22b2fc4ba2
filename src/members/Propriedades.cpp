/*
 * Holds the rules of the property register that are not window code: SQL text for its lists and
 * lookups, defaults for new rows and field checks. It also saves through GravaComAuditoria,
 * deletes properties by status while deleting products and neighbours outright, and builds the web
 * map address from the coordinates. Coordinates are read as exact decimals through DecimalEscalado
 * with 8 places, so no floating point enters the map text.
 */
#include "Propriedades.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Funcoes.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

Dialogos& dialogos() {
    return *sessao().dialogos;
}

QString entreAspas(const QString& t) {
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The whole part of a coordinate as stored (exact decimal text) or typed ("-19,5").
std::optional<qint64> parteInteira(const QVariant& v) {
    // A null value has no whole part. A comma becomes a point, DecimalEscalado reads 8 decimal
    // places, and the division truncates toward zero: a scaled -1950000000 gives -19, and anything
    // smaller than 1 in size gives 0.
    if (v.isNull())
        return std::nullopt;
    QString t = v.toString().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto n = DecimalEscalado(t, 8);
    if (!n)
        return std::nullopt;
    return *n / 100000000;
}

// Coordinates as the map service reads them: decimal point, no trailing zeros.
QString textoMapa(const QVariant& v) {
    QString t = v.toString().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto n = DecimalEscalado(t, 8);
    // The absolute value is split into a whole part and eight zero-padded decimals, trailing zeros
    // and a bare point are cut, and the sign is put back: scaled -1950000000 gives 19.50000000,
    // then 19.5, then -19.5. Text that DecimalEscalado cannot read becomes 0.
    const qint64 a = n ? (*n < 0 ? -*n : *n) : 0;
    QString r = QString::number(a / 100000000) + QLatin1Char('.')
                + QStringLiteral("%1").arg(a % 100000000, 8, 10, QLatin1Char('0'));
    while (r.endsWith(QLatin1Char('0')))
        r.chop(1);
    if (r.endsWith(QLatin1Char('.')))
        r.chop(1);
    return (n && *n < 0 ? QStringLiteral("-") : QString()) + r;
}

} // namespace

QString Propriedades::consultaLista(qint64 idPessoa) {
    return QStringLiteral("select id, serie, nome, razao, cnpj, inss, tel, area, colaboradores, cidade, uf, proprietario, "
                          "porte, simples, pat, codnatureza, naturezajuridica, codcnae, cnae, caepf from cpropriedades "
                          "where status=1 and idpessoa=")
           + QString::number(idPessoa) + QStringLiteral(" order by serie");
}

int Propriedades::proximaSerie(qint64 idPessoa) {
    // coalesce turns the max of no rows into 0, so the first property gets 1; the query ignores
    // status, so deleted properties keep their numbers taken.
    return Sql::valor(QStringLiteral("select coalesce(max(serie), 0) + 1 from propriedades where idpessoa=?"), {idPessoa})
        .toInt();
}

void Propriedades::preparaNova(Registro& r, qint64 idPessoa) {
    r.novo();
    r.define(QStringLiteral("IDPESSOA"), idPessoa);
    // The series is read now; grava reads it again only if the field is null at save time.
    r.define(QStringLiteral("SERIE"), proximaSerie(idPessoa));
    r.define(QStringLiteral("STATUS"), 1);
    r.define(QStringLiteral("PORTE"), 2);
    r.define(QStringLiteral("SIMPLES"), 1);
    r.define(QStringLiteral("PAT"), 1);
    r.define(QStringLiteral("COLABORADORES"), 0);
}

void Propriedades::saiCNPJ(Registro& r) {
    // Only the digits are kept; when none remain the field becomes null, not an empty string.
    const QString digitos = SoNumeros(r.texto(QStringLiteral("CNPJ")));
    if (digitos.isEmpty()) {
        r.define(QStringLiteral("CNPJ"), QVariant());
        return;
    }
    if (ValidaCNPJ(digitos)) {
        r.define(QStringLiteral("CNPJ"), FormataCNPJ(digitos));
        return;
    }
    // The invalid number is stored as bare digits before the message is shown.
    r.define(QStringLiteral("CNPJ"), digitos);
    dialogos().informacao(QStringLiteral("Documento inválido!"));
}

QString Propriedades::textoCoordenada(const QString& digitado) {
    // Changes a copy; the caller's text is untouched.
    QString t = digitado;
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<Falha> Propriedades::verifica(const Registro& r) {
    if (r.texto(QStringLiteral("NOME")).trimmed().isEmpty())
        return Falha{QStringLiteral("NOME"), QStringLiteral("Informe o nome da propriedade!")};
    if (r.texto(QStringLiteral("RAZAO")).trimmed().isEmpty())
        return Falha{QStringLiteral("RAZAO"), QStringLiteral("Informe a razão social da propriedade!")};
    // Read with 4 decimal places; text that does not parse, zero and negatives all get the same
    // message.
    const auto area = DecimalEscalado(r.texto(QStringLiteral("AREA")), 4);
    if (!area || *area <= 0)
        return Falha{QStringLiteral("AREA"), QStringLiteral("Informe a área total (em hectares) da propriedade!")};
    return std::nullopt;
}

Resultado Propriedades::grava(Registro& r, bool continuaEditando) {
    if (const auto f = verifica(r)) {
        dialogos().informacao(f->mensagem);
        return {0, f->campo};
    }
    // Fills a cleared series just before saving, using the owner read off the row.
    if (r.nulo(QStringLiteral("SERIE")))
        r.define(QStringLiteral("SERIE"), proximaSerie(r.valor(QStringLiteral("IDPESSOA")).toLongLong()));
    // No field is focused after a refusal of the database.
    const Resultado res = GravaComAuditoria(r, QStringLiteral("propriedades"), QString());
    if (res.ok() && continuaEditando)
        r.edita();
    return res;
}

void Propriedades::renumeraSeries(qint64 idPessoa) {
    Transacao t;
    QSqlQuery q = Sql::executa(QStringLiteral("select id, serie from propriedades where idpessoa=? order by serie, id"),
                               {idPessoa});
    // Walks the rows by series, with ties broken by id, counting from 1, and updates only rows
    // whose series is null or differs: series 1, 3, 3 become 1, 2, 3, and the last row is left
    // untouched.
    int serie = 0;
    while (q.next()) {
        ++serie;
        if (q.value(1).isNull() || q.value(1).toInt() != serie)
            Sql::executa(QStringLiteral("update propriedades set serie=? where id=?"), {serie, q.value(0)});
    }
    t.confirma();
}

bool Propriedades::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    const QVariant nome = Sql::valor(QStringLiteral("select nome from propriedades where id=?"), {id});
    // When no name is read for the id, nothing is asked and false is returned.
    if (!nome.isValid())
        return false;
    if (!dialogos().pergunta(QStringLiteral("Confirma a exclusão da propriedade ") + entreAspas(nome.toString())
                             + QLatin1Char('?')))
        return false;
    // The question comes first, then the password; an empty callback counts as a refusal.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu propriedade ") + entreAspas(nome.toString()));
    // The row stays with status 0: consultaLista hides it, while proximaSerie and renumeraSeries
    // still count it.
    Sql::executa(QStringLiteral("update propriedades set status=0 where id=?"), {id});
    t.confirma();
    return true;
}

QString Propriedades::modeloMapa() {
    return QStringLiteral("https://www.openstreetmap.org/?mlat=<LATITUDE>&mlon=<LONGITUDE>#map=15/<LATITUDE>/<LONGITUDE>");
}

std::optional<QString> Propriedades::enderecoMapa(const QVariant& latitude, const QVariant& longitude,
                                                  const QString& modelo) {
    const auto lat = parteInteira(latitude);
    // Latitude is checked first and only the first failing coordinate is reported; a value such as
    // 0,5 has whole part 0 and is refused too.
    if (!lat || *lat == 0) {
        dialogos().informacao(QStringLiteral("Informe a latitude!"));
        return std::nullopt;
    }
    const auto lon = parteInteira(longitude);
    if (!lon || *lon == 0) {
        dialogos().informacao(QStringLiteral("Informe a longitude!"));
        return std::nullopt;
    }
    const QString la = textoMapa(latitude), lo = textoMapa(longitude);
    // A blank setting falls back to modeloMapa; every occurrence of each placeholder is replaced,
    // so the default receives each coordinate twice.
    QString endereco = modelo.trimmed().isEmpty() ? modeloMapa() : modelo.trimmed();
    return endereco.replace(QLatin1String("<LATITUDE>"), la).replace(QLatin1String("<LONGITUDE>"), lo);
}

QString Propriedades::consultaItens() {
    return QStringLiteral("select id, descricao as \"Descrição\", Unidade as \"Unidade\" from itens "
                          "where status=1 order by descricao");
}

Resultado Propriedades::gravaProduto(Registro& r) {
    const qint64 item = r.valor(QStringLiteral("IDITEM")).toLongLong();
    if (item <= 0) {
        dialogos().informacao(QStringLiteral("Informe o item / produto a ser adicionado!"));
        return {0, QStringLiteral("IDITEM")};
    }
    // While inserting the id is 0, so the duplicate test sees every row of the property; while
    // editing it leaves out the row itself.
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    if (Sql::existe(QStringLiteral("select id from itens_propriedade where id<>? and idpropriedade=? and iditem=?"),
                    {id, r.valor(QStringLiteral("IDPROPRIEDADE")), item})) {
        dialogos().informacao(QStringLiteral("O item / produto informado já foi cadastrado anteriormente!"));
        return {0, QStringLiteral("IDITEM")};
    }
    return GravaComAuditoria(r, QStringLiteral("itens_propriedade"), QStringLiteral("IDITEM"));
}

bool Propriedades::excluiProduto(qint64 id) {
    QSqlQuery q = Sql::executa(QStringLiteral("select ci.descricao, p.nome from citens_propriedade ci "
                                              "join propriedades p on p.id=ci.idpropriedade where ci.id=?"),
                               {id});
    // The join needs the property row; without it the call returns false.
    if (!q.next())
        return false;
    const QString item = q.value(0).toString(), propriedade = q.value(1).toString();
    // Products and neighbours are deleted outright and ask for no password, unlike the property
    // itself.
    if (!dialogos().pergunta(QStringLiteral("Confirma a exclusão do item / produto ") + entreAspas(item)
                             + QStringLiteral(" da lista de produção da propriedade?")))
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu item / produto (") + item + QLatin1Char('"')
                + QStringLiteral(" da lista de produção da propriedade ") + QLatin1Char('"') + propriedade
                + QLatin1Char(')'));
    Sql::executa(QStringLiteral("delete from itens_propriedade where id=?"), {id});
    t.confirma();
    return true;
}

Resultado Propriedades::gravaConfrontante(Registro& r) {
    const QString descricao = r.texto(QStringLiteral("DESCRICAO")).trimmed();
    if (descricao.isEmpty()) {
        dialogos().informacao(QStringLiteral("Informe o nome / descrição do confrontante!"));
        return {0, QStringLiteral("DESCRICAO")};
    }
    // The trimmed text is written back only when it differs, so what is saved is what the
    // duplicate test compared.
    if (descricao != r.texto(QStringLiteral("DESCRICAO")))
        r.define(QStringLiteral("DESCRICAO"), descricao);
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    // The test is per property: the same description may be used by other properties.
    if (Sql::existe(QStringLiteral("select id from divisas where id<>? and idpropriedade=? and descricao=?"),
                    {id, r.valor(QStringLiteral("IDPROPRIEDADE")), descricao})) {
        dialogos().informacao(QStringLiteral("O nome / descrição do confrontante informado já foi cadastrado "
                                             "anteriormente para esta propriedade!"));
        return {0, QStringLiteral("DESCRICAO")};
    }
    return GravaComAuditoria(r, QStringLiteral("divisas"), QStringLiteral("DESCRICAO"));
}

bool Propriedades::excluiConfrontante(qint64 id) {
    QSqlQuery q = Sql::executa(QStringLiteral("select d.descricao, p.nome from divisas d "
                                              "join propriedades p on p.id=d.idpropriedade where d.id=?"),
                               {id});
    if (!q.next())
        return false;
    const QString descricao = q.value(0).toString(), propriedade = q.value(1).toString();
    if (!dialogos().pergunta(QStringLiteral("Confirma a exclusão do confrontante ") + entreAspas(descricao)
                             + QStringLiteral(" da propriedade?")))
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu confrontante (") + descricao + QLatin1Char('"') + QStringLiteral(" da propriedade ")
                + QLatin1Char('"') + propriedade + QLatin1Char(')'));
    Sql::executa(QStringLiteral("delete from divisas where id=?"), {id});
    t.confirma();
    return true;
}
