/*
 * Tests DesignerRelatorio's editing commands against a test database: cut, copy and paste, delete,
 * new objects, moves, property toggles, saved report files, parent changes, and undo and redo.
 * Each test builds a small report in the store through fixtura, opens a designer on it, runs one
 * or more commands and reads the store back through valor, objetos, plain queries and
 * FotoRelatorio snapshots. Most tests also compare the designer's own report tree with one built
 * afresh from the store by construido, so a command must update both the store and the tree. Any
 * dialog a command raises must be queued on the BancoTeste before that command runs.
 */
#include "BancoTeste.h"
#include "ConstrutorRelatorio.h"
#include "DesignerRelatorio.h"
#include "FixturaDesigner.h"
#include "FotoRelatorio.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

using namespace FixturaDesigner;

namespace {

// The page; a band RLBand1 with the label RLLabel1; a group RLGroup1 holding the band RLBand2 with the
// label RLLabel3 (so "RLLabel2" is the smallest free label name).
qint64 fixtura() {
    // RLReport1 is never created here yet appears in relobjetos, so relatorio supplies the page;
    // with the five objects below the fixture holds six, the count later tests start from.
    const qint64 rel = relatorio(QStringLiteral("select cast(1 as integer) as A from rdb$database"));
    // The fourth argument is the order rows are listed in, 1 to 5 here, which is why a new object
    // is expected at order 6.
    objeto(rel, 1, QStringLiteral("RLBand1"), 1);
    objeto(rel, 3, QStringLiteral("RLGroup1"), 2);
    objeto(rel, 1, QStringLiteral("RLBand2"), 3, QStringLiteral("RLGroup1"));
    objeto(rel, 5, QStringLiteral("RLLabel1"), 4, QStringLiteral("RLBand1"));
    objeto(rel, 5, QStringLiteral("RLLabel3"), 5, QStringLiteral("RLBand2"));
    // The caption "Nome" in property 9 is what colaCopia expects a copy of RLLabel1 to carry.
    propriedade(id(QStringLiteral("RLLabel1")), 9, QStringLiteral("Nome"));
    // RLBand2's property 20 of 100 makes it the short band that novoControlePosicao expects to be
    // halved to 50.
    propriedade(id(QStringLiteral("RLBand2")), 20, QStringLiteral("100"));
    return rel;
}

// The designer's report equals a build of the store made from nothing.
QString construido(qint64 rel) {
    // A fresh Relatorio built from the store with design set; any difference from the designer's
    // tree means a command left the store and the tree out of step.
    Relatorio r;
    MontagemRelatorio m;
    m.design = true;
    MontaRelatorio(r, rel, m);
    return arvore(r);
}

} // namespace

class TesteDesignerRelatorio : public QObject {
    Q_OBJECT
private slots:
    // The rows set the paste rules: a control target sends the cut object to that control's
    // parent, the page target removes the parent row ("<nada>"), and "rlband2 " in other case with
    // a trailing blank still finds RLBand2. A group can't land on RLBand2 or on RLLabel3, since
    // both lie inside it.
    void colaRecorte_data() {
        QTest::addColumn<QString>("recortado");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("pai");  // the parent afterwards; "-" when the paste is refused
        QTest::newRow("sobre si mesmo") << "RLLabel1" << "RLLabel1" << "-";
        QTest::newRow("sobre a página") << "RLLabel1" << "RLReport1" << "<nada>";
        QTest::newRow("sobre uma banda") << "RLLabel1" << "rlband2 " << "RLBand2";
        QTest::newRow("sobre um controle: vai para o pai dele") << "RLLabel1" << "RLLabel3" << "RLBand2";
        QTest::newRow("grupo sobre a própria banda") << "RLGroup1" << "RLBand2" << "-";
        QTest::newRow("grupo sobre um controle de dentro") << "RLGroup1" << "RLLabel3" << "-";
        QTest::newRow("banda sobre um grupo") << "RLBand1" << "RLGroup1" << "RLGroup1";
    }
    // A cut object moves under the selected container; never into itself or anything inside it.
    void colaRecorte() {
        QFETCH(QString, recortado);
        QFETCH(QString, alvo);
        QFETCH(QString, pai);
        BancoTeste banco;
        const qint64 rel = fixtura();
        DesignerRelatorio d(rel);
        // The tree is filled before the command, so the final comparison checks that the command
        // updated an existing tree.
        d.reconstroi();
        const FotoRelatorio antes = FotoRelatorio::le(rel);
        QVERIFY(d.recorta({recortado}));
        const QStringList colados = d.cola(alvo);
        // A refused paste leaves the store equal to the snapshot and keeps the cut on the
        // clipboard.
        if (pai == QLatin1String("-")) {
            QVERIFY(colados.isEmpty());
            QVERIFY(FotoRelatorio::le(rel) == antes);
            QVERIFY(d.temCopia());
            return;
        }
        // A cut moves rather than copies: the name is kept, the object count stays the same and
        // the clipboard is empty after one paste.
        QCOMPARE(colados, QStringList{recortado});
        QCOMPARE(valor(recortado, 33), pai);
        QCOMPARE(objetos(rel), antes.objetos.size());
        QVERIFY(!d.temCopia());
        QCOMPARE(arvore(d.relatorio()), construido(rel));
    }

