/*
 * Tests ExpandeSQL, which turns template lines into SQL by replacing markers: the module, context
 * ids, column and subquery lookups, dates, periods, free answers, configuration values, the
 * temporary SQL and the clipboard. It also tests ValidaConsulta, which checks a template against
 * the database. Passing true as the second argument selects design mode, where nothing is asked
 * and fixed values are used instead. Each test opens a BancoTeste whose scripted dialogs answer
 * prompts in queue order and record every prompt in registros; the tests count those records by
 * tipo. An empty result list stands for a cancelled or refused expansion.
 */
#include "BancoTeste.h"
#include "ExpandeSQL.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// The template expansion engine, with scripted prompts and no window.
class TesteExpandeSQL : public QObject {
    Q_OBJECT

    // A lookup answer that records what was asked and gives `valores`.
    static std::function<bool(Localizacao&)> responde(QStringList valores, QList<Localizacao>* pedidos = nullptr) {
        // The request is recorded before Valores is filled, so the copy shows what the engine
        // asked rather than the answer. Returning true acts as a confirmed pick.
        return [valores, pedidos](Localizacao& l) {
            if (pedidos)
                pedidos->append(l);
            l.Valores = valores;
            return true;
        };
    }
    static int quantos(const DialogosRoteiro& d, const QString& tipo) {
        // Each comparison adds 1 when it is true, so n ends as the number of prompts of that kind.
        int n = 0;
        for (const auto& r : d.registros)
            n += r.tipo == tipo;
        return n;
    }

private slots:
    void semMarcadores() {
        BancoTeste banco;
        // An empty line and bare < and > comparisons contain no marker, so every line comes back
        // unchanged in both modes and no prompt is raised.
        const QStringList t{QStringLiteral("select *"), QStringLiteral("  from pessoas"), QString(),
                            QStringLiteral("where a < 3 and b > 2")};
        QCOMPARE(ExpandeSQL(t), t);
        QCOMPARE(ExpandeSQL(t, true), t);
        QCOMPARE(banco.dialogos().registros.size(), 0);
    }

    void modulo_data() {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("capitais") << "where modulo='<MODULO>'" << "where modulo='COLMEIA'";
        // A lone lowercase <modulo> stays as it is, yet in the next row, where <MODULO> is
        // present, every casing is replaced.
        QTest::newRow("so minusculas") << "where modulo='<modulo>'" << "where modulo='<modulo>'";
        QTest::newRow("as duas formas") << "'<MODULO>' '<modulo>' '<Modulo>'" << "'COLMEIA' 'COLMEIA' 'COLMEIA'";
    }
    void modulo() {
        QFETCH(QString, modelo);
        QFETCH(QString, esperado);
        BancoTeste banco;
        QCOMPARE(ExpandeSQL({modelo}), QStringList{esperado});
    }

    void contexto_data() {
        QTest::addColumn<QString>("marcador");
        QTest::addColumn<QString>("execucao");
        QTest::addColumn<QString>("projeto");
        // Each row gives the context value used in a normal run and the 1 used in design mode.
        // <IDOS> and <IDORDEMSERVICO> both read IdOSAtual.
        QTest::newRow("pessoa") << "<IDPESSOA>" << "11" << "1";
        QTest::newRow("propriedade") << "<IDPROPRIEDADE>" << "12" << "1";
        QTest::newRow("mensalidade") << "<IDMENSALIDADE>" << "13" << "1";
        QTest::newRow("os") << "<IDOS>" << "14" << "1";
        QTest::newRow("ordem de servico") << "<IDORDEMSERVICO>" << "14" << "1";
        QTest::newRow("conta a pagar") << "<IDCONTAPAGAR>" << "15" << "1";
        QTest::newRow("conta a receber") << "<IDCONTARECEBER>" << "16" << "1";
        QTest::newRow("caixa") << "<IDCAIXA>" << "17" << "1";
        QTest::newRow("protocolo") << "<IDPROTOCOLO>" << "18" << "1";
        QTest::newRow("nota") << "<IDNOTA>" << "19" << "1";
        QTest::newRow("fornecedor") << "<IDFORNECEDOR>" << "20" << "1";
        QTest::newRow("gta") << "<IDGTA>" << "22" << "1";
        // IdRefAtual is never set in this test, and 0 is expected.
        QTest::newRow("ref") << "<IDREF>" << "0" << "1";
        QTest::newRow("valref") << "<VALREF>" << "21" << "1";
        // IDOS is replaced first, so a longer name that begins like it is never cut.
        QTest::newRow("minusculas tambem") << "<IDPESSOA> <idpessoa>" << "11 11" << "1 1";
    }
    void contexto() {
        QFETCH(QString, marcador);
        QFETCH(QString, execucao);
        QFETCH(QString, projeto);
        BancoTeste banco;
        ContextoAtual& c = sessao().contexto;
        c.IdPessoaAtual = 11;
        c.IdPropriedadeAtual = 12;
        c.IdMensalidadeAtual = 13;
        c.IdOSAtual = 14;
        c.IdContaPagarAtual = 15;
        c.IdContaReceberAtual = 16;
        c.IdCaixaAtual = 17;
        c.IdProtocoloAtual = 18;
        c.IdNotaAtual = 19;
        c.IdFornecedorAtual = 20;
        c.IdGTAAtual = 22;
        c.ValRefAtual = QStringLiteral("21");
        QCOMPARE(ExpandeSQL({QStringLiteral("x=") + marcador}), QStringList{QStringLiteral("x=") + execucao});
        QCOMPARE(ExpandeSQL({QStringLiteral("x=") + marcador}, true), QStringList{QStringLiteral("x=") + projeto});
    }

