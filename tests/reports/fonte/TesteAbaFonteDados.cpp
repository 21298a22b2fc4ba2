/*
 * Drives AbaFonteDados, the "Fonte de dados" tab, on an empty report in the test database. Each
 * case seeds report attributes with gravaAtributos, then shows the tab on one inner page through
 * abre. It works the page's lists and buttons with the AjudaFonte helpers and checks the grids,
 * the list that holds focus, and the query composed in previa. Every message the tab is expected
 * to raise is declared first with espera on the database's dialogs, and each case ends by
 * requiring pendentes() to be zero.
 */
#include "AbaFonteDados.h"
#include "AjudaFonte.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "EditorSql.h"
#include "FixturaConsultas.h"
#include "PainelConsulta.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

QString junta(const QStringList& l) {
    return l.join(QLatin1Char('\n'));
}

// The tab shown and active, as the designer shows it, on the inner tab `guia`.
void abre(AbaFonteDados& aba, int guia = AbaFonteDados::TabelasCampos) {
    // A fixed size gives every page room to lay out its lists and grid before they are clicked.
    aba.resize(900, 600);
    aba.show();
    // QApplication::focusWidget only reports focus inside the active window, so focada depends on
    // the tab being active. It is activated both before and after the window is exposed.
    QApplication::setActiveWindow(&aba);
    QVERIFY(QTest::qWaitForWindowExposed(&aba));
    QApplication::setActiveWindow(&aba);
    // The page is chosen after the tab is shown; semCampos expects its message to be raised during
    // this call.
    aba.abas()->setCurrentIndex(guia);
}

// The list that holds the keyboard (an editable list gives it to its text field).
QString focada() {
    QWidget* w = QApplication::focusWidget();
    // An editable combo hands focus to its line edit, so the walk climbs parents until it reaches
    // a combo or the top widget.
    while (w && !qobject_cast<QComboBox*>(w) && w->parentWidget())
        w = w->parentWidget();
    // The result is empty when nothing has focus or no ancestor is a combo, so a refusal that
    // moves focus nowhere fails the comparison.
    return qobject_cast<QComboBox*>(w) ? w->objectName() : QString();
}

} // namespace

// The "Fonte de dados" tab over a real database: lists, grids and commands as the user works them.
class TesteAbaFonteDados : public QObject {
    Q_OBJECT
private slots:
    // Fields chosen by mouse and by keyboard are stored in order; a refused "Novo" says why, adds
    // nothing and puts the user on the list concerned.
    void tabelasECampos_data() {
        // Each row describes the lists before a third "Novo": the table and field left chosen, the
        // message expected, and the objectName of the list that must end with focus.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("nada escolhido") << "" << "" << "Selecione uma tabela!" << "Tabelas";
        QTest::newRow("sem campo") << "PESSOAS" << "" << "Selecione um campo!" << "Campos";
        QTest::newRow("repetido") << "PESSOAS" << "NOME" << "Este campo ja foi adicionado anteriormente!" << "Campos";
    }

