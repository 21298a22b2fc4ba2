/*
 * Tests the report catalogue window TFrmListaRelatorios on a fresh test database, driving it with
 * keys, toolbar actions and "Ferramentas" entries, then checking the tables, the caption and the
 * scripted dialogs. Each slot builds its own BancoTeste and logs in before creating the window, so
 * no test sees rows left by another. Dialog answers are queued with espera or esperaArquivo before
 * the step that raises them, because the dialogs come up inside the key click or trigger. A
 * pendentes() of zero at the end shows every queued answer was used. The static abreDesignador
 * hook outlives a test, so cleanup clears it after each one.
 */
#include "BancoTeste.h"
#include "Captura.h"
#include "ModeloLista.h"
#include "RelatorioBanco.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmListaRelatorios.h"
#include "TesteMain.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The scripted dialogs, answering the several-files chooser with a list.
class DialogosVarios : public DialogosRoteiro {
public:
    // Files handed back by the several-files chooser; a test fills this before triggering the
    // import, and an empty list means nothing was chosen.
    QStringList arquivos;
    QStringList abreArquivos(const PedidoArquivo& p) override {
        // Logs the request with its title and filter in the inherited registros, then returns
        // arquivos directly, without taking any answer queued with espera.
        registros.append({QStringLiteral("abreArquivos"), p.titulo, p.filtro});
        return arquivos;
    }
};

// Reads one scalar through Sql::valor; a null result becomes 0 through QVariant::toInt.
int total(const QString& sql, const QVariantList& binds = {}) {
    return Sql::valor(sql, binds).toInt();
}

// Recomputes the expected caption from the live row count, so it must be called after the change
// being checked; with 12 rows the caption is "Relatórios [12 relatórios disponíveis]".
QString tituloEsperado() {
    return QStringLiteral("Relatórios [%1 relatórios disponíveis]")
        .arg(total(QStringLiteral("select count(*) from relatorios")));
}

// Selects the first row whose titulo matches exactly; carregaTudo runs first so rowCount covers
// every row the model can load before the scan.
void seleciona(TFrmListaRelatorios& j, const QString& titulo) {
    j.modelo()->carregaTudo();
    for (int i = 0; i < j.modelo()->rowCount(); ++i)
        if (j.modelo()->valor(i, QStringLiteral("titulo")).toString() == titulo) {
            // posiciona moves the window's current row, which the F-key and menu actions act on.
            j.posiciona(i);
            return;
        }
    // QFAIL returns only from this helper; the calling test is marked failed but keeps running.
    QFAIL(qPrintable(QStringLiteral("sem o relatório ") + titulo));
}

// Finds a "Ferramentas" action by its exact text; callers trigger the result at once, so the text
// must match the menu.
QAction* ferramenta(TFrmListaRelatorios& j, const QString& texto) {
    for (QAction* a : j.menuFerramentas()->actions())
        if (a->text() == texto)
            return a;
    return nullptr;
}

} // namespace

// The report catalogue: its list, deleting, running, and the definition tools of "Ferramentas".
class TesteListaRelatorios : public QObject {
    Q_OBJECT
private slots:
    // Without this reset, a designer installed by one test would make ToolButton1 and ToolButton2
    // visible in later ones.
    void cleanup() { TFrmListaRelatorios::abreDesignador = nullptr; }

