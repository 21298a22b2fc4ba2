/*
 * Tests of CatalogoRelatorios: creating reports with a default title, deleting with confirmation
 * and an audit row, and correcting object names across every report. Each slot opens a BancoTeste,
 * and `banco.dialogos()` is loaded with the question or warning expected and the button to answer.
 * `pendentes() == 0` then shows that every scripted dialog was actually shown. Reports are built
 * directly with SQL under old-style object names, and the expected results are computed from the
 * rows' own ids.
 */
#include "BancoTeste.h"
#include "CatalogoRelatorios.h"
#include "DefinicaoTeste.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

namespace {

qint64 relatorio(const QString& titulo, const QString& menu = {}) {
    // Uses the session's module, so the catalogue operations, which work within the session, see
    // these reports.
    return Sql::valor(QStringLiteral("insert into relatorios (titulo, menu, submenu, modulo) values (?, ?, '', ?) "
                                     "returning id"),
                      {titulo, menu, sessao().modulo})
        .toLongLong();
}

// A report with a band and a label that names it as its parent, all under old-style names.
qint64 relatorioComNomesAntigos(const QString& titulo) {
    const qint64 r = relatorio(titulo);
    const auto objeto = [r](int tipo, const QString& nome) {
        return Sql::valor(QStringLiteral("insert into relobjetos (idrelatorio, idtipo, ordem, nome) values (?, ?, 1, ?) "
                                         "returning id"),
                          {r, tipo, nome})
            .toLongLong();
    };
    // Suffixing names with the report id keeps them distinct between reports, since the store
    // refuses an object name used in another report.
    const QString sufixo = QString::number(r);
    objeto(1, QStringLiteral("Banda") + sufixo);
    const qint64 rotulo = objeto(5, QStringLiteral("Rotulo") + sufixo);
    // Written as raw Latin-1 bytes, bypassing AddPropriedade, so the correction has to find and
    // rewrite a reference in that stored form.
    Sql::executa(QStringLiteral("insert into relpropriedades (idobjeto, idtipo, valor) values (?, 33, ?)"),
                 {rotulo, (QStringLiteral("Banda") + sufixo).toLatin1()});
    return r;
}

QStringList nomes(qint64 idRelatorio) {
    QStringList r;
    // Names are compared trimmed so that any padding in the stored value does not affect the
    // equality checks.
    QSqlQuery q = Sql::executa(QStringLiteral("select trim(nome) from relobjetos where idrelatorio=? order by id"),
                               {idRelatorio});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList nomesCorrigidos(qint64 idRelatorio) {
    QStringList r;
    // Builds each object's expected corrected name as the kind's catalogue name followed by the
    // object's id, e.g. RLBand plus 57.
    QSqlQuery q = Sql::executa(QStringLiteral("select o.id, trim(t.nome) from relobjetos o join reltipoobjeto t on "
                                              "t.id=o.idtipo where o.idrelatorio=? order by o.id"),
                               {idRelatorio});
    while (q.next())
        r << q.value(1).toString() + q.value(0).toString();
    return r;
}

} // namespace

// The report catalogue's engine: new and deleted reports, and the tools that go over every report.
class TesteCatalogoRelatorios : public QObject {
    Q_OBJECT
private slots:
    // A new report takes the first free "Novo relatório" title among the reports without menu, and stays
    // once the designer gave it a title.
    void novoRelatorio() {
        BancoTeste banco;
        SemRelatorios();
        // "Novo relatório" is taken among reports without menu; "Novo relatório 2" exists only
        // under a menu, so it does not count and the new report gets that title.
        relatorio(QStringLiteral("Novo relatório"));
        relatorio(QStringLiteral("Novo relatório 2"), QStringLiteral("Sócios"));
        const qint64 id = CatalogoRelatorios::novo();
        QCOMPARE(Sql::valor(QStringLiteral("select titulo from relatorios where id=?"), {id}).toString(),
                 QStringLiteral("Novo relatório 2"));
        CatalogoRelatorios::descartaSemTitulo(id);
        QVERIFY(Sql::existe(QStringLiteral("select 1 from relatorios where id=?"), {id}));
        // Two fixtures plus the new report, which survived descartaSemTitulo.
        QCOMPARE(CatalogoRelatorios::total(), 3);
    }

