/*
 * Drives the export-group list window and its edit dialog against a real test database, with every
 * message box, lookup and file dialog answered by a script. Each test seeds definitions and groups
 * through the local helpers and opens TFrmGruposExportacao. It queues the expected dialog answers
 * on banco.dialogos() before firing a key or menu path through AcionaNaLista, since a dialog can
 * only be answered once its answer is waiting. It then checks the rows in the database and the
 * list model, and that pendentes() is 0, which means every queued answer was used.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadGrupoExportacao.h"
#include "TFrmExportacao.h"
#include "TFrmGruposExportacao.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Inserts one export definition with a single source item running sql, and returns its id. The
// file name is the description itself, and the separator is ';' for types 1 and 2 and NULL
// otherwise. The default module is read from the session at each call, so it follows whatever
// BancoTeste has set up; passing another module creates a definition that the module filters must
// hide.
qint64 exportacao(const QString& descricao, int tipo, const QString& sql, const QString& modulo = sessao().modulo) {
    const qint64 id = Sql::valor(QStringLiteral("insert into exportacoes (descricao, idtipoarquivo, nomearquivo, separador, modulo) "
                                                "values (?, ?, ?, ?, ?) returning id"),
                                 {descricao, tipo, descricao, tipo == 1 || tipo == 2 ? QVariant(QStringLiteral(";")) : QVariant(), modulo})
                         .toLongLong();
    // The only item has ordem 1 and nulos 0, and its description is the definition's description
    // plus " fonte".
    Sql::executa(QStringLiteral("insert into itens_exportacao (idexportacao, ordem, descricao, sql, nulos) values (?, 1, ?, ?, 0)"),
                 {id, descricao + QStringLiteral(" fonte"), sql});
    return id;
}

// Creates a group in the session's module and links each id in membros, in list order. A repeated
// id gives a repeated member row, which primeiroMembro and arquivos rely on. An empty list leaves
// the group with no members.
qint64 grupo(const QString& descricao, const QList<qint64>& membros) {
    const qint64 id = Sql::valor(QStringLiteral("insert into grupo_exportacao (descricao, modulo) values (?, ?) returning id"),
                                 {descricao, sessao().modulo}).toLongLong();
    for (qint64 m : membros)
        Sql::executa(QStringLiteral("insert into itens_grupo_exportacao (idgrupo, idexportacao) values (?, ?)"), {id, m});
    return id;
}

// The group's members as "description" in the order the window lists them.
QStringList membros(qint64 idGrupo) {
    QStringList r;
    // Ordering by description and then by row id keeps repeated members in insertion order. For
    // example, members added as Sócios, Caixa, Sócios read back as Caixa, Sócios, Sócios.
    QSqlQuery q = Sql::executa(QStringLiteral("select e.descricao from itens_grupo_exportacao i join exportacoes e on e.id=i.idexportacao "
                                              "where i.idgrupo=? order by e.descricao, i.id"), {idGrupo});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Queues one lookup answer that selects id and confirms; returning false instead cancels the
// lookup. Picking three members therefore takes three calls, one per lookup window that opens.
void escolhe(DialogosRoteiro& d, qint64 id) {
    d.esperaLocaliza([id](Localizacao& loc) {
        loc.IdSelecionado = id;
        return true;
    });
}

// A one-row query on Firebird's single-row system table, with two columns a and b. arquivos
// compares the restored item SQL against this exact text.
const QString kSelect = QStringLiteral("select 1 as a, 'x' as b from rdb$database");

} // namespace

// The export groups' windows over a real database, every dialog scripted.
class TesteGruposExportacao : public QObject {
    Q_OBJECT

private slots:
    // Adding a member saves the group first: a group its save refuses gets no member and no lookup
    // opens. The lookup offers only this module's definitions; the same one may be a member twice.
    void primeiroMembro_data() {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("recusa");
        // Embedded double quotes check that the description is stored verbatim, as compared after
        // the dialog closes.
        QTest::newRow("grava") << "Envio \"mensal\"" << QString();
        // A description made only of spaces is refused as missing.
        QTest::newRow("sem descrição") << "   " << "Informe a descrição para o grupo de exportações!";
        // Collides with the group Anual that the test seeds before opening the list.
        QTest::newRow("repetida") << "Anual" << "Já existe um outro grupo de exportação de dados com a mesma descrição!";
    }

    void primeiroMembro() {
        QFETCH(QString, descricao);
        QFETCH(QString, recusa);
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        // Two definitions in this module and one in module "outro", plus the empty group Anual. A
        // good save therefore leaves 2 groups in the list, and a refused one leaves only Anual.
        const qint64 a = exportacao(QStringLiteral("Sócios"), 2, kSelect);
        const qint64 b = exportacao(QStringLiteral("Caixa"), 1, kSelect);
        exportacao(QStringLiteral("Alheia"), 2, kSelect, QStringLiteral("outro"));
        grupo(QStringLiteral("Anual"), {});
        TFrmGruposExportacao lista;
        lista.show();
        qint64 novo = 0;
        QString consulta;
        // Registered before F1 is fired on the list, and run on the edit dialog that F1 opens, so
        // everything inside happens while that dialog is up.
        QuandoAbrir<TFrmCadGrupoExportacao>([&](TFrmCadGrupoExportacao* j) {
            static_cast<QLineEdit*>(j->campo(QStringLiteral("descricao")))->setText(descricao);
            if (!recusa.isEmpty()) {
                // F1 on the member grid first tries to save the group. The queued Ok answers the
                // refusal, and because no lookup answer is queued, pendentes() can only end at 0
                // if no lookup opened.
                banco.dialogos().espera(Botao::Ok, recusa);
                QTest::keyClick(j->gradeMembros(), Qt::Key_F1);
                j->botaoCancela()->click();
                return;
            }
            // One answer each for the F1 and the two BtnNovo clicks. The answers are a, b, then a
            // again, so the same definition becomes a member twice.
            for (qint64 id : {a, b, a})
                escolhe(banco.dialogos(), id);
            QTest::keyClick(j->gradeMembros(), Qt::Key_F1);
            // The text recorded for the lookup is its query. It is kept so it can be checked for
            // the module filter once the dialog has closed.
            consulta = banco.dialogos().registros.last().texto;
            j->botao(QStringLiteral("BtnNovo"))->click();
            j->botao(QStringLiteral("BtnNovo"))->click();
            // Read once the first member has forced a save that gave the record an id, and used
            // after the dialog is gone.
            novo = j->registro().id();
            QCOMPARE(j->membros()->rowCount(), 3);
            // A cancelled lookup adds nothing.
            banco.dialogos().esperaLocaliza([](Localizacao&) { return false; });
            j->botao(QStringLiteral("BtnNovo"))->click();
            Captura(j, QStringLiteral("grupo_exportacao"));
            j->botaoConfirma()->click();
        });
        AcionaNaLista(lista, QStringLiteral("F1"));
        if (!recusa.isEmpty()) {
            // Only the seeded Anual remains, and no member row was written.
            QCOMPARE(Sql::valor(QStringLiteral("select count(*) from grupo_exportacao")).toInt(), 1);
            QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens_grupo_exportacao")).toInt(), 0);
        } else {
            QCOMPARE(Sql::texto(Sql::valor(QStringLiteral("select descricao from grupo_exportacao where id=?"), {novo})), descricao);
            // Caixa sorts before Sócios, and Sócios appears twice because it was picked twice.
            QCOMPARE(membros(novo), (QStringList{"Caixa", "Sócios", "Sócios"}));
            // The lookup's query filters on the session module, which is what keeps Alheia out of
            // the offer.
            QVERIFY(consulta.contains(QStringLiteral("modulo='") + sessao().modulo + QLatin1Char('\'')));
            // Anual plus the newly saved group.
            QCOMPARE(lista.modelo()->rowCount(), 2);
            Captura(&lista, QStringLiteral("grupos_exportacao_lista"));
        }
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Changing a member picks another definition; removing one asks, naming member and group.
    void alteraExcluiMembro() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        const qint64 a = exportacao(QStringLiteral("A"), 2, kSelect), b = exportacao(QStringLiteral("B"), 2, kSelect);
        const qint64 g = grupo(QStringLiteral("Mensal"), {a, b});
        TFrmGruposExportacao lista;
        lista.show();
        QuandoAbrir<TFrmCadGrupoExportacao>([&](TFrmCadGrupoExportacao* j) {
            QCOMPARE(j->membros()->rowCount(), 2);
            // Selects the first row, which is A because members are listed by description.
            j->gradeMembros()->setCurrentIndex(j->membros()->index(0, 0));
            qint64 oferecido = 0;
            // The answer records the id the lookup opened with, which should be the current
            // member, and switches the pick to b.
            banco.dialogos().esperaLocaliza([&](Localizacao& loc) {
                oferecido = loc.IdSelecionado;
                loc.IdSelecionado = b;
                return true;
            });
            QTest::keyClick(j->gradeMembros(), Qt::Key_F2);
            QCOMPARE(oferecido, a);
            // The change is already written before the dialog is confirmed: both member rows now
            // point at B.
            QCOMPARE(membros(g), (QStringList{"B", "B"}));
            // After the change the first row is B, so the question names B. Answering No keeps
            // both rows.
            banco.dialogos().espera(Botao::Nao, QStringLiteral("Confirma a exclusão do item \"B\" do grupo \"Mensal\"?"));
            QTest::keyClick(j->gradeMembros(), Qt::Key_F3);
            QCOMPARE(j->membros()->rowCount(), 2);
            banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão do item \"B\" do grupo \"Mensal\"?"));
            QTest::keyClick(j->gradeMembros(), Qt::Key_F3);
            QCOMPARE(j->membros()->rowCount(), 1);
            j->botaoCancela()->click();
        });
        AcionaNaLista(lista, QStringLiteral("F2"));
        // The Cancel click did not undo the change or the removal, because both were written as
        // they happened.
        QCOMPARE(membros(g), (QStringList{"B"}));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // New, change and delete check each its own right; a refusal opens and deletes nothing. With the
    // right, deleting asks (No preselected) and takes the members with the group, writing the audit row.
    void excluir_data() {
        // tecla is a key or a menu path for AcionaNaLista. semDireito names the button whose right
        // is withheld, empty meaning every right. resposta answers the delete question, and
        // excluido says whether the group must be gone.
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("semDireito");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("excluido");
        QTest::newRow("novo sem direito") << "F1" << "ToolButton1" << int(Botao::Nenhum) << false;
        QTest::newRow("alterar sem direito") << "F2" << "ToolButton2" << int(Botao::Nenhum) << false;
        QTest::newRow("excluir sem direito") << "F3" << "ToolButton3" << int(Botao::Nenhum) << false;
        // The menu path is governed by ToolButton3's right, the same as F3.
        QTest::newRow("menu excluir sem direito") << "Cadastro/Excluir" << "ToolButton3" << int(Botao::Nenhum) << false;
        QTest::newRow("não") << "F3" << QString() << int(Botao::Nao) << false;
        QTest::newRow("sim") << "F3" << QString() << int(Botao::Sim) << true;
    }

    void excluir() {
        QFETCH(QString, tecla);
        QFETCH(QString, semDireito);
        QFETCH(int, resposta);
        QFETCH(bool, excluido);
        BancoTeste banco;
        // With a right withheld only the access warning is expected. Otherwise the user has every
        // right and is asked to confirm the delete.
        if (semDireito.isEmpty())
            UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        else
            UsuarioSemDireito(QStringLiteral("FrmGruposExportacao"), semDireito);
        const qint64 g = grupo(QStringLiteral("Mensal"), {exportacao(QStringLiteral("A"), 2, kSelect)});
        TFrmGruposExportacao lista;
        lista.show();
        if (semDireito.isEmpty())
            banco.dialogos().espera(Botao(resposta), QStringLiteral("Confirma a exclusão do grupo de exportações \"Mensal\"?"));
        else
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Seu nível de acesso não dá suporte a esta função!"));
        // An empty result is expected for every row, meaning neither the edit dialog nor any other
        // window opened while the action ran.
        QCOMPARE(JanelaAbertaDurante([&] { AcionaNaLista(lista, tecla); }), QString());
        if (semDireito.isEmpty())
            QCOMPARE(banco.dialogos().registros.last().padrao, Botao::Nao);
        QCOMPARE(Sql::existe(QStringLiteral("select id from grupo_exportacao where id=?"), {g}), !excluido);
        QCOMPARE(Sql::existe(QStringLiteral("select id from itens_grupo_exportacao where idgrupo=?"), {g}), !excluido);
        // The audit row's description must start with the group's name in brackets; the trailing %
        // allows whatever follows.
        QCOMPARE(Sql::existe(QStringLiteral("select id from acessos where descricao like ?"),
                             {QStringLiteral("Excluiu grupo de exportações [Mensal]%")}), excluido);
        // The list reloads after a delete, going from 1 row to 0.
        QCOMPARE(lista.modelo()->rowCount(), excluido ? 0 : 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "Executar [F4]" runs every member: a member that fails is counted and the others are written; the
    // log is offered. A "no" or a cancelled folder runs nothing.
    void executar_data() {
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<bool>("comPasta");
        // "não" answers No, so no folder dialog is queued. "pasta cancelada" confirms but answers
        // the folder dialog with an empty path.
        QTest::newRow("executa") << true << true;
        QTest::newRow("não") << false << false;
        QTest::newRow("pasta cancelada") << true << false;
    }

    void executar() {
        QFETCH(bool, confirma);
        QFETCH(bool, comPasta);
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        // The temporary folder is removed when the test returns, so every row starts with it
        // empty.
        QTemporaryDir pasta;
        const qint64 bom = exportacao(QStringLiteral("Boa"), 2, kSelect);
        // Its source is an update rather than a query, so this is the member expected to fail; the
        // error summary expects exactly 1 error.
        const qint64 ruim = exportacao(QStringLiteral("Ruim"), 0, QStringLiteral("update pessoas set nome=nome"));
        const qint64 outro = exportacao(QStringLiteral("Texto"), 1, kSelect);
        grupo(QStringLiteral("Mensal"), {bom, ruim, outro});
        TFrmGruposExportacao lista;
        lista.show();
        banco.dialogos().espera(confirma ? Botao::Sim : Botao::Nao, QStringLiteral("Confirma a execução do grupo de exportações \"Mensal\"?"));
        if (confirma)
            banco.dialogos().esperaArquivo(QStringLiteral("pasta"), comPasta ? pasta.path() : QString());
        if (comPasta) {
            // The log question and the error summary only appear when the run actually happened.
            banco.dialogos().espera(Botao::Nao, QStringLiteral("Gostaria de visualizar o LOG de erros?"));
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Houveram 1 erro(s) ao gerar os arquivos!"));
        }
        AcionaNaLista(lista, QStringLiteral("F4"));
        const QDir d(pasta.path());
        // Both good members are written even though the middle member failed; the failing member
        // leaves no file.
        QCOMPARE(d.exists(QStringLiteral("Boa.csv")), comPasta);
        QCOMPARE(d.exists(QStringLiteral("Texto.txt")), comPasta);
        QVERIFY(!d.exists(QStringLiteral("Ruim fonte.xml")));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A group saved to a file and opened again: the group, its members and their definitions come back
    // whole; a definition's file is refused by the group list.
    void arquivos() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        const qint64 a = exportacao(QStringLiteral("Sócios"), 2, kSelect);
        // The name contains a slash and the group has the same member twice, to check that both
        // survive the file.
        grupo(QStringLiteral("Envio/2010"), {a, a});
        TFrmGruposExportacao lista;
        lista.show();
        // The save dialog is answered with a .gex name, but the file is expected on disk as .zip,
        // with no .gex left behind.
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), banco.pasta() + QStringLiteral("Envio2010.gex"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Arquivo salvo com sucesso."));
        AcionaNaLista(lista, QStringLiteral("F6"));
        // The first recorded dialog is the save dialog, and its title and filter text are checked
        // as shown to the user.
        const auto& salvo = banco.dialogos().registros.first();
        QCOMPARE(salvo.titulo, QStringLiteral("Salvar arquivo de exportação de grupos"));
        QCOMPARE(salvo.texto, QStringLiteral("Arquivos de Exportação de Dados|*.zip;*.gex"));
        QVERIFY(QFile::exists(banco.pasta() + QStringLiteral("Envio2010.zip")));
        QVERIFY(!QFile::exists(banco.pasta() + QStringLiteral("Envio2010.gex")));

        // Wipes groups and definitions so that the import has to recreate both from the file.
        // Carregar then refreshes the list before importing.
        Sql::executa(QStringLiteral("delete from grupo_exportacao"));
        Sql::executa(QStringLiteral("delete from exportacoes"));
        lista.Carregar();
        banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), banco.pasta() + QStringLiteral("Envio2010.zip"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Arquivo importado com sucesso."));
        AcionaNaLista(lista, QStringLiteral("F5"));
        QCOMPARE(lista.modelo()->rowCount(), 1);
        // idAtual is the imported group, and both of its repeated members come back.
        QCOMPARE(membros(lista.idAtual()), (QStringList{"Sócios", "Sócios"}));
        // The definition travels with the group: its item SQL is restored character for character.
        QCOMPARE(Sql::texto(Sql::valor(QStringLiteral("select sql from itens_exportacao"))), kSelect);

        // A definition's file is not a group's.
        TFrmExportacao definicoes;
        definicoes.show();
        // Saves a definition from the definitions list with F6; it is expected to appear as
        // Socios.zip. That file is then offered to the group list's import, which must refuse it
        // and add no group.
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), banco.pasta() + QStringLiteral("Socios.exp"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Arquivo salvo com sucesso."));
        AcionaNaLista(definicoes, QStringLiteral("F6"));
        banco.dialogos().esperaArquivo(QStringLiteral("abreArquivo"), banco.pasta() + QStringLiteral("Socios.zip"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("O arquivo selecionado não se refere a um arquivo de grupo de exportações!"));
        AcionaNaLista(lista, QStringLiteral("F5"));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from grupo_exportacao")).toInt(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteGruposExportacao)
#include "TesteGruposExportacao.moc"
