/*
 * Drives MotorImportacao end to end against a test database. Each test creates the target table
 * alvo, stores an import definition in importacoes with definicao and writes a CSV source with
 * csv. It then runs ExecutaImportacao, ValidaConsultaImportacao or GeraScriptImportacao and
 * compares the rows of alvo, the returned count, the failed rows read from the log, and the
 * dialogs answered through BancoTeste. ProgressoTeste stands in for the progress bar, installed
 * for one scope by InstalaProgresso, and can raise the session's cancel flag at a chosen position.
 * Every ExecutaImportacao run turns verificaAcesso off, except semAcesso, which shows the refusal.
 */
#include "BancoTeste.h"
#include "MotorImportacao.h"
#include "Progresso.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds one definition's statements: a check query, then update, delete and insert templates, each
// with its kind, where -1 stores a null kind. In the cases below, kind 1 runs for every source
// row, and kind 0 runs once, filled from the first row.
struct Comandos {
    QString conferencia;
    QString alteracao;
    int tipoAlteracao = -1;
    QString exclusao;
    int tipoExclusao = -1;
    QString insersao;
    int tipoInsersao = -1;
};

// Records the bar's moves; presses "Cancela" when it reaches `cancelaEm`.
class ProgressoTeste : public Progresso {
public:
    // Keeps the message and whether the run can be cancelled, for milLinhas to check.
    void inicia(const QString&, const QString& m, bool c) override { mensagem = m, cancelavel = c; }
    void defineMensagem(const QString&) override {}
    // Clears the cancel flag when the run sets its maximum, so a flag left by an earlier run
    // cannot stop this one.
    void SetMax(qint64 m) override {
        maximo = m;
        sessao().Cancelado = false;
    }
    // Every position is recorded. Reaching cancelaEm raises the session's cancel flag, as a press
    // on Cancela would.
    void SetPos(qint64 p) override {
        posicoes << p;
        if (p == cancelaEm)
            sessao().Cancelado = true;
    }
    void termina() override { terminou = true; }
    QString mensagem;
    bool cancelavel = false;
    qint64 maximo = -1;
    QList<qint64> posicoes;
    // A value of -1 leaves cancelling off in the tests that do not set it.
    qint64 cancelaEm = -1;
    bool terminou = false;
};

class InstalaProgresso {
public:
    // Installs the test bar globally for the object's lifetime. The destructor removes it, so
    // later tests do not report to an object that is gone.
    explicit InstalaProgresso(Progresso* p) { Progresso::instala(p); }
    ~InstalaProgresso() { Progresso::instala(nullptr); }
};

void criaAlvo() {
    Sql::executa(QStringLiteral("create table alvo (id integer primary key, nome varchar(40), nascimento date, "
                                "valor numeric(10,2), obs varchar(200))"));
}

// Inserts one row into importacoes and returns its new id. The module comes from the session, and
// the tipo helper stores null for negative kinds.
qint64 definicao(const QString& dadosConexao, const QString& origem, const Comandos& c,
                 const QString& descricao = QStringLiteral("Teste")) {
    const auto tipo = [](int t) { return t < 0 ? QVariant() : QVariant(t); };
    return Sql::valor(QStringLiteral("insert into importacoes (descricao, dadosconexao, sqlorigem, sqlconferencia, "
                                     "sqlalteracao, idtipoalteracao, sqlexclusao, idtipoexclusao, sqlinsersao, "
                                     "idtipoinsersao, modulo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning id"),
                      {descricao, dadosConexao, origem, c.conferencia, c.alteracao, tipo(c.tipoAlteracao), c.exclusao,
                       tipo(c.tipoExclusao), c.insersao, tipo(c.tipoInsersao), sessao().modulo})
        .toLongLong();
}

// Always writes origem.csv in the given folder, replacing any earlier file, so each folder holds
// one source. It returns the connection text: 8, five separators, and the path as the last field.
QString csv(const QTemporaryDir& dir, const QByteArray& conteudo) {
    const QString arquivo = dir.filePath(QStringLiteral("origem.csv"));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(conteudo);
    return QStringLiteral("8|||||") + arquivo;
}

