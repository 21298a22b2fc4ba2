/*
 * Drives the TFrmLoc lookup window the way a user would, against a test table that BancoTeste sets
 * up and CriaListaTeste fills. In that table, row id n is named Nome 0000n style, and numero
 * repeats every 100 ids. Each slot builds a window and sets its public fields before show(): a
 * query, or a table and column, a preselected id and column settings. It then types, clicks or
 * calls Confirma or Cancela, and checks the model, the grid and the Localizacao result. Expected
 * dialogs are queued on banco.dialogos() before the window opens, and QuandoAbrir drives windows
 * that DialogosQt opens.
 */
#include "AjudaTelas.h"
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "DialogosQt.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmLoc.h"
#include "TesteMain.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

// The lookup window, driven as a user would.
class TesteLocaliza : public QObject {
    Q_OBJECT

    static void seleciona(TFrmLoc& f, const QList<int>& linhas) {
        // Clears any earlier selection and selects each listed row whole. It then moves the
        // current index to the last of them with NoUpdate, so the move does not collapse the
        // selection. linhas must not be empty, because last() is taken.
        auto* sm = f.grade()->selectionModel();
        sm->clearSelection();
        for (int l : linhas)
            sm->select(f.modelo()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        sm->setCurrentIndex(f.modelo()->index(linhas.last(), 0), QItemSelectionModel::NoUpdate);
    }

private slots:
    void digitarFiltra_data() {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("linhas");
        // Numbers match only when equal: numero repeats every 100 ids, so 12 hits ids 12, 112 and
        // 212 of the 300.
        QTest::newRow("numero: so iguais") << "NUMERO" << "12" << 3;
        // Text matches anywhere in the value: me 002 hits Nome 00200 to Nome 00299, which is 100
        // rows.
        QTest::newRow("texto: contendo") << "NOME" << "me 002" << 100;
        // Row 7 is renamed O'Brien below, so the typed apostrophe must match that one row and
        // raise no dialog.
        QTest::newRow("aspas digitadas") << "NOME" << "O'Br" << 1;
        QTest::newRow("vazio: tudo") << "NOME" << "" << 300;
    }
    void digitarFiltra() {
        QFETCH(QString, coluna);
        QFETCH(QString, digitado);
        QFETCH(int, linhas);
        BancoTeste banco;
        CriaListaTeste(300);
        Sql::executa(QStringLiteral("update lista_teste set nome='O''Brien' where id=7"));
        sessao().config.Filtrar = true;
        TFrmLoc f;
        f.ConsultaLista = QStringLiteral("select id, nome, numero from lista_teste order by nome");
        f.Campo = coluna;
        f.show();
        // With the session's Filtrar on, the window opens in filter mode and shows every row
        // before anything is typed.
        QVERIFY(f.opcaoFiltrar()->isChecked());
        QCOMPARE(f.modelo()->rowCount(), 300);
        QTest::keyClicks(f.busca(), digitado);
        QCOMPARE(f.modelo()->rowCount(), linhas);
        QCOMPARE(banco.dialogos().registros.size(), 0);
        f.Cancela();
    }

    void localizarMoveSemFiltrarEModoLembrado() {
        BancoTeste banco;
        CriaListaTeste(300);
        sessao().config.Filtrar = true;
        TFrmLoc f;
        f.ConsultaLista = QStringLiteral("select nome from lista_teste order by nome");
        f.show();
        // With no Campo given, the searched column comes from the query's only column,
        // upper-cased.
        QCOMPARE(f.Campo, QStringLiteral("NOME"));
        // Switching to locate mode empties the search box.
        QTest::mouseClick(f.opcaoLocalizar(), Qt::LeftButton);
        QVERIFY(f.busca()->text().isEmpty());
        QTest::keyClicks(f.busca(), QStringLiteral("nome 0015"));
        // Locating keeps all 300 rows and only moves the cursor. In name order the first name
        // starting with the typed text, ignoring case, is Nome 00150 at row 149.
        QCOMPARE(f.modelo()->rowCount(), 300);
        QCOMPARE(f.grade()->currentIndex().row(), 149);
        f.Cancela();
        // The mode chosen is what the next lookup starts with, on this workstation.
        QCOMPARE(ArquivoIni(sessao().arquivoConfig()).logico(QStringLiteral("Config"), QStringLiteral("Filtrar"), true), false);
        QVERIFY(!sessao().config.Filtrar);
        f.ConsultaLista = QStringLiteral("select nome from lista_teste");
        f.show();
        // The second showing starts from the remembered mode, so locate is still chosen.
        QVERIFY(f.opcaoLocalizar()->isChecked());
        f.Cancela();
    }

    void cancelar() {
        BancoTeste banco;
        CriaListaTeste(10);
        TFrmLoc f;
        f.ConsultaLista = QStringLiteral("select id, nome from lista_teste");
        // Both values are preset so the test shows that Escape overwrites them: the id drops to -1
        // and Cancelado turns true.
        f.IdSelecionado = 3;
        sessao().Cancelado = false;
        f.show();
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.resultado().IdSelecionado, -1);
        QCOMPARE(f.IdSelecionado, -1);
        QVERIFY(sessao().Cancelado);
    }

