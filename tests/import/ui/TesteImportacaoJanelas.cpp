/*
 * Drives the import windows through their widgets as a user would: the definition editor
 * TFrmCadImportacao, the lists TFrmImportacoes and TFrmGruposImportacao, and the group editor
 * TFrmCadGrupoImportacao. The engine operations live in the global ganchosImportacao() hooks;
 * Chamadas replaces them with recorders that log each call as one text, so a test can compare
 * everything the window passed on. Actions on modal windows run in callbacks given to QuandoAbrir
 * before the call that opens the window. Questions and file boxes are answered from a queue on the
 * BancoTeste, and pendentes() being zero at the end shows that each expected one was asked.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "DadosConexao.h"
#include "DefinicoesImportacao.h"
#include "EditorSql.h"
#include "GanchosImportacao.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadGrupoImportacao.h"
#include "TFrmCadImportacao.h"
#include "TFrmGruposImportacao.h"
#include "TFrmImportacoes.h"
#include "TesteMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextCursor>

#include <memory>

namespace {

// The default connection text has no values in its fields, which is enough for tests that never
// reach the engine.
qint64 importacao(const QString& descricao, const QString& conexao = QStringLiteral("9|||||")) {
    return Sql::valor(QStringLiteral("insert into importacoes (descricao, dadosconexao, sqlorigem, sqlinsersao, idtipoinsersao, modulo) "
                                     "values (?, ?, 'select id, nome from pessoas', 'insert into x values (<ID>)', 1, ?) returning id"),
                      {descricao, DadosConexao::le(conexao).textoArmazenado(), sessao().modulo}).toLongLong();
}

QStringList membros(qint64 g) {
    QStringList r;
    QSqlQuery q = Sql::executa(QStringLiteral("select m.ordem, i.descricao from itens_grupo_importacao m "
                                              "join importacoes i on i.id=m.idimportacao where m.idgrupo=? order by m.ordem"), {g});
    while (q.next())
        r << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return r;
}

// Replaces an editor's text as typing does (an unsaved change of the window).
void escreve(EditorSql* e, const QString& texto) {
    QTextCursor c = e->textCursor();
    c.select(QTextCursor::Document);
    c.insertText(texto);
}

// Fills a definition that every save check accepts: Firebird source, an insertion per row.
void preenche(TFrmCadImportacao* c) {
    static_cast<QLineEdit*>(c->campo(QStringLiteral("descricao")))->setText(QStringLiteral("Pessoas"));
    c->tipoConexao()->setCurrentIndex(DadosConexao::Firebird25);
    c->campoConexao(QStringLiteral("servidor"))->setText(QStringLiteral("srv"));
    c->campoConexao(QStringLiteral("usuario"))->setText(QStringLiteral("SYSDBA"));
    c->campoConexao(QStringLiteral("senha"))->setText(QStringLiteral("pw"));
    c->campoConexao(QStringLiteral("porta"))->setText(QStringLiteral("3050"));
    c->campoConexao(QStringLiteral("banco"))->setText(QStringLiteral("/dados/a.fdb"));
    escreve(c->editor(QStringLiteral("sqlorigem")), QStringLiteral("select id, nome from p"));
    escreve(c->editor(QStringLiteral("sqlinsersao")), QStringLiteral("insert into x values (<ID>)"));
    c->tipoInstrucao(QStringLiteral("idtipoinsersao"))->setCurrentIndex(1);
}

// The calls the fake engine received, one text each.
struct Chamadas {
    // One entry per hook call, in the order the window made them.
    QStringList lista;
    void instala() {
        GanchosImportacao& g = ganchosImportacao();
        // The lambdas capture this, so the Chamadas must be alive whenever a window can call them;
        // the tests keep it in scope until the window is closed.
        g.testaConexao = [this](const QString& c, const QString& o) {
            lista << QStringLiteral("testaConexao|") + c + QLatin1Char('|') + o;
            return QString();
        };
        // Records kind, connection, source, the copy flag as 0/1, the statement and the conference
        // text, separated by "|".
        g.validaConsulta = [this](int tipo, const QString& c, const QString& o, bool copia, const QString& i, const QString& conf) {
            lista << QStringLiteral("valida|%1|%2|%3|%4|%5|%6").arg(tipo).arg(c, o).arg(int(copia)).arg(i, conf);
            return true;
        };
        g.testaConsulta = [this](const QString& c, const QString&) { lista << QStringLiteral("testaConsulta|") + c; };
        g.exibeDados = [this](const QString& c, const QString&) { lista << QStringLiteral("exibeDados|") + c; };
        // Logs 1 when the id is positive, i.e. the definition had already been saved when the
        // script was asked for.
        g.geraScript = [this](qint64 id, const QString& i) { lista << QStringLiteral("geraScript|%1|").arg(int(id > 0)) + i; };
        g.geraConsulta = [this](const QString& c, const QString&) -> std::optional<QString> {
            lista << QStringLiteral("geraConsulta|") + c;
            // A fixed generated statement, so the test can recognise it in the editor.
            return QStringLiteral("INSERT INTO \n(\n  ID, \n  NOME\n)\nVALUES\n(\n  <ID>, \n  '<NOME>'\n)");
        };
    }
};

} // namespace

// The import windows as the office uses them, with the engine's operations replaced by recorders.
class TesteImportacaoJanelas : public QObject {
    Q_OBJECT

private slots:
    // Hooks are reset before and after each test, so no test starts with another's recorders or
    // engine installed.
    void init() { ganchosImportacao() = GanchosImportacao{}; }
    void cleanup() { ganchosImportacao() = GanchosImportacao{}; }

    // A refused save shows its message, brings the field's tab to front and puts the cursor in it.
    void recusas_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("foco");   // object name of the widget holding the cursor
        // Each row names a field to break, the message expected, the tab that must come to front
        // and the object name that must hold the focus.
        QTest::newRow("sem descrição") << "descricao" << "Informe a descrição para a importação!" << int(DefinicoesImportacao::Insersao)
                                       << "campo_descricao";
        QTest::newRow("| na senha") << "senha" << "O caractere \"|\" não pode ser usado" << int(DefinicoesImportacao::Origem)
                                    << "campo_senha";
        QTest::newRow("access sem consulta") << "origem" << "Informe a consulta de origem para a importação!"
                                             << int(DefinicoesImportacao::Origem) << "campo_sqlorigem";
        QTest::newRow("conferência que não é select") << "conferencia" << "consulta de conferência!"
                                                      << int(DefinicoesImportacao::Conferencia) << "campo_sqlconferencia";
        QTest::newRow("alteração sem tipo") << "alteracao" << "Selecione o tipo de consulta!" << int(DefinicoesImportacao::Alteracao)
                                            << "campo_idtipoalteracao";
    }

    void recusas() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QFETCH(int, aba);
        QFETCH(QString, foco);
        BancoTeste banco;
        TFrmCadImportacao c;
        bool verificou = false;
        // The callback runs once the window is open; the window's state is checked from inside it.
        QuandoAbrir<TFrmCadImportacao>([&](TFrmCadImportacao* j) {
            // A new definition opens on the first tab with the cursor in the description.
            QCOMPARE(j->paginas()->currentIndex(), 0);
            QCOMPARE(j->focusWidget(), j->campo(QStringLiteral("descricao")));
            preenche(j);
            if (caso == QLatin1String("descricao"))
                static_cast<QLineEdit*>(j->campo(QStringLiteral("descricao")))->setText(QStringLiteral("   "));
            else if (caso == QLatin1String("senha"))
                j->campoConexao(QStringLiteral("senha"))->setText(QStringLiteral("a|b"));
            else if (caso == QLatin1String("origem")) {
                // For this case the source kind is Access and the source query is emptied.
                j->tipoConexao()->setCurrentIndex(DadosConexao::Access);
                escreve(j->editor(QStringLiteral("sqlorigem")), {});
            } else if (caso == QLatin1String("conferencia"))
                escreve(j->editor(QStringLiteral("sqlconferencia")), QStringLiteral("delete from x"));
            else
                escreve(j->editor(QStringLiteral("sqlalteracao")), QStringLiteral("update x set y=1"));
            // The test starts from another tab so the switch to the offending field's tab can be
            // seen.
            j->paginas()->setCurrentIndex(DefinicoesImportacao::Insersao);
            banco.dialogos().espera(Botao::Ok, mensagem);
            j->botaoConfirma()->click();
            // A refused save leaves the window open.
            QVERIFY(j->isVisible());
            QCOMPARE(j->paginas()->currentIndex(), aba);
            QVERIFY(j->focusWidget());
            QCOMPARE(j->focusWidget()->objectName(), foco);
            verificou = true;
            // Cancelling with unsaved edits asks to save; No discards them, so novo() reports that
            // nothing was created.
            banco.dialogos().espera(Botao::Nao, QStringLiteral("Salvar as alterações?"));
            j->botaoCancela()->click();
        });
        QVERIFY(!c.novo());
        QVERIFY(verificou);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from importacoes")).toInt(), 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Testar conexão" and "Validar" save first: a definition that cannot be saved tests nothing.
    void testesSemGravar_data() {
        QTest::addColumn<QString>("botao");
        QTest::newRow("testar conexão") << "BtnTestarConexao";
        QTest::newRow("validar") << "BtnValidar_sqlconferencia";
    }

    void testesSemGravar() {
        QFETCH(QString, botao);
        BancoTeste banco;
        Chamadas chamadas;
        chamadas.instala();
        TFrmCadImportacao c;
        QuandoAbrir<TFrmCadImportacao>([&](TFrmCadImportacao* j) {
            preenche(j);
            // With the insertion emptied no statement is left, so the save that each test button
            // attempts first is refused.
            escreve(j->editor(QStringLiteral("sqlinsersao")), {});
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Ao menos uma das consultas (alteração, exclusão ou insersão) devem ser definidas!"));
            j->botao(botao)->click();
            // The refusal brings the Alteration tab to front.
            QCOMPARE(j->paginas()->currentIndex(), int(DefinicoesImportacao::Alteracao));
            banco.dialogos().espera(Botao::Nao, QStringLiteral("Salvar as alterações?"));
            j->botaoCancela()->click();
        });
        c.novo();
        // No hook was called, since the save failed.
        QCOMPARE(chamadas.lista, QStringList());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Each button hands the engine the connection built from the fields (password in the clear) and the
    // texts of the editors, and shows the window's own messages.
    void ganchos() {
        BancoTeste banco;
        Chamadas chamadas;
        chamadas.instala();
        TFrmCadImportacao c;
        // The connection as the window builds it from preenche's fields, password in the clear.
        const QString conexao = QStringLiteral("6|srv|SYSDBA|pw|3050|/dados/a.fdb");
        QuandoAbrir<TFrmCadImportacao>([&](TFrmCadImportacao* j) {
            preenche(j);
            escreve(j->editor(QStringLiteral("sqlconferencia")), QStringLiteral("select id from pessoas where id=<ID>"));
            escreve(j->editor(QStringLiteral("sqlalteracao")), QStringLiteral("update x set y='<NOME>'"));
            // Alteration kind 0, so Validar checks it against the conference query.
            j->tipoInstrucao(QStringLiteral("idtipoalteracao"))->setCurrentIndex(0);
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Conexão estabelecida com sucesso."));
            j->botao(QStringLiteral("BtnTestarConexao"))->click();
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Consulta válida."));
            // Validar on the alteration passes kind 0, copy flag 0 and the conference text.
            j->botao(QStringLiteral("BtnValidar_sqlalteracao"))->click();
            // The clipboard button validates with copy flag 1, no conference text, and shows no
            // message.
            j->botao(QStringLiteral("BtnClipBoard_sqlalteracao"))->click();
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Consulta válida."));
            // Validar on the conference passes kind 1 and the conference text as the statement,
            // with an empty conference.
            j->botao(QStringLiteral("BtnValidar_sqlconferencia"))->click();
            // geraScript gets 1 because the earlier buttons have already saved the definition.
            j->botao(QStringLiteral("BtnGerarScript_sqlinsersao"))->click();
            j->botao(QStringLiteral("BtnTestarConsulta"))->click();
            j->botao(QStringLiteral("BtnExibirDados"))->click();
            QVERIFY(j->nota(QStringLiteral("idtipoinsersao"))->text().contains(QStringLiteral("retornar \"vazio\" a consulta de insersão")));
            // No save question on cancel: the buttons left nothing unsaved.
            j->botaoCancela()->click();
        });
        c.novo();
        QCOMPARE(chamadas.lista,
                 (QStringList{QStringLiteral("testaConexao|") + conexao + QStringLiteral("|select id, nome from p"),
                              QStringLiteral("valida|0|") + conexao + QStringLiteral("|select id, nome from p|0|update x set y='<NOME>'|"
                                                                                    "select id from pessoas where id=<ID>"),
                              QStringLiteral("valida|0|") + conexao + QStringLiteral("|select id, nome from p|1|update x set y='<NOME>'|"),
                              QStringLiteral("valida|1|") + conexao + QStringLiteral("|select id, nome from p|0|select id from pessoas where id=<ID>|"),
                              QStringLiteral("geraScript|1|insert into x values (<ID>)"),
                              QStringLiteral("testaConsulta|") + conexao,
                              QStringLiteral("exibeDados|") + conexao}));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // Saved by the buttons, password sealed.
        const QString gravado = Sql::valor(QStringLiteral("select dadosconexao from importacoes")).toString();
        // The stored text does not hold the password in the clear, yet reading it back gives the
        // same connection text.
        QVERIFY(!gravado.contains(QLatin1String("|pw|")));
        QCOMPARE(DadosConexao::le(gravado).texto(), conexao);
    }

    // Without the engine's hooks the buttons that need it are disabled, never pretending to work.
    void semGanchos() {
        BancoTeste banco;
        // Every right is granted, so only the missing hooks can disable the buttons.
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        TFrmCadImportacao c;
        QuandoAbrir<TFrmCadImportacao>([&](TFrmCadImportacao* j) {
            // With no hooks installed, each of these buttons must be disabled.
            for (const char* b : {"BtnTestarConexao", "BtnTestarConsulta", "BtnExibirDados", "BtnGerarConsulta",
                                     "BtnValidar_sqlalteracao", "BtnClipBoard_sqlconferencia", "BtnGerarScript_sqlexclusao"})
                QVERIFY2(!j->botao(QString::fromLatin1(b))->isEnabled(), b);
            j->botaoCancela()->click();
        });
        c.novo();
        TFrmImportacoes lista;
        lista.show();
        // The list's engine button depends on the executa hook.
        QVERIFY(!lista.acao(QStringLiteral("ToolButton4"))->isEnabled());
        ganchosImportacao().executa = [](qint64) {};
        // Hiding and showing the list again makes it see the hook that has just been installed.
        lista.hide();
        lista.show();
        QVERIFY(lista.acao(QStringLiteral("ToolButton4"))->isEnabled());
    }

    // "Gerar consulta" asks before replacing a statement and puts the generated one in the editor;
    // "Exibir dados" on a missing XML file says so with the cursor on the file; a blank source query of
    // a SQL kind reaches no engine.
    void geraConsultaEExibeDados() {
        BancoTeste banco;
        Chamadas chamadas;
        chamadas.instala();
        TFrmCadImportacao c;
        QuandoAbrir<TFrmCadImportacao>([&](TFrmCadImportacao* j) {
            preenche(j);
            // The question comes before generating; No leaves the statement and no engine call is
            // made.
            banco.dialogos().espera(Botao::Nao, QStringLiteral("ATENÇÃO: a consulta existente será excluída!"));
            j->botao(QStringLiteral("BtnGerarConsulta"))->click();
            QCOMPARE(j->editor(QStringLiteral("sqlinsersao"))->toPlainText(), QStringLiteral("insert into x values (<ID>)"));
            // Yes replaces the statement with the generated text and leaves the Insertion tab in
            // front.
            banco.dialogos().espera(Botao::Sim, QStringLiteral("ATENÇÃO: a consulta existente será excluída!"));
            j->botao(QStringLiteral("BtnGerarConsulta"))->click();
            QVERIFY(j->editor(QStringLiteral("sqlinsersao"))->toPlainText().startsWith(QLatin1String("INSERT INTO \n(\n  ID, \n")));
            QCOMPARE(j->paginas()->currentIndex(), int(DefinicoesImportacao::Insersao));

            // With an empty source query, both buttons stop with the same message before reaching
            // the engine.
            escreve(j->editor(QStringLiteral("sqlorigem")), {});
            banco.dialogos().espera(Botao::Ok, QStringLiteral("A fonte de dados ainda não foi definida!"));
            j->botao(QStringLiteral("BtnExibirDados"))->click();
            banco.dialogos().espera(Botao::Ok, QStringLiteral("A fonte de dados ainda não foi definida!"));
            j->botao(QStringLiteral("BtnGerarConsulta"))->click();

            // An XML source whose file does not exist is reported before any engine call, with the
            // Origin tab in front and the cursor in the file field.
            j->tipoConexao()->setCurrentIndex(DadosConexao::Xml);
            j->campoConexao(QStringLiteral("banco"))->setText(banco.pasta() + QStringLiteral("nao_existe.xml"));
            j->paginas()->setCurrentIndex(DefinicoesImportacao::Insersao);
            banco.dialogos().espera(Botao::Ok, QStringLiteral("O arquivo de fonte de dados não foi encontrado!"));
            j->botao(QStringLiteral("BtnExibirDados"))->click();
            QCOMPARE(j->paginas()->currentIndex(), int(DefinicoesImportacao::Origem));
            QCOMPARE(j->focusWidget(), j->campoConexao(QStringLiteral("banco")));
            // The generated statement is an unsaved change.
            banco.dialogos().espera(Botao::Nao, QStringLiteral("Salvar as alterações?"));
            j->botaoCancela()->click();
            QVERIFY(!j->isVisible());
        });
        QVERIFY(!c.novo());
        // The only engine call is the generation that was answered Yes.
        QCOMPARE(chamadas.lista, (QStringList{QStringLiteral("geraConsulta|6|srv|SYSDBA|pw|3050|/dados/a.fdb")}));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // F12 in the database field picks a file with the filter of the kind; the kinds without a file ignore it.
    void localizaBanco_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("filtro");   // empty: no file box
        // The filter is the exact text the file box must receive; an empty filter means F12 must
        // open no box.
        QTest::newRow("access") << int(DadosConexao::Access) << "Banco de dados Access|*.mdb|";
        QTest::newRow("dbf") << int(DadosConexao::Dbf) << "Banco de dados DBF (DBASE / PARADOX / FOXPRO)|*.dbf|";
        QTest::newRow("firebird 2.1") << int(DadosConexao::Firebird21) << "Banco de dados Firebir|*.FDB; *.GDB|";
        QTest::newRow("xml") << int(DadosConexao::Xml) << "Banco de dados XML|*.xml|";
        QTest::newRow("csv") << int(DadosConexao::Csv) << "Arquivos CSV|*.csv|";
        QTest::newRow("sql server") << int(DadosConexao::SqlServer) << "";
        QTest::newRow("própria base") << int(DadosConexao::ProprioSistema) << "";
    }

    void localizaBanco() {
        QFETCH(int, tipo);
        QFETCH(QString, filtro);
        BancoTeste banco;
        TFrmCadImportacao c;
        QuandoAbrir<TFrmCadImportacao>([&](TFrmCadImportacao* j) {
            j->tipoConexao()->setCurrentIndex(tipo);
            QLineEdit* campo = j->campoConexao(QStringLiteral("banco"));
            campo->setText(QStringLiteral("antes"));
            // A file answer is queued only for kinds with a filter; any other box would be left
            // unexpected.
            if (!filtro.isEmpty())
                banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), QStringLiteral("/dados/escolhido"));
            QTest::keyClick(campo, Qt::Key_F12);
            // The field takes the chosen path, or keeps "antes" when no box is opened.
            QCOMPARE(campo->text(), filtro.isEmpty() ? QStringLiteral("antes") : QStringLiteral("/dados/escolhido"));
            if (!filtro.isEmpty())
                QCOMPARE(banco.dialogos().registros.last().texto, filtro);
            j->botaoCancela()->click();
        });
        c.novo();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // Exactly one file box for file kinds, none otherwise.
        QCOMPARE(banco.dialogos().registros.size(), filtro.isEmpty() ? 0 : 1);
    }

    // A stored definition opens with its connection split into the fields and its statement kinds.
    void abreGravada() {
        BancoTeste banco;
        // Stored with kind 3 and a password, so the form must split the connection back into its
        // fields.
        const qint64 id = importacao(QStringLiteral("Sócios"), QStringLiteral("3|srv|SYSDBA|segredo|3050|C:\\dados\\base.fdb"));
        // An alteration kind of 7 and a conference query are written straight into the row.
        Sql::executa(QStringLiteral("update importacoes set idtipoalteracao=7, sqlconferencia='select 1 from rdb$database' where id=?"), {id});
        TFrmCadImportacao c;
        QuandoAbrir<TFrmCadImportacao>([&](TFrmCadImportacao* j) {
            QCOMPARE(j->tipoConexao()->currentText(), QStringLiteral("FIREBIRD (1.5)"));
            QCOMPARE(j->campoConexao(QStringLiteral("servidor"))->text(), QStringLiteral("srv"));
            // The stored password is shown in its field, masked by Password echo mode.
            QCOMPARE(j->campoConexao(QStringLiteral("senha"))->text(), QStringLiteral("segredo"));
            QCOMPARE(j->campoConexao(QStringLiteral("senha"))->echoMode(), QLineEdit::Password);
            QCOMPARE(j->campoConexao(QStringLiteral("banco"))->text(), QStringLiteral("C:\\dados\\base.fdb"));
            QCOMPARE(j->tipoInstrucao(QStringLiteral("idtipoinsersao"))->currentIndex(), 1);
            // Stored kind 7 leaves the combo with no selection (-1).
            QCOMPARE(j->tipoInstrucao(QStringLiteral("idtipoalteracao"))->currentIndex(), -1);
            QVERIFY(j->nota(QStringLiteral("idtipoalteracao"))->text().contains(QStringLiteral("\"um ou mais registros\" a consulta de alteração")));
            // A screenshot of each tab is captured.
            for (int aba = 0; aba < j->paginas()->count(); ++aba) {
                j->paginas()->setCurrentIndex(aba);
                Captura(j, QStringLiteral("importacao_aba_%1").arg(aba));
            }
            j->botaoCancela()->click();
        });
        // Closed by cancel, so altera reports no change.
        QVERIFY(!c.altera(id));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The list deletes through the engine: its question, then the row is gone; "no" keeps it.
    void listaExclui() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        importacao(QStringLiteral("A"));
        const qint64 b = importacao(QStringLiteral("B"));
        TFrmImportacoes lista;
        lista.show();
        QCOMPARE(lista.modelo()->rowCount(), 2);
        // Selects the second row, which the question shows is "B".
        lista.posiciona(1);
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Confirma a exclusão da importação \"B\"?"));
        // F3 with No keeps the row; F3 again with Yes deletes it and the list drops to one row.
        AcionaNaLista(lista, QStringLiteral("F3"));
        QVERIFY(Sql::existe(QStringLiteral("select id from importacoes where id=?"), {b}));
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão da importação \"B\"?"));
        AcionaNaLista(lista, QStringLiteral("F3"));
        QVERIFY(!Sql::existe(QStringLiteral("select id from importacoes where id=?"), {b}));
        QCOMPARE(lista.modelo()->rowCount(), 1);
        Captura(&lista, QStringLiteral("importacoes_lista"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A definition saved to a file and opened again from the list.
    void listaArquivos() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        importacao(QStringLiteral("Sócios"), QStringLiteral("3|srv|SYSDBA|segredo|3050|/x.fdb"));
        TFrmImportacoes lista;
        lista.show();
        // The file is saved as "Socios.imp" but opened back as "Socios.zip".
        const QString arquivo = banco.pasta() + QStringLiteral("Socios.imp");
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), arquivo);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Arquivo salvo com sucesso."));
        AcionaNaLista(lista, QStringLiteral("F6"));
        // The save box's title and filter are checked from the first recorded box.
        QCOMPARE(banco.dialogos().registros.first().titulo, QStringLiteral("Salvar arquivo de importação de dados"));
        QCOMPARE(banco.dialogos().registros.first().texto, QStringLiteral("Arquivos de Importação de Dados|*.imp;*.zip"));
        // The stored source is changed so the import visibly replaces it.
        Sql::executa(QStringLiteral("update importacoes set sqlorigem='mudada'"));
        banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), banco.pasta() + QStringLiteral("Socios.zip"));
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Substituir a importação existente?"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Arquivo importado com sucesso."));
        AcionaNaLista(lista, QStringLiteral("F5"));
        // The source is back to the exported text, while the password stored in this database is
        // kept.
        QCOMPARE(Sql::texto(Sql::valor(QStringLiteral("select sqlorigem from importacoes"))), QStringLiteral("select id, nome from pessoas"));
        QCOMPARE(DefinicoesImportacao::LeDadosConexao(lista.idAtual()).senha, QStringLiteral("segredo"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // New, change and delete check each its right on both lists; a refusal opens and deletes nothing.
    void direitos_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("controle");
        // Six rows: each list window with F1, F2 and F3, paired with the tool button whose right
        // is withheld.
        for (const char* janela : {"FrmImportacoes", "FrmGruposImportacao"}) {
            QTest::addRow("%s novo", janela) << janela << "F1" << "ToolButton1";
            QTest::addRow("%s alterar", janela) << janela << "F2" << "ToolButton2";
            QTest::addRow("%s excluir", janela) << janela << "F3" << "ToolButton3";
        }
    }

    void direitos() {
        QFETCH(QString, janela);
        QFETCH(QString, tecla);
        QFETCH(QString, controle);
        BancoTeste banco;
        // The user lacks the right to that one control only.
        UsuarioSemDireito(janela, controle);
        const qint64 i = importacao(QStringLiteral("A"));
        Sql::executa(QStringLiteral("insert into grupo_importacao (descricao, modulo) values ('G', ?)"), {sessao().modulo});
        std::unique_ptr<JanelaLista> lista;
        if (janela == QLatin1String("FrmImportacoes"))
            lista = std::make_unique<TFrmImportacoes>();
        else
            lista = std::make_unique<TFrmGruposImportacao>();
        lista->show();
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Você não tem acesso"));
        // The refusal opens no window: JanelaAbertaDurante reports no window title.
        QCOMPARE(JanelaAbertaDurante([&] { AcionaNaLista(*lista, tecla); }), QString());
        // Both the definition and the group survive a refused delete.
        QVERIFY(Sql::existe(QStringLiteral("select id from importacoes where id=?"), {i}));
        QVERIFY(Sql::existe(QStringLiteral("select id from grupo_importacao")));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The group window: members added through the lookup, moved and removed, orders always 1..n.
    void grupo() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        const qint64 a = importacao(QStringLiteral("A")), b = importacao(QStringLiteral("B")), c = importacao(QStringLiteral("C"));
        TFrmGruposImportacao lista;
        lista.show();
        qint64 grupo = 0;
        QuandoAbrir<TFrmCadGrupoImportacao>([&](TFrmCadGrupoImportacao* j) {
            // A group without description is not saved, so nothing can be added to it.
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Informe a descrição para o grupo de importações!"));
            j->botao(QStringLiteral("BtnNovo"))->click();
            static_cast<QLineEdit*>(j->campo(QStringLiteral("descricao")))->setText(QStringLiteral("Mensal"));
            // Three lookup answers are queued, consumed one per F1 on the member grid in the order
            // A, B, C.
            for (qint64 id : {a, b, c})
                banco.dialogos().esperaLocaliza([id](Localizacao& loc) {
                    loc.IdSelecionado = id;
                    return true;
                });
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(j->gradeMembros(), Qt::Key_F1);
            // The group was saved when the first member was added, so it already has an id.
            grupo = j->registro().id();
            QCOMPARE(membros(grupo), (QStringList{"1:A", "2:B", "3:C"}));
            QCOMPARE(j->membros()->rowCount(), 3);
            // Selects C, the third row.
            j->gradeMembros()->setCurrentIndex(j->membros()->index(2, 0));
            j->botao(QStringLiteral("BtnAcima"))->click();
            j->botao(QStringLiteral("BtnAcima"))->click();
            // Two moves bring C to the top; the third, at the top, changes nothing.
            j->botao(QStringLiteral("BtnAcima"))->click();
            QCOMPARE(membros(grupo), (QStringList{"1:C", "2:A", "3:B"}));
            // The selection follows the moved member.
            QCOMPARE(j->membros()->valor(j->gradeMembros()->currentIndex().row(), QStringLiteral("descricao")).toString(), QStringLiteral("C"));
            // One move down puts C in second place; orders are always renumbered 1..n.
            j->botao(QStringLiteral("BtnAbaixo"))->click();
            QCOMPARE(membros(grupo), (QStringList{"1:A", "2:C", "3:B"}));
            // The lookup cancelled changes nothing; a definition already there is refused.
            banco.dialogos().esperaLocaliza([](Localizacao&) { return false; });
            // A cancelled lookup changes nothing.
            j->botao(QStringLiteral("BtnAlterar"))->click();
            banco.dialogos().esperaLocaliza([a](Localizacao& loc) {
                loc.IdSelecionado = a;
                return true;
            });
            // Choosing A again is refused, since it is already a member.
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Esta importação já foi adicionada a este grupo!"));
            j->botao(QStringLiteral("BtnAlterar"))->click();
            banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão da importação \"A\" do grupo \"Mensal\"?"));
            j->gradeMembros()->setCurrentIndex(j->membros()->index(0, 0));
            // F3 on the first row removes A after confirmation; the rest are renumbered to 1 and
            // 2.
            QTest::keyClick(j->gradeMembros(), Qt::Key_F3);
            QCOMPARE(membros(grupo), (QStringList{"1:C", "2:B"}));
            Captura(j, QStringLiteral("grupo_importacao"));
            j->botaoConfirma()->click();
        });
        AcionaNaLista(lista, QStringLiteral("F1"));
        // The saved group appears as the only row of the list.
        QCOMPARE(lista.modelo()->rowCount(), 1);
        Captura(&lista, QStringLiteral("grupos_importacao_lista"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteImportacaoJanelas)
#include "TesteImportacaoJanelas.moc"