// The target table as "id|nome|nascimento|valor|obs" lines, by id.
QStringList alvo() {
    // Each column becomes text: a null becomes empty, the date column uses ISO form, and other
    // values go through toString. That is why a stored 12.50 appears as "12.5" in the expected
    // rows.
    QStringList r;
    QSqlQuery q = Sql::executa(QStringLiteral("select id, nome, nascimento, valor, obs from alvo order by id"));
    while (q.next()) {
        QStringList l;
        for (int i = 0; i < 5; ++i)
            l << (q.value(i).isNull() ? QString() : i == 2 ? q.value(i).toDate().toString(Qt::ISODate) : q.value(i).toString());
        r << l.join(QLatin1Char('|'));
    }
    return r;
}

// The row numbers that the log names.
QList<int> registros(const QStringList& log) {
    QList<int> r;
    for (const QString& l : log)
        if (l.startsWith(QLatin1String("Registro: ")))
            r << l.mid(10).toInt();
    return r;
}

} // namespace

// Lets Comandos travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Comandos)

class TesteMotorImportacao : public QObject {
    Q_OBJECT

private slots:
    // Values reach the statements as bound parameters of their own types; a row's pieces go in
    // together or not at all; the check query picks the statement and its columns win.
    void executa_data() {
        QTest::addColumn<QStringList>("antes");    // statements run on the target first
        QTest::addColumn<QByteArray>("origem");
        QTest::addColumn<Comandos>("comandos");
        QTest::addColumn<qint64>("contagem");
        QTest::addColumn<QStringList>("depois");
        QTest::addColumn<QList<int>>("falhas");
        // insere wraps <NOME> in quotes, yet values are bound as parameters. An apostrophe or a
        // doubled quote in the data therefore reaches the table unchanged.
        const QString insere = QStringLiteral("insert into alvo (id, nome) values (<ID>, '<NOME>')");
        QTest::newRow("aspas no valor") << QStringList{} << QByteArray("ID;NOME\n1;O'Neil\n2;\"Ana \"\"Bia\"\"\"\n")
                                        << Comandos{{}, {}, -1, {}, -1, insere, 1} << qint64(2)
                                        << QStringList{"1|O'Neil|||", "2|Ana \"Bia\"|||"} << QList<int>{};
        // Dates arrive day first, and decimals use a comma with dots for thousands, so 1.234,56
        // becomes 1234.56. A blank date goes in as null, and <id> matches the ID column regardless
        // of case.
        QTest::newRow("data e decimal") << QStringList{} << QByteArray("ID;NASC;VALOR\n1;05/03/2012;12,50\n2;;1.234,56\n")
                                        << Comandos{{}, {}, -1, {}, -1,
                                                    "insert into alvo (id, nascimento, valor) values (<id>, '<NASC>', <VALOR>)", 1}
                                        << qint64(2) << QStringList{"1||2012-03-05|12.5|", "2|||1234.56|"} << QList<int>{};
        // A blank ID becomes null, not 0, so the primary key rejects row 1. Row 2 goes in, the
        // count is 1, and row 1 is the one failure.
        QTest::newRow("vazio num campo obrigatório não vira 0")
            << QStringList{} << QByteArray("ID;NOME\n;x\n2;y\n") << Comandos{{}, {}, -1, {}, -1, insere, 1} << qint64(1)
            << QStringList{"2|y|||"} << QList<int>{1};
        // The impossible day in row 1 counts as a failure rather than rolling over to another
        // date.
        QTest::newRow("data inválida é uma falha") << QStringList{} << QByteArray("ID;NASC\n1;31/02/2012\n2;01/02/2012\n")
                                                   << Comandos{{}, {}, -1, {}, -1,
                                                               "insert into alvo (id, nascimento) values (<ID>, '<NASC>')", 1}
                                                   << qint64(1) << QStringList{"2||2012-02-01||"} << QList<int>{1};
        // The quoted CSV value spans a line and carries COMMIT; and a delete, yet it is stored as
        // one text. Row 99, inserted beforehand, survives.
        QTest::newRow("COMMIT; num valor") << QStringList{"insert into alvo (id) values (99)"}
                                           << QByteArray("ID;NOME\n1;\"x');COMMIT;\ndelete from alvo;\"\n")
                                           << Comandos{{}, {}, -1, {}, -1, insere, 1} << qint64(1)
                                           << QStringList{"1|x');COMMIT;\ndelete from alvo;|||", "99||||"} << QList<int>{};
        // <ID> stands without quotes, yet "1 or 1=1" is bound as one value instead of joining the
        // condition. The update fails for row 1, and neither existing row changes.
        QTest::newRow("1 or 1=1 num <ID> sem aspas")
            << QStringList{"insert into alvo (id, nome) values (1, 'a')", "insert into alvo (id, nome) values (2, 'b')"}
            << QByteArray("ID;NOME\n1 or 1=1;X\n") << Comandos{{}, "update alvo set nome='<NOME>' where id=<ID>", 1, {}, -1, {}, -1}
            << qint64(0) << QStringList{"1|a|||", "2|b|||"} << QList<int>{1};
        // Placeholders inside a larger quoted literal are filled too, giving "Sr. O'Neil (1)".
        QTest::newRow("texto dentro de um literal maior")
            << QStringList{} << QByteArray("ID;NOME\n1;O'Neil\n")
            << Comandos{{}, {}, -1, {}, -1, "insert into alvo (id, obs) values (<ID>, 'Sr. <NOME> (<ID>)')", 1} << qint64(1)
            << QStringList{"1||||Sr. O'Neil (1)"} << QList<int>{};
        // The template is split at commit into two pieces. Row 2 inserts id 2, but its second
        // piece hits id 1 from row 1, so the whole row is undone and id 2 is absent. Rows 1 and 3
        // add two rows each, giving the count 4.
        QTest::newRow("segunda peça falha: a linha toda volta")
            << QStringList{} << QByteArray("ID;ID2\n1;11\n2;1\n3;13\n")
            << Comandos{{}, {}, -1, {}, -1,
                        "insert into alvo (id, nome) values (<ID>, 'a');\r\ncommit;\r\ninsert into alvo (id, nome) values (<ID2>, 'b')", 1}
            << qint64(4) << QStringList{"1|a|||", "3|a|||", "11|b|||", "13|b|||"} << QList<int>{2};
        // For row 1, the check query finds id 7 by name, so the update fills <ID> from the check's
        // column with 7 rather than the CSV's 1. Row 2 finds nothing and is inserted, for a count
        // of 2.
        QTest::newRow("conferência escolhe e suas colunas vencem")
            << QStringList{"insert into alvo (id, nome) values (7, 'velho')"} << QByteArray("ID;NOME\n1;velho\n2;novo\n")
            << Comandos{"select id from alvo where nome='<NOME>'", "update alvo set obs='alterado <NOME>' where id=<ID>", 1, {}, -1,
                        insere, 1}
            << qint64(2) << QStringList{"2|novo|||", "7|velho|||alterado velho"} << QList<int>{};
        // Updating ids that do not exist affects nothing and is not counted as a failure.
        QTest::newRow("alteração que não acha nada conta 0")
            << QStringList{} << QByteArray("ID;NOME\n1;a\n2;b\n")
            << Comandos{{}, "update alvo set nome='<NOME>' where id=<ID>", 1, {}, -1, {}, -1} << qint64(0) << QStringList{}
            << QList<int>{};
        // The count is the number of rows the delete removed: ids 1 and 2, with LIMITE 2.
        QTest::newRow("exclusão conta as linhas")
            << QStringList{"insert into alvo (id) values (1)", "insert into alvo (id) values (2)", "insert into alvo (id) values (3)"}
            << QByteArray("LIMITE\n2\n") << Comandos{{}, {}, -1, "delete from alvo where id<=<LIMITE>", 1, {}, -1} << qint64(2)
            << QStringList{"3||||"} << QList<int>{};
        // A kind 0 statement runs even when the source has no data rows, while the per-row insert
        // never runs and the count stays 0.
        QTest::newRow("Única com a origem vazia")
            << QStringList{"insert into alvo (id, nome) values (1, 'a')"} << QByteArray("ID;NOME\n")
            << Comandos{{}, "update alvo set obs='única'", 0, {}, -1, insere, 1} << qint64(0) << QStringList{"1|a|||única"}
            << QList<int>{};
        // The kind 0 delete empties the table but adds nothing to the count.
        QTest::newRow("sem Individual a contagem é 0")
            << QStringList{"insert into alvo (id) values (1)"} << QByteArray("ID\n5\n6\n")
            << Comandos{{}, {}, -1, "delete from alvo", 0, {}, -1} << qint64(0) << QStringList{} << QList<int>{};
        // Kind 0 fills its pieces from the first row only: id 5 is inserted and named x, and row 6
        // is never used.
        QTest::newRow("Única em peças, com a primeira linha")
            << QStringList{} << QByteArray("ID;NOME\n5;x\n6;y\n")
            << Comandos{{}, {}, -1, {}, -1, "insert into alvo (id) values (<ID>);\ncommit;\nupdate alvo set nome='<NOME>'", 0}
            << qint64(0) << QStringList{"5|x|||"} << QList<int>{};
    }
    void executa() {
        QFETCH(QStringList, antes);
        QFETCH(QByteArray, origem);
        QFETCH(Comandos, comandos);
        QFETCH(qint64, contagem);
        QFETCH(QStringList, depois);
        QFETCH(QList<int>, falhas);
        BancoTeste banco;
        criaAlvo();
        for (const QString& s : antes)
            Sql::executa(s);
        QTemporaryDir dir;
        const qint64 id = definicao(csv(dir, origem), QString(), comandos);
        MotorImportacao motor;
        motor.verificaAcesso = false;
        QStringList log;
        // destinoLog receives the log when the run ends. With it set, failed rows bring no dialog,
        // which the last check confirms.
        motor.destinoLog = [&log](const QStringList& l) { log = l; };
        QCOMPARE(motor.ExecutaImportacao(id), contagem);
        QCOMPARE(alvo(), depois);
        QCOMPARE(registros(log), falhas);
        // falhas() must agree with the number of rows named in the log.
        QCOMPARE(motor.falhas(), falhas.size());
        QCOMPARE(banco.dialogos().registros.size(), 0);
    }

