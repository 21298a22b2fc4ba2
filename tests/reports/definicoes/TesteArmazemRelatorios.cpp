/*
 * Tests of the report store in the database: cascading deletes, uniqueness rules, the object and
 * property catalogues, and the store routines AddObjeto, AddPropriedade, CorrigeNomes and
 * OrdenaObjetos. Every test slot opens its own BancoTeste. The anonymous-namespace helpers insert
 * rows directly, with the names and orders the test chooses, so each routine meets exactly the
 * state the slot builds. Results are read back with plain queries, and text property values are
 * decoded through ObjetosRelatorio::texto.
 */
#include "BancoTeste.h"
#include "DefinicaoTeste.h"
#include "Erro.h"
#include "ObjetosRelatorio.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

namespace {

qint64 novoRelatorio(const QString& titulo) {
    return Sql::valor(QStringLiteral("insert into relatorios (titulo, modulo) values (?, 'COLMEIA') returning id"), {titulo}).toLongLong();
}

// Inserts with an explicit name and order, bypassing AddObjeto's naming, so a test can set up
// old-style names or name clashes on purpose.
qint64 objeto(qint64 rel, int tipo, const QString& nome, int ordem = 0) {
    return Sql::valor(QStringLiteral("insert into relobjetos (idrelatorio, idtipo, ordem, nome) values (?, ?, ?, ?) returning id"),
                      {rel, tipo, ordem, nome})
        .toLongLong();
}

QString nomeDe(qint64 id) {
    return Sql::valor(QStringLiteral("select nome from relobjetos where id = ?"), {id}).toString();
}

QString propriedade(qint64 obj, int tipo) {
    return ObjetosRelatorio::texto(
        Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto = ? and idtipo = ?"), {obj, tipo}).toByteArray());
}

int contagem(const QString& tabela) {
    // The table name goes through Sql::identificador because it is spliced into the statement text
    // rather than bound as a parameter.
    return Sql::valor(QStringLiteral("select count(*) from ") + Sql::identificador(tabela)).toInt();
}

} // namespace

class TesteArmazemRelatorios : public QObject {
    Q_OBJECT
private slots:
    // Removing a report takes its objects, properties and attributes with it; removing an object takes
    // its properties.
    void dependentesRemovidosPeloBanco() {
        BancoTeste banco;
        // The template reports are removed so that the table-wide counts below see only the two
        // reports made here.
        SemRelatorios();
        const qint64 id = CriaRelatorioTeste();
        const qint64 outro = CriaRelatorioTeste(QStringLiteral("Outro"));
        // The object with the highest id in the other report; it must carry properties (checked
        // below) for the second deletion to prove anything.
        const qint64 umObjeto = Sql::valor(QStringLiteral("select max(id) from relobjetos where idrelatorio = ?"), {outro}).toLongLong();
        // Counted before the delete, so the later comparison does not depend on how many
        // properties CriaRelatorioTeste writes.
        const int propriedadesDoOutro = Sql::valor(QStringLiteral("select count(*) from relpropriedades p join relobjetos o on "
                                                                  "o.id = p.idobjeto where o.idrelatorio = ?"), {outro}).toInt();
        Sql::executa(QStringLiteral("delete from relatorios where id = ?"), {id});
        // Seven objects and three attributes are exactly what one CriaRelatorioTeste report holds,
        // so only the surviving report remains.
        QCOMPARE(contagem(QStringLiteral("relobjetos")), 7);
        QCOMPARE(contagem(QStringLiteral("relatributorelatorio")), 3);
        QCOMPARE(contagem(QStringLiteral("relpropriedades")), propriedadesDoOutro);
        const int doObjeto = Sql::valor(QStringLiteral("select count(*) from relpropriedades where idobjeto = ?"), {umObjeto}).toInt();
        QVERIFY(doObjeto > 0);
        Sql::executa(QStringLiteral("delete from relobjetos where id = ?"), {umObjeto});
        // Deleting a single object removes exactly its own property rows and leaves the rest of
        // the report's properties.
        QCOMPARE(contagem(QStringLiteral("relpropriedades")), propriedadesDoOutro - doObjeto);
    }

