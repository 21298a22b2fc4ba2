/*
 * Tests the link-field chooser (TFrmMasterDetail) against a real test database. Each case builds a
 * report through the Relatorio fixture and sometimes stores a starting property value. It then
 * calls prepara with the report id, the object id and the property number, and reads the checklist
 * through marcas. After ticking entries with marca, it clicks confirma or cancela and reads the
 * stored value back through valor. Every dialog queued with espera must be consumed by the end, so
 * pendentes is zero.
 */
#include "AjudaFonte.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "FixturaConsultas.h"
#include "ObjetosRelatorio.h"
#include "Sql.h"
#include "TFrmMasterDetail.h"
#include "TesteMain.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the raw bytes stored as property tipo of object obj and turns them into text with
// ObjetosRelatorio::texto, so tests compare against exactly what the dialog wrote.
QString valor(qint64 obj, int tipo) {
    return ObjetosRelatorio::texto(
        Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto = ? and idtipo = ?"), {obj, tipo})
            .toByteArray());
}

// Parent links are stored by object name, not id, so this reads the generated name from relobjetos
// to fill kPropriedadePai.
QString nome(qint64 obj) {
    return Sql::valor(QStringLiteral("select nome from relobjetos where id = ?"), {obj}).toString();
}

// "NAME" for a ticked entry, "name" for an unticked one, in list order.
QStringList marcas(const QListWidget* l) {
    QStringList m;
    // For example, a ticked "ID" and an unticked "NOME_PESSOA" give {"ID", "nome_pessoa"}.
    for (int i = 0; i < l->count(); ++i)
        m << (l->item(i)->checkState() == Qt::Checked ? l->item(i)->text() : l->item(i)->text().toLower());
    return m;
}

// Compares against the item's real text, not the lowered form marcas returns, so "ID" matches and
// "id" does not; a text with no entry changes nothing.
void marca(QListWidget* l, const QString& texto, bool marcado) {
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == texto)
            l->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// A report whose main query lists people, with a sub-detail listing their dependents and, inside it, a
// second sub-detail listing the dependent kinds.
struct Relatorio {
    // The report's id; sub is the outer object of kind 4 and interno is the one nested under it.
    qint64 id = 0;
    qint64 sub = 0;
    qint64 interno = 0;

    // Builds the chain report → kind 1 → sub → kind 1 → interno by naming each parent in
    // kPropriedadePai. Each kind-4 object gets its own query in property 35, and the outer one
    // filters on <?>.
    explicit Relatorio(const QString& principal = QStringLiteral("select id, nome as nome_pessoa from pessoas")) {
        id = RelatorioVazio();
        Sql::executa(QStringLiteral("update relatorios set sql = ? where id = ?"), {principal, id});
        const qint64 banda = AddObjeto(id, 1, 1);
        sub = AddObjeto(id, 4, 2);
        AddPropriedade(sub, ObjetosRelatorio::kPropriedadePai, nome(banda));
        AddPropriedade(sub, 35, QStringLiteral("select idassociado, idtipodependente\nfrom associado_dependente\n"
                                               "where idassociado = <?>"));
        const qint64 bandaInterna = AddObjeto(id, 1, 3);
        AddPropriedade(bandaInterna, ObjetosRelatorio::kPropriedadePai, nome(sub));
        interno = AddObjeto(id, 4, 4);
        AddPropriedade(interno, ObjetosRelatorio::kPropriedadePai, nome(bandaInterna));
        AddPropriedade(interno, 35, QStringLiteral("select id as idtipo, descricao from tipo_dependente"));
    }
};

} // namespace

// The link-field chooser over a real database.
class TesteFrmMasterDetail : public QObject {
    Q_OBJECT
private slots:
    // The list is the column names of the query the property links; the stored names come ticked; the
    // ticked ones are stored in list order.
    void escolhe_data() {
        // interno picks the nested object; guardado is a value stored before opening ("" stores
        // nothing); antes is the expected list in marcas form; marcar is one entry to tick;
        // gravado is the expected stored text.
        QTest::addColumn<bool>("interno");
        QTest::addColumn<int>("propriedade");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("marcar");
        QTest::addColumn<QString>("gravado");
        // Property 42 on the outer object lists the main query's columns. The stored NOME_PESSOA
        // comes ticked, and ticking ID writes both in list order, joined by CRLF.
        QTest::newRow("mestre da consulta principal")
            << false << 42 << "NOME_PESSOA" << QStringList{"id", "NOME_PESSOA"} << "ID" << "ID\r\nNOME_PESSOA";
        QTest::newRow("ligados, com <?> no texto")
            << false << 57 << "" << QStringList{"idassociado", "idtipodependente"} << "IDASSOCIADO" << "IDASSOCIADO";
        // The stored order is reversed, yet with nothing newly ticked the value is written back in
        // list order, IDASSOCIADO first.
        QTest::newRow("mestre de um sub-detalhe aninhado")
            << true << 42 << "IDTIPODEPENDENTE\r\nIDASSOCIADO" << QStringList{"IDASSOCIADO", "IDTIPODEPENDENTE"}
            << "" << "IDASSOCIADO\r\nIDTIPODEPENDENTE";
        QTest::newRow("ligados de um sub-detalhe aninhado")
            << true << 57 << "" << QStringList{"idtipo", "descricao"} << "IDTIPO" << "IDTIPO";
    }