    // A "Única" statement runs whole or not at all; its failure ends the run before any row.
    void unicaFalha() {
        BancoTeste banco;
        criaAlvo();
        Sql::executa(QStringLiteral("insert into alvo (id, nome) values (1, 'a')"));
        QTemporaryDir dir;
        // The kind 0 statement's second piece sets id to null and fails, and its first piece is
        // undone with it. The insert for the CSV row never runs, and the run returns -1 after the
        // failure dialog.
        const qint64 id = definicao(csv(dir, "ID\n2\n"), QString(),
                                    {{}, "update alvo set nome='b';\ncommit;\nupdate alvo set id=null", 0, {}, -1,
                                     "insert into alvo (id) values (<ID>)", 1});
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Houve uma falha no sistema!"));
        MotorImportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaImportacao(id), -1);
        QCOMPARE(alvo(), QStringList{"1|a|||"});
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Without the right nothing is read or written.
    void semAcesso() {
        BancoTeste banco;
        criaAlvo();
        QTemporaryDir dir;
        const qint64 id = definicao(csv(dir, "ID\n2\n"), QString(), {{}, {}, -1, {}, -1, "insert into alvo (id) values (<ID>)", 1});
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Você não tem acesso a esta função!"));
        // A default engine checks the user's right. Here the run returns -1 after the message, and
        // alvo stays empty.
        QCOMPARE(MotorImportacao().ExecutaImportacao(id), -1);
        QCOMPARE(alvo(), QStringList{});
    }

