/*
 * Tests moving export definitions and export groups between test databases through zip packages,
 * plus the file-naming rules of ArquivoTroca. The helpers insert rows straight into exportacoes
 * and itens_exportacao and read sources back as pipe-joined strings, so a definition can be
 * compared textually before and after a trip. Each trip test builds data, exports it with
 * TrocaExportacao, and imports it into another BancoTeste or back into the same one. Every answer
 * to a question is scripted beforehand, and each test ends by checking that no scripted dialog is
 * still pending.
 */
#include "ArquivoTroca.h"
#include "BancoTeste.h"
#include "Pacote.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"
#include "TrocaExportacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file-name pattern and separator are fixed literals so that idaEVolta can check they survive
// export and import unchanged; the new id comes back through "returning id".
qint64 exportacao(const QString& descricao) {
    return Sql::valor(QStringLiteral("insert into exportacoes (descricao, idtipoarquivo, nomearquivo, separador, modulo) "
                                     "values (?, 1, 'saida<DATA INICIAL yyyymmdd>', ';', ?) returning id"),
                      {descricao, sessao().modulo}).toLongLong();
}

// Each source's SQL selects its own description, so every source has distinct SQL text that fontes
// carries into the comparison. A mestre of 0 and an empty relacao mean no master; the empty
// relation is bound as an invalid QVariant, which Qt passes as NULL. nulos is always 2 here.
qint64 fonte(qint64 exp, int ordem, const QString& descricao, qint64 mestre = 0, const QString& relacao = {}) {
    return Sql::valor(QStringLiteral("insert into itens_exportacao (idexportacao, ordem, descricao, sql, idmestre, relacaomestre, nulos) "
                                     "values (?, ?, ?, ?, ?, ?, 2) returning id"),
                      {exp, ordem, descricao, QStringLiteral("select '%1' from rdb$database").arg(descricao), mestre,
                       relacao.isEmpty() ? QVariant() : QVariant(relacao)}).toLongLong();
}

// A definition's sources as "ordem descricao mestre relacao nulos sql", in order.
QStringList fontes(qint64 exp) {
    QStringList r;
    // The left join reports the master by its description rather than its id, so lists read from
    // two databases compare equal even though their ids differ; with no master, that field is
    // empty, e.g. "1|M|||2|select 'M' from rdb$database".
    QSqlQuery q = Sql::executa(QStringLiteral("select i.ordem, i.descricao, m.descricao, i.relacaomestre, i.nulos, i.sql from itens_exportacao i "
                                              "left join itens_exportacao m on m.id=i.idmestre where i.idexportacao=? order by i.ordem"), {exp});
    while (q.next())
        r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString(), Sql::texto(q.value(5))}.join(QLatin1Char('|'));
    return r;
}

qint64 idDe(const QString& tabela, const QString& descricao) {
    // The table name is concatenated into the SQL, so only the fixed table names used by these
    // tests are passed in; only the description is bound.
    return Sql::valor(QStringLiteral("select id from ") + tabela + QStringLiteral(" where descricao=?"), {descricao}).toLongLong();
}

int conta(const QString& tabela) {
    return Sql::valor(QStringLiteral("select count(*) from ") + tabela).toInt();
}

} // namespace

class TesteTrocaExportacao : public QObject {
    Q_OBJECT

private slots:
    // x, x.exp and x.zip all give x.zip holding x.exp; a description loses its slashes.
    void nomes_data() {
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("sem extensão") << "/pasta/x";
        QTest::newRow(".exp") << "/pasta/x.exp";
        QTest::newRow(".zip") << "/pasta/x.zip";
        QTest::newRow("maiúsculas") << "/pasta/x.EXP";
    }

    void nomes() {
        QFETCH(QString, escolhido);
        // The exchange is built with ".exp" as the entry extension. pacote turns each chosen name,
        // whatever its ending or case, into the .zip path; entrada gives the bare entry name
        // inside it; proposto drops the slash, so "Vendas/2010" becomes "Vendas2010.exp".
        const ArquivoTroca troca(QStringLiteral(".exp"));
        QCOMPARE(troca.pacote(escolhido), QStringLiteral("/pasta/x.zip"));
        QCOMPARE(troca.entrada(escolhido), QStringLiteral("x.exp"));
        QCOMPARE(troca.proposto(QStringLiteral("Vendas/2010")), QStringLiteral("Vendas2010.exp"));
    }

