/*
 * Exercises the save, move and delete rules of DefinicoesExportacao for export definitions, their
 * data sources and export groups. Each test opens its own BancoTeste and seeds rows with the
 * helper inserts below, which skip every check. It then fills a Registro the way an editor would
 * and registers the expected dialogs with banco.dialogos().espera before the call under test.
 * Afterwards it checks the returned field name (empty when the save passes), the rows left in the
 * tables, and that pendentes() is zero, which shows every expected dialog was shown.
 */
#include "BancoTeste.h"
#include "DefinicoesExportacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

namespace {

// Writes a definition row straight through SQL, so none of the save checks run, and returns the id
// the database generated; tipo 1 is the TXT type in limiteDeFontes_data.
qint64 exportacao(const QString& descricao, int tipo = 1, const QString& modulo = QStringLiteral("COLMEIA")) {
    return Sql::valor(QStringLiteral("insert into exportacoes (descricao, idtipoarquivo, modulo) values (?, ?, ?) returning id"),
                      {descricao, tipo, modulo}).toLongLong();
}

// Adds a source to definition exp with a fixed one-row query and nulos 0, returning its id; mestre
// 0 leaves the source without a master.
qint64 fonte(qint64 exp, int ordem, const QString& descricao, qint64 mestre = 0) {
    return Sql::valor(QStringLiteral("insert into itens_exportacao (idexportacao, ordem, descricao, sql, idmestre, nulos) "
                                     "values (?, ?, ?, 'select 1 from rdb$database', ?, 0) returning id"),
                      {exp, ordem, descricao, mestre}).toLongLong();
}

// Reads back the stored order of one source, so tests can observe what a move did.
int ordem(qint64 id) {
    return Sql::valor(QStringLiteral("select ordem from itens_exportacao where id=?"), {id}).toInt();
}

} // namespace

// Each slot with a _data twin runs once per row; the row's values reach the slot through QFETCH.
class TesteDefinicoesExportacao : public QObject {
    Q_OBJECT

private slots:
    // Save checks of a definition, in order, each with its message and field.
    void gravaExportacao_data() {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        // Two blanks count as a missing description, so the check looks past surrounding spaces.
        QTest::newRow("sem descrição") << "  " << QVariant(1) << "descricao" << "Informe a descrição para a exportação!";
        // An invalid QVariant leaves the file type empty.
        QTest::newRow("sem tipo") << "X" << QVariant() << "idtipoarquivo" << "Informe o tipo de arquivo para a exportação!";
        // The clashing "Existente" is seeded in module OUTRO, so definition descriptions must be
        // unique across modules, unlike group descriptions in gravaGrupo.
        QTest::newRow("repetida em outro módulo") << "Existente" << QVariant(1) << "descricao"
                                                 << "Já existe uma outra exportação de dados com a mesma descrição!";
        // Quotes of both kinds must reach the database intact; empty field and message mean the
        // save passes without any dialog.
        QTest::newRow("com aspas") << "D'Avila \"x\"" << QVariant(0) << "" << "";
    }

