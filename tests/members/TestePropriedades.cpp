/*
 * Checks the rural property rules in Propriedades against a test database that each test opens
 * with its own BancoTeste. Owners, properties and items come from Cenario helpers or direct SQL,
 * and Sql reads back what was stored. Dialogs are scripted: banco.dialogos().espera registers the
 * message and answer before the call that shows it. Each data-driven check pairs a _data slot,
 * which lists the rows, with a slot of the same name that fetches them.
 */
#include "BancoTeste.h"
#include "Cenario.h"
#include "Esquema.h"
#include "Propriedades.h"
#include "Registro.h"
#include "ScriptSql.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// Rural properties: series, checks, products, neighbours, the map.
class TestePropriedades : public QObject {
    Q_OBJECT

private slots:
    // preparaNova fills the defaults for an owner with no properties: series 1, PORTE 2, SIMPLES 1
    // and PAT 1. Once one property is saved, preparing again yields series 2, so the series
    // follows what the owner already has in the database.
    void serieNova() {
        BancoTeste banco;
        const qint64 dono = Cenario::associado("Dono");
        Registro r("propriedades");
        Propriedades::preparaNova(r, dono);
        QCOMPARE(r.valor("SERIE").toInt(), 1);
        QCOMPARE(r.valor("PORTE").toInt(), 2);
        QCOMPARE(r.valor("SIMPLES").toInt(), 1);
        QCOMPARE(r.valor("PAT").toInt(), 1);
        // NOME, RAZAO and a positive AREA are the fields verifica demands, so all three are set
        // before grava can succeed.
        r.define("NOME", "Sítio Boa Vista");
        r.define("RAZAO", "Sítio Boa Vista");
        r.define("AREA", "12.5");
        QVERIFY(Propriedades::grava(r).ok());
        // The same Registro is prepared again after the save, so the new series comes from the
        // stored row and not from the record's old values.
        Propriedades::preparaNova(r, dono);
        QCOMPARE(r.valor("SERIE").toInt(), 2);
    }

