/*
 * Checks the two Exportar submenus that InstalaMenusExportacao fills from the database. There is
 * one entry per definition and one per group of the session module, and each action's data() holds
 * the row's id. The tests seed rows through the local helpers, install the menus on two plain
 * QMenu objects, and fire entries with dialog answers queued on banco.dialogos(). They then check
 * which files land in a temporary folder. The menus are filled when installed and again when a
 * definition or group list window closes, so rows added in between stay hidden until one of those
 * windows closes.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "MenusExportacao.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmExportacao.h"
#include "TFrmGruposExportacao.h"
#include "TesteMain.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Every definition made here is type 2 with ';' and the file name "saida", so whichever entry
// runs, the file to check is saida.csv. Tests that need a failing member must change the row
// afterwards.
qint64 exportacao(const QString& descricao, const QString& modulo = sessao().modulo) {
    const qint64 id = Sql::valor(QStringLiteral("insert into exportacoes (descricao, idtipoarquivo, nomearquivo, separador, modulo) "
                                                "values (?, 2, ?, ';', ?) returning id"),
                                 {descricao, QStringLiteral("saida"), modulo}).toLongLong();
    Sql::executa(QStringLiteral("insert into itens_exportacao (idexportacao, ordem, descricao, sql, nulos) values (?, 1, 'F', ?, 0)"),
                 {id, QStringLiteral("select 1 as a from rdb$database")});
    return id;
}

// Same as the group helper elsewhere, but the module can be changed so that groups the menus must
// hide can be created.
qint64 grupo(const QString& descricao, const QList<qint64>& membros, const QString& modulo = sessao().modulo) {
    const qint64 id = Sql::valor(QStringLiteral("insert into grupo_exportacao (descricao, modulo) values (?, ?) returning id"),
                                 {descricao, modulo}).toLongLong();
    for (qint64 m : membros)
        Sql::executa(QStringLiteral("insert into itens_grupo_exportacao (idgrupo, idexportacao) values (?, ?)"), {id, m});
    return id;
}

// Action texts in menu order, which is the order the entries are expected in.
QStringList entradas(const QMenu& m) {
    QStringList r;
    for (const QAction* a : m.actions())
        r << a->text();
    return r;
}

// Returns the first action whose text matches exactly, or nullptr. Callers dereference the result
// directly, so the entry must exist.
QAction* entrada(const QMenu& m, const QString& texto) {
    for (QAction* a : m.actions())
        if (a->text() == texto)
            return a;
    return nullptr;
}

// Shows a list window modally and closes it as the user does.
void abreEFecha(JanelaLista& lista) {
    // A zero-delay timer fires only once exec() is running its event loop. The window is therefore
    // really shown modally before it closes, and closing it is what should refresh the menus.
    QTimer::singleShot(0, &lista, [&lista] { lista.close(); });
    lista.exec();
}

} // namespace

// The main window's "Exportar" submenus, filled from the database and running what they name.
class TesteMenusExportacao : public QObject {
    Q_OBJECT

private slots:
    // One entry per definition and per group of this module, by description, each carrying its id.
    void entradasDoModulo() {
        BancoTeste banco;
        const qint64 socios = exportacao(QStringLiteral("Sócios"));
        const qint64 caixa = exportacao(QStringLiteral("Caixa"));
        exportacao(QStringLiteral("Alheia"), QStringLiteral("outro"));
        const qint64 g = grupo(QStringLiteral("Mensal"), {socios});
        grupo(QStringLiteral("Alheio"), {}, QStringLiteral("outro"));
        QMenu definicoes, grupos;
        // A stale entry that must disappear: afterwards the definitions menu holds only this
        // module's two entries.
        definicoes.addAction(QStringLiteral("antiga"));
        InstalaMenusExportacao(&definicoes, &grupos);
        // Sorted by description, and Alheia from module "outro" is left out.
        QCOMPARE(entradas(definicoes), (QStringList{"Caixa", "Sócios"}));
        // Alheio belongs to module "outro" and is left out.
        QCOMPARE(entradas(grupos), QStringList{"Mensal"});
        QCOMPARE(entrada(definicoes, QStringLiteral("Caixa"))->data().toLongLong(), caixa);
        QCOMPARE(entrada(grupos, QStringLiteral("Mensal"))->data().toLongLong(), g);
    }

    // The entries change only when one of the two lists closes, not while definitions are edited.
    void mudaAoFecharLista_data() {
        QTest::addColumn<bool>("grupos");
        QTest::newRow("lista de exportações") << false;
        QTest::newRow("lista de grupos") << true;
    }

    void mudaAoFecharLista() {
        QFETCH(bool, grupos);
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        exportacao(QStringLiteral("A"));
        QMenu mDefinicoes, mGrupos;
        InstalaMenusExportacao(&mDefinicoes, &mGrupos);
        // Added after the menus were installed, so at first neither B nor G may appear.
        const qint64 b = exportacao(QStringLiteral("B"));
        grupo(QStringLiteral("G"), {b});
        QCOMPARE(entradas(mDefinicoes), QStringList{"A"});
        QCOMPARE(entradas(mGrupos), QStringList());
        if (grupos) {
            TFrmGruposExportacao lista;
            abreEFecha(lista);
        } else {
            TFrmExportacao lista;
            abreEFecha(lista);
        }
        // Closing either list refreshes both menus, not only the one that list edits.
        QCOMPARE(entradas(mDefinicoes), (QStringList{"A", "B"}));
        QCOMPARE(entradas(mGrupos), QStringList{"G"});
    }

    // A definition's entry checks the right of "Exportar1", asks for the folder and writes the file; a
    // group's entry asks for the folder and runs every member. A cancelled folder runs nothing.
    void executa_data() {
        // An empty mensagem means no closing message is expected, as happens when the folder is
        // cancelled.
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<bool>("direito");
        QTest::addColumn<bool>("comPasta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("exportação") << false << true << true << "Arquivo gerado com sucesso.";
        // Without the right only the refusal appears: no folder dialog is queued and no file is
        // written.
        QTest::newRow("exportação sem direito") << false << false << false << "Você não tem acesso a este nível!";
        QTest::newRow("exportação pasta cancelada") << false << true << false << QString();
        QTest::newRow("grupo") << true << true << true << "Arquivos gerados com sucesso.";
        QTest::newRow("grupo pasta cancelada") << true << true << false << QString();
    }

    void executa() {
        QFETCH(bool, grupo);
        QFETCH(bool, direito);
        QFETCH(bool, comPasta);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        if (direito)
            UsuarioComDireitos({{QStringLiteral("Form1"), QStringLiteral("Exportar1")},
                                {QStringLiteral("Form1_Importacao_Exportacao"), QStringLiteral("Form1")}});
        else
            UsuarioSemDireito(QStringLiteral("Form1"), QStringLiteral("Exportar1"));
        QTemporaryDir pasta;
        const qint64 e = exportacao(QStringLiteral("Sócios"));
        ::grupo(QStringLiteral("Mensal"), {e});
        QMenu mDefinicoes, mGrupos;
        InstalaMenusExportacao(&mDefinicoes, &mGrupos);
        // The folder dialog is only queued when the right exists, since the refusal comes before
        // it.
        if (direito)
            banco.dialogos().esperaArquivo(QStringLiteral("pasta"), comPasta ? pasta.path() : QString());
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        entrada(grupo ? mGrupos : mDefinicoes, grupo ? QStringLiteral("Mensal") : QStringLiteral("Sócios"))->trigger();
        // A single definition and a one-member group both write saida.csv, so the same check
        // covers both kinds of entry.
        QCOMPARE(QDir(pasta.path()).exists(QStringLiteral("saida.csv")), comPasta);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A group with a member that fails reports it with the error box.
    void grupoComFalha() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        QTemporaryDir pasta;
        const qint64 bom = exportacao(QStringLiteral("Boa"));
        const qint64 ruim = exportacao(QStringLiteral("Ruim"));
        // The helper only makes type-2 select definitions, so the second one is turned into a
        // failing member after it is created.
        Sql::executa(QStringLiteral("update exportacoes set idtipoarquivo=0 where id=?"), {ruim});
        Sql::executa(QStringLiteral("update itens_exportacao set sql='update pessoas set nome=nome' where idexportacao=?"), {ruim});
        grupo(QStringLiteral("Mensal"), {bom, ruim});
        QMenu mDefinicoes, mGrupos;
        InstalaMenusExportacao(&mDefinicoes, &mGrupos);
        banco.dialogos().esperaArquivo(QStringLiteral("pasta"), pasta.path());
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Gostaria de visualizar o LOG de erros?"));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Houveram falhas ao gerar os arquivos de exportação."));
        entrada(mGrupos, QStringLiteral("Mensal"))->trigger();
        // Unlike the group list's summary, the menu's failure message is shown with the error
        // icon.
        QCOMPARE(banco.dialogos().registros.last().icone, Icone::Erro);
        // The good member is still written despite the failure.
        QVERIFY(QDir(pasta.path()).exists(QStringLiteral("saida.csv")));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteMenusExportacao)
#include "TesteMenusExportacao.moc"