    void gravaExportacao() {
        QFETCH(QString, descricao);
        QFETCH(QVariant, tipo);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        // Seeded in another module so that a clash can only come from a cross-module check.
        exportacao(QStringLiteral("Existente"), 1, QStringLiteral("OUTRO"));
        Registro r(QStringLiteral("exportacoes"));
        r.novo();
        r.define(QStringLiteral("descricao"), descricao);
        r.define(QStringLiteral("idtipoarquivo"), tipo);
        // Only refusing rows expect a dialog; an unexpected dialog or a missing one shows up in
        // pendentes() at the end.
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        // GravaExportacao returns the name of the field that failed, or an empty string when the
        // row was written.
        QCOMPARE(DefinicoesExportacao::GravaExportacao(r), campo);
        const int n = Sql::valor(QStringLiteral("select count(*) from exportacoes")).toInt();
        // Worked count: the seed plus the new row make 2 on success, while a refused save leaves
        // only the seed, 1.
        QCOMPARE(n, campo.isEmpty() ? 2 : 1);
        if (campo.isEmpty()) {
            // After a new record is saved it is left open in editing state, not in the new state.
            QCOMPARE(r.estado(), Registro::Estado::Editando);
            QCOMPARE(r.texto(QStringLiteral("descricao")), descricao);
            // The module is taken from the session; the test never sets it on the record.
            QCOMPARE(r.texto(QStringLiteral("modulo")), sessao().modulo);
            // A successful save also leaves an entry in acessos.
            QVERIFY(Sql::existe(QStringLiteral("select 1 from acessos")));
        }
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Save checks of a source: order filling, master order, detail order, description, the TXT limit.
    void gravaFonte_data() {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("mestre");    // description of the master among the fixture's sources
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        // The fixture holds A at order 2 and B at order 3, so an order of 0 gets filled as 4, one
        // past the highest.
        QTest::newRow("ordem preenchida") << 0 << "Nova" << "" << "" << "";
        // Order 2 already belongs to A in the same definition.
        QTest::newRow("ordem repetida") << 2 << "Nova" << "" << "ordem"
                                        << "Já existe uma outra fonte de dados com a mesma ordem para esta exportação!";
        // Master B sits at order 3, after the new source's order 1; the message quotes both
        // numbers.
        QTest::newRow("mestre depois") << 1 << "Nova" << "B" << "ordem"
                                       << "ATENÇÃO: foi selecionada como fonte de dados mestre a consulta \"B\", com uma ordem superior (3) à ordem da fonte atual (1)!";
        // Master A at order 2 precedes the filled order 4, so the save passes.
        QTest::newRow("mestre antes") << 0 << "Nova" << "A" << "" << "";
        // Order 0 is filled, so only the description clashes with A.
        QTest::newRow("descrição repetida") << 0 << "A" << "" << "descricao"
                                            << "Já existe uma outra fonte de dados com a mesma descrição para esta exportação!";
    }

    void gravaFonte() {
        QFETCH(int, ordem);
        QFETCH(QString, descricao);
        QFETCH(QString, mestre);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const qint64 e = exportacao(QStringLiteral("E"));
        const qint64 a = fonte(e, 2, QStringLiteral("A"));
        const qint64 b = fonte(e, 3, QStringLiteral("B"));
        Registro r(QStringLiteral("itens_exportacao"));
        r.novo();
        r.define(QStringLiteral("idexportacao"), e);
        r.define(QStringLiteral("ordem"), ordem);
        r.define(QStringLiteral("descricao"), descricao);
        r.define(QStringLiteral("sql"), QStringLiteral("select 1 from rdb$database"));
        r.define(QStringLiteral("nulos"), 0);
        // Turns the row's master description into the seeded id; any other text means no master,
        // stored as 0.
        r.define(QStringLiteral("idmestre"), mestre == QLatin1String("A") ? a : mestre == QLatin1String("B") ? b : 0);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        QCOMPARE(DefinicoesExportacao::GravaFonte(r), campo);
        if (campo.isEmpty())
            QCOMPARE(r.valor(QStringLiteral("ordem")).toInt(), 4);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A changed source placed after its detail is refused.
    void detalheAntesDoMestre() {
        BancoTeste banco;
        const qint64 e = exportacao(QStringLiteral("E"));
        const qint64 a = fonte(e, 1, QStringLiteral("A"));
        // D is a detail of A and sits after it, at order 2.
        fonte(e, 2, QStringLiteral("D"), a);
        Registro r(QStringLiteral("itens_exportacao"));
        QVERIFY(r.abrePorId(a));
        r.edita();
        // Moving A to 5 would place it after its detail at 2, so the save refuses and points at
        // the order field.
        r.define(QStringLiteral("ordem"), 5);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("ATENÇÃO: a consulta detalhe \"D\" foi definida com sua ordem (2) inferior à ordem da fonte atual (5)!"));
        QCOMPARE(DefinicoesExportacao::GravaFonte(r), QStringLiteral("ordem"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The 21st source of a TXT/CSV definition is refused; an XML one takes it.
    void limiteDeFontes_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("TXT") << 1 << false;
        QTest::newRow("CSV") << 2 << false;
        QTest::newRow("XML") << 0 << true;
    }

    void limiteDeFontes() {
        QFETCH(int, tipo);
        QFETCH(bool, aceita);
        BancoTeste banco;
        const qint64 e = exportacao(QStringLiteral("E"), tipo);
        // Orders 1 to 20 are taken, filling the definition to its limit.
        for (int i = 1; i <= 20; ++i)
            fonte(e, i, QStringLiteral("F%1").arg(i));
        Registro r(QStringLiteral("itens_exportacao"));
        r.novo();
        r.define(QStringLiteral("idexportacao"), e);
        // No order is set here, so the save has to fill it.
        r.define(QStringLiteral("descricao"), QStringLiteral("F21"));
        r.define(QStringLiteral("sql"), QStringLiteral("select 1 from rdb$database"));
        r.define(QStringLiteral("nulos"), 0);
        if (!aceita)
            banco.dialogos().espera(Botao::Ok, QStringLiteral("no máximo 20 fontes de dados"));
        QCOMPARE(DefinicoesExportacao::GravaFonte(r).isEmpty(), aceita);
        // 20 seeded sources, plus the 21st only when the type accepts it.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens_exportacao")).toInt(), aceita ? 21 : 20);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Moves: swaps, gaps, and the master/detail refusals.
    void movimentos_data() {
        QTest::addColumn<bool>("acima");
        QTest::addColumn<QString>("quem");
        QTest::addColumn<bool>("moveu");
        QTest::addColumn<QList<int>>("ordens");   // A, D (detail of A), C, G afterwards
        // Fixture: A=1, D=2 as detail of A, C=3, G=5, leaving a gap at 4. A is already first, so
        // nothing moves and no dialog appears.
        QTest::newRow("primeira não sobe") << true << "A" << false << QList<int>{1, 2, 3, 5};
        // D moving up would pass its master A; refused with a dialog.
        QTest::newRow("detalhe logo após o mestre") << true << "D" << false << QList<int>{1, 2, 3, 5};
        // A moving down would pass its detail D; refused with a dialog.
        QTest::newRow("mestre logo antes do detalhe") << false << "A" << false << QList<int>{1, 2, 3, 5};
        // D moving down swaps with C: D goes 2 to 3, C goes 3 to 2.
        QTest::newRow("troca") << false << "D" << true << QList<int>{1, 3, 2, 5};
        // G moving up fills the gap and takes 4 instead of swapping with C, which keeps 3.
        QTest::newRow("lacuna") << true << "G" << true << QList<int>{1, 2, 3, 4};
        // G is last, so it does not move and, like the first row, shows no dialog.
        QTest::newRow("última não desce") << false << "G" << false << QList<int>{1, 2, 3, 5};
    }

    void movimentos() {
        QFETCH(bool, acima);
        QFETCH(QString, quem);
        QFETCH(bool, moveu);
        QFETCH(QList<int>, ordens);
        BancoTeste banco;
        const qint64 e = exportacao(QStringLiteral("E"));
        const qint64 a = fonte(e, 1, QStringLiteral("A"));
        const qint64 dd = fonte(e, 2, QStringLiteral("D"), a);
        const qint64 c = fonte(e, 3, QStringLiteral("C"));
        const qint64 g = fonte(e, 5, QStringLiteral("G"));
        const QHash<QString, qint64> ids{{"A", a}, {"D", dd}, {"C", c}, {"G", g}};
        // Only the master/detail refusals speak to the user; the edge cases fail silently.
        if (!moveu && quem == QLatin1String("D"))
            banco.dialogos().espera(Botao::Ok, QStringLiteral("não pode ter uma ordem anterior à mesma!"));
        if (!moveu && quem == QLatin1String("A") && !acima)
            banco.dialogos().espera(Botao::Ok, QStringLiteral("não pode ter uma ordem posterior à mesma!"));
        // Acima and Abaixo return whether any order changed.
        QCOMPARE(acima ? DefinicoesExportacao::Acima(ids[quem]) : DefinicoesExportacao::Abaixo(ids[quem]), moveu);
        // The orders are read in the fixed sequence A, D, C, G that the ordens column uses.
        QCOMPARE((QList<int>{ordem(a), ordem(dd), ordem(c), ordem(g)}), ordens);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A master is not removed while a detail points at it; an ordinary source goes after the question.
    void excluiFonte() {
        BancoTeste banco;
        const qint64 e = exportacao(QStringLiteral("E"));
        const qint64 a = fonte(e, 1, QStringLiteral("A"));
        const qint64 dd = fonte(e, 2, QStringLiteral("D"), a);
        banco.dialogos().espera(Botao::Ok, QStringLiteral("A fonte de dados \"A\" é a \"fonte mestre\" da fonte de dados \"D\""));
        // The master is refused outright, before any confirmation question.
        QVERIFY(!DefinicoesExportacao::ExcluiFonte(a));
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Confirma a exclusão da fonte de dados \"D\"?"));
        // Answering No keeps the source and returns false.
        QVERIFY(!DefinicoesExportacao::ExcluiFonte(dd));
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão da fonte de dados \"D\"?"));
        QVERIFY(DefinicoesExportacao::ExcluiFonte(dd));
        // The access entry starts with this text; like with the trailing % accepts whatever
        // follows.
        QVERIFY(Sql::existe(QStringLiteral("select 1 from acessos where descricao like ?"),
                            {QStringLiteral("Excluiu fonte de dados de exportação [Exportação: E - Fonte de dados: D]%")}));
        // Only A is left.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens_exportacao")).toInt(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Removing a definition takes its sources and its group memberships with it.
    void excluiExportacaoEmCascata() {
        BancoTeste banco;
        const qint64 e = exportacao(QStringLiteral("E"));
        fonte(e, 1, QStringLiteral("A"));
        const qint64 g = Sql::valor(QStringLiteral("insert into grupo_exportacao (descricao, modulo) values ('G', 'COLMEIA') returning id")).toLongLong();
        DefinicoesExportacao::AdicionaMembro(g, e);
        // The same membership is added twice; whatever is stored, none may survive the delete
        // below.
        DefinicoesExportacao::AdicionaMembro(g, e);
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a exclusão da exportação de dados \"E\"?"));
        // Deleting the definition removes its sources and its group rows too, after one
        // confirmation.
        QVERIFY(DefinicoesExportacao::ExcluiExportacao(e));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens_exportacao")).toInt(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens_grupo_exportacao")).toInt(), 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Group descriptions are unique within the module only.
    void gravaGrupo_data() {
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QString>("campo");
        QTest::newRow("mesmo módulo") << "COLMEIA" << "descricao";
        QTest::newRow("outro módulo") << "OUTRO" << "";
    }

    void gravaGrupo() {
        QFETCH(QString, modulo);
        QFETCH(QString, campo);
        BancoTeste banco;
        // The doubled quote in SQL stores the description G'1.
        Sql::executa(QStringLiteral("insert into grupo_exportacao (descricao, modulo) values ('G''1', ?)"), {modulo});
        Registro r(QStringLiteral("grupo_exportacao"));
        r.novo();
        // Surrounding blanks and an embedded quote: the check must trim and still match the stored
        // G'1.
        r.define(QStringLiteral("descricao"), QStringLiteral(" G'1 "));
        if (!campo.isEmpty())
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Já existe um outro grupo de exportação de dados com a mesma descrição!"));
        // The clash counts only within the same module, so the OUTRO row passes with no dialog.
        QCOMPARE(DefinicoesExportacao::GravaGrupo(r), campo);
    }
};

COLMEIA_TESTE(TesteDefinicoesExportacao)
#include "TesteDefinicoesExportacao.moc"
