/*
 * Test fixtures for report definitions. CriaRelatorioTeste writes one report, with its attributes,
 * seven objects and their properties, straight into the store; it uses AddObjeto and
 * AddPropriedade for everything except the page object. DefinicaoTeste::le reads a stored report
 * back into plain values so a test can compare two states. JpegTeste builds binary property
 * values, and SemRelatorios empties the store. le runs one query for the report, one for its
 * attributes, one for its objects, then one per object for its properties, so the object list must
 * be complete before the properties loop starts.
 */
#include "DefinicaoTeste.h"

#include "ObjetosRelatorio.h"
#include "Sql.h"

#include <QTest>

DefinicaoTeste DefinicaoTeste::le(qint64 id) {
    DefinicaoTeste d;
    QSqlQuery r = Sql::executa(QStringLiteral("select titulo, menu, submenu, sql, cabecalho, modulo from relatorios where id = ?"), {id});
    // An unknown id returns a default DefinicaoTeste with empty strings and lists, not an error.
    if (!r.next())
        return d;
    d.titulo = r.value(0).toString();
    d.menu = r.value(1).toString();
    d.submenu = r.value(2).toString();
    d.sql = r.value(3).toString();
    d.cabecalho = r.value(4).toString();
    d.modulo = r.value(5).toString();
    // Attributes and objects are ordered by id, so two reads of the same report give lists that
    // compare position by position.
    QSqlQuery a = Sql::executa(QStringLiteral("select idtipo, ordem, valor from relatributorelatorio where idrelatorio = ? order by id"), {id});
    while (a.next())
        d.atributos.append({a.value(0).toInt(), a.value(1).toInt(), a.value(2).toString()});
    QSqlQuery o = Sql::executa(QStringLiteral("select id, idtipo, ordem, nome from relobjetos where idrelatorio = ? order by id"), {id});
    while (o.next())
        d.objetos.append({o.value(0).toLongLong(), o.value(1).toInt(), o.value(2).toInt(), o.value(3).toString(), {}});
    // Objects were appended with an empty property map and are filled here by reference; the map
    // is keyed by property kind, so each kind holds a single value.
    for (Objeto& ob : d.objetos) {
        QSqlQuery p = Sql::executa(QStringLiteral("select idtipo, valor from relpropriedades where idobjeto = ?"), {ob.id});
        while (p.next())
            ob.propriedades.insert(p.value(0).toInt(), p.value(1).toByteArray());
    }
    return d;
}

QByteArray JpegTeste(int tamanho) {
    QByteArray b("\xFF\xD8\xFF\xE0", 4);
    // Filler stops two bytes short of tamanho so that the end marker makes the size exact: 3000
    // gives 4 + 2994 + 2 bytes. Below 6 the loop never runs and the result is 6 bytes. The first
    // filler byte (i = 0) is zero, so zero bytes are exercised.
    for (int i = 0; b.size() < tamanho - 2; ++i)
        b.append(static_cast<char>((i * 31) % 251));
    b.append("\xFF\xD9", 2);
    return b;
}

qint64 CriaRelatorioTeste(const QString& titulo) {
    // The report's sql and title carry accented characters, so a round trip through the store or a
    // package must keep the encoding.
    const qint64 id = Sql::valor(QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo, sql, cabecalho) "
                                                "values (?, 'MenuPessoas', 'Listas', 'COLMEIA', ?, 'False') returning id"),
                                 {titulo, QStringLiteral("select * from pessoas where nome like 'João%' -- ç")})
                          .toLongLong();
    const QStringList atributos = {QStringLiteral("\"PESSOAS\".\"NOME\""), QStringLiteral("PESSOAS"),
                                   QStringLiteral("\"PESSOAS\".\"CIDADE\" = 'São Paulo'")};
    // Three attribute rows per report, with kinds 0, 2 and 3; the store tests count exactly three
    // left after another report is deleted.
    Sql::executa(QStringLiteral("insert into relatributorelatorio (idrelatorio, idtipo, ordem, valor) values (?, 0, 1, ?)"), {id, atributos[0]});
    Sql::executa(QStringLiteral("insert into relatributorelatorio (idrelatorio, idtipo, ordem, valor) values (?, 2, 1, ?)"), {id, atributos[1]});
    Sql::executa(QStringLiteral("insert into relatributorelatorio (idrelatorio, idtipo, ordem, valor) values (?, 3, 0, ?)"), {id, atributos[2]});

    // The page object is inserted directly so that its name is fixed as RLReport1, the one name
    // the store allows in every report.
    const qint64 pagina = Sql::valor(QStringLiteral("insert into relobjetos (idrelatorio, idtipo, ordem, nome) "
                                                    "values (?, 0, 0, 'RLReport1') returning id"), {id}).toLongLong();
    AddPropriedade(pagina, 43, QStringLiteral("poPortrait"));
    AddPropriedade(pagina, 44, JpegTeste(3000));
    // These six objects plus the page make the seven that other tests count. AddObjeto returns
    // only an id and generates the name, so the lambda below reads names back.
    const qint64 banda = AddObjeto(id, 1, 1);
    const qint64 grupo = AddObjeto(id, 3, 2);
    const qint64 detalhe = AddObjeto(id, 1, 3);
    const qint64 rotulo = AddObjeto(id, 5, 4);
    const qint64 texto = AddObjeto(id, 7, 5);
    const qint64 imagem = AddObjeto(id, 12, 6);
    const auto nome = [](qint64 o) { return Sql::valor(QStringLiteral("select nome from relobjetos where id = ?"), {o}).toString(); };
    AddPropriedade(banda, 7, QStringLiteral("btTitle"));
    AddPropriedade(grupo, 10, QStringLiteral("CIDADE"));
    // Each property 33 holds another object's name, so the object it names must already exist
    // before its name can be read here; the order of creation above matters.
    AddPropriedade(detalhe, 33, nome(grupo));
    AddPropriedade(detalhe, 7, QStringLiteral("btDetail"));
    AddPropriedade(rotulo, 33, nome(banda));
    AddPropriedade(rotulo, 9, QStringLiteral("Relação – sócios ativos"));
    AddPropriedade(rotulo, 22, QStringLiteral("10"));
    AddPropriedade(texto, 33, nome(detalhe));
    AddPropriedade(texto, 10, QStringLiteral("NOME"));
    AddPropriedade(texto, 53, nome(rotulo));
    AddPropriedade(imagem, 33, nome(banda));
    AddPropriedade(imagem, 38, JpegTeste(20000));
    return id;
}

void SemRelatorios() {
    // Dependent objects, properties and attributes go with the reports, as
    // dependentesRemovidosPeloBanco checks.
    Sql::executa(QStringLiteral("delete from relatorios"));
}