    void escolhe() {
        QFETCH(bool, interno);
        QFETCH(int, propriedade);
        QFETCH(QString, guardado);
        QFETCH(QStringList, antes);
        QFETCH(QString, marcar);
        QFETCH(QString, gravado);
        BancoTeste banco;
        Relatorio r;
        // Property 42 lists the columns of the query one level up; property 57 lists the object's
        // own query.
        const qint64 obj = interno ? r.interno : r.sub;
        if (!guardado.isEmpty())
            AddPropriedade(obj, propriedade, guardado);
        TFrmMasterDetail j;
        j.prepara(r.id, obj, propriedade);
        QCOMPARE(j.windowTitle(), QStringLiteral("MasterDetail (Filtro)"));
        QCOMPARE(marcas(j.lista()), antes);
        if (!marcar.isEmpty())
            marca(j.lista(), marcar, true);
        // Only the first row is shown and captured to an image.
        if (!interno && propriedade == 42) {
            j.show();
            Captura(&j, QStringLiteral("master_detail"));
        }
        j.confirma()->click();
        QCOMPARE(valor(obj, propriedade), gravado);
        QVERIFY(j.gravou());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Unticking every name and confirming keeps what was stored; "Cancela" stores nothing.
    void desmarcaTudo_data() {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("Confirma") << true;
        QTest::newRow("Cancela") << false;
    }

    void desmarcaTudo() {
        QFETCH(bool, confirma);
        BancoTeste banco;
        Relatorio r;
        AddPropriedade(r.sub, 42, QStringLiteral("ID"));
        TFrmMasterDetail j;
        j.prepara(r.id, r.sub, 42);
        j.show();
        // The stored "ID" makes the id entry come ticked, and nome_pessoa stays unticked.
        QCOMPARE(marcas(j.lista()), (QStringList{"ID", "nome_pessoa"}));
        // By the keyboard: the space bar toggles the current entry.
        j.lista()->setFocus();
        j.lista()->setCurrentRow(0);
        // Row 0 is current, so Space unticks "ID" and leaves nothing ticked.
        QTest::keyClick(j.lista(), Qt::Key_Space);
        QCOMPARE(marcas(j.lista()), (QStringList{"id", "nome_pessoa"}));
        (confirma ? j.confirma() : j.cancela())->click();
        QVERIFY(!j.isVisible());
        // An all-unticked list on Confirma keeps the old "ID" rather than storing an empty value,
        // and Cancela writes nothing either.
        QCOMPARE(valor(r.sub, 42), QStringLiteral("ID"));
        QVERIFY(!j.gravou());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // No query to list: the message, an empty list, and nothing stored on "Confirma".
    void semConsulta_data() {
        QTest::addColumn<int>("propriedade");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("principal em branco") << 42 << "A consulta principal não foi definida!";
        QTest::newRow("sub-detalhe sem consulta") << 57 << "A consulta secundária (SQL da SubDetail) não foi definida!";
    }

    void semConsulta() {
        QFETCH(int, propriedade);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        // A main query of only spaces counts as not defined.
        Relatorio r(QStringLiteral("  "));
        // Removes the outer object's own query, so property 57 has none to list.
        Sql::executa(QStringLiteral("delete from relpropriedades where idobjeto = ? and idtipo = 35"), {r.sub});
        // Queued before prepara because prepara itself shows the message.
        banco.dialogos().espera(Botao::Ok, mensagem);
        TFrmMasterDetail j;
        j.prepara(r.id, r.sub, propriedade);
        QCOMPARE(j.lista()->count(), 0);
        j.confirma()->click();
        // No property row is created, not even an empty one.
        QVERIFY(!Sql::existe(QStringLiteral("select id from relpropriedades where idobjeto = ? and idtipo = ?"),
                             {r.sub, propriedade}));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteFrmMasterDetail)
#include "TesteFrmMasterDetail.moc"
