/*
 * Tests that import definitions and groups of them travel between databases as packed files and
 * come back intact. Each test fills a BancoTeste database through SQL helpers, exports with
 * TrocaImportacao, and in several tests opens a second, fresh BancoTeste to import into.
 * Definitions are compared through a text made of their columns, because ids differ between
 * databases. Dialog answers are queued on the test database before each call, and pendentes()
 * being zero at the end proves every expected question was actually asked.
 */
#include "ArquivoExtraido.h"
#include "BancoTeste.h"
#include "DefinicoesImportacao.h"
#include "Pacote.h"
#include "PacoteDados.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"
#include "TrocaImportacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kSenha = QStringLiteral("Segr3do-da-origem");

// Inserts a definition and returns its new id. Its connection carries the given password, so tests
// can check that the password never leaves the database and that a local one survives an import.
qint64 importacao(const QString& descricao, const QString& senha = kSenha, const QString& insercao = QStringLiteral("insert into x values ('<NOME>')")) {
    DadosConexao c = DadosConexao::le(QStringLiteral("3|srv|SYSDBA||3050|/dados/a|b.fdb"));
    c.senha = senha;
    return Sql::valor(QStringLiteral("insert into importacoes (descricao, dadosconexao, sqlorigem, sqlconferencia, sqlinsersao, "
                                     "idtipoinsersao, sqlalteracao, idtipoalteracao, modulo) values (?, ?, 'select id, nome from p', "
                                     "'select id from pessoas where id=<ID>', ?, 1, 'update x set y=1', 0, ?) returning id"),
                      {descricao, c.textoArmazenado(), insercao, sessao().modulo}).toLongLong();
}

qint64 idDe(const QString& tabela, const QString& descricao) {
    return Sql::valor(QStringLiteral("select id from ") + tabela + QStringLiteral(" where descricao=?"), {descricao}).toLongLong();
}

// A definition as "descricao|connection without password|sqls and kinds".
QString definicao(qint64 id) {
    // Reads the columns in a fixed order; the connection is reduced to its text without password,
    // so definitions from two databases compare equal whatever passwords they hold.
    QSqlQuery q = Sql::executa(QStringLiteral("select descricao, dadosconexao, sqlorigem, sqlconferencia, idtipoalteracao, sqlalteracao, "
                                              "idtipoexclusao, sqlexclusao, idtipoinsersao, sqlinsersao, modulo from importacoes where id=?"), {id});
    // An unknown id gives an empty string.
    if (!q.next())
        return {};
    QStringList r{q.value(0).toString(), DadosConexao::le(q.value(1).toString()).textoSemSenha()};
    // Columns 2 to 10; a null becomes the word "null" so it cannot be confused with an empty
    // statement.
    for (int c = 2; c < 11; ++c)
        r << (q.value(c).isNull() ? QStringLiteral("null") : Sql::texto(q.value(c)));
    return r.join(QLatin1Char('|'));
}

// Lists a group's members as "order:description" sorted by order, e.g. "1:C", "2:A".
QStringList membros(qint64 g) {
    QStringList r;
    QSqlQuery q = Sql::executa(QStringLiteral("select m.ordem, i.descricao from itens_grupo_importacao m "
                                              "join importacoes i on i.id=m.idimportacao where m.idgrupo=? order by m.ordem"), {g});
    while (q.next())
        r << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return r;
}