    void unicidade_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("mesmo título, menu e submenu")
            << QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo) values ('A', 'M', 'S', 'COLMEIA')");
        QTest::newRow("título vazio") << QStringLiteral("insert into relatorios (titulo, modulo) values ('  ', 'COLMEIA')");
        // RLLabel900 already exists in report B, created in unicidade before this statement runs.
        QTest::newRow("nome de objeto repetido em outro relatório")
            << QStringLiteral("insert into relobjetos (idrelatorio, idtipo, nome) select max(id), 5, 'RLLabel900' from relatorios");
        // The newest object is the RLLabel900 object, which already has a kind 9 row holding
        // "primeiro".
        QTest::newRow("segunda linha da mesma propriedade")
            << QStringLiteral("insert into relpropriedades (idobjeto, idtipo, valor) select max(id), 9, 'x' from relobjetos");
    }
    // The store refuses what would break the definitions' uniqueness rules.
    void unicidade() {
        QFETCH(QString, sql);
        BancoTeste banco;
        // Fixture for every row: report A in menu M and submenu S, report B, and object RLLabel900
        // in B with one kind 9 property.
        Sql::executa(QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo) values ('A', 'M', 'S', 'COLMEIA')"));
        const qint64 b = novoRelatorio(QStringLiteral("B"));
        const qint64 o = objeto(b, 5, QStringLiteral("RLLabel900"));
        QVERIFY(AddPropriedade(o, 9, QStringLiteral("primeiro")) > 0);
        // Each data row must be refused with ErroBanco; the statements after it must then succeed,
        // or the exception fails the test.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Sql::executa(sql));
        // Every report's page object is "RLReport1", and the same title may sit in another menu.
        objeto(b, 0, QStringLiteral("RLReport1"));
        objeto(novoRelatorio(QStringLiteral("C")), 0, QStringLiteral("RLReport1"));
        Sql::executa(QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo) values ('A', 'M', 'T', 'COLMEIA')"));
    }

    // The catalogues: "RL" prefixes, the page's own properties, and an order that applies orientation
    // before paper size, automatic size before positions and sizes, and the holder after them.
    void catalogos() {
        BancoTeste banco;
        // Fixed sizes of the object-kind and property-kind catalogues; adding a kind to either
        // changes these counts.
        QCOMPARE(contagem(QStringLiteral("reltipoobjeto")), 20);
        QCOMPARE(contagem(QStringLiteral("reltipopropriedade")), 64);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from reltipoobjeto where nome not starting with 'RL'")).toInt(), 0);
        QCOMPARE(ObjetosRelatorio::prefixo(1), QStringLiteral("RLBand"));
        QCOMPARE(ObjetosRelatorio::prefixo(5), QStringLiteral("RLLabel"));
        // A kind missing from the catalogue falls back to the "Obj" prefix instead of failing.
        QCOMPARE(ObjetosRelatorio::prefixo(99), QStringLiteral("Obj"));
        QList<int> daPagina;
        QSqlQuery q = Sql::executa(QStringLiteral("select idtipopropriedade from relobjetopropriedade where idtipoobjeto = 0 order by 1"));
        while (q.next())
            daPagina << q.value(0).toInt();
        // The exact list of property kinds the page object (kind 0) accepts; kind 33 is not among
        // them, as the next line checks.
        QCOMPARE(daPagina, (QList<int>{8, 20, 23, 26, 29, 31, 43, 44, 50, 51, 56, 58, 64}));
        QVERIFY(!Sql::existe(QStringLiteral("select 1 from relobjetopropriedade where idtipoobjeto = 0 and idtipopropriedade = 33")));
        QVERIFY(Sql::existe(QStringLiteral("select 1 from relobjetopropriedade where idtipoobjeto = 15 and idtipopropriedade = 47")));
        const auto ordem = [](int p) { return Sql::valor(QStringLiteral("select ordem from reltipopropriedade where id = ?"), {p}).toInt(); };
        // The same three bounds are checked against each of the four kinds in the list, using the
        // order column of the catalogue.
        for (int tamanho : {20, 31, 22, 28}) {
            QVERIFY(ordem(43) < ordem(tamanho));
            QVERIFY(ordem(6) < ordem(tamanho));
            QVERIFY(ordem(53) > ordem(tamanho));
        }
        QVERIFY(ordem(6) < ordem(9));
        QVERIFY(ordem(17) < ordem(9));
    }

    // A new object is named after its kind with the first free number from 1 + the objects of that kind.
    void addObjeto() {
        BancoTeste banco;
        // Clearing the template reports keeps the generated names free, since the store refuses an
        // object name already used in another report.
        SemRelatorios();
        const qint64 r = novoRelatorio(QStringLiteral("R"));
        objeto(r, 5, QStringLiteral("RLLabel2"));
        objeto(r, 5, QStringLiteral("RLLabel3"));
        // Worked case: two kind 5 objects exist, so the search starts at 1 + 2 = 3; RLLabel3 is
        // taken, so the new object gets RLLabel4, not the free RLLabel1.
        const qint64 novo = AddObjeto(r, 5, 7);
        QVERIFY(novo > 0);
        QCOMPARE(nomeDe(novo), QStringLiteral("RLLabel4"));
        QCOMPARE(Sql::valor(QStringLiteral("select ordem from relobjetos where id = ?"), {novo}).toInt(), 7);
        // With no band in the report the count is 0 and the first candidate, RLBand1, is free; an
        // unknown kind uses the "Obj" prefix.
        QCOMPARE(nomeDe(AddObjeto(r, 1, 1)), QStringLiteral("RLBand1"));
        QCOMPARE(nomeDe(AddObjeto(r, 77, 1)), QStringLiteral("Obj1"));
        // A report id with no row gives -1 rather than an exception.
        QCOMPARE(AddObjeto(999999, 5, 1), qint64(-1));
    }

    // One row per property kind: a second value replaces the first and keeps its id.
    void addPropriedade() {
        BancoTeste banco;
        const qint64 o = AddObjeto(novoRelatorio(QStringLiteral("R")), 5, 1);
        const qint64 p = AddPropriedade(o, 9, QStringLiteral("Ação"));
        QVERIFY(p > 0);
        // The second value for kind 9 updates the existing row and returns its id, so no second
        // row appears.
        QCOMPARE(AddPropriedade(o, 9, QStringLiteral("Outra")), p);
        QCOMPARE(propriedade(o, 9), QStringLiteral("Outra"));
        const QByteArray jpeg = JpegTeste(5000);
        QVERIFY(AddPropriedade(o, 38, jpeg) > 0);
        // The binary value, zero bytes included, is read back raw and must match byte for byte.
        QCOMPARE(Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto = ? and idtipo = 38"), {o}).toByteArray(), jpeg);
        QCOMPARE(AddPropriedade(999999, 9, QStringLiteral("x")), qint64(-1));
    }

    // Renaming never lets a reference follow the wrong object, even when an old name is the new name
    // of another object of the same pass; the page object keeps the designer's name.
    void corrigeNomes() {
        BancoTeste banco;
        const qint64 r = novoRelatorio(QStringLiteral("R"));
        // A page under a non-standard name; after correction it must be RLReport1, and the band's
        // reference to it must follow.
        const qint64 pagina = objeto(r, 0, QStringLiteral("RLReport57"));
        const qint64 q = objeto(r, 1, QStringLiteral("BandaQ"));
        // The trap: p's old name, RLBand plus q's id, is exactly the new name q will receive, so a
        // rename by name alone would send emP's reference to q.
        const qint64 p = objeto(r, 1, QStringLiteral("RLBand") + QString::number(q));
        const qint64 emP = objeto(r, 5, QStringLiteral("RotuloP"));
        const qint64 emQ = objeto(r, 5, QStringLiteral("RotuloQ"));
        AddPropriedade(q, 33, QStringLiteral("RLReport57"));
        AddPropriedade(emP, 33, nomeDe(p));
        AddPropriedade(emQ, 33, QStringLiteral("BandaQ"));
        AddPropriedade(emQ, 53, QStringLiteral("RotuloP"));
        // A free-text property that merely contains an old object name; only whole-name references
        // may change, so this value must stay as it is.
        AddPropriedade(emP, 9, QStringLiteral("RotuloQ e mais"));
        // Another report still holds an old-style name that one of these objects will take.
        const qint64 r2 = novoRelatorio(QStringLiteral("R2"));
        // An object in another report already holds the name emP will take; the checks below
        // expect it renamed to its own RLLabel plus id, with its child's reference following.
        const qint64 alheio = objeto(r2, 5, QStringLiteral("RLLabel") + QString::number(emP));
        const qint64 filhoAlheio = objeto(r2, 5, QStringLiteral("Filho"));
        AddPropriedade(filhoAlheio, 53, nomeDe(alheio));

        // Expected result: every object is named its kind's prefix plus its own id, the page is
        // RLReport1, and each reference names the same object it named before.
        CorrigeNomes(r);
        QCOMPARE(nomeDe(pagina), QStringLiteral("RLReport1"));
        QCOMPARE(nomeDe(p), QStringLiteral("RLBand%1").arg(p));
        QCOMPARE(nomeDe(q), QStringLiteral("RLBand%1").arg(q));
        QCOMPARE(propriedade(q, 33), QStringLiteral("RLReport1"));
        QCOMPARE(propriedade(emP, 33), QStringLiteral("RLBand%1").arg(p));
        QCOMPARE(propriedade(emQ, 33), QStringLiteral("RLBand%1").arg(q));
        QCOMPARE(propriedade(emQ, 53), QStringLiteral("RLLabel%1").arg(emP));
        QCOMPARE(propriedade(emP, 9), QStringLiteral("RotuloQ e mais"));
        QCOMPARE(nomeDe(alheio), QStringLiteral("RLLabel%1").arg(alheio));
        QCOMPARE(propriedade(filhoAlheio, 53), QStringLiteral("RLLabel%1").arg(alheio));
        // A second pass changes nothing.
        const DefinicaoTeste antes = DefinicaoTeste::le(r);
        CorrigeNomes(r);
        const DefinicaoTeste depois = DefinicaoTeste::le(r);
        // Names and property maps must be identical after the second pass; objects are compared
        // position by position in id order.
        for (int i = 0; i < antes.objetos.size(); ++i) {
            QCOMPARE(depois.objetos[i].nome, antes.objetos[i].nome);
            QCOMPARE(depois.objetos[i].propriedades, antes.objetos[i].propriedades);
        }
    }

    void ordenaObjetos_data() {
        // Each entry creates a kind 3 container with orders 10, 11, … in list order; an empty
        // parent writes no property 33.
        QTest::addColumn<QStringList>("conteineres");  // "name:parent", in their previous order
        QTest::addColumn<QStringList>("esperado");     // names in the new order
        QTest::newRow("filho antes do pai") << QStringList{QStringLiteral("G:B"), QStringLiteral("B:"), QStringLiteral("S:G")}
                                            << QStringList{QStringLiteral("B"), QStringLiteral("G"), QStringLiteral("S")};
        // X's parent L is a plain control, not a container; both B and X end up before X's child
        // Y.
        QTest::newRow("pai é um controle") << QStringList{QStringLiteral("X:L"), QStringLiteral("B:"), QStringLiteral("Y:X")}
                                           << QStringList{QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("Y")};
        QTest::newRow("pai RLReport1") << QStringList{QStringLiteral("A:RLReport1"), QStringLiteral("B:")}
                                       << QStringList{QStringLiteral("B"), QStringLiteral("A")};
        // C1 and C2 name each other; the walk still ends, B and its child D come first, and the
        // two cycle members follow in their previous order.
        QTest::newRow("ciclo") << QStringList{QStringLiteral("C1:C2"), QStringLiteral("B:"), QStringLiteral("C2:C1"), QStringLiteral("D:B")}
                               << QStringList{QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("C1"), QStringLiteral("C2")};
        // A's parent does not exist; A is still placed, before its child B.
        QTest::newRow("pai ausente") << QStringList{QStringLiteral("A:Nenhum"), QStringLiteral("B:A")}
                                     << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    }
    // Containers come first, each after its parent; the walk always ends; plain controls follow in
    // their previous order.
    void ordenaObjetos() {
        QFETCH(QStringList, conteineres);
        QFETCH(QStringList, esperado);
        BancoTeste banco;
        const qint64 r = novoRelatorio(QStringLiteral("R"));
        // The page object has order 0 and must stay first.
        objeto(r, 0, QStringLiteral("RLReport1"), 0);
        // L2 has the higher order but the lower id, so keeping L before L2 shows controls follow
        // their previous order, not their id.
        const qint64 l2 = objeto(r, 5, QStringLiteral("L2"), 1);
        const qint64 l1 = objeto(r, 5, QStringLiteral("L"), 0);
        int ordem = 10;
        QHash<QString, qint64> ids;
        for (const QString& c : conteineres) {
            const QStringList par = c.split(QLatin1Char(':'));
            ids.insert(par[0], objeto(r, 3, par[0], ordem++));
            if (!par[1].isEmpty())
                AddPropriedade(ids[par[0]], 33, par[1]);
        }
        // After reordering, the page keeps 0, containers take 1 to n and the controls take n + 1
        // and n + 2, as the last two checks show.
        OrdenaObjetos(r);
        QStringList obtido;
        QSqlQuery q = Sql::executa(QStringLiteral("select nome, ordem from relobjetos where idrelatorio = ? order by ordem, id"), {r});
        while (q.next())
            obtido << q.value(0).toString();
        QCOMPARE(obtido, (QStringList{QStringLiteral("RLReport1")} + esperado + QStringList{QStringLiteral("L"), QStringLiteral("L2")}));
        QCOMPARE(Sql::valor(QStringLiteral("select ordem from relobjetos where id = ?"), {l1}).toInt(), esperado.size() + 1);
        QCOMPARE(Sql::valor(QStringLiteral("select ordem from relobjetos where id = ?"), {l2}).toInt(), esperado.size() + 2);
    }
};

COLMEIA_TESTE(TesteArmazemRelatorios)
#include "TesteArmazemRelatorios.moc"