    // A definition travels to another database with its sources, masters relinked by description.
    void idaEVolta() {
        // The temporary folder outlives the first database's block, so the package is still there
        // when the second database imports it.
        QTemporaryDir fora;
        const QString escolhido = fora.filePath(QStringLiteral("Vendas2010.exp"));
        QStringList esperado;
        {
            BancoTeste banco;
            const qint64 e = exportacao(QStringLiteral("Vendas/2010"));
            const qint64 a = fonte(e, 1, QStringLiteral("A"));
            // The apostrophe in the description checks that quoted text survives the trip; this
            // source has A as its master, with relation IDM=ID.
            fonte(e, 2, QStringLiteral("D'x"), a, QStringLiteral("IDM=ID"));
            // Order 4 leaves a gap after 2, so the comparison also checks that stored order
            // numbers are kept rather than renumbered.
            fonte(e, 4, QStringLiteral("B"));
            esperado = fontes(e);
            TrocaExportacao troca;
            QVERIFY(troca.ExportaExportacao(e, escolhido));
        }
        // The chosen .exp name still produces only the zip, with no loose .exp left in the folder.
        QCOMPARE(QDir(fora.path()).entryList(QDir::Files), QStringList{QStringLiteral("Vendas2010.zip")});
        QCOMPARE(NomeNoPacote(fora.filePath(QStringLiteral("Vendas2010.zip"))), QStringLiteral("Vendas2010.exp"));
        BancoTeste banco;
        // The receiving database already holds a definition with another description when the
        // import runs.
        exportacao(QStringLiteral("Outra"));
        TrocaExportacao troca;
        QVERIFY2(troca.ImportarExportacao(fora.filePath(QStringLiteral("Vendas2010.zip"))), qPrintable(troca.erro));
        const qint64 e = idDe(QStringLiteral("exportacoes"), QStringLiteral("Vendas/2010"));
        QVERIFY(e > 0);
        QCOMPARE(fontes(e), esperado);
        QCOMPARE(Sql::valor(QStringLiteral("select nomearquivo || separador || idtipoarquivo from exportacoes where id=?"), {e}).toString(),
                 QStringLiteral("saida<DATA INICIAL yyyymmdd>;1"));
        // An import that meets no existing description must raise no question at all.
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Replacing keeps the definition's id; "no" changes nothing.
    void substitui_data() {
        // The four rows combine yes and no with two ways of answering: a dialog asked during the
        // import, or an answer set on the exchange in advance.
        QTest::addColumn<Botao>("resposta");
        QTest::addColumn<bool>("preparada");   // the answer given beforehand, as a package does
        QTest::newRow("sim") << Botao::Sim << false;
        QTest::newRow("não") << Botao::Nao << false;
        QTest::newRow("sim preparado") << Botao::Sim << true;
        QTest::newRow("não preparado") << Botao::Nao << true;
    }

    void substitui() {
        QFETCH(Botao, resposta);
        QFETCH(bool, preparada);
        BancoTeste banco;
        QTemporaryDir fora;
        const qint64 e = exportacao(QStringLiteral("E"));
        fonte(e, 1, QStringLiteral("Original"));
        const QStringList doArquivo = fontes(e);
        TrocaExportacao troca;
        // The extensionless name "e" yields e.zip, as the nomes test shows.
        QVERIFY(troca.ExportaExportacao(e, fora.filePath(QStringLiteral("e"))));
        // Changing and adding sources after the export makes the database's state differ from the
        // file's, so the final check can tell which version won.
        Sql::executa(QStringLiteral("update itens_exportacao set descricao='Mudada'"));
        fonte(e, 2, QStringLiteral("Nova"));
        const QStringList mudadas = fontes(e);
        // A preset answer in exp.resposta replaces the dialog, so none is scripted; otherwise the
        // duplicate-description question is expected once, with the chosen answer.
        if (preparada)
            troca.exp.resposta = resposta;
        else
            banco.dialogos().espera(resposta, QStringLiteral("ATENÇÃO: já existe uma exportação de dados com esta mesma descrição (E)!"));
        // The import succeeds only on yes. In both cases there is still one definition with the
        // same id e, so replacing updates it in place. Its sources match the file's on yes and the
        // changed ones on no.
        QCOMPARE(troca.ImportarExportacao(fora.filePath(QStringLiteral("e.zip"))), resposta == Botao::Sim);
        QCOMPARE(conta(QStringLiteral("exportacoes")), 1);
        QCOMPARE(idDe(QStringLiteral("exportacoes"), QStringLiteral("E")), e);
        QCOMPARE(fontes(e), resposta == Botao::Sim ? doArquivo : mudadas);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A damaged table is reported and changes nothing; the file of another kind is refused by name.
    void arquivoDanificado() {
        BancoTeste banco;
        QTemporaryDir fora;
        // Ten arbitrary bytes are written as d.exp and packed into d.zip, so the package opens but
        // its entry cannot be read as a definition.
        QFile lixo(fora.filePath(QStringLiteral("d.exp")));
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00\xFF\xFF", 10));
        lixo.close();
        QVERIFY(GravaPacote(lixo.fileName(), fora.filePath(QStringLiteral("d.zip")), true));
        TrocaExportacao troca;
        // Each import expects its own message: the definition import fails when reading the entry,
        // and the group import refuses the package because it is not a group file.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Houve um erro ao tentar abrir o arquivo de relatório!"));
        QVERIFY(!troca.ImportarExportacao(fora.filePath(QStringLiteral("d.zip"))));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("O arquivo selecionado não se refere a um arquivo de grupo de exportações!"));
        QVERIFY(!troca.ImportarGrupo(fora.filePath(QStringLiteral("d.zip"))));
        QCOMPARE(conta(QStringLiteral("exportacoes")), 0);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A group travels with its members (one of them twice) and their definitions; importing it again,
    // answering yes, keeps every id and doubles nothing; a "no" to the group leaves all as it was.
    void grupo_data() {
        QTest::addColumn<Botao>("respostaGrupo");
        QTest::newRow("sim") << Botao::Sim;
        QTest::newRow("não") << Botao::Nao;
    }

    void grupo() {
        QFETCH(Botao, respostaGrupo);
        QTemporaryDir fora;
        {
            BancoTeste banco;
            // B's only source shares the description M with A's master, so two sources in the
            // package carry that description.
            const qint64 a = exportacao(QStringLiteral("A"));
            const qint64 m = fonte(a, 1, QStringLiteral("M"));
            fonte(a, 2, QStringLiteral("D"), m, QStringLiteral("X=Y"));
            const qint64 b = exportacao(QStringLiteral("B"));
            fonte(b, 1, QStringLiteral("M"));
            const qint64 g = Sql::valor(QStringLiteral("insert into grupo_exportacao (descricao, modulo) values ('G', ?) returning id"),
                                        {sessao().modulo}).toLongLong();
            // A is listed twice, so the group has three member rows, two of them pointing at A.
            for (qint64 e : {a, a, b})
                Sql::executa(QStringLiteral("insert into itens_grupo_exportacao (idgrupo, idexportacao) values (?, ?)"), {g, e});
            TrocaExportacao troca;
            // The group is saved under the name G.gex but read back as G.zip, the package name
            // derived from it.
            QVERIFY(troca.ExportaGrupo(g, fora.filePath(QStringLiteral("G.gex"))));
        }
        BancoTeste banco;
        TrocaExportacao troca;
        QVERIFY2(troca.ImportarGrupo(fora.filePath(QStringLiteral("G.zip"))), qPrintable(troca.erro));
        const qint64 a = idDe(QStringLiteral("exportacoes"), QStringLiteral("A"));
        const qint64 g = idDe(QStringLiteral("grupo_exportacao"), QStringLiteral("G"));
        // After the first import into the fresh database, D's master field shows M by description
        // and A's own master field is empty.
        QCOMPARE(fontes(a), (QStringList{"1|M|||2|select 'M' from rdb$database", "2|D|M|X=Y|2|select 'D' from rdb$database"}));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from itens_grupo_exportacao where idgrupo=? and idexportacao=?"), {g, a}).toInt(), 2);
        QCOMPARE(conta(QStringLiteral("itens_grupo_exportacao")), 3);

        // Renaming D in the imported copy makes a later replacement visible: the name returns to D
        // only if the file's version is written over it.
        Sql::executa(QStringLiteral("update itens_exportacao set descricao='Mudada' where descricao='D'"));
        // Only A's question is scripted for the definitions; answering yes to all lets B through
        // without a question of its own. The group's question follows with the row's answer.
        banco.dialogos().espera(Botao::SimParaTodos, QStringLiteral("ATENÇÃO: já existe uma exportação de dados com a descrição (A)!"));
        banco.dialogos().espera(respostaGrupo, QStringLiteral("ATENÇÃO: já existe um grupo de exportação com a descrição (G)!"));
        // The group import succeeds only on yes. Either way, the ids of A and G are kept and
        // neither definitions nor member rows double. "Mudada" survives only on no, so a no to the
        // group also leaves its definitions as they were.
        QCOMPARE(troca.ImportarGrupo(fora.filePath(QStringLiteral("G.zip"))), respostaGrupo == Botao::Sim);
        QCOMPARE(idDe(QStringLiteral("exportacoes"), QStringLiteral("A")), a);
        QCOMPARE(idDe(QStringLiteral("grupo_exportacao"), QStringLiteral("G")), g);
        QCOMPARE(conta(QStringLiteral("exportacoes")), 2);
        QCOMPARE(conta(QStringLiteral("itens_grupo_exportacao")), 3);
        QCOMPARE(Sql::existe(QStringLiteral("select 1 from itens_exportacao where descricao='Mudada'")), respostaGrupo != Botao::Sim);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteTrocaExportacao)
#include "TesteTrocaExportacao.moc"
