/*
 * Tests the import sources: the CSV reader, data packets in XML and binary form, Firebird
 * databases read from a local file, queries on the program's own database and the paged model
 * behind "Exibir dados". Each test opens a source, checks its column names and row count, then
 * drains it row by row through the helpers in the anonymous namespace. Tests that need the shared
 * Firebird sample work on a private writable copy and skip themselves when the sample is absent.
 * Failing cases check that no source or model is returned and that the reported reason names the
 * problem.
 */
#include "BancoTeste.h"
#include "LeitorCsv.h"
#include "ModeloOrigem.h"
#include "MotorImportacao.h"
#include "OrigemPacote.h"
#include "OrigemSql.h"
#include "PacoteDados.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Linhas = QList<QStringList>;

// Every row of a source as text, nulls as "<null>".
Linhas linhas(CursorOrigem& c) {
    Linhas r;
    // The column count is read once up front. The loop then runs until proxima() returns false, so
    // the cursor is left past its last row and the caller cannot read these rows again.
    const int n = c.colunas().size();
    while (c.proxima()) {
        QStringList l;
        for (int i = 0; i < n; ++i) {
            const QVariant v = c.valor(i);
            l << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        r << l;
    }
    return r;
}

// Column names in the order the source reports them, used to compare headers as one list.
QStringList nomes(const CursorOrigem& c) {
    QStringList r;
    for (const ColunaOrigem& col : c.colunas())
        r << col.nome;
    return r;
}

// A writable copy of a shared sample database in `pasta`; empty when this machine lacks the samples.
QString copiaEmployee(const QTemporaryDir& pasta) {
    const QString origem = PastaCompartilhada() + QStringLiteral("/testdata/firebird/employee_ods12.fdb");
    // Both an unset shared folder and a missing sample file lead to the empty result, so callers
    // only need to test isEmpty().
    if (PastaCompartilhada().isEmpty() || !QFile::exists(origem))
        return {};
    const QString destino = pasta.filePath(QStringLiteral("employee.fdb"));
    // Tests write to this copy (firebirdOutraVersao patches its header), so the shared sample
    // itself is never touched.
    QFile::copy(origem, destino);
    // The mode is set explicitly so the copy can be written even when the source file is
    // read-only.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

} // namespace

class TesteOrigensImportacao : public QObject {
    Q_OBJECT

private slots:
    // The CSV reader: separators, quoting, line ends, encodings; a malformed file is refused whole.
    void csv_data() {
        // A non-empty "erro" marks a row where the reader must refuse the input, and the other
        // columns are then ignored.
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<Linhas>("esperado");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vírgula") << QByteArray("ID,NOME\n1,Ana\n2,Bia\n") << QStringList{"ID", "NOME"}
                                 << Linhas{{"1", "Ana"}, {"2", "Bia"}} << QString();
        // Semicolon and comma files are both read with no separator given, so the reader picks it
        // itself; here "12,50" stays one field, and the last line without a terminator still
        // becomes a row.
        QTest::newRow("ponto e vírgula, CRLF, sem fim de linha")
            << QByteArray("ID;VALOR\r\n1;12,50\r\n2;3,00") << QStringList{"ID", "VALOR"}
            << Linhas{{"1", "12,50"}, {"2", "3,00"}} << QString();
        // A doubled quote inside quotes yields one quote, and a CRLF inside quotes is kept as part
        // of the value, not treated as a row end.
        QTest::newRow("aspas com separador, aspas e quebra de linha")
            << QByteArray("ID;NOME;OBS\n1;\"Silva; Ana\";\"diz \"\"oi\"\"\"\n2;\"O'Neil\";\"linha 1\r\nlinha 2\"\n")
            << QStringList{"ID", "NOME", "OBS"}
            << Linhas{{"1", "Silva; Ana", "diz \"oi\""}, {"2", "O'Neil", "linha 1\r\nlinha 2"}} << QString();
        // Blank lines are dropped entirely, while an empty field between separators stays as an
        // empty string rather than null.
        QTest::newRow("linhas em branco e campo vazio") << QByteArray("A,B\n\n1,\n\n,2\n") << QStringList{"A", "B"}
                                                       << Linhas{{"1", ""}, {"", "2"}} << QString();
        QTest::newRow("UTF-8 com BOM") << QByteArray("\xEF\xBB\xBFNOME\nJo\xC3\xA3o\n") << QStringList{"NOME"}
                                       << Linhas{{"João"}} << QString();
        QTest::newRow("Windows-1252") << QByteArray("NOME;CIDADE\nJo\xE3o;Ma\xE7\x61ric\xE1\n") << QStringList{"NOME", "CIDADE"}
                                      << Linhas{{"João", "Maçaricá"}} << QString();
        // A header with no data lines is valid and gives zero rows, unlike the empty input below.
        QTest::newRow("só cabeçalho") << QByteArray("ID,NOME\r\n") << QStringList{"ID", "NOME"} << Linhas{} << QString();
        QTest::newRow("campos a menos") << QByteArray("A;B;C\n1;2;3\n4;5\n") << QStringList{} << Linhas{}
                                        << "a linha 3 tem 2 campos e o cabeçalho tem 3";
        QTest::newRow("campos a mais depois de quebra entre aspas")
            << QByteArray("A,B\n\"x\ny\",1\n2,3,4\n") << QStringList{} << Linhas{} << "a linha 4 tem 3 campos";
        // An unclosed quote is reported at the line where it opened, not at the end of the file.
        QTest::newRow("aspas sem fechamento") << QByteArray("A,B\n1,\"abc\n2,3\n") << QStringList{} << Linhas{}
                                              << "aspas abertas na linha 2";
        QTest::newRow("vazio") << QByteArray() << QStringList{} << Linhas{} << "falta a linha de cabeçalho";
    }
    void csv() {
        QFETCH(QByteArray, dados);
        QFETCH(QStringList, colunas);
        QFETCH(Linhas, esperado);
        QFETCH(QString, erro);
        QString motivo;
        auto o = LeitorCsv::le(dados, &motivo);
        if (!erro.isEmpty()) {
            QVERIFY(!o);
            // Only a substring is required, so the reader may add text around the expected reason.
            QVERIFY2(motivo.contains(erro), qPrintable(motivo));
            return;
        }
        QVERIFY2(o, qPrintable(motivo));
        QCOMPARE(nomes(*o), colunas);
        // total() is checked before linhas() drains the cursor, so the count must be known without
        // reading the rows.
        QCOMPARE(o->total(), esperado.size());
        QCOMPARE(linhas(*o), esperado);
        QVERIFY(o->erro().isEmpty());
    }

    // A data packet in either form: fields and types, current rows only.
    void pacote_data() {
        // The format is carried as an int and cast back in pacote().
        QTest::addColumn<int>("formato");
        QTest::newRow("xml") << int(PacoteDados::Formato::Xml);
        QTest::newRow("binário") << int(PacoteDados::Formato::Binario);
    }
    void pacote() {
        QFETCH(int, formato);
        PacoteDados p;
        p.adicionaCampo(QStringLiteral("ID"), TipoCampo::Inteiro32);
        p.adicionaCampo(QStringLiteral("NOME"), TipoCampo::Texto, 40);
        // adicionaCampo returns the new field's index, used here to set the decimal places on that
        // field.
        const int valor = p.adicionaCampo(QStringLiteral("VALOR"), TipoCampo::BCD, 10);
        p.campos[valor].decimais = 2;
        p.adicionaCampo(QStringLiteral("NASCIMENTO"), TipoCampo::Data);
        const auto linha = [&](quint8 estado, QVariantList v) {
            LinhaPacote& l = p.adicionaLinha();
            l.estado = estado;
            l.valores = v;
        };
        linha(0, {1, QStringLiteral("O'Neil"), QStringLiteral("12.50"), QDate(2012, 3, 5)});
        // Row state 2 marks a row the reader must leave out, so three rows are written but total()
        // is 2.
        linha(2, {2, QStringLiteral("Excluído"), QStringLiteral("1.00"), QDate(2000, 1, 1)});
        linha(0, {3, QStringLiteral("João"), QVariant(), QVariant()});
        QTemporaryDir dir;
        // The file is named .xml even when written in binary form, so the reader has to tell the
        // format from the content.
        const QString arquivo = dir.filePath(QStringLiteral("dados.xml"));
        p.gravaArquivo(arquivo, static_cast<PacoteDados::Formato>(formato));

        QString erro;
        auto o = OrigemPacote::leArquivo(arquivo, &erro);
        QVERIFY2(o, qPrintable(erro));
        QCOMPARE(nomes(*o), (QStringList{"ID", "NOME", "VALOR", "NASCIMENTO"}));
        QCOMPARE(o->colunas()[3].tipo, QMetaType::QDate);
        QCOMPARE(o->total(), 2);
        QVERIFY(o->proxima());
        QCOMPARE(o->valor(1).toString(), QStringLiteral("O'Neil"));
        // The decimal value comes back as the text "12.50", with no locale formatting at this
        // level.
        QCOMPARE(o->valor(2).toString(), QStringLiteral("12.50"));
        QCOMPARE(o->valor(3).toDate(), QDate(2012, 3, 5));
        QVERIFY(o->proxima());
        QCOMPARE(o->valor(0).toInt(), 3);
        QVERIFY(o->valor(2).isNull());
        QVERIFY(!o->proxima());

        QVERIFY(!OrigemPacote::leArquivo(dir.filePath(QStringLiteral("falta.xml")), &erro));
        QVERIFY(erro.contains(QStringLiteral("falta.xml")));
        // le() parses bytes in memory; a truncated packet must be refused with a non-empty reason.
        QVERIFY(!OrigemPacote::le(QByteArray("<?xml version=\"1.0\"?><DATAPACKET><lixo"), &erro));
        QVERIFY(!erro.isEmpty());
    }

    // Kinds 3 to 6 with a blank server read a local file; the rows and their exact values.
    void firebirdLocal() {
        BancoTeste banco;
        QTemporaryDir dir;
        const QString arquivo = copiaEmployee(dir);
        if (arquivo.isEmpty())
            QSKIP("Sem os bancos de exemplo compartilhados.");
        DadosConexao d;
        d.tipo = DadosConexao::Firebird25;
        d.usuario = QStringLiteral("SYSDBA");
        d.banco = arquivo;
        QString erro;
        auto o = OrigemSql::abreFirebird(
            d, QStringLiteral("select emp_no, first_name, last_name, salary, hire_date from employee order by emp_no"), &erro);
        QVERIFY2(o, qPrintable(erro));
        // The sample's employee table holds 42 rows, and total() must report that before any row
        // is read.
        QCOMPARE(o->total(), 42);
        QCOMPARE(nomes(*o), (QStringList{"EMP_NO", "FIRST_NAME", "LAST_NAME", "SALARY", "HIRE_DATE"}));
        const Linhas todas = linhas(*o);
        QVERIFY(o->erro().isEmpty());
        QCOMPARE(todas.size(), 42);
        // Only the first four columns are compared; the hire date is left out.
        QCOMPARE(todas[0].mid(0, 4), (QStringList{"2", "Robert", "Nelson", "105900"}));
        QCOMPARE(todas[1][1], QStringLiteral("Bruce"));

        // TestaConexao returns an empty string when the connection described by d.texto() opens,
        // and a message otherwise.
        QCOMPARE(MotorImportacao().TestaConexao(d.texto(), QString()), QString());
        d.banco = dir.filePath(QStringLiteral("nada.fdb"));
        QVERIFY(!MotorImportacao().TestaConexao(d.texto(), QString()).isEmpty());
    }

    // A database of an on-disk version this engine cannot open is explained, not just refused.
    void firebirdOutraVersao() {
        BancoTeste banco;
        QTemporaryDir dir;
        const QString arquivo = copiaEmployee(dir);
        if (arquivo.isEmpty())
            QSKIP("Sem os bancos de exemplo compartilhados.");
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Two bytes are overwritten at offset 18 of the copy.
            f.seek(18);
            f.write(QByteArray("\x0B\x80", 2));   // ODS 11, as Firebird 2.x writes it
        }
        DadosConexao d;
        d.tipo = DadosConexao::Firebird21;
        d.banco = arquivo;
        QString erro;
        QVERIFY(!OrigemSql::abreFirebird(d, QStringLiteral("select 1 from rdb$database"), &erro));
        QVERIFY2(erro.contains(QStringLiteral("foi criado por outra versão do Firebird")), qPrintable(erro));
    }

    // Kind 9 reads a snapshot on a connection of its own: commits on the program's connection neither
    // close it nor change what it reads.
    void proprioBanco() {
        BancoTeste banco;
        Sql::executa(QStringLiteral("create table origem_t (id integer, nome varchar(20))"));
        for (int i = 1; i <= 3; ++i)
            Sql::executa(QStringLiteral("insert into origem_t values (?, ?)"), {i, QStringLiteral("N%1").arg(i)});
        QString erro;
        // The query is run on a separate connection, and the rows are read while the program's
        // connection keeps changing the table.
        auto o = OrigemSql::abreProprioBanco(QStringLiteral("select id, nome from origem_t order by id"), &erro);
        QVERIFY2(o, qPrintable(erro));
        QCOMPARE(o->total(), 3);
        // One row is consumed before any change, so lidas starts at 1 below.
        QVERIFY(o->proxima());
        {
            Transacao t;
            Sql::executa(QStringLiteral("insert into origem_t values (4, 'N4')"));
            t.confirma();
        }
        // This delete runs on the program's connection after the source is already being read.
        Sql::executa(QStringLiteral("delete from origem_t where id=3"));
        int lidas = 1;
        while (o->proxima())
            ++lidas;
        QVERIFY2(o->erro().isEmpty(), qPrintable(o->erro()));
        // Three rows means the snapshot saw neither the inserted id 4 nor the removal of id 3.
        QCOMPARE(lidas, 3);
        // The source is released first; the table then holds ids 1, 2 and 4, so the count is 3.
        o.reset();
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from origem_t")).toInt(), 3);
        // A query naming an unknown column fails when it is opened, not on the first read.
        QVERIFY(!OrigemSql::abreProprioBanco(QStringLiteral("select nada from origem_t"), &erro));
        QVERIFY(!erro.isEmpty());
    }

    // "Exibir dados": rows read in blocks as the grid asks, shown as the templates write them; a file
    // that is not there is reported and gives no model.
    void modelo() {
        BancoTeste banco;
        QTemporaryDir dir;
        QByteArray dados("ID;NASC\n");
        for (int i = 1; i <= 400; ++i)
            dados += QByteArray::number(i) + ";05/03/2012\n";
        QFile f(dir.filePath(QStringLiteral("dados.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(dados);
        f.close();
        MotorImportacao motor;
        // The text starts with 8 and ends with the CSV path; the empty fields between the
        // separators are left blank.
        auto m = motor.ModeloDados(QStringLiteral("8|||||") + f.fileName(), QString());
        QVERIFY(m);
        QCOMPARE(m->total(), 400);
        QCOMPARE(m->columnCount(), 2);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NASC"));
        // Only the first block is loaded at first, even though total() already reports all 400
        // rows.
        QCOMPARE(m->rowCount(), ModeloOrigem::kPrimeiroBloco);
        QVERIFY(m->canFetchMore());
        m->fetchMore();
        QCOMPARE(m->rowCount(), ModeloOrigem::kPrimeiroBloco + ModeloOrigem::kBloco);
        m->fetchMore();
        // The test expects the first block plus two further blocks to reach all 400 rows.
        QCOMPARE(m->rowCount(), 400);
        // A fetch past the end leaves the row count unchanged and canFetchMore() false.
        m->fetchMore();
        QVERIFY(!m->canFetchMore());
        QCOMPARE(m->rowCount(), 400);
        QCOMPARE(m->data(m->index(399, 0)).toString(), QStringLiteral("400"));

        // A data packet shows its dates and decimals as the program writes them.
        PacoteDados p;
        const int v = p.adicionaCampo(QStringLiteral("VALOR"), TipoCampo::BCD, 10);
        p.campos[v].decimais = 2;
        p.adicionaCampo(QStringLiteral("DIA"), TipoCampo::Data);
        p.adicionaLinha().valores = {QStringLiteral("12.50"), QDate(2012, 3, 5)};
        p.gravaArquivo(dir.filePath(QStringLiteral("p.xml")), PacoteDados::Formato::Xml);
        auto mp = motor.ModeloDados(QStringLiteral("7|||||") + dir.filePath(QStringLiteral("p.xml")), QString());
        QVERIFY(mp);
        // The model formats values for display: the decimal "12.50" is shown with a comma and the
        // date as day/month/year.
        QCOMPARE(mp->data(mp->index(0, 0)).toString(), QStringLiteral("12,50"));
        QCOMPARE(mp->data(mp->index(0, 1)).toString(), QStringLiteral("05/03/2012"));

        // The remembered folder is cleared so the failing open goes through the scripted folder
        // dialog.
        MotorImportacao::pastaLembrada().clear();
        banco.dialogos().esperaArquivo(QStringLiteral("pasta"), dir.path());
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Erro ao ler a base de dados de origem!"));
        QVERIFY(!motor.ModeloDados(QStringLiteral("7|||||/nao/existe/sumiu.xml"), QString()));
        // No pending expectations means both scripted dialogs were actually shown.
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // Cleared again so the folder chosen here does not carry over into later tests.
        MotorImportacao::pastaLembrada().clear();
    }
};

COLMEIA_TESTE(TesteOrigensImportacao)
#include "TesteOrigensImportacao.moc"