    // A failed row's statement is logged with its values as safe literals.
    void logDaFalha() {
        BancoTeste banco;
        criaAlvo();
        Sql::executa(QStringLiteral("insert into alvo (id) values (1)"));
        QTemporaryDir dir;
        // Row 1 collides with id 1, already in alvo. The log holds the row number, then the
        // statement with values written as literals, apostrophe doubled and date in ISO form, then
        // the database error naming the primary key.
        const qint64 id = definicao(csv(dir, "ID;NOME;NASC\n1;O'Neil;05/03/2012\n"), QString(),
                                    {{}, {}, -1, {}, -1, "insert into alvo (id, nome, nascimento) values (<ID>, '<NOME>', '<NASC>')", 1});
        MotorImportacao motor;
        motor.verificaAcesso = false;
        QStringList log;
        motor.destinoLog = [&log](const QStringList& l) { log = l; };
        QCOMPARE(motor.ExecutaImportacao(id), 0);
        QCOMPARE(log.value(0), QStringLiteral("Registro: 1"));
        QCOMPARE(log.value(1), QStringLiteral("Consulta:"));
        QCOMPARE(log.value(2), QStringLiteral("insert into alvo (id, nome, nascimento) values (1, 'O''Neil', '2012-03-05')"));
        QCOMPARE(log.value(3), QStringLiteral("Erro:"));
        QVERIFY(log.value(4).contains(QStringLiteral("PRIMARY"), Qt::CaseInsensitive));
    }