    void exclui_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("excluiu");
        QTest::newRow("confirmou") << int(Botao::Sim) << true;
        QTest::newRow("desistiu") << int(Botao::Nao) << false;
    }
    // Deleting asks first, and leaves its audit row with the report's objects gone along.
    void exclui() {
        QFETCH(int, resposta);
        QFETCH(bool, excluiu);
        BancoTeste banco;
        const qint64 r = relatorioComNomesAntigos(QStringLiteral("Aniversariantes"));
        // The confirmation is answered with the row's button; declining must leave the objects and
        // write no audit row.
        banco.dialogos().espera(Botao(resposta), QStringLiteral("Confirma a exclusão do relatório selecionado?"));
        QCOMPARE(CatalogoRelatorios::exclui(r, QStringLiteral("Aniversariantes")), excluiu);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(Sql::existe(QStringLiteral("select 1 from relobjetos where idrelatorio=?"), {r}), !excluiu);
        // The audit row names the deleted report by the title passed to exclui, in brackets.
        QCOMPARE(Sql::existe(QStringLiteral("select 1 from acessos where descricao='Excluiu relatório [Aniversariantes]'")),
                 excluiu);
    }

    void corrigeNomes_data() {
        QTest::addColumn<QList<int>>("falham");   // positions of the reports whose renaming the database refuses
        QTest::addColumn<QString>("aviso");
        QTest::newRow("todos corrigidos") << QList<int>{} << QString();
        QTest::newRow("falha no primeiro")
            << QList<int>{0} << QStringLiteral("Houve erro ao corrigir os nomes de objetos de 1 relatório(s)!");
        QTest::newRow("falhas no meio e no fim")
            << QList<int>{1, 3} << QStringLiteral("Houve erro ao corrigir os nomes de objetos de 2 relatório(s)!");
    }
    // Every report is tried: one that fails stays exactly as it was (no object left under a temporary
    // name), the others are corrected, and the user is told how many failed.
    void corrigeNomes() {
        QFETCH(QList<int>, falham);
        QFETCH(QString, aviso);
        BancoTeste banco;
        SemRelatorios();
        QList<qint64> ids;
        QList<QStringList> antes;
        for (int i = 0; i < 4; ++i) {
            ids << relatorioComNomesAntigos(QStringLiteral("Relatório %1").arg(i));
            antes << nomes(ids.last());
        }
        QStringList recusados;
        for (int i : falham)
            recusados << QString::number(ids[i]);
        // The trigger refuses any update that gives an object of the chosen reports a name
        // starting with "RL"; the final rename is therefore rejected, and those reports must come
        // back exactly as they were before.
        if (!recusados.isEmpty())
            Sql::executa(QStringLiteral("create trigger recusa_teste for relobjetos before update as begin "
                                        "if (new.idrelatorio in (%1) and new.nome starting with 'RL') then "
                                        "exception e_cadastro 'renomeação recusada'; end")
                             .arg(recusados.join(QLatin1Char(','))));
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Confirma a correção dos nomes"));
        // The warning is expected only when some report fails; its count matches the number of
        // refused reports.
        if (!aviso.isEmpty())
            banco.dialogos().espera(Botao::Ok, aviso);
        // The return value is the number of reports that failed, and every report is still tried
        // after an earlier failure.
        QCOMPARE(CatalogoRelatorios::corrigeNomes(), int(falham.size()));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(nomes(ids[i]), falham.contains(i) ? antes[i] : nomesCorrigidos(ids[i]));
    }

    void corrigeNomesNaoConfirmado() {
        BancoTeste banco;
        const qint64 r = relatorioComNomesAntigos(QStringLiteral("Sócios"));
        const QStringList antes = nomes(r);
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Confirma a correção dos nomes"));
        // Declining the confirmation returns -1 and changes no name.
        QCOMPARE(CatalogoRelatorios::corrigeNomes(), -1);
        QCOMPARE(nomes(r), antes);
    }
};

COLMEIA_TESTE(TesteCatalogoRelatorios)
#include "TesteCatalogoRelatorios.moc"