    void confirmarSimples() {
        BancoTeste banco;
        CriaListaTeste(10);
        TFrmLoc f;
        f.ConsultaLista = QStringLiteral("select id, id as id2, nome, valor from lista_teste order by id");
        f.IdSelecionado = 4;
        f.ConfigColunas = {{-1, false}, {-1, false}, {-1, false}, {-1, true}};
        f.show();
        // Preselecting id 4 puts the cursor on row 3, because in id order the ids start at 1.
        QCOMPARE(f.grade()->currentIndex().row(), 3);
        // The first column carries the id and is hidden; with no Campo set, the search falls on
        // the second column.
        QVERIFY(f.grade()->isColumnHidden(0));
        QCOMPARE(f.Campo, QStringLiteral("ID2"));
        // The fourth column comes back with a decimal comma, so id 4 gives 0,04.
        QCOMPARE(f.modelo()->data(f.modelo()->index(3, 3)).toString(), QStringLiteral("0,04"));
        QTest::keyClick(f.busca(), Qt::Key_Return);
        QTest::keyClick(f.grade(), Qt::Key_Return);
        const Localizacao& r = f.resultado();
        QCOMPARE(r.IdSelecionado, 4);
        QCOMPARE(r.Id2Selecionado, 4);
        // Valores holds every column of the confirmed row as text, the hidden id included.
        QCOMPARE(r.Valores, (QStringList{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("Nome 00004"),
                                         QStringLiteral("0,04")}));
        QVERIFY(!sessao().Cancelado);
        // What the caller set for this showing is gone.
        QVERIFY(f.ConsultaLista.isEmpty() && f.ConfigColunas.isEmpty());
    }

    void confirmarMultiplo() {
        BancoTeste banco;
        CriaListaTeste(5);
        TFrmLoc f;
        f.ConsultaLista = QStringLiteral("select nome from lista_teste order by id");
        f.MultiSelecao = true;
        f.show();
        // MultiSelecao lets the grid select several rows at once.
        QCOMPARE(f.grade()->selectionMode(), QAbstractItemView::ExtendedSelection);
        seleciona(f, {0, 2, 3});
        f.Confirma();
        // Each selected value comes back quoted, and each but the last is followed by a comma and
        // a space; IdSelecionado reads 0 here.
        QCOMPARE(f.resultado().Valores, (QStringList{QStringLiteral("'Nome 00001', "), QStringLiteral("'Nome 00003', "),
                                                     QStringLiteral("'Nome 00004'")}));
        QCOMPARE(f.resultado().IdSelecionado, 0);
    }

    void modoColunaVazioComMensagem() {
        BancoTeste banco;
        TFrmLoc f;
        f.Tabela = QStringLiteral("TIPO_PROFISSAO");
        f.Campo = QStringLiteral("[DESCRICAO]");
        f.MensagemVazio = QStringLiteral("Nenhuma profissão cadastrada!");
        // The Ok message is queued before show() because the empty result raises it while the
        // window opens; pendentes() at 0 proves it appeared.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Nenhuma profissão cadastrada!"));
        f.show();
        // With a table and column instead of a query, the brackets around the column are dropped
        // from the title.
        QCOMPARE(f.windowTitle(), QStringLiteral("Localizar DESCRICAO"));
        QCOMPARE(f.modelo()->rowCount(), 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.Cancela();
    }

    void modoColunaValoresDistintos() {
        BancoTeste banco;
        CriaListaTeste(300);
        TFrmLoc f;
        f.Tabela = QStringLiteral("LISTA_TESTE");
        f.Campo = QStringLiteral("NUMERO");
        f.show();
        // Column mode lists distinct values: the 300 rows carry only 100 different numero values.
        QCOMPARE(f.modelo()->rowCount(), 100);
        f.Cancela();
    }

    void subconsultaComErro() {
        BancoTeste banco;
        // A failing query shows this message and leaves an empty list, and show() does not throw.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao executar a subconsulta para geração da lista!"));
        TFrmLoc f;
        f.ConsultaLista = QStringLiteral("select x from nao_existe");
        f.show();
        QCOMPARE(f.modelo()->rowCount(), 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        f.Cancela();
    }

    // The program's dialogs open the real window.
    void pelaCosturaDeDialogos() {
        BancoTeste banco;
        CriaListaTeste(10);
        DialogosQt qt;
        // The handler runs on the TFrmLoc that localiza opens; typing 07 and confirming picks id
        // 7.
        QuandoAbrir<TFrmLoc>([](TFrmLoc* f) {
            QTest::keyClicks(f->busca(), QStringLiteral("07"));
            f->Confirma();
        });
        Localizacao loc;
        loc.ConsultaLista = QStringLiteral("select id, nome from lista_teste order by id");
        QVERIFY(qt.localiza(loc));
        // On confirm, localiza returns true and copies the choice into loc, with Valores in the
        // query's column order.
        QCOMPARE(loc.IdSelecionado, 7);
        QCOMPARE(loc.Valores.value(1), QStringLiteral("Nome 00007"));

        QuandoAbrir<TFrmLoc>([](TFrmLoc* f) { QTest::mouseClick(f->botaoCancela(), Qt::LeftButton); });
        Localizacao outra;
        outra.ConsultaLista = QStringLiteral("select id, nome from lista_teste");
        // Cancelling makes localiza return false, leaves the id at -1 and sets the session's
        // Cancelado.
        QVERIFY(!qt.localiza(outra));
        QCOMPARE(outra.IdSelecionado, -1);
        QVERIFY(sessao().Cancelado);
    }
};

COLMEIA_TESTE(TesteLocaliza)
#include "TesteLocaliza.moc"
