/*
 * Drives the export windows against a test database: the definition editor, the source editor, the
 * data view and the definitions list. Every message box and file dialog is scripted through
 * banco.dialogos(), and QuandoAbrir registers a callback that runs when a window of the given
 * class opens. Each test inserts rows with the helpers, opens a window through novo, altera,
 * Carregar or show, acts inside the callbacks, and then checks the stored rows and that no
 * scripted dialog is left. The file kinds used are 0 for the XML data packet, 1 for TXT and 2 for
 * CSV, as the separator rows show.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "EditorSql.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadExportacao.h"
#include "TFrmCadItemExportacao.h"
#include "TFrmExibeDados.h"
#include "TFrmExportacao.h"
#include "TesteMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

qint64 exportacao(const QString& descricao, int tipo, const QString& separador = {}) {
    // nomearquivo is set to the description, which gives the file name that executar expects
    // (Mensal.csv for kind 2); an empty separator is bound as NULL.
    return Sql::valor(QStringLiteral("insert into exportacoes (descricao, idtipoarquivo, nomearquivo, separador, modulo) "
                                     "values (?, ?, ?, ?, ?) returning id"),
                      {descricao, tipo, descricao, separador.isEmpty() ? QVariant() : QVariant(separador), sessao().modulo}).toLongLong();
}

qint64 fonte(qint64 exportacao, int ordem, const QString& descricao, const QString& sql) {
    // Sources made here have nulos 0 and no master.
    return Sql::valor(QStringLiteral("insert into itens_exportacao (idexportacao, ordem, descricao, sql, nulos) values (?, ?, ?, ?, 0) returning id"),
                      {exportacao, ordem, descricao, sql}).toLongLong();
}

void escreve(QWidget* campo, const QString& texto) {
    // The field must be a QLineEdit; static_cast does not check the type.
    static_cast<QLineEdit*>(campo)->setText(texto);
}

// Picks a file kind as the user does (the box reacts to a choice, not to a programmatic change).
void escolheTipo(TFrmCadExportacao* j, const QString& tipo) {
    // findText returns -1 for a name not in the box, which would leave the box with no selection.
    const int item = j->tipoArquivo()->findText(tipo);
    j->tipoArquivo()->setCurrentIndex(item);
    emit j->tipoArquivo()->activated(item);
}

} // namespace

// The export windows over a real database, every dialog scripted.
class TesteExportacaoJanelas : public QObject {
    Q_OBJECT

private slots:
    // "Novo [F1]" of the sources saves a new definition first, so its first source belongs to it; a
    // definition the save refuses gets no source and the source window never opens.
    void primeiraFonte_data() {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("recusa");
        // The saved description has quotes and an accent to check that it is stored verbatim. The
        // refused one is only spaces, which the save treats as blank.
        QTest::newRow("grava") << "Sócios \"ativos\"" << QString();
        QTest::newRow("sem descrição") << "  " << "Informe a descrição para a exportação!";
    }

    void primeiraFonte() {
        QFETCH(QString, descricao);
        QFETCH(QString, recusa);
        BancoTeste banco;
        TFrmCadExportacao c;
        // aoNovo seeds the new record with the session's module and kind 0; the callback then
        // picks CSV, which is saved as 2.
        c.aoNovo = [](Registro& r) {
            r.define(QStringLiteral("modulo"), sessao().modulo);
            r.define(QStringLiteral("idtipoarquivo"), 0);
        };
        // aberta starts as "-", so the empty string checked in the refusal row proves that
        // JanelaAbertaDurante ran and saw no window open.
        QString aberta = QStringLiteral("-");
        QuandoAbrir<TFrmCadExportacao>([&](TFrmCadExportacao* j) {
            escreve(j->campo(QStringLiteral("descricao")), descricao);
            escolheTipo(j, QStringLiteral("CSV"));
            if (!recusa.isEmpty()) {
                banco.dialogos().espera(Botao::Ok, recusa);
                // The refusal message is scripted before BtnNovo is clicked. Cancel then closes
                // the definition window without saving, so no rows remain.
                aberta = JanelaAbertaDurante([j] { j->botao(QStringLiteral("BtnNovo"))->click(); });
                j->botaoCancela()->click();
                return;
            }
            // The source window's callback is registered before the click that opens it, so it is
            // ready when the window appears.
            QuandoAbrir<TFrmCadItemExportacao>([&](TFrmCadItemExportacao* f) {
                aberta = QStringLiteral("TFrmCadItemExportacao");
                // A first source starts with focus on ordem, pre-filled with 1, and a CSV
                // definition enables the master choice.
                QCOMPARE(f->focusWidget(), f->campo(QStringLiteral("ordem")));
                QCOMPARE(static_cast<QLineEdit*>(f->campo(QStringLiteral("ordem")))->text(), QStringLiteral("1"));
                QVERIFY(f->mestre()->isEnabled());
                escreve(f->campo(QStringLiteral("descricao")), QStringLiteral("Sócios"));
                f->editor()->setPlainText(QStringLiteral("select id, nome from pessoas"));
                f->botaoConfirma()->click();
                QVERIFY(!f->isVisible());
            });
            j->botao(QStringLiteral("BtnNovo"))->click();
            // Once the source is confirmed, the definition's source grid shows exactly that one
            // row.
            QCOMPARE(j->fontes()->rowCount(), 1);
            Captura(j, QStringLiteral("exportacao_definicao"));
            j->botaoConfirma()->click();
        });
        // novo runs the whole scripted callback above; the checks below see its outcome.
        c.novo();
        if (!recusa.isEmpty()) {
            QCOMPARE(aberta, QString());
            QCOMPARE(Sql::valor(QStringLiteral("select count(*) from exportacoes")).toInt(), 0);
            QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens_exportacao")).toInt(), 0);
        } else {
            QCOMPARE(aberta, QStringLiteral("TFrmCadItemExportacao"));
            // The join checks that the only source belongs to the definition that BtnNovo saved; a
            // second row would fail the final check.
            QSqlQuery q = Sql::executa(QStringLiteral("select e.descricao, e.idtipoarquivo, i.ordem, i.descricao from exportacoes e "
                                                      "join itens_exportacao i on i.idexportacao=e.id"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), descricao);
            QCOMPARE(q.value(1).toInt(), 2);
            QCOMPARE(q.value(2).toInt(), 1);
            QCOMPARE(q.value(3).toString(), QStringLiteral("Sócios"));
            QVERIFY(!q.next());
        }
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The separator belongs to TXT and CSV: TXT→CSV keeps it, the data packet empties it; the plain XML
    // disables it. What is saved is what the window shows.
    void separador_data() {
        // Each row gives the stored kind, the kind picked in the box, whether the separator stays
        // enabled, the separator expected in the database and the kind expected there.
        QTest::addColumn<int>("inicial");
        QTest::addColumn<QString>("escolha");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<int>("tipo");
        QTest::newRow("TXT→CSV") << 1 << "CSV" << true << ";" << 2;
        QTest::newRow("TXT→DATAPACKET") << 1 << "XML (DATAPACKET)" << false << "" << 0;
        QTest::newRow("CSV→TXT") << 2 << "TXT" << true << ";" << 1;
    }

    void separador() {
        QFETCH(int, inicial);
        QFETCH(QString, escolha);
        QFETCH(bool, habilitado);
        QFETCH(QString, gravado);
        QFETCH(int, tipo);
        BancoTeste banco;
        // Starting with ';' means the window must open with the separator enabled and showing ';'
        // whatever the starting kind.
        const qint64 id = exportacao(QStringLiteral("Mensal"), inicial, QStringLiteral(";"));
        TFrmCadExportacao c;
        QuandoAbrir<TFrmCadExportacao>([&](TFrmCadExportacao* j) {
            QVERIFY(j->separador()->isEnabled());
            QCOMPARE(j->separador()->text(), QStringLiteral(";"));
            escolheTipo(j, escolha);
            QCOMPARE(j->separador()->isEnabled(), habilitado);
            j->botaoConfirma()->click();
        });
        c.altera(id);
        // coalesce turns a NULL separator into '', so the data-packet row compares against an
        // empty string.
        QSqlQuery q = Sql::executa(QStringLiteral("select coalesce(separador, ''), idtipoarquivo from exportacoes where id=?"), {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), gravado);
        QCOMPARE(q.value(1).toInt(), tipo);
    }

    // A data packet writes each source on its own: its sources get no master; TXT offers the earlier
    // sources, and clearing the master empties the relation.
    void mestre_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("DATAPACKET") << 0 << false;
        QTest::newRow("TXT") << 1 << true;
    }

    void mestre() {
        QFETCH(int, tipo);
        QFETCH(bool, habilitado);
        BancoTeste banco;
        // Only the TXT row gets a separator; the data packet has none.
        const qint64 e = exportacao(QStringLiteral("Mensal"), tipo, tipo ? QStringLiteral(";") : QString());
        fonte(e, 1, QStringLiteral("Sócios"), QStringLiteral("select id from pessoas"));
        const qint64 detalhe = fonte(e, 2, QStringLiteral("Dependentes"), QStringLiteral("select id from pessoas"));
        TFrmCadItemExportacao f;
        // defineExportacao gives the source window the definition's id and kind, which decide
        // whether a master can be chosen.
        f.defineExportacao(e, tipo);
        QuandoAbrir<TFrmCadItemExportacao>([&](TFrmCadItemExportacao* j) {
            QCOMPARE(j->mestre()->isEnabled(), habilitado);
            QVERIFY(!j->relacao()->isEnabled());
            // The box holds two entries while one earlier source exists; the relation stays
            // disabled until a master is chosen.
            QCOMPARE(j->mestre()->count(), 2);
            if (!habilitado) {
                j->botaoCancela()->click();
                return;
            }
            // Emitting activated as a user choice would, after setting index 1, picks the earlier
            // source as master and enables the relation field.
            j->mestre()->setCurrentIndex(1);
            emit j->mestre()->activated(1);
            QVERIFY(j->relacao()->isEnabled());
            j->relacao()->setText(QStringLiteral("ID=ID"));
            Captura(j, QStringLiteral("exportacao_fonte"));
            j->botaoConfirma()->click();
        });
        f.altera(detalhe);
        const QString relacao = Sql::texto(Sql::valor(QStringLiteral("select relacaomestre from itens_exportacao where id=?"), {detalhe}));
        const qint64 idMestre = Sql::valor(QStringLiteral("select idmestre from itens_exportacao where id=?"), {detalhe}).toLongLong();
        // A master id is stored only in the TXT row, and the relation is ID=ID there and empty
        // otherwise.
        QCOMPARE(idMestre > 0, habilitado);
        QCOMPARE(relacao, habilitado ? QStringLiteral("ID=ID") : QString());
    }

    // "Exibir" shows the rows of the SQL as typed (not yet saved); a blank text is refused.
    void exibir() {
        BancoTeste banco;
        const qint64 e = exportacao(QStringLiteral("Mensal"), 1, QStringLiteral(";"));
        // The stored SQL is just "x", and the editor's text replaces it before Exibir, so the rows
        // shown come from the typed text.
        const qint64 f = fonte(e, 1, QStringLiteral("Troca"), QStringLiteral("x"));
        TFrmCadItemExportacao janela;
        janela.defineExportacao(e, 1);
        // linhas starts at -1, so the final check fails if the data window never opened.
        int linhas = -1;
        QuandoAbrir<TFrmCadItemExportacao>([&](TFrmCadItemExportacao* j) {
            // A blank editor text raises the scripted message and opens no data window, so this
            // first callback registration is still waiting for the second Exibir.
            j->editor()->setPlainText(QStringLiteral("  "));
            banco.dialogos().espera(Botao::Ok, QStringLiteral("A fonte de dados ainda não foi definida!"));
            j->Exibir();
            j->editor()->setPlainText(QStringLiteral("select id, descricao from exportacoes"));
            QuandoAbrir<TFrmExibeDados>([&](TFrmExibeDados* x) {
                // The test database holds only the Mensal definition, so the typed select returns
                // one row.
                linhas = x->grade()->model()->rowCount();
                x->reject();
            });
            j->Exibir();
            j->botaoCancela()->click();
        });
        janela.altera(f);
        QCOMPARE(linhas, 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Executar [F4]" asks, takes a folder and writes the file; a "no" writes nothing.
    void executar_data() {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("sim") << true;
        QTest::newRow("não") << false;
    }

    void executar() {
        QFETCH(bool, confirma);
        BancoTeste banco;
        // Full rights are granted so that executing is not refused.
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        QTemporaryDir pasta;
        const qint64 e = exportacao(QStringLiteral("Mensal"), 2, QStringLiteral(";"));
        fonte(e, 1, QStringLiteral("Um"), QStringLiteral("select 1 as a, 'x' as b from rdb$database"));
        TFrmExportacao lista;
        lista.Carregar();
        Captura(&lista, QStringLiteral("exportacoes_lista"));
        // The dialogs come in this order: confirmation, folder choice and success message; a no
        // stops after the confirmation.
        banco.dialogos().espera(confirma ? Botao::Sim : Botao::Nao, QStringLiteral("Confirma a execução da exportação \"Mensal\"?"));
        if (confirma) {
            banco.dialogos().esperaArquivo(QStringLiteral("pasta"), pasta.path());
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Arquivo(s) gerado(s) com sucesso."));
        }
        lista.Executa();
        // The file name comes from nomearquivo "Mensal", with the .csv ending of kind 2.
        QCOMPARE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("Mensal.csv"))), confirma);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
    // "Exibir" of a source that changes data shows its rows and leaves the data as it was.
    void exibirNaoAltera() {
        BancoTeste banco;
        const qint64 e = exportacao(QStringLiteral("Mensal"), 1, QStringLiteral(";"));
        const qint64 f = fonte(e, 1, QStringLiteral("Troca"), QStringLiteral("x"));
        TFrmCadItemExportacao janela;
        janela.defineExportacao(e, 1);
        int linhas = -1;
        QuandoAbrir<TFrmCadItemExportacao>([&](TFrmCadItemExportacao* j) {
            // The block changes both tables and then returns one row. The checks below find the
            // description and the source count unchanged, so Exibir shows the rows without keeping
            // the block's changes.
            j->editor()->setPlainText(QStringLiteral("execute block returns (n integer) as begin "
                                                     "update exportacoes set descricao='Mudou'; delete from itens_exportacao; "
                                                     "n = 1; suspend; end"));
            QuandoAbrir<TFrmExibeDados>([&](TFrmExibeDados* x) {
                linhas = x->grade()->model()->rowCount();
                x->reject();
            });
            j->Exibir();
            j->botaoCancela()->click();
        });
        janela.altera(f);
        QCOMPARE(linhas, 1);
        QCOMPARE(Sql::texto(Sql::valor(QStringLiteral("select descricao from exportacoes where id=?"), {e})), QStringLiteral("Mensal"));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens_exportacao")).toInt(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // New, change and delete check each its own right; a refusal opens and deletes nothing. With the
    // right, deleting asks (No preselected), takes the sources with the definition and writes the audit row.
    void listaExclui_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("semDireito");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("excluido");
        // acao is a key or a menu path. semDireito names the button whose right is withdrawn, and
        // those rows expect only the access-denied message. Nenhum marks rows where no
        // confirmation is asked.
        QTest::newRow("novo sem direito") << "F1" << "ToolButton1" << int(Botao::Nenhum) << false;
        QTest::newRow("alterar sem direito") << "F2" << "ToolButton2" << int(Botao::Nenhum) << false;
        QTest::newRow("excluir sem direito") << "F3" << "ToolButton3" << int(Botao::Nenhum) << false;
        QTest::newRow("menu excluir sem direito") << "Cadastro/Excluir" << "ToolButton3" << int(Botao::Nenhum) << false;
        QTest::newRow("não") << "F3" << QString() << int(Botao::Nao) << false;
        QTest::newRow("sim") << "Cadastro/Excluir" << QString() << int(Botao::Sim) << true;
    }

    void listaExclui() {
        QFETCH(QString, acao);
        QFETCH(QString, semDireito);
        QFETCH(int, resposta);
        QFETCH(bool, excluido);
        BancoTeste banco;
        if (semDireito.isEmpty())
            UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        else
            UsuarioSemDireito(QStringLiteral("FrmExportacao"), semDireito);
        const qint64 e = exportacao(QStringLiteral("Mensal"), 2, QStringLiteral(";"));
        fonte(e, 1, QStringLiteral("Um"), QStringLiteral("select 1 from rdb$database"));
        TFrmExportacao lista;
        lista.show();
        if (semDireito.isEmpty())
            banco.dialogos().espera(Botao(resposta), QStringLiteral("Confirma a exclusão da exportação de dados \"Mensal\"?"));
        else
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Seu nível de acesso não dá suporte a esta função!"));
        // In every row, neither the action refused for lack of rights nor the delete opens any
        // window.
        QCOMPARE(JanelaAbertaDurante([&] { AcionaNaLista(lista, acao); }), QString());
        if (semDireito.isEmpty())
            QCOMPARE(banco.dialogos().registros.last().padrao, Botao::Nao);
        QCOMPARE(Sql::existe(QStringLiteral("select id from exportacoes where id=?"), {e}), !excluido);
        QCOMPARE(Sql::existe(QStringLiteral("select id from itens_exportacao where idexportacao=?"), {e}), !excluido);
        // Deleting writes an entry to acessos whose description starts with this text; no entry is
        // written when nothing is deleted.
        QCOMPARE(Sql::existe(QStringLiteral("select id from acessos where descricao like ?"),
                             {QStringLiteral("Excluiu exportação de dados [Mensal]%")}), excluido);
        // The list's model drops the deleted row, so the list matches the table without being
        // reloaded by the test.
        QCOMPARE(lista.modelo()->rowCount(), excluido ? 0 : 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Salvar [F6]" proposes the description without "/" and writes the container; "Abrir [F5]" reads it
    // back, asking before it replaces the definition of the same description (which keeps its id); "no"
    // changes nothing. A group's file is refused by the definitions' list.
    void listaArquivos_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("substitui");
        QTest::newRow("sim") << int(Botao::Sim) << true;
        QTest::newRow("não") << int(Botao::Nao) << false;
    }

    void listaArquivos() {
        QFETCH(int, resposta);
        QFETCH(bool, substitui);
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        const qint64 e = exportacao(QStringLiteral("Vendas/2010"), 2, QStringLiteral(";"));
        fonte(e, 1, QStringLiteral("Um"), QStringLiteral("select 1 as a from rdb$database"));
        TFrmExportacao lista;
        lista.show();
        // The save dialog is answered with the .exp name, but the check below finds the .zip,
        // following ArquivoTroca's naming.
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), banco.pasta() + QStringLiteral("Vendas2010.exp"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Arquivo salvo com sucesso."));
        AcionaNaLista(lista, QStringLiteral("Salvararquivodeexportacaodedados1"));
        // The first dialog recorded is the save dialog; its title and filter are checked against
        // what the list passes.
        const auto& salvo = banco.dialogos().registros.first();
        QCOMPARE(salvo.titulo, QStringLiteral("Salvar arquivo de exportação de dados"));
        QCOMPARE(salvo.texto, QStringLiteral("Arquivos de Exportação de Dados|*.exp;*.zip"));
        QVERIFY(QFile::exists(banco.pasta() + QStringLiteral("Vendas2010.zip")));

        // Changing the stored SQL makes the replacement visible: the original SQL returns only if
        // the file's version is written over it.
        Sql::executa(QStringLiteral("update itens_exportacao set sql='mudada'"));
        banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), banco.pasta() + QStringLiteral("Vendas2010.zip"));
        banco.dialogos().espera(Botao(resposta), QStringLiteral("Substituir a exportação existente?"));
        if (substitui)
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Arquivo importado com sucesso."));
        AcionaNaLista(lista, QStringLiteral("F5"));
        // Recorded dialogs so far are the save dialog, the "saved" message and then the open
        // dialog at index 2.
        QCOMPARE(banco.dialogos().registros.at(2).titulo, QStringLiteral("Abrir arquivo de exportação de dados"));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from exportacoes")).toInt(), 1);
        // Whichever answer is given, the single definition keeps its original id.
        QCOMPARE(Sql::valor(QStringLiteral("select id from exportacoes")).toLongLong(), e);
        QCOMPARE(Sql::texto(Sql::valor(QStringLiteral("select sql from itens_exportacao"))),
                 substitui ? QStringLiteral("select 1 as a from rdb$database") : QStringLiteral("mudada"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteExportacaoJanelas)
#include "TesteExportacaoJanelas.moc"