    // 1,000 rows: every one goes in, the bar moves every 100th row.
    void milLinhas() {
        BancoTeste banco;
        criaAlvo();
        QByteArray dados("ID;NOME\n");
        for (int i = 1; i <= 1000; ++i)
            dados += QByteArray::number(i) + ";Nome " + QByteArray::number(i) + "\n";
        QTemporaryDir dir;
        const qint64 id = definicao(csv(dir, dados), QString(), {{}, {}, -1, {}, -1, "insert into alvo (id, nome) values (<ID>, '<NOME>')", 1});
        ProgressoTeste progresso;
        InstalaProgresso instala(&progresso);
        MotorImportacao motor;
        motor.verificaAcesso = false;
        // A batch of 300 does not line up with the bar's steps. Positions come every 100 rows, ten
        // in all, ending at 1000.
        motor.tamanhoLote = 300;
        QCOMPARE(motor.ExecutaImportacao(id), 1000);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from alvo")).toInt(), 1000);
        QCOMPARE(Sql::valor(QStringLiteral("select nome from alvo where id=1000")).toString(), QStringLiteral("Nome 1000"));
        QCOMPARE(progresso.maximo, 1000);
        QCOMPARE(progresso.posicoes.size(), 10);
        QCOMPARE(progresso.posicoes.last(), 1000);
        // The message keeps the <N1> and <N2> markers for the bar to fill.
        QCOMPARE(progresso.mensagem, QStringLiteral("Importados <N1> de <N2> "));
        QVERIFY(progresso.cancelavel);
        QVERIFY(progresso.terminou);
    }