    // Unlike a cut, a copy pasted on a control goes under the copied object's parent, RLBand1, not
    // under the control's parent RLBand2.
    void colaCopia_data() {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("pai");
        QTest::newRow("na banda") << "RLBand2" << "RLBand2";
        QTest::newRow("na página") << "RLReport1" << "<nada>";
        QTest::newRow("sobre um controle: fica com o pai do copiado") << "RLLabel3" << "RLBand1";
    }
    // A copy takes the smallest free number of its kind and every property of the copied object; it is
    // pasted once.
    void colaCopia() {
        QFETCH(QString, alvo);
        QFETCH(QString, pai);
        BancoTeste banco;
        const qint64 rel = fixtura();
        DesignerRelatorio d(rel);
        QVERIFY(d.copia({QStringLiteral("RLLabel1")}));
        // RLLabel1 and RLLabel3 are taken, so the copy gets the smallest free number, 2.
        QCOMPARE(d.cola(alvo), QStringList{QStringLiteral("RLLabel2")});
        QCOMPARE(valor(QStringLiteral("RLLabel2"), 9), QStringLiteral("Nome"));
        QCOMPARE(valor(QStringLiteral("RLLabel2"), 33), pai);
        QCOMPARE(valor(QStringLiteral("RLLabel1"), 33), QStringLiteral("RLBand1"));
        // A second paste of the same copy yields nothing; 7 is the six fixture objects plus the
        // single copy.
        QVERIFY(d.cola(alvo).isEmpty());
        QCOMPARE(objetos(rel), 7);
        QCOMPARE(arvore(d.relatorio()), construido(rel));
    }

    // Objects copied together stay linked: the copy of a label inside a copied band is inside the band's
    // copy, and a holder among them is the holder's copy.
    void copiadosJuntos() {
        BancoTeste banco;
        const qint64 rel = fixtura();
        // RLLabel7 points to RLLabel1 through property 53, a link the pasted copies must repoint
        // to each other.
        objeto(rel, 5, QStringLiteral("RLLabel7"), 6, QStringLiteral("RLBand1"));
        propriedade(id(QStringLiteral("RLLabel7")), 53, QStringLiteral("RLLabel1"));
        DesignerRelatorio d(rel);
        // The selection order doesn't decide the paste order: the copies come back in store order,
        // RLBand1 (order 1), RLLabel1 (4), RLLabel7 (6).
        QVERIFY(d.copia({QStringLiteral("RLLabel7"), QStringLiteral("RLBand1"), QStringLiteral("RLLabel1")}));
        const QStringList colados = d.cola(QStringLiteral("RLReport1"));
        // RLBand1 and RLBand2 are taken, so RLBand3; RLLabel1's copy takes the free 2, and
        // RLLabel7's copy takes 4, the next free after 1, 2 and 3.
        QCOMPARE(colados, (QStringList{QStringLiteral("RLBand3"), QStringLiteral("RLLabel2"), QStringLiteral("RLLabel4")}));
        QCOMPARE(valor(QStringLiteral("RLBand3"), 33), QStringLiteral("<nada>"));
        QCOMPARE(valor(QStringLiteral("RLLabel2"), 33), QStringLiteral("RLBand3"));
        QCOMPARE(valor(QStringLiteral("RLLabel4"), 33), QStringLiteral("RLBand3"));
        QCOMPARE(valor(QStringLiteral("RLLabel4"), 53), QStringLiteral("RLLabel2"));
        QCOMPARE(arvore(d.relatorio()), construido(rel));
    }