    void tabelasECampos() {
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        AbaFonteDados aba(rel);
        abre(aba);
        QComboBox* tabelas = aba.lista(QStringLiteral("Tabelas"));
        // No table name offered in the list contains '$'.
        QVERIFY(!itens(tabelas).join(QString()).contains(QLatin1Char('$')));
        escolheComMouse(tabelas, QStringLiteral("PESSOAS"));
        QCOMPARE(itens(aba.lista(QStringLiteral("Campos"))).mid(0, 2), (QStringList{"ID", "CODIGO"}));
        escolheComTeclado(aba.lista(QStringLiteral("Campos")), QStringLiteral("NOM"));
        // The first "Novo" stores NOME as row 1.
        aba.botao(AbaFonteDados::TabelasCampos, QStringLiteral("Novo"))->click();
        escolheComTeclado(tabelas, QStringLiteral("ASSOCIADO_"));
        escolheComMouse(aba.lista(QStringLiteral("Campos")), QStringLiteral("IDASSOCIADO"));
        // The second "Novo" stores IDASSOCIADO as row 2, from another table.
        aba.botao(AbaFonteDados::TabelasCampos, QStringLiteral("Novo"))->click();
        const QStringList esperado{"1|" + Ref::nome, "2|" + Ref::associado};
        QCOMPARE(linhas(aba.grade(AbaFonteDados::TabelasCampos)), esperado);
        // The last added row becomes current.
        QCOMPARE(aba.grade(AbaFonteDados::TabelasCampos)->currentRow(), 1);

        // The lists as the case leaves them (a choice in the table list empties the field list).
        tabelas->setCurrentIndex(tabelas->findText(tabela));
        // For "nada escolhido", findText("") returns -1 and the table list is left with no choice.
        // For "repetido", NOME is chosen again after PESSOAS, and it is already in the grid.
        if (!campo.isEmpty())
            aba.lista(QStringLiteral("Campos"))->setCurrentIndex(aba.lista(QStringLiteral("Campos"))->findText(campo));
        // The message is declared before the click, because the tab raises it inside click().
        banco.dialogos().espera(Botao::Ok, mensagem);
        aba.botao(AbaFonteDados::TabelasCampos, QStringLiteral("Novo"))->click();
        QCOMPARE(focada(), foco);
        // A refusal leaves both stored rows and their numbers unchanged.
        QCOMPARE(linhas(aba.grade(AbaFonteDados::TabelasCampos)), esperado);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Excluir" asks; yes removes the current row and renumbers, no keeps everything. Filters are not
    // renumbered.
    void excluir_data() {
        QTest::addColumn<int>("guia");
        QTest::addColumn<QStringList>("atributos");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QStringList>("depois");
        // gravaAtributos stores these three kind-0 fields with ordem 1, 2, 3.
        const QStringList campos{"0|" + Ref::nome, "0|" + Ref::id, "0|" + Ref::codigo};
        QTest::newRow("campo, sim") << int(AbaFonteDados::TabelasCampos) << campos
                                    << "Confirma a exclusão do campo selecionado?" << true
                                    << QStringList{"1|" + Ref::nome, "2|" + Ref::codigo};
        QTest::newRow("campo, não") << int(AbaFonteDados::TabelasCampos) << campos
                                    << "Confirma a exclusão do campo selecionado?" << false
                                    << QStringList{"1|" + Ref::nome, "2|" + Ref::id, "3|" + Ref::codigo};
        // Filters are kind 3, which gravaAtributos stores with ordem 0. Their grid rows carry no
        // number, only the condition.
        QTest::newRow("filtro") << int(AbaFonteDados::Filtros)
                                << campos + QStringList{"3|" + Ref::id + " = 1", "3|" + Ref::codigo + " = 2",
                                                        "3|" + Ref::nome + " = 'A' "}
                                << "Confirma a exclusão do filtro selecionado?" << true
                                << QStringList{Ref::id + " = 1", Ref::nome + " = 'A' "};
        // Groupings are kind 4, also stored with ordem 0 and listed without a number.
        QTest::newRow("agrupamento")
            << int(AbaFonteDados::Agrupamentos)
            << campos + QStringList{"4|" + Ref::nome, "4|" + Ref::id, "4|" + Ref::codigo}
            << "Confirma a exclusão do agrupamento selecionado?" << true << QStringList{Ref::nome, Ref::codigo};
        // Ordering is kind 5 and numbered like the fields, so after the middle row goes, "3"
        // becomes "2".
        QTest::newRow("ordenação") << int(AbaFonteDados::Ordenacao)
                                   << campos + QStringList{"5|" + Ref::nome, "5|" + Ref::id, "5|" + Ref::codigo}
                                   << "Confirma a exclusão do campo selecionado para ordenação?" << true
                                   << QStringList{"1|" + Ref::nome, "2|" + Ref::codigo};
    }

    void excluir() {
        QFETCH(int, guia);
        QFETCH(QStringList, atributos);
        QFETCH(QString, pergunta);
        QFETCH(bool, sim);
        QFETCH(QStringList, depois);
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        gravaAtributos(rel, atributos);
        AbaFonteDados aba(rel);
        abre(aba, guia);
        QTableWidget* g = aba.grade(guia);
        QCOMPARE(g->rowCount(), 3);
        // Row 1 is the middle of three, so "yes" removes the second row and the third row moves
        // up.
        g->setCurrentCell(1, 0);
        banco.dialogos().espera(sim ? Botao::Sim : Botao::Nao, pergunta);
        aba.botao(guia, QStringLiteral("Excluir"))->click();
        QCOMPARE(linhas(g), depois);
        // After a filter is deleted, no stored filter row may carry a nonzero ordem.
        if (guia == AbaFonteDados::Filtros)
            QCOMPARE(Sql::valor(QStringLiteral("select count(*) from relatributorelatorio where idtipo=3 and ordem<>0"))
                         .toInt(),
                     0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Moving the second row up makes it the first, keeps it current, and the composed query follows;
    // moving the first up or the last down changes nothing.
    void mover_data() {
        QTest::addColumn<int>("guia");
        QTest::newRow("campos") << int(AbaFonteDados::TabelasCampos);
        QTest::newRow("ordenação") << int(AbaFonteDados::Ordenacao);
    }

    void mover() {
        QFETCH(int, guia);
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        // Both the fields and the ordering start as NOME then ID, and the table PESSOAS gives the
        // query its FROM clause. A move on one page must leave the other page's order in the
        // query.
        gravaAtributos(rel, {"0|" + Ref::nome, "0|" + Ref::id, "2|PESSOAS", "5|" + Ref::nome, "5|" + Ref::id});
        AbaFonteDados aba(rel);
        abre(aba, guia);
        QTableWidget* g = aba.grade(guia);
        g->setCurrentCell(1, 1);
        aba.botao(guia, QStringLiteral("Cima"))->click();
        QCOMPARE(linhas(g), (QStringList{"1|" + Ref::id, "2|" + Ref::nome}));
        QCOMPARE(g->currentRow(), 0);
        // The moved row is now row 0, so a second "Cima" changes nothing.
        aba.botao(guia, QStringLiteral("Cima"))->click();
        QCOMPARE(linhas(g), (QStringList{"1|" + Ref::id, "2|" + Ref::nome}));
        // Example on the fields page: SELECT lists ID then NOME while ORDER BY keeps NOME then ID.
        // The ordering page gives the reverse.
        const QString campos = guia == AbaFonteDados::TabelasCampos ? "  " + Ref::id + ", \n  " + Ref::nome
                                                                    : "  " + Ref::nome + ", \n  " + Ref::id;
        const QString ordem = guia == AbaFonteDados::Ordenacao ? "  " + Ref::id + ", \n  " + Ref::nome
                                                               : "  " + Ref::nome + ", \n  " + Ref::id;
        // Each list item sits on its own line with two leading spaces, and items are separated by
        // ", ".
        QCOMPARE(aba.previa()->toPlainText(),
                 "SELECT \n" + campos + "\nFROM \n  PESSOAS\nORDER BY \n" + ordem);
        g->setCurrentCell(1, 1);
        // Row 1 is the last row, so "Baixo" changes nothing and the row stays current.
        aba.botao(guia, QStringLiteral("Baixo"))->click();
        QCOMPARE(g->currentRow(), 1);
        g->setCurrentCell(0, 1);
        // Moving row 0 down restores NOME then ID, and the moved row stays current at row 1.
        aba.botao(guia, QStringLiteral("Baixo"))->click();
        QCOMPARE(linhas(g), (QStringList{"1|" + Ref::nome, "2|" + Ref::id}));
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The first association names a table; after it the left list holds column references, the
    // operator and right lists open, the right list never offers the left choice, and the first
    // association stays while others remain.
    void associacoes() {
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        // Two fields from two tables give the left list its two table names before any association
        // exists.
        gravaAtributos(rel, {"0|" + Ref::nome, "0|" + Ref::associado});
        AbaFonteDados aba(rel);
        abre(aba, AbaFonteDados::Associacoes);
        QComboBox* esquerda = aba.lista(QStringLiteral("Esquerda"));
        QComboBox* operador = aba.lista(QStringLiteral("OperadorAssociacao"));
        QComboBox* direita = aba.lista(QStringLiteral("Direita"));
        // Before the first association, the left list offers table names and the operator and
        // right lists are disabled.
        QCOMPARE(itens(esquerda), (QStringList{"ASSOCIADO_DEPENDENTE", "PESSOAS"}));
        QVERIFY(!operador->isEnabled());
        QVERIFY(!direita->isEnabled());
        // "Novo" with no table chosen is refused, and focus goes to the left list.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Selecione a tabela de referência!"));
        aba.botao(AbaFonteDados::Associacoes, QStringLiteral("Novo"))->click();
        QCOMPARE(focada(), QStringLiteral("Esquerda"));

        escolheComMouse(esquerda, QStringLiteral("PESSOAS"));
        // The first association is stored as the table name alone, numbered 1.
        aba.botao(AbaFonteDados::Associacoes, QStringLiteral("Novo"))->click();
        QCOMPARE(linhas(aba.grade(AbaFonteDados::Associacoes)), QStringList{"1|PESSOAS"});
        QVERIFY(operador->isEnabled());
        QVERIFY(direita->isEnabled());
        QVERIFY(itens(esquerda).contains(Ref::associado));
        QVERIFY(itens(esquerda).contains(Ref::nome));
        // After the first association, the left list offers column references instead of table
        // names.
        QVERIFY(!itens(esquerda).contains(QStringLiteral("PESSOAS")));
        escolheComMouse(esquerda, Ref::associado);
        QVERIFY(!itens(direita).contains(Ref::associado));
        // The right list is the left list without the left choice: exactly one item fewer.
        QCOMPARE(itens(direita).size(), itens(esquerda).size() - 1);
        escolheComMouse(direita, Ref::id);
        // Both sides are chosen but no operator, so "Novo" is refused and focus moves to the
        // operator list.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Defina o tipo de associação entre as tabelas!"));
        aba.botao(AbaFonteDados::Associacoes, QStringLiteral("Novo"))->click();
        QCOMPARE(focada(), QStringLiteral("OperadorAssociacao"));
        // The left side is chosen again by typing a prefix of the IDASSOCIADO reference.
        escolheComTeclado(esquerda, QStringLiteral("\"ASSOCIADO_DEPENDENTE\".\"IDA"));
        escolheComMouse(operador, QStringLiteral("="));
        escolheComMouse(direita, Ref::id);
        aba.botao(AbaFonteDados::Associacoes, QStringLiteral("Novo"))->click();
        QCOMPARE(linhas(aba.grade(AbaFonteDados::Associacoes)),
                 (QStringList{"1|PESSOAS", "2|" + Ref::associado + " = " + Ref::id}));
        // The second association reaches the query as a LEFT JOIN of the left column's table on
        // the stored condition.
        QVERIFY(aba.previa()->toPlainText().contains("  LEFT JOIN ASSOCIADO_DEPENDENTE ON " + Ref::associado + " = " +
                                                     Ref::id));

        aba.grade(AbaFonteDados::Associacoes)->setCurrentCell(0, 1);
        // Deleting the first association while a second remains is refused with this message and
        // no question.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("A primeira associação só pode ser excluída"));
        aba.botao(AbaFonteDados::Associacoes, QStringLiteral("Excluir"))->click();
        aba.grade(AbaFonteDados::Associacoes)->setCurrentCell(1, 1);
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão da associação selecionada?"));
        aba.botao(AbaFonteDados::Associacoes, QStringLiteral("Excluir"))->click();
        // Once the second association is gone, the first can be deleted after a yes.
        aba.grade(AbaFonteDados::Associacoes)->setCurrentCell(0, 1);
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão da associação selecionada?"));
        aba.botao(AbaFonteDados::Associacoes, QStringLiteral("Excluir"))->click();
        QCOMPARE(aba.grade(AbaFonteDados::Associacoes)->rowCount(), 0);
        // With no association left, the left list returns to table names and the right list is
        // disabled again.
        QCOMPARE(itens(esquerda), (QStringList{"ASSOCIADO_DEPENDENTE", "PESSOAS"}));
        QVERIFY(!direita->isEnabled());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The filter's lists: the element list offers the other fields and the placeholders and takes
    // typed text; each check refuses with its message and focus; the stored condition quotes a typed
    // constant on a text column.
    void filtros_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // An empty message means the filter is accepted, and the stored row must equal gravado.
        QTest::addColumn<QString>("gravado");
        // Example: O'Brien typed against NOME is stored as 'O''Brien' with the quote doubled and a
        // trailing space. A column reference on the right, as in the next row, is stored without
        // quotes.
        QTest::newRow("constante com aspa") << Ref::nome << "=" << "O'Brien" << "" << ""
                                            << Ref::nome + " = 'O''Brien' ";
        QTest::newRow("campo") << Ref::id << ">=" << Ref::codigo << "" << "" << Ref::id + " >= " + Ref::codigo;
        QTest::newRow("sem campo") << "" << "=" << "1" << "Selecione a tabela e campo a serem utilizados no filtro!"
                                   << "CampoFiltro" << "";
        QTest::newRow("sem operador") << Ref::id << "" << "1" << "Selecione o tipo de filtro!" << "OperadorFiltro" << "";
        // An element made only of spaces counts as blank.
        QTest::newRow("elemento em branco") << Ref::id << "=" << "  " << "Informe o elemento do filtro!" << "Elemento"
                                            << "";
    }

    void filtros() {
        QFETCH(QString, campo);
        QFETCH(QString, operador);
        QFETCH(QString, elemento);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QString, gravado);
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        // Three fields and the table PESSOAS, so the filter lists have fields to offer and the
        // query has a FROM clause.
        gravaAtributos(rel, {"0|" + Ref::nome, "0|" + Ref::id, "0|" + Ref::codigo, "2|PESSOAS"});
        AbaFonteDados aba(rel);
        abre(aba, AbaFonteDados::Filtros);
        QComboBox* elementos = aba.lista(QStringLiteral("Elemento"));
        if (!campo.isEmpty())
            escolheComMouse(aba.lista(QStringLiteral("CampoFiltro")), campo);
        QStringList outros{Ref::nome, Ref::id, Ref::codigo};
        // With no field chosen, removeAll("") removes nothing, so all three fields are expected.
        outros.removeAll(campo);
        const QStringList marcadores{"<?>", "<IDREF>", "<DATA>", "<DATA INICIAL - DATA FINAL>"};
        // Example: choosing ID leaves NOME and CODIGO, then the four placeholders.
        QCOMPARE(itens(elementos), outros + marcadores);
        if (!operador.isEmpty())
            escolheComMouse(aba.lista(QStringLiteral("OperadorFiltro")), operador);
        elementos->setFocus();
        // The line edit is cleared first, so the typed text is the whole element.
        elementos->lineEdit()->clear();
        QTest::keyClicks(elementos->lineEdit(), elemento);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        aba.botao(AbaFonteDados::Filtros, QStringLiteral("Novo"))->click();
        if (!mensagem.isEmpty())
            QCOMPARE(focada(), foco);
        QCOMPARE(linhas(aba.grade(AbaFonteDados::Filtros)), gravado.isEmpty() ? QStringList() : QStringList{gravado});
        if (!gravado.isEmpty())
            QVERIFY(aba.previa()->toPlainText().endsWith("WHERE \n  " + gravado.trimmed()));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Groupings: "Novo" without a field says so; a field goes in once.
    void agrupamentos() {
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        gravaAtributos(rel, {"0|" + Ref::nome, "0|" + Ref::id, "2|PESSOAS"});
        AbaFonteDados aba(rel);
        abre(aba, AbaFonteDados::Agrupamentos);
        // "Novo" with no field chosen is refused, and focus goes to the grouping list.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Selecione o campo a ser agrupado!"));
        aba.botao(AbaFonteDados::Agrupamentos, QStringLiteral("Novo"))->click();
        QCOMPARE(focada(), QStringLiteral("CampoAgrupamento"));
        // Typing the prefix picks the NOME reference.
        escolheComTeclado(aba.lista(QStringLiteral("CampoAgrupamento")), QStringLiteral("\"PESSOAS\".\"N"));
        aba.botao(AbaFonteDados::Agrupamentos, QStringLiteral("Novo"))->click();
        // Adding the same field again is refused, so the grid keeps a single row.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Este agrupamento ja foi adicionado anteriormente!"));
        aba.botao(AbaFonteDados::Agrupamentos, QStringLiteral("Novo"))->click();
        QCOMPARE(linhas(aba.grade(AbaFonteDados::Agrupamentos)), QStringList{Ref::nome});
        QVERIFY(aba.previa()->toPlainText().endsWith("GROUP BY \n  " + Ref::nome));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // With no field selected, each tab that lists them says so on showing.
    void semCampos_data() {
        QTest::addColumn<int>("guia");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("associações") << int(AbaFonteDados::Associacoes)
                                     << "Não foram selecionadas tabelas e campos para compor os dados para o relatório!";
        QTest::newRow("filtros") << int(AbaFonteDados::Filtros)
                                 << "Não foram selecionadas tabelas e campos a serem utilizados nos filtros!";
        QTest::newRow("agrupamentos") << int(AbaFonteDados::Agrupamentos)
                                      << "Não foram selecionadas tabelas e campos a serem utilizados nos agrupamentos!";
        QTest::newRow("ordenação") << int(AbaFonteDados::Ordenacao)
                                   << "Não foram selecionadas tabelas e campos a serem utilizados na ordenação!";
    }

    void semCampos() {
        QFETCH(int, guia);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        // No attribute is stored, so no field is selected.
        AbaFonteDados aba(RelatorioVazio());
        // The message comes while abre shows the page, so it is declared before abre.
        banco.dialogos().espera(Botao::Ok, mensagem);
        abre(aba, guia);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // With no fields, the query preview stays empty.
        QCOMPARE(aba.previa()->toPlainText(), QString());
    }

    // Visiting "Ordenação" twice lists each field once.
    void ordenacaoDuasVezes() {
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        gravaAtributos(rel, {"0|" + Ref::nome, "0|" + Ref::id});
        AbaFonteDados aba(rel);
        abre(aba, AbaFonteDados::Ordenacao);
        // Leaving the ordering page and returning fills its list again; each field must still
        // appear only once.
        aba.abas()->setCurrentIndex(AbaFonteDados::TabelasCampos);
        aba.abas()->setCurrentIndex(AbaFonteDados::Ordenacao);
        QCOMPARE(itens(aba.lista(QStringLiteral("CampoOrdenacao"))), (QStringList{Ref::nome, Ref::id}));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteAbaFonteDados)
#include "TesteAbaFonteDados.moc"
