/*
 * Drives ConstrutorConsulta, which keeps a report's query as rows of relatributorelatorio, with
 * each row's kind as a number: 0 fields, 2 FROM table and joins, 3 filters, 4 groupings and 5
 * ordering. Tests write rows straight with grava or through the Novo/Nova commands and read them
 * back through atributos via linhas. Where SQL is composed, they compare GeraSQL's text line by
 * line and then run it through ExpandeSQL. Dialogs go through the BancoTeste recorder: the
 * expected button and message are registered with espera before the call, and pendentes must be 0
 * afterwards.
 */
#include "BancoTeste.h"
#include "ConstrutorConsulta.h"
#include "ExpandeSQL.h"
#include "FixturaConsultas.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

using Foco = ConstrutorConsulta::Foco;
// Registers Foco with Qt's meta-type system so recusas_data can use it as a column type and QFETCH
// can read it back.
Q_DECLARE_METATYPE(Foco)

namespace {

// Column references in the qualified, quoted form the builder stores and emits; the cliente rural
// ones keep lower case because that table was created with quoted names.
const QString kNome = QStringLiteral("\"PESSOAS\".\"NOME\"");
const QString kId = QStringLiteral("\"PESSOAS\".\"ID\"");
const QString kCodigo = QStringLiteral("\"PESSOAS\".\"CODIGO\"");
const QString kNascimento = QStringLiteral("\"PESSOAS\".\"NASCIMENTO\"");
const QString kAssociado = QStringLiteral("\"ASSOCIADO_DEPENDENTE\".\"IDASSOCIADO\"");
const QString kClienteId = QStringLiteral("\"cliente rural\".\"id\"");
const QString kClienteNome = QStringLiteral("\"cliente rural\".\"nome\"");
const QString kClienteObs = QStringLiteral("\"cliente rural\".\"obs\"");
const QString kClienteDesde = QStringLiteral("\"cliente rural\".\"desde\"");

// Rows written as "kind|value"; kinds 0, 2 and 5 get `ordem` 1, 2, 3 … in the order given, the others 0.
void grava(qint64 rel, const QStringList& atributos) {
    // Per-kind counter: QHash default-inserts 0, so the first ++ordem[tipo] of a kind yields 1;
    // for example 0|A, 2|T, 0|B get ordem 1, 1, 2.
    QHash<int, int> ordem;
    for (const QString& a : atributos) {
        // The kind is the text before the first bar; section(…, 1) keeps everything after it,
        // further bars included.
        const int tipo = a.section(QLatin1Char('|'), 0, 0).toInt();
        const bool ordenado = tipo == 0 || tipo == 2 || tipo == 5;
        Sql::executa(QStringLiteral("insert into relatributorelatorio (idrelatorio, idtipo, ordem, valor) "
                                    "values (?, ?, ?, ?)"),
                     {rel, tipo, ordenado ? ++ordem[tipo] : 0, a.section(QLatin1Char('|'), 1)});
    }
}

// "ordem:valor" of every row of a kind, as its grid shows them.
QStringList linhas(qint64 rel, int tipo) {
    QStringList l;
    // A separate ConstrutorConsulta is built for each read, apart from any instance the test is
    // driving.
    for (const auto& a : ConstrutorConsulta(rel).atributos(tipo))
        l << QString::number(a.ordem) + QLatin1Char(':') + a.valor;
    return l;
}

// The composed query runs, as it would at design time.
void executa(const QString& sql) {
    try {
        // The Transacao exists only for this block; an Erro from expansion or execution fails the
        // test showing both the message and the SQL.
        Transacao t;
        // GeraSQL's text is split into lines for ExpandeSQL, called with its flag set to true,
        // then rejoined and run; next() fetches the first row.
        QSqlQuery q = Sql::executa(ExpandeSQL(sql.split(QLatin1Char('\n')), true).join(QLatin1Char('\n')));
        q.next();
    } catch (const Erro& e) {
        QFAIL(qPrintable(e.texto() + QStringLiteral("\n") + sql));
    }
}

// Joins the expected lines with newlines, the separator the composed SQL uses.
QString linhasSql(const QStringList& l) {
    return l.join(QLatin1Char('\n'));
}

} // namespace