    // Series 1, 2, 3 over all of the owner's properties, deleted ones included, in their order.
    void renumera() {
        // Outro's property keeps its 5, so the fifth argument of Cenario::propriedade is read here
        // as the stored series. Dono starts with 1, 4 and 9.
        BancoTeste banco;
        const qint64 dono = Cenario::associado("Dono");
        const qint64 outro = Cenario::associado("Outro");
        Cenario::propriedade(dono, "1", 0, 1, 1);
        const qint64 segunda = Cenario::propriedade(dono, "1", 0, 1, 4);
        Cenario::propriedade(dono, "1", 0, 1, 9);
        Cenario::propriedade(outro, "1", 0, 1, 5);
        // The confirmation must be scripted before exclui, because the dialog is shown inside it.
        // "Sítio" is the name Cenario gives the property.
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão da propriedade \"Sítio\"?");
        QVERIFY(Propriedades::exclui(segunda, [] { return true; }));
        // Deleting only sets status to 0 and keeps the row, which is why renumbering still counts
        // it.
        QCOMPARE(Sql::valor("select status from propriedades where id=?", {segunda}).toInt(), 0);
        // The access log entry with the highest id is the one exclui just wrote.
        QCOMPARE(Sql::valor("select descricao from acessos order by id desc").toString(),
                 QStringLiteral("Excluiu propriedade \"Sítio\""));
        // Dono's three rows, the deleted one included, become 1, 2 and 3. The other owner's 5 is
        // untouched.
        Propriedades::renumeraSeries(dono);
        QCOMPARE(Cenario::series(dono), (QList<int>{1, 2, 3}));
        QCOMPARE(Cenario::series(outro), QList<int>{5});
        // consultaLista returns only Dono's two active properties, so the deleted row is left out.
        QSqlQuery q = Sql::executa(Propriedades::consultaLista(dono));
        int linhas = 0;
        while (q.next())
            ++linhas;
        QCOMPARE(linhas, 2);
    }

    // Each row gives the name, razão, area and the expected message, where an empty message means
    // no failure. The " " name fails, so blank text counts as missing. Area "0" and an undefined
    // area fail, but "0.0001" passes, so any area above zero is accepted.
    void verifica_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("razao");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem nome") << " " << "R" << "1" << "Informe o nome da propriedade!";
        QTest::newRow("sem razão") << "N" << "" << "1" << "Informe a razão social da propriedade!";
        QTest::newRow("área zero") << "N" << "R" << "0" << "Informe a área total (em hectares) da propriedade!";
        QTest::newRow("área vazia") << "N" << "R" << "" << "Informe a área total (em hectares) da propriedade!";
        QTest::newRow("certa") << "N" << "R" << "0.0001" << "";
    }
    void verifica() {
        QFETCH(QString, nome);
        QFETCH(QString, razao);
        QFETCH(QString, area);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        Registro r("propriedades");
        Propriedades::preparaNova(r, Cenario::associado("Dono"));
        r.define("NOME", nome);
        r.define("RAZAO", razao);
        // An empty area is not defined at all, so verifica sees AREA as preparaNova left it.
        if (!area.isEmpty())
            r.define("AREA", area);
        const auto f = Propriedades::verifica(r);
        // A null result from verifica means the record is valid. Otherwise its mensagem is the
        // text shown.
        QCOMPARE(f ? f->mensagem : QString(), mensagem);
    }

    // A CNPJ left empty is accepted; an invalid one is reported but does not stop the save.
    void cnpj() {
        BancoTeste banco;
        Registro r("propriedades");
        Propriedades::preparaNova(r, Cenario::associado("Dono"));
        r.define("CNPJ", "11222333000181");
        Propriedades::saiCNPJ(r);
        QCOMPARE(r.texto("CNPJ"), QStringLiteral("11.222.333/0001-81"));
        r.define("CNPJ", "11.222.333/0001-00");
        banco.dialogos().espera(Botao::Ok, "Documento inválido!");
        Propriedades::saiCNPJ(r);
        QCOMPARE(r.texto("CNPJ"), QStringLiteral("11222333000100"));
        r.define("NOME", "N");
        r.define("RAZAO", "R");
        r.define("AREA", "3");
        QVERIFY(Propriedades::grava(r).ok());
        // textoCoordenada turns the decimal point into a comma for display.
        QCOMPARE(Propriedades::textoCoordenada("-19.92"), QStringLiteral("-19,92"));
    }

    // Each row gives the latitude, longitude, expected message and URL. Trailing zeros are dropped
    // from "-19.92000000", and the comma in "-43,9378" becomes a point; both values fill mlat,
    // mlon and the zoom-15 fragment. A latitude of -0.5 and a longitude of 0.99 are refused like
    // missing values, so magnitudes below 1 are rejected.
    void mapa_data() {
        QTest::addColumn<QVariant>("latitude");
        QTest::addColumn<QVariant>("longitude");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("endereco");
        QTest::newRow("certo") << QVariant("-19.92000000") << QVariant("-43,9378") << ""
                               << "https://www.openstreetmap.org/?mlat=-19.92&mlon=-43.9378#map=15/-19.92/-43.9378";
        QTest::newRow("latitude entre -1 e 1") << QVariant("-0.5") << QVariant("-43") << "Informe a latitude!" << "";
        QTest::newRow("sem latitude") << QVariant() << QVariant("-43") << "Informe a latitude!" << "";
        QTest::newRow("longitude zero") << QVariant("-19") << QVariant("0.99") << "Informe a longitude!" << "";
    }
    void mapa() {
        QFETCH(QVariant, latitude);
        QFETCH(QVariant, longitude);
        QFETCH(QString, mensagem);
        QFETCH(QString, endereco);
        BancoTeste banco;
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        // enderecoMapa returns an empty optional when it refuses, and that is compared as an empty
        // string.
        QCOMPARE(Propriedades::enderecoMapa(latitude, longitude).value_or(QString()), endereco);
        // Zero pending dialogs proves every scripted message was shown and none was left unused.
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The map service is the workstation's setting: its coordinates go wherever its address names them.
    void mapaOutroServico() {
        // The third argument is a URL template, and <LATITUDE> and <LONGITUDE> are replaced with
        // the coordinates as given. A blank template falls back to the OpenStreetMap address.
        BancoTeste banco;
        QCOMPARE(Propriedades::enderecoMapa("-19.5", "-43.25", "https://mapas.example/?q=<LATITUDE>,<LONGITUDE>&z=15")
                     .value_or(QString()),
                 QStringLiteral("https://mapas.example/?q=-19.5,-43.25&z=15"));
        QCOMPARE(Propriedades::enderecoMapa("-19.5", "-43.25", "  ").value_or(QString()),
                 QStringLiteral("https://www.openstreetmap.org/?mlat=-19.5&mlon=-43.25#map=15/-19.5/-43.25"));
    }

    // A product is saved only for a property that exists: the window saves the property first.
    void produtos() {
        BancoTeste banco;
        const qint64 dono = Cenario::associado("Dono");
        Registro p("propriedades");
        Propriedades::preparaNova(p, dono);
        p.define("NOME", "Fazenda");
        p.define("RAZAO", "Fazenda");
        p.define("AREA", "50");
        // With true, grava leaves the record in Editando after the save, and salvo.id carries the
        // new property's id for its products.
        const Resultado salvo = Propriedades::grava(p, true);
        QVERIFY(salvo.ok());
        QCOMPARE(p.estado(), Registro::Estado::Editando);
        const qint64 outra = Cenario::propriedade(dono, "2", 0);

        const qint64 leite =
            Sql::valor("insert into itens (codigo, descricao, unidade) values (1, 'Leite', 'L') returning id").toLongLong();
        Registro i("itens_propriedade");
        i.novo();
        i.define("IDPROPRIEDADE", salvo.id);
        // A product with no IDITEM is refused with this message.
        banco.dialogos().espera(Botao::Ok, "Informe o item / produto a ser adicionado!");
        QVERIFY(!Propriedades::gravaProduto(i).ok());
        i.define("IDITEM", leite);
        const Resultado item = Propriedades::gravaProduto(i);
        QVERIFY(item.ok());
        i.novo();
        i.define("IDPROPRIEDADE", salvo.id);
        i.define("IDITEM", leite);
        // The same item twice on one property is refused. Pointing the same record at another
        // property is then accepted, so uniqueness is per property.
        banco.dialogos().espera(Botao::Ok, "O item / produto informado já foi cadastrado anteriormente!");
        QVERIFY(!Propriedades::gravaProduto(i).ok());
        i.define("IDPROPRIEDADE", outra);
        QVERIFY(Propriedades::gravaProduto(i).ok());

        // The product list names the item.
        QCOMPARE(Sql::valor("select descricao || '/' || unidade from citens_propriedade where id=?", {item.id}).toString(),
                 QStringLiteral("Leite/L"));
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão do item / produto \"Leite\" da lista de produção da propriedade?");
        QVERIFY(Propriedades::excluiProduto(item.id));
        QCOMPARE(Sql::valor("select descricao from acessos order by id desc").toString(),
                 QStringLiteral("Excluiu item / produto (Leite\" da lista de produção da propriedade \"Fazenda)"));
    }

    // The product lookup offers active items only; a deleted item still names the products that use it,
    // and a product must point at an item that exists.
    void produtosSoDeItensAtivos() {
        // Cera is made inactive after a product already uses it. consultaItens then offers only
        // Mel, while the view still names Cera for the existing product. An iditem larger than
        // both ids names no item, so the foreign key makes the insert throw ErroBanco.
        BancoTeste banco;
        const qint64 prop = Cenario::propriedade(Cenario::associado("Dono"), "2", 0);
        const qint64 mel = Sql::valor("insert into itens (codigo, descricao, unidade) values (1, 'Mel', 'kg') returning id").toLongLong();
        const qint64 cera =
            Sql::valor("insert into itens (codigo, descricao, unidade) values (2, 'Cera', 'kg') returning id").toLongLong();
        const qint64 produto =
            Sql::valor("insert into itens_propriedade (idpropriedade, iditem) values (?, ?) returning id", {prop, cera})
                .toLongLong();
        Sql::executa("update itens set status=0 where id=?", {cera});
        QSqlQuery q = Sql::executa(Propriedades::consultaItens());
        QList<qint64> oferecidos;
        while (q.next())
            oferecidos << q.value(0).toLongLong();
        QCOMPARE(oferecidos, QList<qint64>{mel});
        QCOMPARE(Sql::valor("select descricao from citens_propriedade where id=?", {produto}).toString(), QStringLiteral("Cera"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Sql::executa("insert into itens_propriedade (idpropriedade, iditem) values (?, ?)",
                                                         {prop, cera + mel + 100}));
    }

    // Products recorded before the item register existed point at numbers that name no item: when the
    // register arrives each such number becomes an item of its own, so the foreign key loses none.
    void produtosAntigosViramItens() {
        // The foreign key is dropped so products can point at numbers with no item. The product of
        // a uses antigo, b uses 0 and antigo, a uses Mel, and b uses mel+1000. Script 120's block
        // turns each distinct unknown number into one active item called "Item <number>", with
        // codes after Mel's 4. Antigo becomes 5 and is shared by a and b, mel+1000 becomes 6 and 0
        // becomes 7. Mel keeps its own item.
        BancoTeste banco;
        const qint64 a = Cenario::propriedade(Cenario::associado("Dono"), "2", 0);
        const qint64 b = Cenario::propriedade(Cenario::associado("Outro"), "2", 0);
        Sql::executa("alter table itens_propriedade drop constraint fk_itens_propriedade_item");
        const qint64 mel = Sql::valor("insert into itens (codigo, descricao, unidade) values (4, 'Mel', 'kg') returning id").toLongLong();
        const qint64 antigo = mel + 900;
        for (const auto& [propriedade, item] : {std::pair{a, antigo}, {b, qint64(0)}, {b, antigo}, {a, mel}, {b, mel + 1000}})
            Sql::executa("insert into itens_propriedade (idpropriedade, iditem) values (?, ?)", {propriedade, item});
        QString bloco;
        // Only the execute block command of schema script 120 is run, taken from DivideScript's
        // split. The script's other commands are skipped.
        for (const Esquema::Script& s : Esquema::scripts())
            if (s.numero == 120)
                for (const QString& comando : DivideScript(s.texto))
                    if (comando.trimmed().startsWith(QLatin1String("execute block")))
                        bloco = comando;
        QVERIFY(!bloco.isEmpty());
        Sql::executa(bloco);
        QSqlQuery q = Sql::executa("select ip.idpropriedade, i.codigo, i.descricao, i.status from itens_propriedade ip "
                                   "join itens i on i.id = ip.iditem order by ip.idpropriedade, i.codigo");
        QStringList produtos;
        while (q.next())
            produtos << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toLongLong() == a ? "a" : "b").arg(q.value(1).toInt())
                            .arg(q.value(2).toString()).arg(q.value(3).toInt());
        QCOMPARE(produtos, (QStringList{QStringLiteral("a 4 Mel 1"), QStringLiteral("a 5 Item %1 1").arg(antigo),
                                        QStringLiteral("b 5 Item %1 1").arg(antigo),
                                        QStringLiteral("b 6 Item %1 1").arg(mel + 1000), QStringLiteral("b 7 Item 0 1")}));
        // Adding the key back succeeds only if every product now names an existing item.
        Sql::executa("alter table itens_propriedade add constraint fk_itens_propriedade_item foreign key (iditem) "
                     "references itens (id)");
    }

    // A blank description is refused, and a padded one is stored trimmed. The same name again on
    // one property is refused. Saving the existing neighbour unchanged is accepted, so the
    // duplicate check skips the record's own row. Deleting removes the row outright, leaving no
    // divisas.
    void confrontantes() {
        BancoTeste banco;
        const qint64 prop = Cenario::propriedade(Cenario::associado("Dono"), "2", 0);
        Registro d("divisas");
        d.novo();
        d.define("IDPROPRIEDADE", prop);
        d.define("DESCRICAO", "   ");
        banco.dialogos().espera(Botao::Ok, "Informe o nome / descrição do confrontante!");
        QVERIFY(!Propriedades::gravaConfrontante(d).ok());
        d.define("DESCRICAO", " João ");
        const Resultado primeiro = Propriedades::gravaConfrontante(d);
        QVERIFY(primeiro.ok());
        QCOMPARE(Sql::valor("select descricao from divisas where id=?", {primeiro.id}).toString(), QStringLiteral("João"));
        d.novo();
        d.define("IDPROPRIEDADE", prop);
        d.define("DESCRICAO", "João");
        banco.dialogos().espera(Botao::Ok, "já foi cadastrado anteriormente para esta propriedade!");
        QVERIFY(!Propriedades::gravaConfrontante(d).ok());
        // Changing a neighbour keeps its own description.
        QVERIFY(d.abrePorId(primeiro.id));
        d.edita();
        QVERIFY(Propriedades::gravaConfrontante(d).ok());
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão do confrontante \"João\" da propriedade?");
        QVERIFY(Propriedades::excluiConfrontante(primeiro.id));
        QCOMPARE(Cenario::conta("select count(*) from divisas"), 0);
    }
};

COLMEIA_TESTE(TestePropriedades)
#include "TestePropriedades.moc"