    // Rows remaining, in store order: deleting RLGroup1 also takes RLBand2 and its child RLLabel3,
    // and " rlband1 " is trimmed and matched without case, taking RLLabel1 with it.
    void exclui_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("restam");
        QTest::newRow("grupo com neto") << "RLGroup1" << QStringList{"RLReport1", "RLBand1", "RLLabel1"};
        QTest::newRow("nome com brancos e outra caixa") << " rlband1 " << QStringList{"RLReport1", "RLGroup1", "RLBand2", "RLLabel3"};
        QTest::newRow("controle") << "RLLabel3" << QStringList{"RLReport1", "RLBand1", "RLGroup1", "RLBand2", "RLLabel1"};
    }
    // Deleting takes everything inside the object, at any depth, and nothing else.
    void exclui() {
        QFETCH(QString, nome);
        QFETCH(QStringList, restam);
        BancoTeste banco;
        const qint64 rel = fixtura();
        // A parent named with other case and blanks is still the parent.
        propriedade(id(QStringLiteral("RLLabel3")), 33, QStringLiteral(" rlBAND2 "));
        DesignerRelatorio d(rel);
        // The question quotes the trimmed name, so the dialog is queued with that exact text
        // before the delete.
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão do objeto '") + nome.trimmed() + "'?");
        QVERIFY(d.excluiObjeto(nome));
        QStringList nomes;
        QSqlQuery q = Sql::executa(QStringLiteral("select nome from relobjetos where idrelatorio = ? order by ordem"), {rel});
        while (q.next())
            nomes << q.value(0).toString();
        QCOMPARE(nomes, restam);
        QCOMPARE(arvore(d.relatorio()), construido(rel));
    }

    // Parents that loop end the walk; "No" and the page delete nothing.
    void excluiCicloERecusas() {
        BancoTeste banco;
        const qint64 rel = fixtura();
        // RLGroup1 now names RLBand2 as its parent while RLBand2 sits inside RLGroup1, a loop the
        // walk over children must end on.
        propriedade(id(QStringLiteral("RLGroup1")), 33, QStringLiteral("RLBand2"));
        DesignerRelatorio d(rel);
        // The page is refused before any question; no dialog is queued for it.
        QVERIFY(!d.excluiObjeto(QStringLiteral("RLReport1")));
        banco.dialogos().espera(Botao::Nao);
        QVERIFY(!d.excluiObjeto(QStringLiteral("RLGroup1")));
        QCOMPARE(objetos(rel), 6);
        banco.dialogos().espera(Botao::Sim);
        QVERIFY(d.excluiObjeto(QStringLiteral("RLGroup1")));
        // Three remain, the page, RLBand1 and RLLabel1; both members of the loop go, and RLLabel3
        // with them.
        QCOMPARE(objetos(rel), 3);
    }

    // Kind 5 needs a selected band: on the page, a group or a control the band-or-grid message
    // stops it. Kinds 1, 3 and 4 go into a selected group, but onto the page when a band is
    // selected.
    void novoObjeto_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("selecionado");
        QTest::addColumn<QString>("pai");  // "-" when the band-or-grid message stops it
        QTest::newRow("label na página") << 5 << "RLReport1" << "-";
        QTest::newRow("label num grupo") << 5 << "RLGroup1" << "-";
        QTest::newRow("label num controle") << 5 << "RLLabel1" << "-";
        QTest::newRow("label na banda") << 5 << "RLBand2" << "RLBand2";
        QTest::newRow("banda no grupo") << 1 << "RLGroup1" << "RLGroup1";
        QTest::newRow("banda com banda selecionada") << 1 << "RLBand1" << "<nada>";
        QTest::newRow("grupo no grupo") << 3 << "RLGroup1" << "RLGroup1";
        QTest::newRow("sub-relatório com banda selecionada") << 4 << "RLBand1" << "<nada>";
    }
    // New objects go under the selected container their kind may have.
    void novoObjeto() {
        QFETCH(int, tipo);
        QFETCH(QString, selecionado);
        QFETCH(QString, pai);
        BancoTeste banco;
        const qint64 rel = fixtura();
        DesignerRelatorio d(rel);
        d.reconstroi();
        if (pai == QLatin1String("-")) {
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Selecione uma \"Band\" ou \"DetailGrid\" para adicionar o novo objeto!"));
            QVERIFY(d.novoObjeto(tipo, selecionado).isEmpty());
            QCOMPARE(objetos(rel), 6);
            return;
        }
        const QString nome = d.novoObjeto(tipo, selecionado);
        QVERIFY(!nome.isEmpty());
        QCOMPARE(valor(nome, 33), pai);
        // The new row takes order 6, one past the fixture's highest order, 5.
        QCOMPARE(Sql::valor(QStringLiteral("select ordem from relobjetos where nome = ?"), {nome}).toInt(), 6);
        QCOMPARE(arvore(d.relatorio()), construido(rel));
    }

    // A new control lies near the middle of the page in sight: halfway across, and at 181 px from the top
    // of a tall band or halfway down a short one.
    void novoControlePosicao() {
        BancoTeste banco;
        const qint64 rel = fixtura();
        // 300 makes RLBand1 the tall band of the test comment above.
        propriedade(id(QStringLiteral("RLBand1")), 20, QStringLiteral("300"));
        DesignerRelatorio d(rel);
        d.reconstroi();
        const int meio = int(d.relatorio().tamanhoPagina().width()) / 2;
        const QString alto = d.novoObjeto(7, QStringLiteral("RLBand1"));
        // Unscrolled, the left edge lands 8 px short of the page's middle.
        QCOMPARE(valor(alto, 22), QString::number(meio - 8));
        QCOMPARE(valor(alto, 28), QStringLiteral("181"));
        // After the scroll the expected left edge is meio + 92, while RLBand2, 100 tall, still
        // takes its top at 50, halfway down the band.
        d.origemPagina = {-92, -192};  // scrolled
        const QString baixo = d.novoObjeto(7, QStringLiteral("RLBand2"));
        QCOMPARE(valor(baixo, 22), QString::number(meio + 92));
        QCOMPARE(valor(baixo, 28), QStringLiteral("50"));
    }

    // A move stores whole numbers for each object moved, and nothing for the page.
    void move() {
        BancoTeste banco;
        const qint64 rel = fixtura();
        DesignerRelatorio d(rel);
        const FotoRelatorio antes = FotoRelatorio::le(rel);
        // The page can't be moved: the call fails and the store equals the snapshot.
        QVERIFY(!d.move({{QStringLiteral("RLReport1"), 3, 4, 5, 6}}));
        QVERIFY(FotoRelatorio::le(rel) == antes);
        // Values are rounded to the nearest whole number, 10.6 to 11, 2.4 to 2, 17.5 to 18, 33.2
        // to 33, and the four values land in properties 22, 28, 20 and 31.
        QVERIFY(d.move({{QStringLiteral("RLLabel1"), 10.6, 2.4, 17.5, 80}, {QStringLiteral("RLBand2"), 0, 0, 33.2, 700}}));
        QCOMPARE(valor(QStringLiteral("RLLabel1"), 22), QStringLiteral("11"));
        QCOMPARE(valor(QStringLiteral("RLLabel1"), 28), QStringLiteral("2"));
        QCOMPARE(valor(QStringLiteral("RLLabel1"), 20), QStringLiteral("18"));
        QCOMPARE(valor(QStringLiteral("RLLabel1"), 31), QStringLiteral("80"));
        QCOMPARE(valor(QStringLiteral("RLBand2"), 20), QStringLiteral("33"));
        // One step for both.
        QVERIFY(d.desfaz());
        QVERIFY(FotoRelatorio::le(rel) == antes);
    }

    // Only a stored value equal to "True" in any case flips to "False"; a missing row, an empty
    // value or any other text becomes "True".
    void alterna_data() {
        QTest::addColumn<QString>("guardado");  // "<nada>": no row
        QTest::addColumn<QString>("depois");
        QTest::newRow("nunca definida") << "<nada>" << "True";
        QTest::newRow("vazia") << "" << "True";
        QTest::newRow("True") << "True" << "False";
        QTest::newRow("TRUE em outra caixa") << "tRuE" << "False";
        QTest::newRow("False") << "False" << "True";
        QTest::newRow("outro texto") << "sim" << "True";
    }
    void alterna() {
        QFETCH(QString, guardado);
        QFETCH(QString, depois);
        BancoTeste banco;
        const qint64 rel = fixtura();
        const qint64 obj = id(QStringLiteral("RLLabel1"));
        if (guardado != QLatin1String("<nada>"))
            propriedade(obj, 15, guardado);
        DesignerRelatorio d(rel);
        QVERIFY(d.alternaPropriedade(obj, 15));
        QCOMPARE(valor(obj, 15), depois);
    }

    // A saved report file is one row of 50, and the field alternative 51 goes.
    void relatorioSalvo() {
        BancoTeste banco;
        const qint64 rel = fixtura();
        const qint64 pagina = id(QStringLiteral("RLReport1"));
        propriedade(pagina, 51, QStringLiteral("ARQUIVO"));
        DesignerRelatorio d(rel);
        // The second save replaces the row of property 50 instead of adding one, and the row of 51
        // is removed.
        QVERIFY(d.gravaRelatorioSalvo(pagina, QStringLiteral("/tmp/a.rpt")));
        QVERIFY(d.gravaRelatorioSalvo(pagina, QStringLiteral("/tmp/b.rpt")));
        QCOMPARE(valor(pagina, 50), QStringLiteral("/tmp/b.rpt"));
        QCOMPARE(valor(pagina, 51), QStringLiteral("<nada>"));
        // The designer still shows its layout, and no saved report pops up (the scripted dialogs would fail).
        d.reconstroi();
        QCOMPARE(arvore(d.relatorio()), construido(rel));
        // localiza still finds RLLabel1, so the rebuilt tree holds the report's objects.
        QVERIFY(d.relatorio().localiza(QStringLiteral("RLLabel1")));
    }

    // RLGroup1 is offered neither RLBand2, which it holds, nor any control; a control may also go
    // into the panel RLPanel1, a band may not, and no list holds the object itself.
    void conteineres_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("grupo: nem ele nem o que contém")
            << "RLGroup1" << QStringList{"RLReport1", "RLBand1"};
        QTest::newRow("controle: painéis também") << "RLLabel1" << QStringList{"RLReport1", "RLBand1", "RLGroup1", "RLBand2", "RLPanel1"};
        QTest::newRow("banda: painéis não") << "RLBand1" << QStringList{"RLReport1", "RLGroup1", "RLBand2"};
    }
    // The parent list never offers the object itself or anything inside it.
    void conteineres() {
        QFETCH(QString, nome);
        QFETCH(QStringList, lista);
        BancoTeste banco;
        const qint64 rel = fixtura();
        // A panel, kind 16, under RLBand1, which only a control's list should offer.
        objeto(rel, 16, QStringLiteral("RLPanel1"), 6, QStringLiteral("RLBand1"));
        DesignerRelatorio d(rel);
        QCOMPARE(d.conteineresPara(id(nome)), lista);
    }

    // Choosing a parent from the list puts the objects in order again; a name outside the list is refused.
    void gravaPai() {
        BancoTeste banco;
        const qint64 rel = fixtura();
        DesignerRelatorio d(rel);
        // RLBand2 lies inside RLGroup1, so it can't become RLGroup1's parent.
        QVERIFY(!d.gravaPai(id(QStringLiteral("RLGroup1")), QStringLiteral("RLBand2")));
        // The name is matched without case and stored as the object's own spelling, "RLGroup1";
        // the band is then reordered after its new parent.
        QVERIFY(d.gravaPai(id(QStringLiteral("RLBand1")), QStringLiteral("rlgroup1")));
        QCOMPARE(valor(QStringLiteral("RLBand1"), 33), QStringLiteral("RLGroup1"));
        QVERIFY(Sql::valor(QStringLiteral("select ordem from relobjetos where nome = 'RLBand1'")).toInt() >
                Sql::valor(QStringLiteral("select ordem from relobjetos where nome = 'RLGroup1'")).toInt());
        // Choosing the page removes the parent row.
        QVERIFY(d.gravaPai(id(QStringLiteral("RLBand1")), QStringLiteral("RLReport1")));
        QCOMPARE(valor(QStringLiteral("RLBand1"), 33), QStringLiteral("<nada>"));
    }

    // One row per command the designer offers; case 0 below answers Yes to the question and Ok to
    // the note that follows.
    void desfazRefaz_data() {
        QTest::addColumn<int>("comando");
        QTest::newRow("gerar objetos") << 0;
        QTest::newRow("novo objeto") << 1;
        QTest::newRow("colar cópia") << 2;
        QTest::newRow("colar recorte") << 3;
        QTest::newRow("excluir objeto") << 4;
        QTest::newRow("mover") << 5;
        QTest::newRow("alternar") << 6;
        QTest::newRow("gravar propriedade") << 7;
        QTest::newRow("excluir propriedade") << 8;
        QTest::newRow("pai") << 9;
        QTest::newRow("relatório salvo") << 10;
    }
    // Each command is one step: undo gives back the store as it was, redo as the command left it, and
    // the designer's report mirrors the store after each.
    void desfazRefaz() {
        QFETCH(int, comando);
        BancoTeste banco;
        const qint64 rel = fixtura();
        DesignerRelatorio d(rel);
        d.reconstroi();
        const qint64 rotulo = id(QStringLiteral("RLLabel1"));
        const FotoRelatorio antes = FotoRelatorio::le(rel);
        const QString arvoreAntes = construido(rel);
        switch (comando) {
        case 0:
            banco.dialogos().espera(Botao::Sim).espera(Botao::Ok);
            QVERIFY(d.geraObjetos());
            break;
        case 1: QVERIFY(!d.novoObjeto(5, QStringLiteral("RLBand1")).isEmpty()); break;
        case 2: QVERIFY(d.copia({QStringLiteral("RLGroup1"), QStringLiteral("RLBand2")})); QVERIFY(!d.cola(QStringLiteral("RLReport1")).isEmpty()); break;
        case 3: QVERIFY(d.recorta({QStringLiteral("RLLabel1")})); QVERIFY(!d.cola(QStringLiteral("RLBand2")).isEmpty()); break;
        case 4: banco.dialogos().espera(Botao::Sim); QVERIFY(d.excluiObjeto(QStringLiteral("RLGroup1"))); break;
        case 5: QVERIFY(d.move({{QStringLiteral("RLLabel1"), 5, 6, 7, 8}})); break;
        case 6: QVERIFY(d.alternaPropriedade(rotulo, 15)); break;
        case 7: QVERIFY(d.gravaPropriedade(rotulo, 9, QStringLiteral("Outro"))); break;
        case 8: QVERIFY(d.excluiPropriedade(rotulo, 9)); break;
        case 9: QVERIFY(d.gravaPai(rotulo, QStringLiteral("RLBand2"))); break;
        case 10: QVERIFY(d.gravaRelatorioSalvo(id(QStringLiteral("RLReport1")), QStringLiteral("x.rpt"))); break;
        }
        const FotoRelatorio depois = FotoRelatorio::le(rel);
        const QString arvoreDepois = construido(rel);
        // Each command must change the snapshot, or the undo and redo checks would prove nothing.
        QVERIFY(!(depois == antes));
        QCOMPARE(arvore(d.relatorio()), arvoreDepois);
        QVERIFY(d.desfaz());
        // A second undo fails, so the command was exactly one step; the same holds for redo below.
        QVERIFY(!d.desfaz());
        QVERIFY(FotoRelatorio::le(rel) == antes);
        QCOMPARE(arvore(d.relatorio()), arvoreAntes);
        QVERIFY(d.refaz());
        QVERIFY(!d.refaz());
        QVERIFY(FotoRelatorio::le(rel) == depois);
        QCOMPARE(arvore(d.relatorio()), arvoreDepois);
    }

    // A new command after an undo drops the steps that could have been redone.
    void comandoDepoisDeDesfazer() {
        BancoTeste banco;
        const qint64 rel = fixtura();
        const qint64 rotulo = id(QStringLiteral("RLLabel1"));
        DesignerRelatorio d(rel);
        QVERIFY(d.gravaPropriedade(rotulo, 9, QStringLiteral("A")));
        QVERIFY(d.gravaPropriedade(rotulo, 9, QStringLiteral("B")));
        QVERIFY(d.desfaz());
        QCOMPARE(valor(rotulo, 9), QStringLiteral("A"));
        // This new command drops the redo of "B"; the two undos then remove property 18 and "A",
        // back to the fixture's "Nome".
        QVERIFY(d.gravaPropriedade(rotulo, 18, QStringLiteral("12")));
        QVERIFY(!d.podeRefazer());
        QVERIFY(d.desfaz());
        QVERIFY(d.desfaz());
        QCOMPARE(valor(rotulo, 9), QStringLiteral("Nome"));
        QCOMPARE(valor(rotulo, 18), QStringLiteral("<nada>"));
    }
};

COLMEIA_TESTE(TesteDesignerRelatorio)
#include "TesteDesignerRelatorio.moc"