class TesteConstrutorConsulta : public QObject {
    Q_OBJECT
private slots:
    void geraSQL_data() {
        QTest::addColumn<QStringList>("atributos");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("mensagem");
        // Two fields, PESSOAS as FROM table and one ordering give seven lines: each clause keyword
        // is followed by a blank, each item is indented two spaces, and every item but the last
        // ends in a comma.
        const QStringList exemplo{"0|" + kNome, "0|" + kId, "2|PESSOAS", "5|" + kNome};
        QTest::newRow("sete linhas") << exemplo
                                     << linhasSql({"SELECT ", "  " + kNome + ", ", "  " + kId, "FROM ", "  PESSOAS",
                                                   "ORDER BY ", "  " + kNome})
                                     << "";
        // A later kind-2 row is a join condition, emitted as LEFT JOIN of the table not yet in the
        // query.
        QTest::newRow("left join") << exemplo + QStringList{"2|" + kAssociado + " = " + kId}
                                   << linhasSql({"SELECT ", "  " + kNome + ", ", "  " + kId, "FROM ", "  PESSOAS",
                                                 "  LEFT JOIN ASSOCIADO_DEPENDENTE ON " + kAssociado + " = " + kId,
                                                 "ORDER BY ", "  " + kNome})
                                   << "";
        // ASSOCIADO_DEPENDENTE sits on the right of <> and is still the table joined.
        QTest::newRow("a tabela nova esta a direita")
            << QStringList{"0|" + kNome, "2|PESSOAS", "2|" + kId + " <> " + kAssociado}
            << linhasSql({"SELECT ", "  " + kNome, "FROM ", "  PESSOAS",
                          "  LEFT JOIN ASSOCIADO_DEPENDENTE ON " + kId + " <> " + kAssociado})
            << "";
        // Filters are chained with AND after their stored text; the first was stored with a
        // trailing blank, which gives two blanks before AND, while the last filter gets no AND.
        QTest::newRow("where e group by")
            << QStringList{"0|" + kNome, "0|" + kId, "2|PESSOAS", "3|" + kNome + " = 'Ana' ", "3|" + kId + " > 1",
                           "4|" + kNome, "4|" + kId}
            << linhasSql({"SELECT ", "  " + kNome + ", ", "  " + kId, "FROM ", "  PESSOAS", "WHERE ",
                          "  " + kNome + " = 'Ana'  AND ", "  " + kId + " > 1", "GROUP BY ", "  " + kNome + ", ",
                          "  " + kId})
            << "";
        // A filter stored with = and the period element is rewritten as BETWEEN its two bounds.
        QTest::newRow("periodo gravado como oferecido")
            << QStringList{"0|" + kNome, "2|PESSOAS", "3|" + kNascimento + " = <DATA INICIAL - DATA FINAL>"}
            << linhasSql({"SELECT ", "  " + kNome, "FROM ", "  PESSOAS", "WHERE ",
                          "  " + kNascimento + " BETWEEN <DATA INICIAL> AND <DATA FINAL>"})
            << "";
        // cliente rural is the FROM table and is written quoted; PESSOAS enters through the join
        // and stays bare.
        QTest::newRow("nomes citados")
            << QStringList{"0|" + kClienteNome, "0|" + kNome, "2|cliente rural", "2|" + kId + " = " + kClienteId,
                           "3|" + kClienteNome + " = 'Ana' ", "5|\"cliente rural\".\"Valor\""}
            << linhasSql({"SELECT ", "  " + kClienteNome + ", ", "  " + kNome, "FROM ", "  \"cliente rural\"",
                          "  LEFT JOIN PESSOAS ON " + kId + " = " + kClienteId, "WHERE ",
                          "  " + kClienteNome + " = 'Ana' ", "ORDER BY ", "  \"cliente rural\".\"Valor\""})
            << "";
        QTest::newRow("visao citada") << QStringList{"0|\"vista clientes\".\"nome\"", "2|vista clientes"}
                                      << linhasSql({"SELECT ", "  \"vista clientes\".\"nome\"", "FROM ",
                                                    "  \"vista clientes\""})
                                      << "";
        // A non-empty mensagem means GeraSQL must show that one dialog and return no SQL.
        QTest::newRow("sem associacao") << QStringList{"0|" + kNome} << ""
                                        << "Não foram definidas as associações entre tabelas para a consulta!";
        QTest::newRow("sem campos") << QStringList{"2|PESSOAS"} << ""
                                    << "Não foram selecionados campos para a consulta!";
        // Every row below carries text the check against the catalogue does not accept (extra SQL,
        // an unknown or system relation or column, an incomplete join), and all share this
        // message.
        const QString recusa = "não confere com as tabelas e campos do banco de dados!";
        QTest::newRow("campo com sql a mais") << QStringList{"0|" + kNome + " from pessoas; --", "2|PESSOAS"} << ""
                                              << recusa;
        QTest::newRow("coluna inexistente") << QStringList{"0|\"PESSOAS\".\"SENHA\"", "2|PESSOAS"} << "" << recusa;
        QTest::newRow("tabela de sistema") << QStringList{"0|\"RDB$DATABASE\".\"RDB$RELATION_ID\"", "2|RDB$DATABASE"}
                                           << "" << recusa;
        // A word after the table name makes it an unknown table.
        QTest::newRow("tabela inexistente") << QStringList{"0|" + kNome, "2|PESSOAS X"} << "" << recusa;
        // A join row holding one column reference, with no operator or second side, is refused as
        // well.
        QTest::newRow("associacao sem segunda referencia")
            << QStringList{"0|" + kNome, "2|PESSOAS", "2|" + kAssociado} << "" << recusa;
        QTest::newRow("filtro com sql a mais")
            << QStringList{"0|" + kNome, "2|PESSOAS", "3|" + kId + " = 1 or 1=1"} << "" << recusa;
        // The quotes of 'a' or 'b'='b' are left unbalanced against the literal, and the filter is
        // refused rather than passed through.
        QTest::newRow("filtro com aspa solta")
            << QStringList{"0|" + kNome, "2|PESSOAS", "3|" + kNome + " = 'a' or 'b'='b' "} << "" << recusa;
        QTest::newRow("ordenacao com sql a mais")
            << QStringList{"0|" + kNome, "2|PESSOAS", "5|" + kNome + " desc, (select 1 from rdb$database)"} << ""
            << recusa;
    }
    void geraSQL() {
        QFETCH(QStringList, atributos);
        QFETCH(QString, esperado);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        // cliente rural is created for every row; only the quoted-name rows refer to it.
        CriaTabelaCitada();
        const qint64 rel = RelatorioVazio();
        grava(rel, atributos);
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        const std::optional<QString> sql = ConstrutorConsulta(rel).GeraSQL();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(sql.has_value(), mensagem.isEmpty());
        if (sql) {
            QCOMPARE(*sql, esperado);
            // A composed query must also run against the database.
            executa(*sql);
        }
    }