    // List, caption and header, the commands shown without a designer, running with F4, and
    // deleting with F3.
    void listaEExclusao() {
        BancoTeste banco;
        LoginComTudo();
        DefineInstituicao(QStringLiteral("Sindicato"), QStringLiteral("00.000.000/0001-91"));
        // The returned d carries the new report's id, used below to check that its row and its
        // objects are gone.
        const auto d = RelatorioBanco::cria("Aniversariantes", "", "RLReport1 0\nB 1\nL 5 B\n  9 = feliz\n",
                                            "MenuPessoas", "Listas");
        TFrmListaRelatorios j;
        j.show();
        j.activateWindow();
        // Key clicks below go to the grid, so the window must be active first.
        QVERIFY(QTest::qWaitForWindowActive(&j));
        QCOMPARE(j.windowTitle(), tituloEsperado());
        QCOMPARE(j.modelo()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Título"));
        // Without a designer, its commands are not offered.
        QVERIFY(!j.acao(QStringLiteral("ToolButton1"))->isVisible());
        QVERIFY(!j.acao(QStringLiteral("ToolButton2"))->isVisible());
        QVERIFY(j.acao(QStringLiteral("ToolButton4"))->isVisible());
        Captura(&j, QStringLiteral("TFrmListaRelatorios"));

        // "Visualizar [F4]" runs the selected report.
        seleciona(j, QStringLiteral("Aniversariantes"));
        // Each report delivered for output is added to destino.recebidos, so one entry means F4
        // ran the selected report once.
        DestinoTeste destino;
        QTest::keyClick(j.grade(), Qt::Key_F4);
        QCOMPARE(destino.recebidos.size(), 1);

        // Deleting: the right, the question, the audit row; the objects go with the report.
        const qint64 usuario = sessao().IdUsuarioLogado;
        // With user id 0 the delete action fails its access check and shows the queued warning
        // instead of asking.
        sessao().IdUsuarioLogado = 0;
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Você não tem acesso a este nível!"));
        j.acao(QStringLiteral("ToolButton3"))->trigger();
        // The real user is restored before the next step, so the F3 presses pass the rights check
        // and reach the question.
        sessao().IdUsuarioLogado = usuario;
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Confirma a exclusão do relatório selecionado?"));
        QTest::keyClick(j.grade(), Qt::Key_F3);
        // Answering "Nao" leaves the report in place.
        QVERIFY(Sql::existe(QStringLiteral("select 1 from relatorios where id=?"), {d.id}));
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão do relatório selecionado?"));
        QTest::keyClick(j.grade(), Qt::Key_F3);
        QVERIFY(!Sql::existe(QStringLiteral("select 1 from relatorios where id=?"), {d.id}));
        // The report's rows in relobjetos go with it, and an audit row whose text starts with the
        // title is written to acessos.
        QCOMPARE(total(QStringLiteral("select count(*) from relobjetos where idrelatorio=?"), {d.id}), 0);
        QVERIFY(Sql::existe(QStringLiteral(
            "select 1 from acessos where descricao like 'Excluiu relatório [Aniversariantes]%'")));
        // The caption is rebuilt after the delete, one report fewer.
        QCOMPARE(j.windowTitle(), tituloEsperado());
        QCOMPARE(banco.dialogos().pendentes(), 0);
        j.close();
    }

    // With a designer installed: "Novo" makes a report and opens it, "Alterar" and a double click open
    // the selected one.
    void designer() {
        BancoTeste banco;
        LoginComTudo();
        QList<qint64> abertos;
        // The hook is set before the window is built and records every id handed to the designer,
        // in order.
        TFrmListaRelatorios::abreDesignador = [&](qint64 id) { abertos << id; };
        TFrmListaRelatorios j;
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        QVERIFY(j.acao(QStringLiteral("ToolButton1"))->isVisible());
        // Each F1 creates a report and opens it; the second gets " 2" added because "Novo
        // relatório" already exists.
        QTest::keyClick(j.grade(), Qt::Key_F1);
        QTest::keyClick(j.grade(), Qt::Key_F1);
        QCOMPARE(abertos.size(), 2);
        QCOMPARE(
            Sql::valor(QStringLiteral("select titulo from relatorios where id=?"), {abertos[0]}).toString(),
            QStringLiteral("Novo relatório"));
        QCOMPARE(
            Sql::valor(QStringLiteral("select titulo from relatorios where id=?"), {abertos[1]}).toString(),
            QStringLiteral("Novo relatório 2"));
        // A new report is stored with cabecalho as the text "True".
        QCOMPARE(Sql::valor(QStringLiteral("select cabecalho from relatorios where id=?"), {abertos[1]})
                     .toString(),
                 QStringLiteral("True"));
        // After creating, the new report is the current row.
        QCOMPARE(j.idAtual(), abertos[1]);
        seleciona(j, QStringLiteral("Log de erros"));
        // F2 opens the selected report; the click and double click below aim at the centre of that
        // same cell, and the double click opens it again.
        QTest::keyClick(j.grade(), Qt::Key_F2);
        const QModelIndex i = j.grade()->currentIndex();
        QTest::mouseClick(j.grade()->viewport(), Qt::LeftButton, {}, j.grade()->visualRect(i).center());
        QTest::mouseDClick(j.grade()->viewport(), Qt::LeftButton, {}, j.grade()->visualRect(i).center());
        const qint64 log =
            Sql::valor(QStringLiteral("select id from relatorios where titulo='Log de erros'")).toLongLong();
        // mid(2) skips the two created reports: F2 and the double click each opened "Log de erros"
        // once.
        QCOMPARE(abertos.mid(2), (QList<qint64>{log, log}));
        j.close();
    }

    // Expected file names: the title alone, then " - menu", then " (submenu)", and ".rel"; the
    // last two rows check how slashes, colons and dots in titles come out.
    void nomeArquivo_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("submenu");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("so titulo") << "Log de erros"
                                   << ""
                                   << ""
                                   << "Log de erros.rel";
        QTest::newRow("menu") << "Sócios"
                              << "MenuPessoas"
                              << ""
                              << "Sócios - MenuPessoas.rel";
        QTest::newRow("submenu") << "Sócios"
                                 << "MenuPessoas"
                                 << "Listas"
                                 << "Sócios - MenuPessoas (Listas).rel";
        QTest::newRow("barras e dois pontos") << "Receitas 01/2024: total"
                                              << ""
                                              << ""
                                              << "Receitas 01_2024_ total.rel";
        QTest::newRow("caminho") << "../../etc"
                                 << ""
                                 << ""
                                 << "_.._.._etc.rel";
    }
    void nomeArquivo() {
        QFETCH(QString, titulo);
        QFETCH(QString, menu);
        QFETCH(QString, submenu);
        QFETCH(QString, arquivo);
        // nomeArquivo is static and called without a window or database.
        QCOMPARE(TFrmListaRelatorios::nomeArquivo(titulo, menu, submenu), arquivo);
    }