    void colunaDaCondicao_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("esperado");
        // The lookup is asked for the table and the column written as table.column in front of the
        // comparison, both in capitals. Only the first picked value, "Ana", is put in place of
        // <?>.
        QTest::newRow("like") << "select * from pessoas where pessoas.nome like '<?>%'" << "PESSOAS" << "NOME"
                              << "select * from pessoas where pessoas.nome like 'Ana%'";
        // ">=" is taken as one operator, so the column is still found, as DATACADASTRO.
        QTest::newRow("maior ou igual, nao igual") << "where pessoas.datacadastro >= '<?>'" << "PESSOAS"
                                                   << "DATACADASTRO" << "where pessoas.datacadastro >= 'Ana'";
        QTest::newRow("diferente") << "and p.status<>'<?>'" << "P" << "STATUS" << "and p.status<>'Ana'";
        // Without a dot, the two words before the operator give the table and the column.
        QTest::newRow("sem ponto") << "where cidades nome = '<?>'" << "CIDADES" << "NOME"
                                   << "where cidades nome = 'Ana'";
        // With no comparison in front, the lookup is asked with an empty table and column.
        QTest::newRow("sem operador") << "algo '<?>'" << "" << "" << "algo 'Ana'";
    }
    void colunaDaCondicao() {
        QFETCH(QString, linha);
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QString, esperado);
        BancoTeste banco;
        QList<Localizacao> pedidos;
        banco.dialogos().esperaLocaliza(responde({QStringLiteral("Ana"), QStringLiteral("outra coluna")}, &pedidos));
        QCOMPARE(ExpandeSQL({linha}), QStringList{esperado});
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].Tabela, tabela);
        QCOMPARE(pedidos[0].Campo, coluna);
        QVERIFY(pedidos[0].ConsultaLista.isEmpty());
        // In design mode the marker is removed, leaving an empty literal between the quotes.
        QCOMPARE(ExpandeSQL({linha}, true), QStringList{QString(linha).remove(QStringLiteral("<?>"))});
    }

    // Design mode has no value for "<?>": inside quotes it leaves an empty text, elsewhere a null, so that
    // a condition on a number still runs and the query's columns can be learned.
    void valorDeColunaEmProjeto_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("esperado");
        // " = <?>" becomes " =  null ", with two spaces, because the null is put in with a space
        // on each side.
        QTest::newRow("numero") << "select id from pessoas where pessoas.id = <?>"
                                << "select id from pessoas where pessoas.id =  null ";
        QTest::newRow("colado") << "select id from pessoas where pessoas.id=<?>"
                                << "select id from pessoas where pessoas.id= null ";
        QTest::newRow("entre aspas") << "select id from pessoas where pessoas.nome = '<?>'"
                                     << "select id from pessoas where pessoas.nome = ''";
        QTest::newRow("nos dois lugares") << "select id from pessoas where pessoas.nome = '<?>' or pessoas.id > <?>"
                                          << "select id from pessoas where pessoas.nome = '' or pessoas.id >  null ";
        // A marker inside a line comment is removed, with nothing put in its place.
        QTest::newRow("em comentario") << "select id from pessoas -- <?>" << "select id from pessoas -- ";
    }
    void valorDeColunaEmProjeto() {
        QFETCH(QString, linha);
        QFETCH(QString, esperado);
        BancoTeste banco;
        QCOMPARE(ExpandeSQL({linha}, true), QStringList{esperado});
        // The null form keeps the template runnable, so validation accepts it.
        QVERIFY(ValidaConsulta({linha}));
    }

    void valoresPorLinha() {
        BancoTeste banco;
        QList<Localizacao> pedidos;
        // Two answers are queued, one for each template line.
        banco.dialogos()
            .esperaLocaliza(responde({QStringLiteral("D'Ávila")}, &pedidos))
            .esperaLocaliza(responde({QStringLiteral("7")}, &pedidos));
        const QStringList r = ExpandeSQL({QStringLiteral("where p.nome >= '<?>' and p.nome <= '<?>'"),
                                          QStringLiteral("and c.id = <?>")});
        // One question per line; the quote of a picked value stays inside its literal.
        QCOMPARE(r, (QStringList{QStringLiteral("where p.nome >= 'D''Ávila' and p.nome <= 'D''Ávila'"),
                                 QStringLiteral("and c.id = 7")}));
        QCOMPARE(pedidos.size(), 2);
        // The second line asks for C.ID; the alias comes in capitals, the same way as a table
        // name.
        QCOMPARE(pedidos[1].Tabela, QStringLiteral("C"));
        QCOMPARE(pedidos[1].Campo, QStringLiteral("ID"));
    }

    void cancelarTerminaSemPerguntarMais() {
        BancoTeste banco;
        // Returning false with IdSelecionado at -1 cancels the expansion. The result is empty, and
        // the <DATA> of the next line is never asked.
        banco.dialogos().esperaLocaliza([](Localizacao& l) { l.IdSelecionado = -1; return false; });
        QVERIFY(ExpandeSQL({QStringLiteral("where p.nome = '<?>'"), QStringLiteral("and d = <DATA>")}).isEmpty());
        QCOMPARE(quantos(banco.dialogos(), QStringLiteral("data")), 0);

        banco.dialogos().limpa();
        // A cancelled date ends the expansion before the period on the same line is asked, and
        // DataInformada stays false.
        banco.dialogos().esperaData(std::nullopt);
        QVERIFY(ExpandeSQL({QStringLiteral("d = <DATA> and <DATA INICIAL>")}).isEmpty());
        QCOMPARE(quantos(banco.dialogos(), QStringLiteral("periodo")), 0);
        QVERIFY(!sessao().DataInformada);

        banco.dialogos().limpa();
        // A cancelled period leaves PeriodoInicial invalid, so the next expansion asks for it
        // again.
        banco.dialogos().esperaPeriodo(std::nullopt);
        QVERIFY(ExpandeSQL({QStringLiteral("between <DATA INICIAL> and <DATA FINAL>")}).isEmpty());
        QVERIFY(!sessao().PeriodoInicial.isValid());
    }

    void dataLembrada() {
        BancoTeste banco;
        // The clock is fixed, so the date offered in the prompt is known: 05/03/2012.
        sessao().relogio.fixa(QDateTime(QDate(2012, 3, 5), QTime(10, 0)));
        banco.dialogos().esperaData(QDate(2011, 12, 31));
        // One answer fills both <DATA> and <data>, as a quoted ISO date.
        QCOMPARE(ExpandeSQL({QStringLiteral("d=<DATA> or e=<data>")}), QStringList{QStringLiteral("d='2011-12-31' or e='2011-12-31'")});
        QCOMPARE(banco.dialogos().registros.last().texto, QStringLiteral("05/03/2012"));
        QVERIFY(sessao().DataInformada);
        // Until the caller clears the flag, the date is not asked again.
        QCOMPARE(ExpandeSQL({QStringLiteral("d=<DATA>")}), QStringList{QStringLiteral("d='2011-12-31'")});
        QCOMPARE(quantos(banco.dialogos(), QStringLiteral("data")), 1);
        // Design mode ignores the remembered date and uses the clock's day.
        QCOMPARE(ExpandeSQL({QStringLiteral("d=<DATA>")}, true), QStringList{QStringLiteral("d='2012-03-05'")});
    }

    void periodoPerguntadoUmaVez() {
        BancoTeste banco;
        sessao().relogio.fixa(QDateTime(QDate(2012, 3, 5), QTime(10, 0)));
        // The start date is later than the end date, and the expected SQL keeps both as given,
        // without swapping them.
        banco.dialogos().esperaPeriodo(std::make_pair(QDate(2012, 2, 1), QDate(2012, 1, 15)));
        const QStringList t{QStringLiteral("between <DATA INICIAL>"), QStringLiteral("and <DATA FINAL>")};
        const QStringList esperado{QStringLiteral("between '2012-02-01'"), QStringLiteral("and '2012-01-15'")};
        QCOMPARE(ExpandeSQL(t), esperado);
        // Offered from 1 January of this year to tomorrow.
        QCOMPARE(banco.dialogos().registros.last().texto, QStringLiteral("01/01/2012 - 06/03/2012"));
        // The remembered end date is reused, so only one period prompt is recorded across both
        // expansions.
        QCOMPARE(ExpandeSQL({QStringLiteral("x <= <DATA FINAL>")}), QStringList{QStringLiteral("x <= '2012-01-15'")});
        QCOMPARE(quantos(banco.dialogos(), QStringLiteral("periodo")), 1);
        // Clearing PeriodoInicial makes the next expansion ask for the period again.
        sessao().PeriodoInicial = QDate();
        banco.dialogos().esperaPeriodo(std::make_pair(QDate(2010, 1, 1), QDate(2010, 1, 2)));
        QCOMPARE(ExpandeSQL({QStringLiteral("<DATA INICIAL>")}), QStringList{QStringLiteral("'2010-01-01'")});
        // Design mode uses the clock's day for both ends of the period.
        QCOMPARE(ExpandeSQL(t, true), (QStringList{QStringLiteral("between '2012-03-05'"), QStringLiteral("and '2012-03-05'")}));
    }

    void respostasLivres_data() {
        QTest::addColumn<std::optional<QString>>("resposta");
        QTest::addColumn<QString>("esperado");
        // An answer that reads as a day, such as 05/03/2012, is turned into '2012-03-05'. Other
        // text is kept, quotes are doubled, and a cancelled answer gives an empty text.
        QTest::newRow("data") << std::optional<QString>(QStringLiteral("05/03/2012")) << "x='2012-03-05' y='2012-03-05'";
        QTest::newRow("texto") << std::optional<QString>(QStringLiteral("abc")) << "x='abc' y='abc'";
        QTest::newRow("aspas ficam no literal") << std::optional<QString>(QStringLiteral("a' or '1'='1"))
                                                << "x='a'' or ''1''=''1' y='a'' or ''1''=''1'";
        QTest::newRow("cancelada") << std::optional<QString>() << "x='' y=''";
    }
    void respostasLivres() {
        QFETCH(std::optional<QString>, resposta);
        QFETCH(QString, esperado);
        BancoTeste banco;
        // The second argument is the prompt name that each queued answer is for.
        banco.dialogos().esperaTexto(resposta, QStringLiteral("Data de referência")).esperaTexto(QStringLiteral("9"), QStringLiteral("Outro"));
        QCOMPARE(ExpandeSQL({QStringLiteral("x='<[Data de referência]>' y='<[Data de referência]>'"), QStringLiteral("z=<[Outro]>")}),
                 (QStringList{esperado, QStringLiteral("z=9")}));
        // Two prompts are recorded: [Data de referência] is asked once even though it appears
        // twice.
        QCOMPARE(quantos(banco.dialogos(), QStringLiteral("texto")), 2);
        QCOMPARE(banco.dialogos().registros.first().titulo, QStringLiteral("Informação"));
        // Design mode puts 01/01/1900 in place of a free answer.
        QCOMPARE(ExpandeSQL({QStringLiteral("x=<[Data de referência]>")}, true), QStringList{QStringLiteral("x=01/01/1900")});
    }

    void subconsultas_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("multipla");
        QTest::addColumn<QString>("esperado");
        // Uppercase "IN (" asks for a multiple pick. The joined result expects a line break before
        // 'b', so the two picked values sit on separate lines.
        QTest::newRow("IN em capitais") << "where ID IN (" << true << "where ID IN ('a', \n'b')";
        // Lowercase "in (" is expected to ask for a single pick, so only the first value, 5, is
        // used.
        QTest::newRow("in em minusculas") << "where id in (" << false << "where id in (5)";
        QTest::newRow("igual") << "where id = (" << false << "where id = (5)";
    }
    void subconsultas() {
        QFETCH(QString, antes);
        QFETCH(bool, multipla);
        QFETCH(QString, esperado);
        BancoTeste banco;
        QList<Localizacao> pedidos;
        const QStringList valores = multipla ? QStringList{QStringLiteral("'a', "), QStringLiteral("'b'")}
                                             : QStringList{QStringLiteral("5"), QStringLiteral("6")};
        banco.dialogos().esperaLocaliza(responde(valores, &pedidos));
        const QString modelo = antes + QStringLiteral("<select id from pessoas>)");
        QCOMPARE(ExpandeSQL({modelo}).join(QLatin1Char('\n')), esperado);
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].ConsultaLista, QStringLiteral("select id from pessoas"));
        QCOMPARE(pedidos[0].MultiSelecao, multipla);
        // Design mode puts -1 in place of a subquery marker.
        QCOMPARE(ExpandeSQL({modelo}, true), QStringList{antes + QStringLiteral("-1)")});
    }

    void subconsultaRepetidaPerguntaUmaVez() {
        BancoTeste banco;
        banco.dialogos().esperaLocaliza(responde({QStringLiteral("5")}));
        // The same subquery text written twice is asked once, and both markers get 5.
        QCOMPARE(ExpandeSQL({QStringLiteral("a=<SELECT id FROM t> or b=<SELECT id FROM t>")}),
                 QStringList{QStringLiteral("a=5 or b=5")});
        // A lookup that returns false cancels the expansion, so the result is empty.
        banco.dialogos().esperaLocaliza([](Localizacao&) { return false; });
        QVERIFY(ExpandeSQL({QStringLiteral("a=<SELECT id FROM t>")}).isEmpty());
    }

    void demaisMarcadores() {
        BancoTeste banco;
        // <DECIMALMONETARIO> takes the configuration value, 3 here.
        dm().configuracao().define(QStringLiteral("decimalmonetario"), 3);
        QCOMPARE(ExpandeSQL({QStringLiteral("round(x, <DECIMALMONETARIO>)")}), QStringList{QStringLiteral("round(x, 3)")});
        sessao().contexto.SQLTemp.clear();
        // An empty SQLTemp falls back to a one-row select on Firebird's RDB$DATABASE.
        QCOMPARE(ExpandeSQL({QStringLiteral("<SQLTEMP>")}),
                 QStringList{QStringLiteral("SELECT '' AS DESCRICAO FROM RDB$DATABASE")});
        QGuiApplication::clipboard()->setText(QStringLiteral("O'Brien"));
        // Inside quotes, the clipboard's single quote becomes a double-quote character: O'Brien
        // becomes O"Brien.
        QCOMPARE(ExpandeSQL({QStringLiteral("'<CLIPBOARD>'")}), QStringList{QStringLiteral("'O\"Brien'")});
    }

    // Each step works on the result of the ones before it.
    void ordemDosPassos() {
        BancoTeste banco;
        sessao().contexto.IdPessoaAtual = 42;
        banco.dialogos().esperaLocaliza(responde({QStringLiteral("<IDPESSOA>")}));
        // The picked value holds <IDPESSOA>, which a later step replaces with 42.
        QCOMPARE(ExpandeSQL({QStringLiteral("where p.x = '<?>'")}), QStringList{QStringLiteral("where p.x = '42'")});
        sessao().contexto.SQLTemp = QStringLiteral("select <MODULO> from t");
        // The SQLTemp text is put in after the module step has run, so its <MODULO> is left as it
        // is.
        QCOMPARE(ExpandeSQL({QStringLiteral("<SQLTEMP>")}), QStringList{QStringLiteral("select <MODULO> from t")});
    }

    // Every way a text reaches a template, hostile and honest, run against a real table. A value either
    // is refused, with a message naming its prompt, or stays a value: it gives the rows that the same
    // text compared as data gives. Ids, dates and periods arrive as numbers and dates, never as text.
    void valoresHostis_data() {
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("linhas");   // ids of the rows read, or the name the refusal shows
        QTest::addColumn<bool>("recusado");
        // The test table holds ids 1 Ana, 2 D'Ávila and 3 Bruno. Ana and Bruno were entered on
        // 05/03/2012, and D'Ávila on 06/03/2012.
        const QString base = QStringLiteral("select id from teste_nomes where ");
        const QString hostil = QStringLiteral("x' OR '1'='1");
        QTest::newRow("resposta entre aspas") << "resposta" << base + "nome = '<[Nome]>'" << "D'Ávila" << "2" << false;
        QTest::newRow("resposta entre aspas, hostil") << "resposta" << base + "nome = '<[Nome]>'" << hostil << "" << false;
        QTest::newRow("resposta em like, hostil") << "resposta" << base + "nome like '%<[Nome]>%'" << "' or ''='" << ""
                                                  << false;
        // An unquoted answer must be a number; the surrounding spaces of " 2 " are accepted.
        QTest::newRow("resposta fora de aspas") << "resposta" << base + "id = <[Numero]>" << " 2 " << "2" << false;
        // "0-" followed by -3 has to stay arithmetic, 0 minus -3, which gives id 3, and must not
        // become the comment "--".
        QTest::newRow("resposta fora de aspas, negativa") << "resposta" << base + "id = 0-<[Numero]>" << "-3" << "3"
                                                          << false;
        QTest::newRow("resposta fora de aspas, hostil") << "resposta" << base + "id = <[Numero]>" << "1 or 1=1"
                                                        << "Numero" << true;
        QTest::newRow("resposta fora de aspas, comentario") << "resposta" << base + "id = <[Numero]> and nome = 'Ana'"
                                                            << "3 --" << "Numero" << true;
        QTest::newRow("resposta fora de aspas, vazia") << "resposta" << base + "id = <[Numero]>" << "" << "Numero" << true;
        // The "--" inside a literal does not start a comment, so the marker after it is still
        // treated as unquoted and the hostile answer is refused.
        QTest::newRow("resposta depois de -- num literal") << "resposta" << base + "nome <> '--' and id = <[Numero]>"
                                                           << "1 or 1=1" << "Numero" << true;
        // The quote inside the quoted name "t'" does not open a literal, so the marker is still
        // treated as unquoted.
        QTest::newRow("resposta depois de aspa num nome") << "resposta"
                                                          << "select id from teste_nomes \"t'\" where id = <[Numero]>"
                                                          << "1 or 1=1" << "Numero" << true;
        // The literal 'D''' ends after its doubled quote, so '<[Nome]>' starts a new literal;
        // joined with "Ávila" it gives D'Ávila, id 2.
        QTest::newRow("resposta depois de aspas dobradas") << "resposta" << base + "nome = 'D''' || '<[Nome]>'"
                                                           << "Ávila" << "2" << false;
        QTest::newRow("resposta depois de aspas dobradas, hostil")
            << "resposta" << base + "nome = 'D''' || '<[Nome]>'" << "' or ''='" << "" << false;
        QTest::newRow("resposta data entre aspas") << "resposta" << base + "entrada = '<[Dia]>' order by id"
                                                   << "05/03/2012" << "1,3" << false;
        // The unquoted date must still expand to something that runs; the 0* keeps it from
        // changing the comparison, which finds id 2.
        QTest::newRow("resposta data fora de aspas") << "resposta" << base + "entrada = cast('<[Dia]>' as date) + 0*(<[Dia]>)"
                                                     << "06/03/2012" << "2" << false;
        // A line comment may take an answer without a line break, and the query still finds only
        // Ana. A break in the answer would end the comment, so that row is refused.
        QTest::newRow("resposta em comentario de linha") << "resposta" << base + "nome = 'Ana' -- <[Obs]>\nor 1=0"
                                                         << "nota" << "1" << false;
        QTest::newRow("resposta em comentario de linha, hostil") << "resposta" << base + "nome = 'Ana' -- <[Obs]>\nor 1=0"
                                                                 << "x\nor 1=1" << "Obs" << true;
        QTest::newRow("resposta em comentario, hostil") << "resposta" << base + "nome = 'Ana' /* <[Obs]> */"
                                                        << "*/ or 1=1 /*" << "Obs" << true;
        // Inside a quoted name the hostile answer stays part of the alias, and the query still
        // returns Ana's id.
        QTest::newRow("resposta em nome entre aspas, hostil")
            << "resposta" << "select id as \"<[Titulo]>\" from teste_nomes where nome = 'Ana'"
            << "a\" from rdb$database --" << "1" << false;
        // In a q'{...}' literal a lone quote is allowed, but "}'" would close the literal and is
        // refused.
        QTest::newRow("resposta em literal q") << "resposta" << base + "nome = q'{<[Nome]>}'" << "D'Ávila" << "2" << false;
        QTest::newRow("resposta em literal q, hostil") << "resposta" << base + "nome = q'{<[Nome]>}'"
                                                       << "x}' or '1'='1" << "Nome" << true;

        QTest::newRow("coluna entre aspas, hostil") << "coluna" << base + "teste_nomes.nome = '<?>'" << hostil << ""
                                                    << false;
        QTest::newRow("coluna com o proprio marcador") << "coluna" << base + "teste_nomes.nome = '<?>'" << "<?>" << ""
                                                       << false;
        QTest::newRow("coluna fora de aspas") << "coluna" << base + "teste_nomes.id = <?>" << "3" << "3" << false;
        // A refused lookup value is named by its TABLE.COLUMN in capitals.
        QTest::newRow("coluna fora de aspas, hostil") << "coluna" << base + "teste_nomes.id = <?>" << "3 or 1=1"
                                                      << "TESTE_NOMES.ID" << true;

        const QString sub = QStringLiteral("<SELECT id FROM teste_nomes>");
        QTest::newRow("subconsulta fora de aspas") << "subconsulta" << base + "id = " + sub << "2" << "2" << false;
        // A refused subquery value is named by the text of its query.
        QTest::newRow("subconsulta fora de aspas, hostil") << "subconsulta" << base + "id = " + sub << "2 or 1=1"
                                                           << "SELECT id FROM teste_nomes" << true;
        QTest::newRow("subconsulta entre aspas, hostil") << "subconsulta" << base + "nome = '" + sub + "'" << hostil
                                                         << "" << false;
        // The pick is split at "|" into separate values, making a valid quoted list that finds ids
        // 1 and 2.
        QTest::newRow("escolha multipla") << "multipla" << base + "nome IN (" + sub + ") order by id"
                                          << "'Ana', |'D''Ávila'" << "1,2" << false;
        QTest::newRow("escolha multipla de numeros") << "multipla" << base + "id IN (" + sub + ") order by id"
                                                     << "1, |3" << "1,3" << false;
        // A list that closes the parenthesis, or one with unbalanced quotes, is refused.
        QTest::newRow("escolha multipla, hostil") << "multipla" << base + "nome IN (" + sub + ")"
                                                  << "'Ana') or (1=1" << "SELECT id FROM teste_nomes" << true;
        QTest::newRow("escolha multipla, aspas soltas") << "multipla" << base + "nome IN (" + sub + ")"
                                                        << "'D'Ávila' or '1'='1'" << "SELECT id FROM teste_nomes" << true;

        QTest::newRow("valref entre aspas, hostil") << "valref" << base + "nome = '<VALREF>'" << hostil << "" << false;
        QTest::newRow("valref fora de aspas") << "valref" << base + "id = <VALREF>" << "3" << "3" << false;
        // Context and clipboard values are named by their marker when refused.
        QTest::newRow("valref fora de aspas, hostil") << "valref" << base + "id = <VALREF>" << "1 or 1=1"
                                                      << "<VALREF>" << true;
        QTest::newRow("clipboard entre aspas, hostil") << "clipboard" << base + "nome = '<CLIPBOARD>'" << hostil << ""
                                                       << false;
        QTest::newRow("clipboard em nome entre aspas") << "clipboard"
                                                       << "select id as \"<CLIPBOARD>\" from teste_nomes where id = 3"
                                                       << "O'Brien" << "3" << false;
        QTest::newRow("clipboard fora de aspas, hostil") << "clipboard" << base + "id = <CLIPBOARD>" << "1 or 1=1"
                                                         << "<CLIPBOARD>" << true;
        // IdPessoaAtual is -1, so 0-<IDPESSOA> must stay 0 minus -1, which is 1; together with
        // Bruno the query returns ids 1 and 3.
        QTest::newRow("id negativo depois de menos") << "idpessoa" << base + "id = 0-<IDPESSOA> or nome = 'Bruno' order by id"
                                                     << "-1" << "1,3" << false;
    }
    void valoresHostis() {
        QFETCH(QString, fonte);
        QFETCH(QString, modelo);
        QFETCH(QString, valor);
        QFETCH(QString, linhas);
        QFETCH(bool, recusado);
        BancoTeste banco;
        // The table is created in each row's own database, so the three inserts give the same rows
        // every time.
        Sql::executa(QStringLiteral("create table teste_nomes (id integer, nome varchar(40), entrada date)"));
        const QList<QVariantList> nomes{{1, QStringLiteral("Ana"), QDate(2012, 3, 5)},
                                        {2, QStringLiteral("D'Ávila"), QDate(2012, 3, 6)},
                                        {3, QStringLiteral("Bruno"), QDate(2012, 3, 5)}};
        for (const QVariantList& n : nomes)
            Sql::executa(QStringLiteral("insert into teste_nomes values (?, ?, ?)"), n);
        DialogosRoteiro& d = banco.dialogos();
        if (fonte == QLatin1String("resposta"))
            d.esperaTexto(valor, modelo.section(QLatin1String("<["), 1).section(QLatin1String("]>"), 0, 0));
        else if (fonte == QLatin1String("coluna") || fonte == QLatin1String("subconsulta"))
            d.esperaLocaliza(responde({valor}));
        else if (fonte == QLatin1String("multipla"))
            d.esperaLocaliza(responde(valor.split(QLatin1Char('|'))));
        else if (fonte == QLatin1String("valref"))
            sessao().contexto.ValRefAtual = valor;
        else if (fonte == QLatin1String("clipboard"))
            QGuiApplication::clipboard()->setText(valor);
        else
            sessao().contexto.IdPessoaAtual = valor.toLongLong();
        // A refusal is expected as an Ok box whose text contains the prompt's name in double
        // quotes.
        if (recusado)
            d.espera(Botao::Ok, QLatin1Char('"') + linhas + QLatin1Char('"'));

        // The template is split at line breaks, so a comment never runs on into the next line.
        const QStringList r = ExpandeSQL(modelo.split(QLatin1Char('\n')));
        // Every queued answer and box must have been used.
        QCOMPARE(d.pendentes(), 0);
        if (recusado) {
            QVERIFY(r.isEmpty());
            // The refusal box is titled "Atenção".
            QCOMPARE(d.registros.last().titulo, QStringLiteral("Atenção"));
            return;
        }
        QStringList ids;
        // The expanded SQL is run, and the ids it reads are compared with the expected ones.
        QSqlQuery q = Sql::executa(r.join(QLatin1Char('\n')));
        while (q.next())
            ids << q.value(0).toString();
        QCOMPARE(ids.join(QLatin1Char(',')), linhas);
    }

    void validaConsulta_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("valida");
        // The valid rows carry an id marker, an answer marker and a subquery, yet nothing is
        // queued to answer them.
        QTest::newRow("valida") << "select * from tipo_profissao where id = <IDPESSOA> and descricao <> '<[Nome]>'"
                                << true;
        QTest::newRow("com subconsulta") << "select * from tipo_profissao where id in (<select id from tipo_profissao>)"
                                         << true;
        QTest::newRow("tabela inexistente") << "select * from nao_existe" << false;
        QTest::newRow("sintaxe") << "selec 1 from rdb$database" << false;
    }
    void validaConsulta() {
        QFETCH(QString, sql);
        QFETCH(bool, valida);
        BancoTeste banco;
        if (!valida)
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Consulta inválida!\r\n\r\n"));
        QCOMPARE(ValidaConsulta({sql}), valida);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        if (!valida)
            QCOMPARE(banco.dialogos().registros.last().titulo, QStringLiteral("Atenção"));
    }

    void validarNaoAlteraDados() {
        BancoTeste banco;
        // Validating an insert succeeds and the table still counts no rows, so validation leaves
        // no change in the data.
        QVERIFY(ValidaConsulta({QStringLiteral("insert into tipo_profissao (descricao) values ('<MODULO>')")}));
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from tipo_profissao")).toInt(), 0);
    }
};

COLMEIA_TESTE(TesteExpandeSQL)
#include "TesteExpandeSQL.moc"