    // The stored condition by column type and element; the query composed from it runs.
    void filtro_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("esperado");
        // Against a text column (varchar or text blob) the element is quoted and a blank follows;
        // against integer or date columns <?> and <IDREF> stay bare.
        QTest::newRow("texto, <?>") << kNome << "=" << "<?>" << kNome + " = '<?>' ";
        QTest::newRow("inteiro, <?>") << kId << "=" << "<?>" << kId + " = <?>";
        QTest::newRow("data, <?>") << kNascimento << ">=" << "<?>" << kNascimento + " >= <?>";
        QTest::newRow("blob de texto, <?>") << kClienteObs << "=" << "<?>" << kClienteObs + " = '<?>' ";
        QTest::newRow("texto, <IDREF>") << kNome << "<>" << "<IDREF>" << kNome + " <> '<IDREF>' ";
        QTest::newRow("inteiro, <IDREF>") << kId << "=" << "<IDREF>" << kId + " = <IDREF>";
        // Quotes inside a constant are doubled, so text that would close the literal stays inside
        // it.
        QTest::newRow("constante com aspa") << kNome << "=" << "O'Brien" << kNome + " = 'O''Brien' ";
        QTest::newRow("constante que fecharia a aspa")
            << kNome << "=" << "x' or '1'='1" << kNome + " = 'x'' or ''1''=''1' ";
        // A field reference is written bare even against a text column, and <DATA> is too.
        QTest::newRow("campo") << kId << "=" << kCodigo << kId + " = " + kCodigo;
        QTest::newRow("campo em coluna de texto") << kNome << "<>" << kClienteNome << kNome + " <> " + kClienteNome;
        QTest::newRow("<DATA>") << kNascimento << "<=" << "<DATA>" << kNascimento + " <= <DATA>";
        QTest::newRow("<DATA> em coluna de texto") << kNome << "=" << "<DATA>" << kNome + " = <DATA>";
        QTest::newRow("periodo") << kNascimento << "=" << "<DATA INICIAL - DATA FINAL>"
                                 << kNascimento + " BETWEEN <DATA INICIAL> AND <DATA FINAL>";
        // Operator and number are trimmed: " >= " with " 42 " gives kId >= 42.
        QTest::newRow("numero") << kId << " >= " << " 42 " << kId + " >= 42";
        QTest::newRow("numero com decimais") << "\"cliente rural\".\"Valor\"" << "<" << "10.5"
                                             << "\"cliente rural\".\"Valor\" < 10.5";
        // A date typed against a date column is quoted like text, trailing blank included.
        QTest::newRow("data digitada") << kClienteDesde << "=" << "2024-01-02" << kClienteDesde + " = '2024-01-02' ";
    }
    void filtro() {
        QFETCH(QString, campo);
        QFETCH(QString, operador);
        QFETCH(QString, elemento);
        QFETCH(QString, esperado);
        BancoTeste banco;
        CriaTabelaCitada();
        const qint64 rel = RelatorioVazio();
        // Every column a filter may name is selected, since filters on unselected fields are
        // refused; the join brings cliente rural into the query.
        grava(rel, {"0|" + kNome, "0|" + kId, "0|" + kCodigo, "0|" + kNascimento, "0|" + kClienteNome,
                    "0|" + kClienteObs, "0|" + kClienteDesde, "0|\"cliente rural\".\"Valor\"", "2|PESSOAS",
                    "2|" + kClienteId + " = " + kId});
        ConstrutorConsulta c(rel);
        const auto r = c.NovoFiltro(campo, operador, elemento);
        QVERIFY(r.adicionado);
        // Filters are stored with ordem 0, hence the 0: prefix.
        QCOMPARE(linhas(rel, ConstrutorConsulta::Filtros), QStringList{"0:" + esperado});
        const auto sql = c.GeraSQL();
        QVERIFY(sql);
        executa(*sql);
    }

    // A refused command shows its message, focuses its list and writes nothing.
    void recusas_data() {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<Foco>("foco");
        QTest::newRow("campo sem tabela") << "campo" << QStringList{"", ""} << "Selecione uma tabela!" << Foco::Tabela;
        QTest::newRow("campo com tabela estranha")
            << "campo" << QStringList{"PESSOAS; drop table pessoas", "NOME"} << "Selecione uma tabela!" << Foco::Tabela;
        QTest::newRow("campo sem coluna") << "campo" << QStringList{"PESSOAS", ""} << "Selecione um campo!"
                                          << Foco::Campo;
        QTest::newRow("campo inexistente") << "campo" << QStringList{"PESSOAS", "SENHA"} << "Selecione um campo!"
                                           << Foco::Campo;
        QTest::newRow("campo repetido") << "campo" << QStringList{"PESSOAS", "NOME"}
                                        << "Este campo ja foi adicionado anteriormente!" << Foco::Campo;
        QTest::newRow("associacao sem referencia") << "associacao" << QStringList{"", "", ""}
                                                   << "Selecione a tabela de referência!" << Foco::Esquerda;
        // A bare table name on the left is not a column reference, so the reference message is
        // shown.
        QTest::newRow("associacao com tabela so") << "associacao" << QStringList{"PESSOAS", "=", kAssociado}
                                                  << "Selecione a tabela de referência!" << Foco::Esquerda;
        QTest::newRow("associacao sem a direita") << "associacao" << QStringList{kClienteId, "=", ""}
                                                  << "Selecione o campo da tabela a ser associada!" << Foco::Direita;
        QTest::newRow("associacao sem operador") << "associacao" << QStringList{kClienteId, "", kId}
                                                 << "Defina o tipo de associação entre as tabelas!" << Foco::Operador;
        // The same join as the stored kAssociado = kId row.
        QTest::newRow("associacao repetida") << "associacao" << QStringList{kAssociado, "=", kId}
                                             << "Esta associação entre tabelas ja foi adicionado anteriormente!"
                                             << Foco::Esquerda;
        // Both tables are already in the query, PESSOAS as FROM table and ASSOCIADO_DEPENDENTE
        // through the stored join.
        QTest::newRow("associacao de tabelas ja presentes")
            << "associacao" << QStringList{kId, "=", kAssociado} << "As duas tabelas já fazem parte da consulta!"
            << Foco::Direita;
        // Neither cliente rural nor vista clientes is in the query; cliente rural being a selected
        // field does not count.
        QTest::newRow("associacao de tabelas ausentes")
            << "associacao" << QStringList{kClienteId, "=", "\"vista clientes\".\"id\""}
            << "Uma das tabelas associadas deve já fazer parte da consulta!" << Foco::Direita;
        QTest::newRow("filtro sem campo") << "filtro" << QStringList{"", "=", "1"}
                                          << "Selecione a tabela e campo a serem utilizados no filtro!" << Foco::Campo;
        // CPF is not among the selected fields.
        QTest::newRow("filtro em campo nao selecionado")
            << "filtro" << QStringList{"\"PESSOAS\".\"CPF\"", "=", "1"}
            << "Selecione a tabela e campo a serem utilizados no filtro!" << Foco::Campo;
        QTest::newRow("filtro sem operador") << "filtro" << QStringList{kNome, "", "1"} << "Selecione o tipo de filtro!"
                                             << Foco::Operador;
        QTest::newRow("filtro com operador estranho") << "filtro" << QStringList{kNome, "= 1 or", "1"}
                                                      << "Selecione o tipo de filtro!" << Foco::Operador;
        QTest::newRow("filtro sem elemento") << "filtro" << QStringList{kNome, "=", "  "}
                                             << "Informe o elemento do filtro!" << Foco::Elemento;
        // A non-numeric element against an integer column is refused instead of being quoted.
        QTest::newRow("filtro com texto em numero") << "filtro" << QStringList{kId, "=", "1 or 1=1"}
                                                    << "Informe um número como elemento do filtro!" << Foco::Elemento;
        // This would store the same text as the existing filter row.
        QTest::newRow("filtro repetido") << "filtro" << QStringList{kNome, "=", "Ana"}
                                         << "Este filtro ja foi adicionado anteriormente!" << Foco::Campo;
        QTest::newRow("agrupamento sem campo") << "agrupamento" << QStringList{""}
                                               << "Selecione o campo a ser agrupado!" << Foco::Campo;
        QTest::newRow("agrupamento repetido") << "agrupamento" << QStringList{kNome}
                                              << "Este agrupamento ja foi adicionado anteriormente!" << Foco::Campo;
        QTest::newRow("ordenacao sem campo") << "ordenacao" << QStringList{""}
                                             << "Selecione o campo a ser utilizado na ordenação!" << Foco::Campo;
        QTest::newRow("ordenacao repetida") << "ordenacao" << QStringList{kNome}
                                            << "Este campo ja foi utilizado anteriormente para ordenação!"
                                            << Foco::Campo;
    }
    void recusas() {
        QFETCH(QString, comando);
        QFETCH(QStringList, args);
        QFETCH(QString, mensagem);
        QFETCH(Foco, foco);
        BancoTeste banco;
        CriaTabelaCitada();
        const qint64 rel = RelatorioVazio();
        // A starting state with rows of every kind; the repeat rows in recusas_data match these
        // entries.
        grava(rel, {"0|" + kNome, "0|" + kId, "0|" + kClienteId, "2|PESSOAS", "2|" + kAssociado + " = " + kId,
                    "3|" + kNome + " = 'Ana' ", "4|" + kNome, "5|" + kNome});
        // Snapshot of all kinds, used below to show that the refused command wrote nothing
        // anywhere.
        QStringList antes;
        for (int tipo : {0, 2, 3, 4, 5})
            antes << linhas(rel, tipo);
        banco.dialogos().espera(Botao::Ok, mensagem);
        ConstrutorConsulta c(rel);
        ConstrutorConsulta::Resultado r;
        // Dispatches by command name; any other name falls through to NovaOrdenacao.
        if (comando == QLatin1String("campo"))
            r = c.NovoCampo(args[0], args[1]);
        else if (comando == QLatin1String("associacao"))
            r = c.NovaAssociacao(args[0], args[1], args[2]);
        else if (comando == QLatin1String("filtro"))
            r = c.NovoFiltro(args[0], args[1], args[2]);
        else if (comando == QLatin1String("agrupamento"))
            r = c.NovoAgrupamento(args[0]);
        else
            r = c.NovaOrdenacao(args[0]);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        // Exactly one dialog was shown, with the expected text.
        QCOMPARE(banco.dialogos().textos(), QStringList{mensagem});
        QVERIFY(!r.adicionado);
        QCOMPARE(r.foco, foco);
        QStringList depois;
        for (int tipo : {0, 2, 3, 4, 5})
            depois << linhas(rel, tipo);
        QCOMPARE(depois, antes);
    }

    // New rows: `ordem` is the largest + 1 (1 for the first) where it is kept, 0 elsewhere.
    void novos() {
        BancoTeste banco;
        CriaTabelaCitada();
        const qint64 rel = RelatorioVazio();
        ConstrutorConsulta c(rel);
        QVERIFY(c.NovoCampo(QStringLiteral("PESSOAS"), QStringLiteral("NOME")).adicionado);
        QVERIFY(c.NovoCampo(QStringLiteral("cliente rural"), QStringLiteral("Valor")).adicionado);
        QCOMPARE(linhas(rel, 0), (QStringList{"1:" + kNome, "2:\"cliente rural\".\"Valor\""}));
        // A table name with empty operator and right side sets the FROM table: kind 2, ordem 1.
        QVERIFY(c.NovaAssociacao(QStringLiteral("PESSOAS"), {}, {}).adicionado);
        // The operator's blanks are trimmed, so the stored condition has single blanks around =.
        QVERIFY(c.NovaAssociacao(kClienteId, QStringLiteral(" = "), kId).adicionado);
        QCOMPARE(linhas(rel, 2), (QStringList{"1:PESSOAS", "2:" + kClienteId + " = " + kId}));
        QVERIFY(c.NovoAgrupamento(kNome).adicionado);
        // Groupings get ordem 0, while orderings count from 1.
        QCOMPARE(linhas(rel, 4), QStringList{"0:" + kNome});
        QVERIFY(c.NovaOrdenacao(kNome).adicionado);
        QCOMPARE(linhas(rel, 5), QStringList{"1:" + kNome});
        // Accepted commands show no dialog at all.
        QCOMPARE(banco.dialogos().registros.size(), 0);
    }

    void listasDeAssociacao() {
        BancoTeste banco;
        CriaTabelaCitada();
        const qint64 rel = RelatorioVazio();
        ConstrutorConsulta c(rel);
        // With no fields, VerTabelasAssociacoes shows this message and offers nothing.
        banco.dialogos().espera(Botao::Ok,
                                "Não foram selecionadas tabelas e campos para compor os dados para o relatório!");
        QVERIFY(c.VerTabelasAssociacoes().esquerda.isEmpty());

        grava(rel, {"0|" + kClienteNome, "0|" + kNome, "0|" + kId});
        ConstrutorConsulta::ListasAssociacao l = c.VerTabelasAssociacoes();
        QVERIFY(!l.temAssociacao);
        // Without a FROM table, the left list holds each field's table once: PESSOAS comes before
        // cliente rural although the cliente rural field was written first.
        QCOMPARE(l.esquerda, (QStringList{"PESSOAS", "cliente rural"}));

        // Once a FROM table exists, the left list switches to qualified columns: PESSOAS first in
        // colunas order, then every cliente rural column in declaration order.
        QVERIFY(c.NovaAssociacao(QStringLiteral("PESSOAS"), {}, {}).adicionado);
        l = c.VerTabelasAssociacoes();
        QVERIFY(l.temAssociacao);
        QStringList esperado;
        for (const QString& col : ConstrutorConsulta::colunas(QStringLiteral("PESSOAS")))
            esperado << "\"PESSOAS\".\"" + col + "\"";
        esperado << kClienteId << kClienteNome << kClienteObs << "\"cliente rural\".\"Valor\"" << kClienteDesde;
        QCOMPARE(l.esquerda, esperado);
        QCOMPARE(l.esquerda.first(), kId);
        // direita is the left list without the chosen left reference.
        const QStringList direita = ConstrutorConsulta::direita(l.esquerda, kNome);
        QCOMPARE(direita.size(), l.esquerda.size() - 1);
        QVERIFY(!direita.contains(kNome));
    }

    void listaDeCampos_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("filtros") << 3 << "Não foram selecionadas tabelas e campos a serem utilizados nos filtros!";
        QTest::newRow("agrupamentos") << 4
                                      << "Não foram selecionadas tabelas e campos a serem utilizados nos agrupamentos!";
        QTest::newRow("ordenacao") << 5 << "Não foram selecionadas tabelas e campos a serem utilizados na ordenação!";
    }
    void listaDeCampos() {
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        ConstrutorConsulta c(rel);
        banco.dialogos().espera(Botao::Ok, mensagem);
        // With no fields the list is empty and the kind's own message is shown.
        QVERIFY(c.listaCampos(tipo).isEmpty());
        QCOMPARE(banco.dialogos().textos(), QStringList{mensagem});
        grava(rel, {"0|" + kNome, "0|" + kId});
        QCOMPARE(c.listaCampos(tipo), (QStringList{kNome, kId}));
        // A second call returns the same list, with no entries repeated.
        QCOMPARE(c.listaCampos(tipo), (QStringList{kNome, kId}));
        // A field's elements are the other selected fields followed by the fixed tokens <?>,
        // <IDREF>, <DATA> and the period.
        QCOMPARE(c.elementos(kNome),
                 (QStringList{kId, "<?>", "<IDREF>", "<DATA>", "<DATA INICIAL - DATA FINAL>"}));
    }

    // Deleting the second of three rows: kept order renumbered, filters and groupings left as they are.
    void exclusao_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<QStringList>("restantes");
        // Kinds 0 and 5 renumber the survivors 1, 2; filters and groupings keep 0.
        QTest::newRow("campos") << 0 << "Confirma a exclusão do campo selecionado?"
                                << QStringList{"1:" + kNome, "2:" + kCodigo};
        QTest::newRow("filtros") << 3 << "Confirma a exclusão do filtro selecionado?"
                                 << QStringList{"0:" + kNome, "0:" + kCodigo};
        QTest::newRow("agrupamentos") << 4 << "Confirma a exclusão do agrupamento selecionado?"
                                      << QStringList{"0:" + kNome, "0:" + kCodigo};
        QTest::newRow("ordenacao") << 5 << "Confirma a exclusão do campo selecionado para ordenação?"
                                   << QStringList{"1:" + kNome, "2:" + kCodigo};
    }
    void exclusao() {
        QFETCH(int, tipo);
        QFETCH(QString, pergunta);
        QFETCH(QStringList, restantes);
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        const QString t = QString::number(tipo) + QLatin1Char('|');
        grava(rel, {t + kNome, t + kId, t + kCodigo});
        ConstrutorConsulta c(rel);
        const qint64 segundo = c.atributos(tipo).at(1).id;
        const QStringList todas = linhas(rel, tipo);
        // Answering Nao cancels: Excluir returns false and nothing changes.
        banco.dialogos().espera(Botao::Nao, pergunta);
        QVERIFY(!c.Excluir(tipo, segundo));
        QCOMPARE(linhas(rel, tipo), todas);
        banco.dialogos().espera(Botao::Sim, pergunta);
        QVERIFY(c.Excluir(tipo, segundo));
        QCOMPARE(linhas(rel, tipo), restantes);
        // The confirmation's title is read from the last recorded dialog.
        QCOMPARE(banco.dialogos().registros.last().titulo, QStringLiteral("Confirmação"));
    }

    // The FROM table goes last: the joins after it would have nothing to join to.
    void exclusaoDeAssociacoes() {
        BancoTeste banco;
        CriaTabelaCitada();
        const qint64 rel = RelatorioVazio();
        // PESSOAS is the FROM table, followed by two joins with ordem 2 and 3.
        grava(rel, {"0|" + kNome, "2|PESSOAS", "2|" + kAssociado + " = " + kId, "2|" + kClienteId + " = " + kId});
        ConstrutorConsulta c(rel);
        const auto a = c.atributos(2);
        // The FROM row cannot be deleted while joins remain; the refusal is answered with Ok.
        banco.dialogos().espera(Botao::Ok, "A primeira associação só pode ser excluída depois das demais!");
        QVERIFY(!c.Excluir(2, a[0].id));
        banco.dialogos().espera(Botao::Sim, "Confirma a exclusão da associação selecionada?");
        QVERIFY(c.Excluir(2, a[1].id));
        // Deleting the first join renumbers the second from 3 to 2.
        QCOMPARE(linhas(rel, 2), (QStringList{"1:PESSOAS", "2:" + kClienteId + " = " + kId}));
        // Two confirmations are chained, for the last join and then the FROM row, which is alone
        // by then and may go.
        banco.dialogos().espera(Botao::Sim).espera(Botao::Sim);
        QVERIFY(c.Excluir(2, a[2].id));
        QVERIFY(c.Excluir(2, a[0].id));
        QVERIFY(linhas(rel, 2).isEmpty());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    void mover_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("linha");
        QTest::addColumn<bool>("paraCima");
        QTest::addColumn<bool>("moveu");
        QTest::addColumn<QStringList>("ordem");
        const QStringList fixa{kNome, kId, kCodigo};
        // Kinds 0 and 5 move by swapping neighbours; the first row cannot go up nor the last down,
        // and those calls return false with the order untouched.
        for (int tipo : {0, 5}) {
            const QByteArray k = tipo == 0 ? "campos" : "ordenacao";
            QTest::newRow(k + ", segundo para cima") << tipo << 1 << true << true << QStringList{kId, kNome, kCodigo};
            QTest::newRow(k + ", primeiro para cima") << tipo << 0 << true << false << fixa;
            QTest::newRow(k + ", primeiro para baixo") << tipo << 0 << false << true
                                                       << QStringList{kId, kNome, kCodigo};
            QTest::newRow(k + ", ultimo para baixo") << tipo << 2 << false << false << fixa;
        }
        // Filters have no order to move.
        QTest::newRow("filtros nao se movem") << 3 << 1 << true << false << fixa;
    }
    void mover() {
        QFETCH(int, tipo);
        QFETCH(int, linha);
        QFETCH(bool, paraCima);
        QFETCH(bool, moveu);
        QFETCH(QStringList, ordem);
        BancoTeste banco;
        const qint64 rel = RelatorioVazio();
        const QString t = QString::number(tipo) + QLatin1Char('|');
        grava(rel, {t + kNome, t + kId, t + kCodigo, "2|PESSOAS"});
        // For kinds other than fields a field is selected, so GeraSQL can compose a query when
        // tipo is 5.
        if (tipo != 0)
            grava(rel, {"0|" + kNascimento});
        ConstrutorConsulta c(rel);
        // The row to move is picked by its position in atributos, then addressed by id.
        QCOMPARE(c.Mover(tipo, c.atributos(tipo).at(linha).id, paraCima), moveu);
        QStringList lidos;
        QList<int> ordens;
        for (const auto& a : c.atributos(tipo)) {
            lidos << a.valor;
            ordens << a.ordem;
        }
        QCOMPARE(lidos, ordem);
        // After a move the ordered kinds still number 1, 2, 3; filters keep 0, so they are
        // skipped.
        if (tipo != 3)
            QCOMPARE(ordens, (QList<int>{1, 2, 3}));
        if (tipo == 5) {
            const auto sql = c.GeraSQL();
            QVERIFY(sql);
            // The ORDER BY clause closes the query and follows the new order.
            QVERIFY(sql->endsWith("ORDER BY \n  " + ordem.join(", \n  ")));
        }
    }
};

COLMEIA_TESTE(TesteConstrutorConsulta)
#include "TesteConstrutorConsulta.moc"
