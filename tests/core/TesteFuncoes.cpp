/*
 * Checks the shared helper functions through table-driven Qt tests: each `_data` slot lists rows
 * of input and expected result, and the slot of the same name fetches one row per run and
 * compares. `init` resets the session before every test and fixes its clock. `dataValida` relies
 * on that fixed clock for a date typed without a year. The file-copy and version-information tests
 * work on files made in temporary folders. `infoVersao` scripts the one message dialog it expects
 * through the session's dialog pointer and clears that pointer afterwards.
 */
#include "Funcoes.h"
#include "Sessao.h"
#include "TesteMain.h"
#include "DialogosRoteiro.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Document numbers, text, dates, files and version information.
class TesteFuncoes : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function: the reset gives each test a fresh session, and the fixed
    // clock makes date results independent of when the suite runs.
    void init() {
        Sessao::reinicia();
        sessao().relogio.fixa(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    }

    void cpf_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::newRow("formatado") << "529.982.247-25" << true;
        QTest::newRow("so digitos") << "52998224725" << true;
        QTest::newRow("com brancos") << " 529 982 247 25 " << true;
        QTest::newRow("digito errado") << "529.982.247-24" << false;
        // Eleven equal digits pass the check-digit arithmetic, since both computed digits come out
        // as 1, so refusing them needs a separate rule.
        QTest::newRow("digitos iguais") << "111.111.111-11" << false;
        QTest::newRow("zeros") << "000.000.000-00" << false;
        QTest::newRow("curto") << "5299822472" << false;
        QTest::newRow("longo") << "529982247250" << false;
        QTest::newRow("vazio") << "" << false;
        // The weighted sum of the first nine digits is 210, and the first check digit becomes zero
        // in the case where the computed value is ten, as the row name says.
        QTest::newRow("resto dez vira zero") << "123.456.789-09" << true;
    }
    void cpf() {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QCOMPARE(ValidaCPF(texto), valido);
    }

    void cnpj_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("formatado");
        QTest::newRow("formatado") << "11.222.333/0001-81" << true << "11.222.333/0001-81";
        QTest::newRow("so digitos") << "11222333000181" << true << "11.222.333/0001-81";
        QTest::newRow("digito errado") << "11.222.333/0001-82" << false << "";
        QTest::newRow("zeros") << "00.000.000/0000-00" << false << "";
        QTest::newRow("curto") << "1122233300018" << false << "";
        // Only the first fourteen characters count: a fifteenth digit is ignored, and the rest
        // still validates and formats.
        QTest::newRow("alem do decimo quarto ignorado") << "112223330001819" << true << "11.222.333/0001-81";
        // Letters are accepted in the body of the number; formatting keeps them in place and
        // upper-cases input typed in lower case.
        QTest::newRow("alfanumerico") << "12.ABC.345/01DE-35" << true << "12.ABC.345/01DE-35";
        QTest::newRow("alfanumerico minusculo") << "12abc34501de35" << true << "12.ABC.345/01DE-35";
        QTest::newRow("alfanumerico errado") << "12.ABC.345/01DE-36" << false << "";
        // The two check digits must stay numeric even when the body holds letters.
        QTest::newRow("letra no digito verificador") << "12.ABC.345/01DE-3A" << false << "";
    }
    void cnpj() {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(QString, formatado);
        QCOMPARE(ValidaCNPJ(texto), valido);
        // Formatting is compared only for valid rows, so the empty expected value of an invalid
        // row is never used.
        if (valido)
            QCOMPARE(FormataCNPJ(texto), formatado);
    }

    void documento() {
        // The number of digits picks the layout: fourteen digits get the CNPJ mask and eleven get
        // the CPF mask.
        QCOMPARE(FormataDocumento("11222333000181"), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(FormataDocumento("52998224725"), QStringLiteral("529.982.247-25"));
        // Any other length formats to an empty string.
        QCOMPARE(FormataDocumento("123"), QString());
        QCOMPARE(FormataCPF("52998224725"), QStringLiteral("529.982.247-25"));
        QCOMPARE(SoNumeros("a1-b2.c3/ 4"), QStringLiteral("1234"));
    }

    void dataValida_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QDateTime>("valor");
        QTest::newRow("data") << "01/02/2012" << true << QDateTime(QDate(2012, 2, 1), QTime(0, 0));
        QTest::newRow("data e hora") << "01/02/2012 10:30" << true << QDateTime(QDate(2012, 2, 1), QTime(10, 30));
        QTest::newRow("com segundos") << "01/02/2012 10:30:15" << true << QDateTime(QDate(2012, 2, 1), QTime(10, 30, 15));
        QTest::newRow("31 de fevereiro") << "31/02/2012" << false << QDateTime();
        QTest::newRow("sem zeros") << "5/3/2012" << true << QDateTime(QDate(2012, 3, 5), QTime(0, 0));
        // Two-digit years go into a century window: 12 reads as 2012 and 80 as 1980.
        QTest::newRow("ano curto recente") << "05/03/12" << true << QDateTime(QDate(2012, 3, 5), QTime(0, 0));
        QTest::newRow("ano curto antigo") << "05/03/80" << true << QDateTime(QDate(1980, 3, 5), QTime(0, 0));
        // Without a year, the year is taken from the session clock fixed in init.
        QTest::newRow("sem ano") << "05/03" << true << QDateTime(QDate(2026, 3, 5), QTime(0, 0));
        // A time alone is placed on a fixed base date, not on the clock's date.
        QTest::newRow("so hora") << "10:30" << true << QDateTime(QDate(1899, 12, 30), QTime(10, 30));
        QTest::newRow("espacos") << "  01/02/2012  " << true << QDateTime(QDate(2012, 2, 1), QTime(0, 0));
        QTest::newRow("vazio") << "   " << false << QDateTime();
        QTest::newRow("texto") << "abc" << false << QDateTime();
        QTest::newRow("hora invalida") << "01/02/2012 25:00" << false << QDateTime();
        QTest::newRow("formato iso nao") << "2012-02-01" << false << QDateTime();
    }
    void dataValida() {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QFETCH(QDateTime, valor);
        QCOMPARE(DataValida(texto), valida);
        // The converted value is read only for rows that are expected to parse.
        if (valida)
            QCOMPARE(*ConverteDataHora(texto), valor);
    }

    void formataDataHora_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("esperado");
        const QDateTime m(QDate(2012, 3, 5), QTime(14, 7, 9));
        // Double-quoted text is copied literally, and dddd and mmmm give the full Portuguese day
        // and month names.
        QTest::newRow("extenso") << "dddd, dd \"de\" mmmm \"de\" yyyy" << m << "segunda-feira, 05 de março de 2012";
        QTest::newRow("hora minuto") << "hh:nn" << m << "14:07";
        // After an hour code, mm means minutes, not the month, so 14:07 comes out for both nn and
        // mm.
        QTest::newRow("m depois de hora") << "hh:mm" << m << "14:07";
        QTest::newRow("mes abreviado") << "mmm/yyyy" << m << "mar/2012";
        QTest::newRow("arquivo de backup") << "dd_mm_yyyy_hh_nn" << m << "05_03_2012_14_07";
        // An early date shows the weekday name stays right far from the present.
        QTest::newRow("sabado") << "dddd" << QDateTime(QDate(1900, 1, 6), QTime()) << "sábado";
        QTest::newRow("curtos") << "d/m/yy" << m << "5/3/12";
        // Single quotes also mark literal text.
        QTest::newRow("literal simples") << "'dia' dd" << m << "dia 05";
    }
    void formataDataHora() {
        QFETCH(QString, formato);
        QFETCH(QDateTime, momento);
        QFETCH(QString, esperado);
        QCOMPARE(FormataDataHora(formato, momento), esperado);
    }

    void dataPorExtenso() {
        // Unlike dddd in FormataDataHora, the weekday here starts with a capital letter.
        QCOMPARE(DataPorExtenso(QDate(2012, 3, 5)), QStringLiteral("Segunda-feira, 05 de março de 2012"));
        QCOMPARE(DataPorExtenso(QDate(2026, 12, 13)), QStringLiteral("Domingo, 13 de dezembro de 2026"));
    }

    void substitui_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("oque");
        QTest::addColumn<QString>("por");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("remove pontos") << "a.b.c" << "." << "" << "abc";
        // Replacing "ab" in "abb" gives "ab", which contains "ab" again and becomes "a", so
        // replacement repeats until no occurrence is left.
        QTest::newRow("ocorrencia formada pela troca") << "abb" << "ab" << "a" << "a";
        // Matching ignores letter case.
        QTest::newRow("sem diferenca de caixa") << "<modulo> e <MODULO>" << "<MODULO>" << "X" << "X e X";
        // Empty search text returns the input unchanged instead of looping.
        QTest::newRow("oque vazio") << "abc" << "" << "x" << "abc";
        QTest::newRow("nenhuma ocorrencia") << "abc" << "z" << "y" << "abc";
        // A replacement that contains the searched text is not replaced again: "a-a" ends as
        // "aa-aa".
        QTest::newRow("troca contem oque") << "a-a" << "a" << "aa" << "aa-aa";
        // The same holds when the repeated match would only differ in case.
        QTest::newRow("troca contem oque em outra caixa") << "x" << "x" << "X1" << "X1";
        // "aaaa" shrinks to "aa" and then to "a".
        QTest::newRow("encolhe em cadeia") << "aaaa" << "aa" << "a" << "a";
    }
    void substitui() {
        QFETCH(QString, texto);
        QFETCH(QString, oque);
        QFETCH(QString, por);
        QFETCH(QString, esperado);
        QCOMPARE(Substitui(texto, oque, por), esperado);
    }

    void embaralha_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("chave");
        QTest::newRow("senha") << "segredo123" << "colm";
        QTest::newRow("acentos e chave latin1") << "Ação São João" << QString::fromUtf8("Çõlméiã");
        QTest::newRow("vazio") << "" << "colm";
        QTest::newRow("chave vazia") << "abc" << "";
    }
    void embaralha() {
        QFETCH(QString, texto);
        QFETCH(QString, chave);
        // Scrambling twice with the same key must give back the original, so one function both
        // scrambles and unscrambles, and the length never changes.
        const QString e = Embaralha(texto, chave);
        QCOMPARE(Embaralha(e, chave), texto);
        QCOMPARE(e.size(), texto.size());
        // Empty text or an empty key is checked only for the round trip and the length.
        if (!texto.isEmpty() && !chave.isEmpty())
            QVERIFY(e != texto);
    }

    // The settings-file key keeps printable text on one line, so a scrambled password cannot break the file.
    void embaralhaNaoQuebraLinha() {
        // Every printable ASCII character from 0x20 to 0x7E is scrambled, and no result may fall
        // below 0x20, the range of line breaks and other control characters.
        QString todos;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            todos += QChar(c);
        const QString e = Embaralha(todos, QStringLiteral("colm"));
        for (QChar c : e)
            QVERIFY2(c.unicode() >= 0x20, qPrintable(QString::number(c.unicode())));
    }

    void copiaArquivo() {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.bin"), b = dir.filePath("b.bin");
        QByteArray conteudo;
        // 5000 bytes cycling through 251 values, zero bytes included, so any byte altered or
        // dropped by the copy would show.
        for (int i = 0; i < 5000; ++i)
            conteudo += char(i % 251);
        {
            QFile f(a);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
            f.close();
            // The file is reopened so the modification time can be set after the write, which
            // would otherwise replace it.
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), QFileDevice::FileModificationTime);
        }
        QVERIFY(CopiaArquivo(a, b));
        QFile f(b);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), conteudo);
        // The copy carries over the source's modification time.
        QCOMPARE(QFileInfo(b).lastModified(), QFileInfo(a).lastModified());
        // Copying a file onto itself fails, also when the path is spelled differently with "./".
        QVERIFY(!CopiaArquivo(a, a));
        QVERIFY(!CopiaArquivo(a, dir.path() + "/./a.bin"));
        // A missing source fails, and so does a destination folder that does not exist.
        QVERIFY(!CopiaArquivo(dir.filePath("nao.bin"), dir.filePath("c.bin")));
        QVERIFY(!CopiaArquivo(a, dir.filePath("nao/existe/c.bin")));
    }

    void ipLocal() {
        // The pattern allows octets up to 999, so each captured octet is also checked to be at
        // most 255.
        static const QRegularExpression ipv4(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
        const auto m = ipv4.match(IPLocal());
        QVERIFY2(m.hasMatch(), qPrintable(IPLocal()));
        for (int i = 1; i <= 4; ++i)
            QVERIFY(m.captured(i).toInt() <= 255);
    }

    void infoVersao() {
        QStringList lista;
        InfoVersao(QCoreApplication::applicationFilePath(), lista);
        // At least three lines: the third holds the version as four dotted numbers, and the last
        // gives the file type.
        QVERIFY(lista.size() >= 3);
        QVERIFY2(QRegularExpression(QStringLiteral("^Versão : \\d+\\.\\d+\\.\\d+\\.\\d+$")).match(lista[2]).hasMatch(),
                 qPrintable(lista[2]));
        QVERIFY(lista.last().startsWith("Tipo de Arquivo: "));

        DialogosRoteiro d;
        sessao().dialogos = &d;
        // A missing file must raise exactly this one OK dialog and leave the list with its earlier
        // content.
        d.espera(Botao::Ok, "Arquivo não encontrado");
        QStringList vazia{"anterior"};
        InfoVersao("/nao/existe/colmeia", vazia);
        QCOMPARE(vazia, QStringList{"anterior"});
        QCOMPARE(d.pendentes(), 0);
        // Cleared so no later code reaches the stack object d after it is destroyed.
        sessao().dialogos = nullptr;

        // A file without the version block leaves the list unchanged.
        QTemporaryDir dir;
        QFile f(dir.filePath("x"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nada aqui");
        f.close();
        QStringList outra;
        InfoVersao(f.fileName(), outra);
        QVERIFY(outra.isEmpty());
    }
};

COLMEIA_TESTE(TesteFuncoes)
#include "TesteFuncoes.moc"
