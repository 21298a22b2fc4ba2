/*
 * Exports a report package and an export-group package into the system folder with the real
 * exporters. It then changes the database so that applying them can be seen: the report is deleted
 * and every export's file name is altered. ImportaPacotes with AplicadoresPacotes must apply both
 * files, bring the report back once, restore the original file name, keep a single group, leave no
 * .zip behind and open no dialog.
 */
#include "BancoTeste.h"
#include "PacotesPrograma.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"
#include "TrocaExportacao.h"
#include "TrocaRelatorio.h"

#include <QDir>
#include <QTest>

// Packages the maker drops beside the program reach the stores at start-up through the real appliers.
class TestePacotesPrograma : public QObject {
    Q_OBJECT

private slots:
    void relatorioEGrupoDeExportacoes() {
        BancoTeste banco;
        const QDir pasta(sessao().PastaSistema);
        // The lowest-id report is used. Its title is saved because, after the delete and the
        // import, the row is found again by title, not by id.
        const qint64 relatorio = Sql::valor(QStringLiteral("select first 1 id from relatorios order by id")).toLongLong();
        const QString titulo = Sql::valor(QStringLiteral("select titulo from relatorios where id=?"), {relatorio}).toString();
        QVERIFY(TrocaRelatorio().ExportaRelatorio(relatorio, pasta.filePath(QStringLiteral("qualquer.rel"))));
        // After this delete, only the import can make a row with that title appear again.
        Sql::executa(QStringLiteral("delete from relatorios where id=?"), {relatorio});

        const qint64 definicao = Sql::valor(QStringLiteral("insert into exportacoes (descricao, idtipoarquivo, nomearquivo, modulo) "
                                                           "values ('Associados', 0, 'a.txt', ?) returning id"),
                                            {sessao().modulo})
                                     .toLongLong();
        const qint64 grupo = Sql::valor(QStringLiteral("insert into grupo_exportacao (descricao, modulo) values ('Mensal', ?) returning id"),
                                        {sessao().modulo})
                                 .toLongLong();
        Sql::executa(QStringLiteral("insert into itens_grupo_exportacao (idgrupo, idexportacao) values (?, ?)"), {grupo, definicao});
        QVERIFY(TrocaExportacao().ExportaGrupo(grupo, pasta.filePath(QStringLiteral("grupo.gex"))));
        // The file name changes after the group is exported, so the check below shows whether the
        // packaged definition replaced the stored one.
        Sql::executa(QStringLiteral("update exportacoes set nomearquivo='mudou.txt'"));

        // The group replaces its definition and itself without a question: no dialog is expected.
        const auto r = PacotesDefinicao::ImportaPacotes(sessao().PastaSistema, AplicadoresPacotes());
        QCOMPARE(r.mantidos, QStringList{});
        // Two are applied, the .rel file and the .gex file, and none is kept back.
        QCOMPARE(r.aplicados.size(), 2);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from relatorios where titulo=?"), {titulo}).toInt(), 1);
        QCOMPARE(Sql::valor(QStringLiteral("select list(nomearquivo) from exportacoes")).toString(), QStringLiteral("a.txt"));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from grupo_exportacao")).toInt(), 1);
        QVERIFY(pasta.entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TestePacotesPrograma)
#include "TestePacotesPrograma.moc"