    // "Cancela" asks; yes keeps the rows done, still offers the log, named with the minutes once.
    void cancelado() {
        BancoTeste banco;
        criaAlvo();
        Sql::executa(QStringLiteral("insert into alvo (id) values (1)"));
        QTemporaryDir dir;
        const qint64 id = definicao(csv(dir, "ID\n1\n2\n3\n4\n"), QString(), {{}, {}, -1, {}, -1, "insert into alvo (id) values (<ID>)", 1});
        ProgressoTeste progresso;
        // Row 1 fails against the existing id 1, and row 2 goes in. At position 2 the flag is
        // raised and the confirmation is answered yes, so rows 3 and 4 are never inserted and the
        // count is 1.
        progresso.cancelaEm = 2;
        InstalaProgresso instala(&progresso);
        // The clock is fixed so that the log file name, built from date and minutes, is known in
        // advance; it is released at the end.
        sessao().relogio.fixa(QDateTime(QDate(2010, 12, 31), QTime(14, 5)));
        QTemporaryDir logs;
        banco.dialogos()
            .espera(Botao::Sim, QStringLiteral("Confirma o cancelamento da importação?"))
            .espera(Botao::Sim, QStringLiteral("Gostaria de salvar o log de erro?"))
            .esperaArquivo(QStringLiteral("pasta"), logs.path());
        MotorImportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaImportacao(id), 1);
        QVERIFY(motor.cancelado());
        QCOMPARE(alvo(), (QStringList{"1||||", "2||||"}));
        const QString arquivo = QDir(logs.path()).filePath(QStringLiteral("Erros_importacao_31_12_2010_14_05.txt"));
        QCOMPARE(motor.arquivoLog(), arquivo);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The saved log uses CR LF line ends and starts with row 1's failure.
        QVERIFY(f.readAll().startsWith("Registro: 1\r\nConsulta:\r\ninsert into alvo (id) values (1)\r\nErro:\r\n"));
        QCOMPARE(banco.dialogos().pendentes(), 0);
        sessao().relogio.solta();
    }

    // Kind 9 reads the program's own database while the run writes into it.
    void proprioBanco() {
        BancoTeste banco;
        criaAlvo();
        Sql::executa(QStringLiteral("create table fonte (codigo integer, nome varchar(40))"));
        for (int i = 1; i <= 5; ++i)
            Sql::executa(QStringLiteral("insert into fonte values (?, ?)"), {i, QStringLiteral("F%1").arg(i)});
        // Kind 9 takes the source query straight from the program's database. The check query
        // decides between update and insert for each row. The first run inserts all five rows, and
        // the second run, after fonte changes, updates them.
        const qint64 id = definicao(QStringLiteral("9|||||"), QStringLiteral("select codigo as id, nome from fonte order by codigo"),
                                    {"select id from alvo where id=<ID>", "update alvo set nome='<NOME>' where id=<ID>", 1, {}, -1,
                                     "insert into alvo (id, nome) values (<ID>, '<NOME>')", 1});
        MotorImportacao motor;
        motor.verificaAcesso = false;
        // A batch of 2 makes the five rows span three batches, while the same database is both
        // read and written.
        motor.tamanhoLote = 2;
        QCOMPARE(motor.ExecutaImportacao(id), 5);
        QCOMPARE(alvo(), (QStringList{"1|F1|||", "2|F2|||", "3|F3|||", "4|F4|||", "5|F5|||"}));
        Sql::executa(QStringLiteral("update fonte set nome='G' || codigo"));
        QCOMPARE(motor.ExecutaImportacao(id), 5);
        QCOMPARE(alvo().first(), QStringLiteral("1|G1|||"));
    }

    // A source that cannot be read stops the run with the reason; a cancelled folder prompt just stops.
    void origemIlegivel() {
        BancoTeste banco;
        criaAlvo();
        QTemporaryDir dir;
        // The data row has one field under a two-field header, which the reader refuses as an
        // invalid CSV.
        const qint64 ruim = definicao(csv(dir, "A;B\n1\n"), QString(), {{}, {}, -1, {}, -1, "insert into alvo (id) values (<A>)", 1});
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao ler a base de dados de origem!\r\n\r\nArquivo CSV inválido"));
        MotorImportacao motor;
        motor.verificaAcesso = false;
        QCOMPARE(motor.ExecutaImportacao(ruim), -1);

        // Clears any folder remembered from earlier runs, so the prompt below is sure to appear.
        MotorImportacao::pastaLembrada().clear();
        const qint64 falta = definicao(QStringLiteral("8|||||C:\\dados\\sumiu.csv"), QString(),
                                       {{}, {}, -1, {}, -1, "insert into alvo (id) values (<A>)", 1}, QStringLiteral("Outra"));
        // Cancelling the folder prompt gives -1 with no further message.
        banco.dialogos().esperaArquivo(QStringLiteral("pasta"), QString());
        QCOMPARE(motor.ExecutaImportacao(falta), -1);

        // The file is looked for by its name in the folder picked, which is then remembered.
        QFile::copy(dir.filePath(QStringLiteral("origem.csv")), dir.filePath(QStringLiteral("sumiu.csv")));
        // The copy is overwritten right away; only the name sumiu.csv matters, now with one row
        // whose A is 7.
        QFile f(dir.filePath(QStringLiteral("sumiu.csv")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("A\n7\n");
        f.close();
        banco.dialogos().esperaArquivo(QStringLiteral("pasta"), dir.path());
        QStringList log;
        motor.destinoLog = [&log](const QStringList& l) { log = l; };
        QCOMPARE(motor.ExecutaImportacao(falta), 1);
        QCOMPARE(motor.ExecutaImportacao(falta), 0);   // found in the remembered folder; row 7 now fails
        QCOMPARE(registros(log), QList<int>{1});
        QCOMPARE(MotorImportacao::pastaLembrada(), dir.path());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Validation fills the statement from the first source row (and the check query), runs it piece by
    // piece and rolls everything back; the clipboard gets the statement with safe literals.
    void valida_data() {
        QTest::addColumn<QString>("conferencia");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("copiado");
        // The first CSV row fills the template, so <NOME> becomes 'O''Neil' in the copied text;
        // the second row is never used.
        QTest::newRow("alteração") << QString() << "update alvo set nome='<NOME>', nascimento='<NASC>' where id=<ID>" << true
                                   << QString() << "update alvo set nome='O''Neil', nascimento='2012-03-05' where id=1";
        QTest::newRow("consulta") << QString() << "select * from alvo where nome='<NOME>'" << true << QString()
                                  << "select * from alvo where nome='O''Neil'";
        // The check query returns 7, and its column fills <ID> in place of the CSV's 1.
        QTest::newRow("conferência vence") << "select 7 as id from rdb$database" << "delete from alvo where id=<ID>" << true
                                           << QString() << "delete from alvo where id=7";
        // The second piece puts text into the integer id and fails. The first piece's delete is
        // rolled back too, as the unchanged alvo shows.
        QTest::newRow("segunda peça falha") << QString()
                                            << "delete from alvo;\r\nCOMMIT;\r\ninsert into alvo (id) values ('<NOME>')" << false
                                            << "Erro ao executar a validação da consulta!"
                                            << "delete from alvo;\r\nCOMMIT;\r\ninsert into alvo (id) values ('O''Neil')";
        // A failing check query stops the validation before the command, so nothing reaches the
        // clipboard.
        QTest::newRow("conferência inválida") << "select nada from alvo" << "delete from alvo" << false
                                              << "Erro ao executar a consulta de origem!" << QString();
    }
    void valida() {
        QFETCH(QString, conferencia);
        QFETCH(QString, comando);
        QFETCH(bool, ok);
        QFETCH(QString, mensagem);
        QFETCH(QString, copiado);
        BancoTeste banco;
        criaAlvo();
        Sql::executa(QStringLiteral("insert into alvo (id, nome) values (1, 'a')"));
        Sql::executa(QStringLiteral("insert into alvo (id, nome) values (7, 'b')"));
        QTemporaryDir dir;
        const QString dados = csv(dir, "ID;NOME;NASC\n1;O'Neil;05/03/2012\n2;X;01/01/2000\n");
        // Clearing the clipboard first keeps text from an earlier test from passing the
        // comparison.
        QGuiApplication::clipboard()->clear();
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        MotorImportacao motor;
        // Successful and failed validations alike must leave alvo as it was, since everything is
        // rolled back.
        QCOMPARE(motor.ValidaConsultaImportacao(dados, QString(), true, comando, conferencia), ok);
        QCOMPARE(QGuiApplication::clipboard()->text(), copiado);
        QCOMPARE(alvo(), (QStringList{"1|a|||", "7|b|||"}));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The script holds the template filled for every row, as safe literals, each followed by COMMIT;.
    void script() {
        BancoTeste banco;
        criaAlvo();
        QTemporaryDir dir;
        // The definition has no statements; the template goes to GeraScriptImportacao directly.
        // The description "Pessoas/antigas" becomes the file name Pessoas_antigas.sql.
        const qint64 id = definicao(csv(dir, "ID;NOME;NASC;VALOR\n1;O'Neil;05/03/2012;12,50\n2;Ana;;\n"), QString(), {},
                                    QStringLiteral("Pessoas/antigas"));
        const QString modelo = QStringLiteral("insert into alvo (id, nome, nascimento, valor) values (<ID>, '<NOME>', '<NASC>', <VALOR>);\r\n"
                                              "COMMIT;\r\nupdate alvo set obs='de <NOME>' where id=<ID>");
        QTemporaryDir destino;
        banco.dialogos()
            .esperaArquivo(QStringLiteral("pasta"), destino.path())
            .espera(Botao::Ok, QStringLiteral("Arquivo gerado com sucesso."));
        MotorImportacao motor;
        QVERIFY(motor.GeraScriptImportacao(id, modelo));
        QFile f(QDir(destino.path()).filePath(QStringLiteral("Pessoas_antigas.sql")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A blank value turns '<NASC>' and <VALOR> into a bare null, quotes included. Each filled
        // template is followed by CR LF, COMMIT; and a blank line.
        QCOMPARE(QString::fromLatin1(f.readAll()),
                 QStringLiteral("insert into alvo (id, nome, nascimento, valor) values (1, 'O''Neil', '2012-03-05', 12.5);\r\n"
                                "COMMIT;\r\nupdate alvo set obs='de O''Neil' where id=1\r\nCOMMIT;\r\n\r\n"
                                "insert into alvo (id, nome, nascimento, valor) values (2, 'Ana', null, null);\r\n"
                                "COMMIT;\r\nupdate alvo set obs='de Ana' where id=2\r\nCOMMIT;\r\n\r\n"));
        // Generating the script writes nothing to alvo.
        QCOMPARE(alvo(), QStringList{});

        // A cancelled folder prompt makes GeraScriptImportacao return false without the success
        // message.
        banco.dialogos().esperaArquivo(QStringLiteral("pasta"), QString());
        QVERIFY(!motor.GeraScriptImportacao(id, modelo));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }
};

COLMEIA_TESTE(TesteMotorImportacao)
#include "TesteMotorImportacao.moc"