// The bytes of the table inside a container.
QByteArray extraido(const QString& pacote) {
    // Unpacks the container with the package password and reads the extracted file; an unreadable
    // file gives an empty array.
    const ArquivoExtraido e = ArquivoExtraido::de(pacote, Pacote::senha());
    QFile f(e.caminho());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TesteTrocaImportacao : public QObject {
    Q_OBJECT

private slots:
    // A definition goes to another database and back with every column but its password; replacing an
    // existing one keeps the password stored there.
    void idaEVolta() {
        // The export runs inside an inner scope so its BancoTeste is gone before the import, which
        // then goes into a fresh database.
        QTemporaryDir fora;
        QString esperado;
        {
            BancoTeste banco;
            const qint64 i = importacao(QStringLiteral("Pessoas/2010"));
            esperado = definicao(i);
            TrocaImportacao troca;
            QVERIFY(troca.Exportaimportacao(i, fora.filePath(troca.imp.proposto(QStringLiteral("Pessoas/2010")))));
        }
        const QString pacote = fora.filePath(QStringLiteral("Pessoas2010.zip"));
        // Whatever name the export was given, the directory ends up holding only the zip, and the
        // entry inside it keeps the ".imp" name.
        QCOMPARE(QDir(fora.path()).entryList(QDir::Files), QStringList{QStringLiteral("Pessoas2010.zip")});
        QCOMPARE(NomeNoPacote(pacote), QStringLiteral("Pessoas2010.imp"));
        const QByteArray bytes = extraido(pacote);
        QVERIFY(bytes.contains("select id, nome from p"));
        // Neither the clear password nor a sealed one may appear in the exported bytes.
        QVERIFY(!bytes.contains(kSenha.toUtf8()));
        QVERIFY(!bytes.contains("$selo1$"));
        const PacoteDados tabela = PacoteDados::le(bytes);
        QStringList nomes;
        for (const CampoPacote& c : tabela.campos)
            nomes << c.nome;
        QCOMPARE(nomes, (QStringList{"DadosConexao", "Descricao", "SQLOrigem", "SQLConferencia", "IDTipoAlteracao", "SQLAlteracao",
                                     "IDTipoExclusao", "SQLExclusao", "IDTipoInsersao", "SQLInsersao"}));
        // The connection in the file is the stored text with its password field empty.
        QCOMPARE(tabela.valor(tabela.linhas.first(), QStringLiteral("DadosConexao")).toString(),
                 QStringLiteral("3|srv|SYSDBA||3050|/dados/a|b.fdb"));

        BancoTeste banco;
        TrocaImportacao troca;
        QVERIFY2(troca.ImportarImportacao(pacote), qPrintable(troca.erro));
        const qint64 nova = idDe(QStringLiteral("importacoes"), QStringLiteral("Pessoas/2010"));
        QCOMPARE(definicao(nova), esperado);
        // Imported into a database without that definition, it arrives with no password.
        QCOMPARE(DefinicoesImportacao::LeDadosConexao(nova).senha, QString());

        // Over a definition of this installation: the file's columns, the stored password.
        Sql::executa(QStringLiteral("delete from importacoes"));
        // A local definition with the same description, its own password "local" and a different
        // insertion statement.
        const qint64 local = importacao(QStringLiteral("Pessoas/2010"), QStringLiteral("local"), QStringLiteral("outra"));
        // The duplicate description raises a warning; answering Yes lets the file's columns
        // overwrite the local row.
        banco.dialogos().espera(Botao::Sim, QStringLiteral("ATENÇÃO: já existe uma importação de dados com esta mesma descrição (Pessoas/2010)!"));
        QVERIFY2(troca.ImportarImportacao(pacote), qPrintable(troca.erro));
        // The row keeps its id: it is updated in place, not deleted and re-inserted.
        QCOMPARE(idDe(QStringLiteral("importacoes"), QStringLiteral("Pessoas/2010")), local);
        QCOMPARE(definicao(local), esperado);
        // The password stored in this database is kept, since the file carries none.
        QCOMPARE(DefinicoesImportacao::LeDadosConexao(local).senha, QStringLiteral("local"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // "No" leaves the definition as it was; yes-for-all is forgotten at the next import.
    void substitui_data() {
        QTest::addColumn<Botao>("resposta");
        QTest::newRow("não") << Botao::Nao;
        QTest::newRow("sim para todos") << Botao::SimParaTodos;
    }

    void substitui() {
        QFETCH(Botao, resposta);
        BancoTeste banco;
        QTemporaryDir fora;
        const qint64 i = importacao(QStringLiteral("I"));
        TrocaImportacao troca;
        // Exported as "i.imp"; the file that is read back is "i.zip".
        QVERIFY(troca.Exportaimportacao(i, fora.filePath(QStringLiteral("i.imp"))));
        // A local change, so a replaced definition can be told from a kept one.
        Sql::executa(QStringLiteral("update importacoes set sqlorigem='select 2 from rdb$database'"));
        const QString mudada = definicao(i);
        banco.dialogos().espera(resposta, QStringLiteral("Substituir a importação existente?"));
        // The import succeeds unless the answer is No, and the definition stays as changed exactly
        // when it is No.
        QCOMPARE(troca.ImportarImportacao(fora.filePath(QStringLiteral("i.zip"))), resposta != Botao::Nao);
        QCOMPARE(definicao(i) == mudada, resposta == Botao::Nao);
        // The question comes again even after "yes for all", so that answer lasts only for the
        // import that received it.
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Substituir a importação existente?"));
        QVERIFY(!troca.ImportarImportacao(fora.filePath(QStringLiteral("i.zip"))));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from importacoes")).toInt(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // A group travels with its members in order; importing it again asks only about the group, replaces
    // the member definitions silently (keeping their passwords) and numbers the members 1..n.
    void grupo_data() {
        QTest::addColumn<Botao>("resposta");
        QTest::newRow("sim") << Botao::Sim;
        QTest::newRow("não") << Botao::Nao;
    }

    void grupo() {
        QFETCH(Botao, resposta);
        QTemporaryDir fora;
        QString esperadoB;
        {
            BancoTeste banco;
            const qint64 a = importacao(QStringLiteral("A")), b = importacao(QStringLiteral("B")), c = importacao(QStringLiteral("C"));
            esperadoB = definicao(b);
            const qint64 g = Sql::valor(QStringLiteral("insert into grupo_importacao (descricao, modulo) values ('G', ?) returning id"),
                                        {sessao().modulo}).toLongLong();
            // Added in the order C, A, B, which the import must reproduce as orders 1, 2, 3.
            for (qint64 i : {c, a, b})
                DefinicoesImportacao::AdicionaMembro(g, i);
            TrocaImportacao troca;
            QVERIFY(troca.ExportaGrupo(g, fora.filePath(QStringLiteral("G.gim"))));
        }
        const QString pacote = fora.filePath(QStringLiteral("G.zip"));
        QCOMPARE(NomeNoPacote(pacote), QStringLiteral("G.gim"));
        // The group's container carries no member password either.
        QVERIFY(!extraido(pacote).contains(kSenha.toUtf8()));
        BancoTeste banco;
        TrocaImportacao troca;
        QVERIFY2(troca.ImportarGrupo(pacote), qPrintable(troca.erro));
        const qint64 g = idDe(QStringLiteral("grupo_importacao"), QStringLiteral("G"));
        // In the fresh database the members arrive numbered 1..n in the exported order.
        QCOMPARE(membros(g), (QStringList{"1:C", "2:A", "3:B"}));
        const qint64 b = idDe(QStringLiteral("importacoes"), QStringLiteral("B"));
        QCOMPARE(definicao(b), esperadoB);

        // B is given a local password and a changed source, and is removed from the group, so the
        // next import shows whether it is restored.
        Sql::executa(QStringLiteral("update importacoes set dadosconexao=?, sqlorigem='mudada' where id=?"),
                     {DadosConexao::le(QStringLiteral("3|srv|SYSDBA|daqui|3050|/dados/a|b.fdb")).textoArmazenado(), b});
        Sql::executa(QStringLiteral("delete from itens_grupo_importacao where idimportacao=?"), {b});
        // Only the group's duplicate description is asked about; member definitions raise no
        // question of their own.
        banco.dialogos().espera(resposta, QStringLiteral("ATENÇÃO: já existe um grupo de importações de dados com esta mesma descrição (G)!"));
        // Yes replaces; No makes the import return false.
        QCOMPARE(troca.ImportarGrupo(pacote), resposta == Botao::Sim);
        QCOMPARE(idDe(QStringLiteral("grupo_importacao"), QStringLiteral("G")), g);
        QCOMPARE(idDe(QStringLiteral("importacoes"), QStringLiteral("B")), b);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from importacoes")).toInt(), 3);
        // Either way, ids and row count stay the same and B keeps the password "daqui".
        QCOMPARE(DefinicoesImportacao::LeDadosConexao(b).senha, QStringLiteral("daqui"));
        if (resposta == Botao::Sim) {
            QCOMPARE(membros(g), (QStringList{"1:C", "2:A", "3:B"}));
            QCOMPARE(definicao(b), esperadoB);
        } else {
            // After No, the group is left as it was: B is not put back and its changed definition
            // stays.
            QCOMPARE(membros(g), (QStringList{"1:C", "2:A"}));
            QVERIFY(definicao(b) != esperadoB);
        }
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Files of the other kind are refused by name; a damaged table is reported and changes nothing.
    void recusados() {
        BancoTeste banco;
        QTemporaryDir fora;
        const qint64 i = importacao(QStringLiteral("I"));
        TrocaImportacao troca;
        // Exported under a name without extension; the package is found as "i.zip".
        QVERIFY(troca.Exportaimportacao(i, fora.filePath(QStringLiteral("i"))));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("O arquivo selecionado não se refere a um arquivo de grupo importações!"));
        // A single-definition package is refused by the group import with its message.
        QVERIFY(!troca.ImportarGrupo(fora.filePath(QStringLiteral("i.zip"))));
        QFile lixo(fora.filePath(QStringLiteral("d.imp")));
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        // Ten arbitrary bytes that are not a readable table, packed as a ".imp" entry.
        lixo.write(QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00\xFF\xFF", 10));
        lixo.close();
        QVERIFY(GravaPacote(lixo.fileName(), fora.filePath(QStringLiteral("d.zip")), true));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Houve um erro ao tentar abrir o arquivo de relatório!"));
        // The damaged table is reported as an error opening the file.
        QVERIFY(!troca.ImportarImportacao(fora.filePath(QStringLiteral("d.zip"))));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("O arquivo selecionado não se refere a um arquivo de importações!"));
        // A file that does not exist is refused as not being an import file.
        QVERIFY(!troca.ImportarImportacao(fora.filePath(QStringLiteral("nada.zip"))));
        // None of the refused imports added a row.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from importacoes")).toInt(), 1);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteTrocaImportacao)
#include "TesteTrocaImportacao.moc"