    // Exporting one and all, importing one and several: files named after the reports, the "all" answer
    // for a batch, the messages.
    void exportacaoEImportacao() {
        BancoTeste banco;
        LoginComTudo();
        QTemporaryDir fora;
        const auto socios =
            RelatorioBanco::cria("Sócios ativos", "select * from pessoas",
                                 "RLReport1 0\nB 1\nL 5 B\n  9 = x\n", "MenuPessoas", "Listas");
        TFrmListaRelatorios j;
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        seleciona(j, QStringLiteral("Sócios ativos"));
        // The filter's ".zip" picked in the dialog: the definition still travels as ".rel" inside it.
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"),
                                       fora.filePath(QStringLiteral("socios.zip")));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Relatório salvo com sucesso."));
        // F6 exports the selected report to the chosen path and reports success.
        QTest::keyClick(j.grade(), Qt::Key_F6);
        QVERIFY(QFile::exists(fora.filePath(QStringLiteral("socios.zip"))));
        // The save chooser is the first dialog recorded in this test, so its text is the filter.
        QCOMPARE(banco.dialogos().registros.first().texto, QStringLiteral("Relatórios|*.zip"));

        const QString pasta = fora.filePath(QStringLiteral("todos"));
        QDir().mkpath(pasta);
        // Counted before the export, so the folder must end up with exactly one zip per report.
        const int relatorios = total(QStringLiteral("select count(*) from relatorios"));
        banco.dialogos().esperaArquivo(QStringLiteral("pasta"), pasta);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Relatórios exportados com sucesso."));
        ferramenta(j, QStringLiteral("Exportar todos os relatórios"))->trigger();
        QCOMPARE(int(QDir(pasta).entryList({QStringLiteral("*.zip")}).size()), relatorios);
        QVERIFY(
            QFile::exists(QDir(pasta).filePath(QStringLiteral("Sócios ativos - MenuPessoas (Listas).zip"))));
        QVERIFY(QFile::exists(QDir(pasta).filePath(QStringLiteral("Log de erros.zip"))));
        // Again: the first overwrite question answered "all" covers the rest of the batch.
        banco.dialogos().esperaArquivo(QStringLiteral("pasta"), pasta);
        banco.dialogos().espera(Botao::SimParaTodos, QStringLiteral("Substituir o arquivo existente?"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Relatórios exportados com sucesso."));
        ferramenta(j, QStringLiteral("Exportar todos os relatórios"))->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);

        // Importing it back after deleting it; the list and its caption follow.
        Sql::executa(QStringLiteral("delete from relatorios where id=?"), {socios.id});
        j.Carregar();
        banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"),
                                       fora.filePath(QStringLiteral("socios.zip")));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Relatório importado com sucesso."));
        // F5 imports the chosen archive; the query below shows title, menu and submenu come back
        // from it.
        QTest::keyClick(j.grade(), Qt::Key_F5);
        QVERIFY(Sql::existe(
            QStringLiteral("select 1 from relatorios where titulo='Sócios ativos' and menu='MenuPessoas' "
                           "and submenu='Listas'")));
        QCOMPARE(j.windowTitle(), tituloEsperado());
        // A path that does not exist gives the not-found message.
        banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"),
                                       fora.filePath(QStringLiteral("sumiu.zip")));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("O arquivo informado não foi localizado!"));
        ferramenta(j, QStringLiteral("Importar relatório"))->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);

        // Several at once: two good ones (one replacing its report after the question) and a damaged one.
        DialogosVarios varios;
        sessao().dialogos = &varios;
        QFile ruim(fora.filePath(QStringLiteral("ruim.zip")));
        QVERIFY(ruim.open(QIODevice::WriteOnly));
        // Bytes that are not a zip archive, so this import fails and counts as an error.
        ruim.write("não é um pacote");
        ruim.close();
        // Deleting it makes its import a new row, while socios.zip meets the existing "Sócios
        // ativos" and asks to replace it.
        Sql::executa(QStringLiteral("delete from relatorios where titulo='Log de erros'"));
        varios.arquivos = {QDir(pasta).filePath(QStringLiteral("Log de erros.zip")), ruim.fileName(),
                           fora.filePath(QStringLiteral("socios.zip"))};
        // Answers are queued in file order: the damaged archive's message, the replace question,
        // then the summary with 2 imported and 1 failed.
        varios.espera(Botao::Ok); // the damaged archive's own message
        varios.espera(Botao::Sim, QStringLiteral("Substituir o relatório existente?"));
        varios.espera(Botao::Ok,
                      QStringLiteral("Importação de relatórios concluída.\r\n\r\nRelatórios importados: 2\r\n"
                                     "Relatórios com erros: 1"));
        ferramenta(j, QStringLiteral("Importar vários relatórios"))->trigger();
        QCOMPARE(varios.pendentes(), 0);
        QVERIFY(Sql::existe(QStringLiteral("select 1 from relatorios where titulo='Log de erros'")));
        // Restored before varios goes out of scope, so the session does not keep a pointer to a
        // destroyed object.
        sessao().dialogos = &banco.dialogos();
        j.close();
    }

    // Renaming every object of every report to its kind's prefix and id, references included.
    void corrigeNomes() {
        BancoTeste banco;
        LoginComTudo();
        TFrmListaRelatorios j;
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        // Answering "Nao" renames nothing; the old name RLMemoLog is still there.
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Confirma a correção dos nomes"));
        ferramenta(j, QStringLiteral("Corrigir nomes de objetos"))->trigger();
        QVERIFY(Sql::existe(QStringLiteral("select 1 from relobjetos where nome='RLMemoLog'")));
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a correção dos nomes"));
        ferramenta(j, QStringLiteral("Corrigir nomes de objetos"))->trigger();
        // After "Sim" every typed object is named the trimmed name of its type followed by its id;
        // a type "RLBand" and id 17 give "RLBand17".
        QCOMPARE(total(QStringLiteral(
                     "select count(*) from relobjetos where idtipo>0 and nome <> (select trim(nome) from "
                     "reltipoobjeto t where t.id=relobjetos.idtipo) || id")),
                 0);
        // The band of "Log de erros" with the highest ordem, whose new name the property checked
        // below must hold.
        const qint64 banda =
            Sql::valor(QStringLiteral("select id from relobjetos where idtipo=1 and idrelatorio=(select id "
                                      "from relatorios where titulo='Log de erros') order by ordem desc"))
                .toLongLong();
        const qint64 memo =
            Sql::valor(QStringLiteral("select id from relobjetos where idtipo=8")).toLongLong();
        // The reference stored in relpropriedades is renamed with the object it points to.
        QCOMPARE(
            Sql::valor(
                QStringLiteral(
                    "select cast(valor as varchar(50)) from relpropriedades where idobjeto=? and idtipo=33"),
                {memo})
                .toString(),
            QStringLiteral("RLBand%1").arg(banda));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        j.close();
    }

    // Validating the queries from the selected report on: the first failure stops with its report's name.
    void validaConsultas() {
        BancoTeste banco;
        LoginComTudo();
        // The main query holds a field tag, <IDPESSOA>, and the sub-query is valid, so this report
        // passes.
        RelatorioBanco::cria("A boa", "select * from pessoas where id = <IDPESSOA>",
                             "RLReport1 0\nS 4\n  35 = select 1 from rdb$database\n");
        RelatorioBanco::cria("B sub ruim", "select 1 from rdb$database",
                             "RLReport1 0\nS 4\n  35 = select * from nada_aqui\n");
        RelatorioBanco::cria("C ruim", "select * from tambem_nada", "RLReport1 0\n");
        TFrmListaRelatorios j;
        j.show();
        j.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j));
        // Starting at "A boa", the run passes it, fails on "B sub ruim", and leaves that report
        // selected.
        seleciona(j, QStringLiteral("A boa"));
        // Each failure shows the general message first, then one naming the report and whether the
        // main query or a sub-query failed.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Consulta inválida!"));
        banco.dialogos().espera(
            Botao::Ok, QStringLiteral("Erro ao validar uma subconsulta do relatório \"B sub ruim\"!"));
        ferramenta(j, QStringLiteral("Validar consultas dos relatórios"))->trigger();
        QCOMPARE(j.modelo()->valor(j.linhaAtual(), QStringLiteral("titulo")).toString(),
                 QStringLiteral("B sub ruim"));
        seleciona(j, QStringLiteral("C ruim"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Consulta inválida!"));
        banco.dialogos().espera(Botao::Ok,
                                QStringLiteral("Erro ao validar a consulta do relatório \"C ruim\"!"));
        ferramenta(j, QStringLiteral("Validar consultas dos relatórios"))->trigger();
        // Starting at "Log de erros" the run reaches the end with no failure and shows only the
        // completion message.
        seleciona(j, QStringLiteral("Log de erros"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Processo de validação concluído."));
        ferramenta(j, QStringLiteral("Validar consultas dos relatórios"))->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        j.close();
    }
};

COLMEIA_TESTE(TesteListaRelatorios)
#include "TesteListaRelatorios.moc"
