/*
 * Table-driven tests of FormataMascara (display masks), TextoValor (text without a mask),
 * Expressao (formula parsing and evaluation) and MesclaCampos (merging field tags into a
 * template). Each *_data slot adds columns and rows, and its partner slot reads them with QFETCH
 * by the same names and types, so the two must stay in step. The session clock is fixed before
 * every test and released after it, so DATE() in a formula gives 05/03/2024 on any day.
 */
#include "Expressao.h"
#include "Mascara.h"
#include "MesclaCampos.h"
#include "CursorMemoria.h"
#include "FonteDados.h"
#include "Sessao.h"
#include "TesteMain.h"

#include <QDate>
#include <QTest>

// Display masks, data formulas and the merge of field tags.
class TesteFormulas : public QObject {
    Q_OBJECT
private slots:
    void init() { sessao().relogio.fixa(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))); }
    // Released after each test, so code that runs later sees the clock as it was before.
    void cleanup() { sessao().relogio.solta(); }

    void mascaras_data() {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");
        // Numbers arrive as decimal text, as a numeric column delivers them.
        QTest::newRow("milhar e centavos") << "#,##0.00" << QVariant(QStringLiteral("1234567.891")) << "1.234.567,89";
        QTest::newRow("vírgula só") << ",0.00" << QVariant(QStringLiteral("1234.5")) << "1.234,50";
        QTest::newRow("moeda") << "R$ ,0.00" << QVariant(QStringLiteral("-15.5")) << "-R$ 15,50";
        // Halves round away from zero: 2.345 gives 2,35 and -2.345 gives -2,35.
        QTest::newRow("arredonda metade para cima") << "0.00" << QVariant(QStringLiteral("2.345")) << "2,35";
        QTest::newRow("arredonda negativo") << "0.00" << QVariant(QStringLiteral("-2.345")) << "-2,35";
        QTest::newRow("vai um") << "#,##0.00" << QVariant(QStringLiteral("999.999")) << "1.000,00";
        // The double 1.005 is held in binary just below 1.005. The expected 1,01 means the decimal
        // as written is what gets rounded.
        QTest::newRow("double sem ruído") << "0.00" << QVariant(1.005) << "1,01";
        QTest::newRow("decimais opcionais") << "0.0##" << QVariant(QStringLiteral("3.10")) << "3,1";
        QTest::newRow("inteiro mínimo") << "000" << QVariant(7) << "007";
        // -0.001 rounds to zero, and the minus sign is dropped.
        QTest::newRow("zero sem sinal") << "0.00" << QVariant(QStringLiteral("-0.001")) << "0,00";
        // Sections split at ";" stand for positive, negative and zero. The negative section
        // supplies its own parentheses in place of a minus sign.
        QTest::newRow("seções") << "#,##0.00;(#,##0.00);zero" << QVariant(QStringLiteral("-1500")) << "(1.500,00)";
        QTest::newRow("seção do zero") << "#,##0.00;(#,##0.00);zero" << QVariant(0) << "zero";
        QTest::newRow("texto literal") << "0 \"kg\"" << QVariant(12) << "12 kg";
        // A lone # forces no digit, so zero shows nothing.
        QTest::newRow("sem dígitos de máscara") << "#" << QVariant(0) << "";
        QTest::newRow("data") << "dd/mm/yyyy" << QVariant(QDate(2024, 1, 9)) << "09/01/2024";
        QTest::newRow("data por extenso") << "d \"de\" mmmm \"de\" yyyy" << QVariant(QDate(2024, 1, 9)) << "9 de janeiro de 2024";
        // A backslash makes the next character literal, so the eleven digits fill out as
        // 123.456.789-01.
        QTest::newRow("máscara de CPF") << "000\\.000\\.000\\-00;0;_" << QVariant(QStringLiteral("12345678901")) << "123.456.789-01";
        // Null gives empty text, and text that is not a number passes through unchanged.
        QTest::newRow("nulo") << "#,##0.00" << QVariant() << "";
        QTest::newRow("texto comum") << "#,##0.00" << QVariant(QStringLiteral("abc")) << "abc";
        // With an empty mask, decimal text keeps its point (1234.50). TextoValor below gives the
        // same value as 1234,50.
        QTest::newRow("sem máscara: decimal") << "" << QVariant(QStringLiteral("1234.50")) << "1234.50";
    }
    void mascaras() {
        QFETCH(QString, mascara);
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);
        QCOMPARE(FormataMascara(mascara, valor), esperado);
    }

    void textoSemMascara_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("esperado");
        // Without a mask, numeric text takes the decimal comma and keeps its trailing zero. A
        // double prints its shortest form, so 2.5 becomes 2,5.
        QTest::newRow("numeric exato") << QVariant(QStringLiteral("1234.50")) << int(QMetaType::Double) << "1234,50";
        QTest::newRow("double") << QVariant(2.5) << int(QMetaType::Double) << "2,5";
        QTest::newRow("data") << QVariant(QDate(2024, 3, 5)) << int(QMetaType::QDate) << "05/03/2024";
        QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(8, 1, 2))) << int(QMetaType::QDateTime) << "05/03/2024 08:01:02";
        QTest::newRow("texto") << QVariant(QStringLiteral("Ana")) << int(QMetaType::QString) << "Ana";
    }
    void textoSemMascara() {
        QFETCH(QVariant, valor);
        QFETCH(int, tipo);
        QFETCH(QString, esperado);
        // The int column is turned back into a QMetaType, the declared type that selects how the
        // value is rendered.
        QCOMPARE(TextoValor(valor, QMetaType(tipo)), esperado);
    }

    void formulas_data() {
        QTest::addColumn<QString>("expressao");
        QTest::addColumn<QString>("esperado");
        // The lookup below gives VALOR 10.5, so 10.5 * 2 + 1 = 22.
        QTest::newRow("aritmética") << "VALOR * 2 + 1" << "22";
        // Division binds tighter than subtraction: 3 * 3 - 2 = 7.
        QTest::newRow("precedência") << "(1 + 2) * 3 - 4 / 2" << "7";
        QTest::newRow("texto com campo") << "'Sr(a). ' + NOME" << "Sr(a). Ana Souza";
        // & joins values as text, and 10.5 renders as 10,5.
        QTest::newRow("junção com &") << "NOME & ' - ' & VALOR" << "Ana Souza - 10,5";
        QTest::newRow("IF") << "IF(VALOR > 10, 'alto', 'baixo')" << "alto";
        // VALOR > 100 is false and NOT ATIVO is false, so the inner IF runs, and CIDADE = 'Areial'
        // gives 'a'.
        QTest::newRow("IF aninhado e lógico") << "IIF(VALOR > 100 OR NOT ATIVO, 'x', IF(CIDADE = 'Areial', 'a', 'b'))" << "a";
        // COPY counts from 1: COPY(NOME, 1, 3) is 'Ana' and RIGHT(NOME, 5) is 'Souza'. TRIM('  ab
        // ') leaves 2 characters.
        QTest::newRow("funções de texto") << "UPPER(COPY(NOME, 1, 3)) + LOWER(RIGHT(NOME, 5)) + STR(LENGTH(TRIM('  ab ')))" << "ANAsouza2";
        // Brackets allow a field name that contains a space.
        QTest::newRow("campo entre colchetes") << "[DATA NASC]" << "09/01/1990";
        QTest::newRow("datas") << "YEAR([DATA NASC]) + 1" << "1991";
        QTest::newRow("hoje") << "FORMATDATETIME('dd/mm/yyyy', DATE())" << "05/03/2024";
        QTest::newRow("máscara numérica") << "FORMATFLOAT('#,##0.00', VALOR * 1000)" << "10.500,00";
        // Division by zero gives an empty result without setting falha, because the test requires
        // falha to stay empty.
        QTest::newRow("divisão por zero") << "VALOR / 0" << "";
        QTest::newRow("nulo") << "COALESCE(VAZIO, 'nada')" << "nada";
        QTest::newRow("aspas dobradas") << "'d''água'" << "d'água";
        // 10.5 / 3 = 3.5, kept at two places and printed without a trailing zero.
        QTest::newRow("arredonda") << "ROUND(VALOR / 3, 2)" << "3,5";
    }
    void formulas() {
        QFETCH(QString, expressao);
        QFETCH(QString, esperado);
        const Expressao e(expressao);
        QVERIFY2(e.valida(), qPrintable(e.erro()));
        QString falha;
        // The name reaches the lookup as written, and upper-casing it here makes the match ignore
        // case. nullopt means no such field, while an invalid QVariant is a field that is null.
        // COALESCE depends on that difference.
        const QVariant v = e.avalia([](const QString& nome) -> std::optional<QVariant> {
            const QString n = nome.toUpper();
            if (n == QLatin1String("NOME")) return QStringLiteral("Ana Souza");
            if (n == QLatin1String("VALOR")) return 10.5;
            if (n == QLatin1String("CIDADE")) return QStringLiteral("Areial");
            if (n == QLatin1String("ATIVO")) return true;
            if (n == QLatin1String("DATA NASC")) return QDate(1990, 1, 9);
            if (n == QLatin1String("VAZIO")) return QVariant();
            return std::nullopt;
        }, &falha);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QCOMPARE(TextoValor(v), esperado);
    }

    // Expressions are bounded and can reach nothing but the row: bad ones fail with a reason.
    void formulasInvalidas_data() {
        QTest::addColumn<QString>("expressao");
        QTest::newRow("campo inexistente") << "NAOEXISTE + 1";
        QTest::newRow("função desconhecida") << "EXECUTE('delete from pessoas')";
        QTest::newRow("sintaxe") << "1 + * 2";
        QTest::newRow("parêntese aberto") << "(1 + 2";
        QTest::newRow("texto sem fim") << "'abc";
        // 5000 nested parentheses must be refused with a reason in falha.
        QTest::newRow("aninhamento profundo") << QString(5000, QLatin1Char('(')) + QStringLiteral("1") + QString(5000, QLatin1Char(')'));
        // A chain of 3001 terms must be refused as too long.
        QTest::newRow("longa demais") << QStringLiteral("1") + QStringLiteral(" + 1").repeated(3000);
        QTest::newRow("argumentos errados") << "UPPER()";
    }
    void formulasInvalidas() {
        QFETCH(QString, expressao);
        const Expressao e(expressao);
        QString falha;
        // Every field is unknown here, and valida() is not checked. A case may therefore fail at
        // parsing or at evaluation, but it must always set falha and return an invalid QVariant.
        const QVariant v = e.avalia([](const QString&) -> std::optional<QVariant> { return std::nullopt; }, &falha);
        QVERIFY(!falha.isEmpty());
        QVERIFY(!v.isValid());
    }

    void mescla_data() {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("esperado");
        // Tags are written <NAME> and match fields in any case.
        QTest::newRow("tags em qualquer caixa") << "Eu, <nome>, moro na <ENDERECO>." << "Eu, Ana, moro na Rua 1.";
        // The inserted value's own tag comes out as <[OBS]>, so it is not merged again, and its CR
        // LF break is dropped.
        QTest::newRow("valor com a própria tag") << "<OBS>" << "ver <[OBS]> e linha 2";
        // A tag split by a line break is not recognised and stays as written.
        QTest::newRow("tag partida em duas linhas") << "<NO\nME>" << "<NO\nME>";
        QTest::newRow("valor de várias linhas numa só") << "[<ENDERECO>]" << "[Rua 1]";
        // The rich-text value loses its outer {\rtf1 ...} group and its CR LF. What is left is
        // placed inside the template's own group.
        QTest::newRow("rich text sem grupo externo") << "{\\rtf1 <RICO>}" << "{\\rtf1  {\\b x}\\par }";
    }
    void mescla() {
        QFETCH(QString, modelo);
        QFETCH(QString, esperado);
        CursorMemoria c({QStringLiteral("NOME"), QStringLiteral("ENDERECO"), QStringLiteral("OBS"), QStringLiteral("RICO")},
                        {{QStringLiteral("Ana"), QStringLiteral("Rua 1"), QStringLiteral("ver <OBS>\r\n e linha 2"),
                          QStringLiteral("{\\rtf1 {\\b x}\r\n\\par }")}});
        // The cursor is placed on its only row before FonteDados wraps it.
        c.primeiro();
        FonteDados f(&c);
        f.guarda();
        QCOMPARE(MesclaCampos(modelo, &f), esperado);
        // With no data source, the template comes back unchanged.
        QCOMPARE(MesclaCampos(modelo, nullptr), modelo);
    }
};

COLMEIA_TESTE(TesteFormulas)
#include "TesteFormulas.moc"
