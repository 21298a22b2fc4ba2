/*
 * Checks the documents a fresh database already lists as reports: a road guide, a protocol receipt
 * and a printed note. Each test writes a small scenario into a test database, including a second
 * record that must not appear, then looks up the report's id by title and menu. It runs the
 * program binary's `report` command with that id, an id option and `--pdf`, and reads the PDF back
 * as text, one string per page. Scenario writes and the report lookup come before
 * `TDM::reinicia()`, and printing comes last. The margin test instead rewrites the settings file
 * before each of two runs and compares where one word lands.
 */
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "Cenario.h"
#include "ProgramaTeste.h"
#include "Sessao.h"
#include "RelatorioBanco.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace C = CenarioDocumentos;

// The printed guide and protocol receipt that a new installation brings, run as `colmeia report` runs
// them and read back with pdftotext: each prints its own record only, every line once, the right totals.
class TesteRelatoriosDocumentos : public QObject {
    Q_OBJECT

    static qint64 relatorio(const QString& titulo, const QString& menu) {
        // Returns the id of the report row with this title and menu; every test requires it to be
        // above zero before printing.
        return Sql::valor(QStringLiteral("select id from relatorios where titulo=? and menu=?"), {titulo, menu}).toLongLong();
    }

    // `casa` is both the working folder of the run and the prefix of the PDF path, so it must end
    // with a path separator.
    static QStringList imprime(const QString& casa, qint64 relatorio, const QString& opcao, qint64 id) {
        const QString pdf = casa + QStringLiteral("saida.pdf");
        const SaidaPrograma s = RodaPrograma({QStringLiteral("report"), QString::number(relatorio), opcao,
                                              QString::number(id), QStringLiteral("--pdf"), pdf},
                                             casa);
        // On a failed run the program's output goes to the log so the reason is visible; the empty
        // list returned then fails the caller's page-count check.
        if (s.codigo != 0)
            qWarning("%s", qPrintable(s.texto));
        return s.codigo == 0 ? TextoPdfArquivo(pdf) : QStringList();
    }

    static int vezes(const QString& texto, const QString& trecho) {
        // Counts occurrences of `trecho`, case-sensitively; the tests use it to demand exactly one
        // copy of a line, which catches rows printed twice as well as rows from other records.
        return texto.count(trecho);
    }

    // Top-left corner of the first word `palavra` on the PDF's first page, from `pdftotext -bbox`.
    static QPointF canto(const QString& pdf, const QString& palavra) {
        // A run longer than 60 seconds gives up and returns the default point.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(60000))
            return {};
        // Takes the first `<word>` element whose text equals `palavra` exactly, relying on `xMin`
        // coming before `yMin` in the attribute list.
        const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>")
                                    + QRegularExpression::escape(palavra) + QStringLiteral("</word>"));
        const QRegularExpressionMatch m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
        // No match gives (-1, -1), which the caller's `x() >= 0` check rejects.
        return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
    }

private slots:
    void initTestCase() {
        // Every test starts the program binary, so the whole class is skipped when the variable
        // naming it is empty.
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void guia() {
        BancoTeste banco;
        DefineInstituicao(QStringLiteral("Sindicato Rural"), QStringLiteral("11.222.333/0001-81"));
        const qint64 ana = C::pessoa(QStringLiteral("Ana Lima"));
        const qint64 bia = C::pessoa(QStringLiteral("Bia Souza"));
        const qint64 sitio = C::propriedade(ana, QStringLiteral("Sítio Alegre"));
        const qint64 abate = C::natureza(QStringLiteral("Abate")), cria = C::natureza(QStringLiteral("Cria"));
        // Going by the checks below, the arguments are origin property, destination person,
        // requester person and number.
        const qint64 guia = C::guia(sitio, bia, ana, QStringLiteral("GTA-778"));
        C::animal(guia, 10, abate, QStringLiteral("Bovino"), QStringLiteral("M"), QStringLiteral("Faixa Um"));
        C::animal(guia, 5, cria, QStringLiteral("Bovino"), QStringLiteral("F"), QStringLiteral("Faixa Dois"));
        C::animal(guia, 2, abate, QStringLiteral("Suíno"), QStringLiteral("F"), QStringLiteral("Faixa Tres"));
        // A second guide from the same property with 40 animals; none of its lines or its number
        // may reach the printout.
        const qint64 outra = C::guia(sitio, ana, bia, QStringLiteral("GTA-999"));
        C::animal(outra, 40, abate, QStringLiteral("Ovino"), QStringLiteral("M"), QStringLiteral("Faixa Outra"));
        const qint64 id = relatorio(QStringLiteral("GTA"), QStringLiteral("MenuGTA"));
        QVERIFY(id > 0);
        TDM::reinicia();

        const QStringList paginas = imprime(banco.pasta(), id, QStringLiteral("--IDGTA"), guia);
        QCOMPARE(paginas.size(), 1);
        const QString t = paginas.first();
        QVERIFY2(t.contains(QStringLiteral("Guia de trânsito animal (GTA)")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Sítio Alegre (Ana Lima)")));
        QVERIFY(t.contains(QStringLiteral("Destinatário: Bia Souza")));
        QVERIFY(t.contains(QStringLiteral("Requerente: Ana Lima")));
        QVERIFY(t.contains(QStringLiteral("03/06/2024 08:30")));
        // Each of this guide's three lines must print once and only once.
        for (const QString& faixa : {QStringLiteral("Faixa Um"), QStringLiteral("Faixa Dois"), QStringLiteral("Faixa Tres")})
            QCOMPARE(vezes(t, faixa), 1);
        QCOMPARE(vezes(t, QStringLiteral("Faixa Outra")), 0);
        QCOMPARE(vezes(t, QStringLiteral("GTA-999")), 0);
        // The guide's animals add to 10 + 5 + 2 = 17. The lookahead rejects a following digit,
        // comma or dot, so "170" or "17,00" would not pass.
        QVERIFY2(t.contains(QRegularExpression(QStringLiteral("Total de animais: 17(?![,.\\d])"))), qPrintable(t));
    }

    void comprovanteDeProtocolo() {
        BancoTeste banco;
        DefineInstituicao(QStringLiteral("Sindicato Rural"), QStringLiteral("11.222.333/0001-81"));
        const qint64 ana = C::pessoa(QStringLiteral("Ana Lima"));
        const qint64 tipo = C::tipoProtocolo(QStringLiteral("Entrega de documentos"));
        const qint64 nota = C::tipoDocumento(QStringLiteral("Nota fiscal"));
        // The receipt is checked for protocol number 42 printed as "000042", padded to six digits.
        const qint64 p = C::protocolo(42, tipo, ana);
        // The person responsible is written straight into the row before printing.
        Sql::executa(QStringLiteral("update protocolo set responsavel='Carlos Dias' where id=?"), {p});
        C::documento(p, nota, QStringLiteral("DOC-001"), QStringLiteral("1200.50"));
        C::documento(p, nota, QStringLiteral("DOC-002"), QStringLiteral("99.25"));
        C::documento(p, nota, QStringLiteral("DOC-003"), QStringLiteral("0.25"));
        // A second protocol, number 43, with its own document; counting it would make the total
        // 1.305,00.
        const qint64 outro = C::protocolo(43, tipo, ana);
        C::documento(outro, nota, QStringLiteral("DOC-OUTRO"), QStringLiteral("5"));
        const qint64 id = relatorio(QStringLiteral("Comprovante de protocolo"), QStringLiteral("MenuProtocolo"));
        QVERIFY(id > 0);
        TDM::reinicia();

        const QStringList paginas = imprime(banco.pasta(), id, QStringLiteral("--IDPROTOCOLO"), p);
        // Two copies, one per page, each whole.
        QCOMPARE(paginas.size(), 2);
        for (int via = 0; via < 2; ++via) {
            const QString& t = paginas[via];
            QVERIFY2(t.contains(QStringLiteral("Comprovante de protocolo")), qPrintable(t));
            QVERIFY(t.contains(QStringLiteral("Protocolo nº 000042")));
            QVERIFY(t.contains(QStringLiteral("Via: %1").arg(via + 1)));
            QVERIFY(t.contains(QStringLiteral("Ana Lima")));
            QVERIFY(t.contains(QStringLiteral("Carlos Dias")));
            for (const QString& n : {QStringLiteral("DOC-001"), QStringLiteral("DOC-002"), QStringLiteral("DOC-003")})
                QCOMPARE(vezes(t, n), 1);
            QCOMPARE(vezes(t, QStringLiteral("DOC-OUTRO")), 0);
            QVERIFY(t.contains(QStringLiteral("1.200,50")));
            // 1200.50 + 99.25 + 0.25 = 1300.00, printed with a dot between thousands and a decimal
            // comma.
            QVERIFY(t.contains(QStringLiteral("Total: 1.300,00")));
            QVERIFY(t.contains(QStringLiteral("Responsável pela entrega / retirada")));
            QVERIFY(t.contains(QStringLiteral("Funcionário responsável")));
        }
    }
    // The note prints on a pre-printed form: no header, its own fields and every item once, its total.
    void notaFiscal() {
        BancoTeste banco;
        DefineInstituicao(QStringLiteral("Sindicato Rural"), QStringLiteral("11.222.333/0001-81"));
        const qint64 ana = C::pessoa(QStringLiteral("Ana Lima"));
        const qint64 bia = C::pessoa(QStringLiteral("Bia Souza"));
        // Going by the checks below, note 4711 has Ana as sender and Bia as recipient.
        const qint64 n = C::nota(4711, C::natureza(QStringLiteral("Venda de produção")), ana, bia);
        // Property, kind and remarks are set by a direct update; each is then expected on the
        // printed note.
        Sql::executa(QStringLiteral("update notas set idpropriedade=?, especie='Sacas', obs='Entregar pela manhã' "
                                    "where id=?"),
                     {C::propriedade(ana, QStringLiteral("Sítio Alegre")), n});
        C::itemNota(n, C::item(QStringLiteral("Milho Amarelo"), 1), QStringLiteral("2"), QStringLiteral("1000.25"));
        C::itemNota(n, C::item(QStringLiteral("Feijão Preto"), 2), QStringLiteral("3"), QStringLiteral("4.00"));
        C::itemNota(n, C::item(QStringLiteral("Arroz Branco"), 3), QStringLiteral("1"), QStringLiteral("0.50"));
        // A second note, 4712, whose item and number must both be absent.
        const qint64 outra = C::nota(4712, C::natureza(QStringLiteral("Compra")), bia, ana);
        C::itemNota(outra, C::item(QStringLiteral("Soja Outra"), 4), QStringLiteral("9"), QStringLiteral("9"));
        const qint64 id = relatorio(QStringLiteral("Nota fiscal"), QStringLiteral("MenuNotas"));
        QVERIFY(id > 0);
        TDM::reinicia();

        const QStringList paginas = imprime(banco.pasta(), id, QStringLiteral("--IDNOTA"), n);
        QCOMPARE(paginas.size(), 1);
        const QString t = paginas.first();
        QVERIFY2(t.contains(QStringLiteral("Número: 4711")), qPrintable(t));
        // The institution set above must not print, since the form carries no header.
        QCOMPARE(vezes(t, QStringLiteral("Sindicato Rural")), 0);
        QVERIFY(t.contains(QStringLiteral("Remetente: Ana Lima")));
        QVERIFY(t.contains(QStringLiteral("Propriedade: Sítio Alegre")));
        QVERIFY(t.contains(QStringLiteral("Destinatário: Bia Souza")));
        QVERIFY(t.contains(QStringLiteral("Natureza: Venda de produção")));
        QVERIFY(t.contains(QStringLiteral("Espécie: Sacas")));
        QVERIFY(t.contains(QStringLiteral("Entregar pela manhã")));
        for (const QString& item : {QStringLiteral("Milho Amarelo"), QStringLiteral("Feijão Preto"),
                                    QStringLiteral("Arroz Branco")})
            QCOMPARE(vezes(t, item), 1);
        QCOMPARE(vezes(t, QStringLiteral("Soja Outra")), 0);
        QCOMPARE(vezes(t, QStringLiteral("4712")), 0);
        // Quantity times price per line: 2 × 1000.25 = 2000.50, 3 × 4.00 = 12.00 and 1 × 0.50 =
        // 0.50, adding to the 2.013,00 checked next.
        QVERIFY(t.contains(QStringLiteral("2.000,50")));
        QVERIFY2(t.contains(QStringLiteral("Total da nota: 2.013,00")), qPrintable(t));
    }
    // The settings' note margins move the whole printed note: a larger top and left margin push the
    // number down and right, each by its own amount.
    void notaFiscalMargens() {
        BancoTeste banco;
        const qint64 ana = C::pessoa(QStringLiteral("Ana Lima"));
        const qint64 n = C::nota(4711, C::natureza(QStringLiteral("Venda")), ana, ana);
        C::itemNota(n, C::item(QStringLiteral("Milho"), 1), QStringLiteral("1"), QStringLiteral("1"));
        const qint64 id = relatorio(QStringLiteral("Nota fiscal"), QStringLiteral("MenuNotas"));
        TDM::reinicia();
        QPointF cantos[2];
        // Pairs of {top, left}: first no margin, then top 20 and left 40.
        const int margens[2][2] = {{0, 0}, {20, 40}};
        for (int i = 0; i < 2; ++i) {
            // The settings file is opened, changed and saved before each run, so the second run
            // reads the new margins.
            ArquivoIni ini(sessao().arquivoConfig());
            ini.defineInteiro(QStringLiteral("Config"), QStringLiteral("NFMarginTop"), margens[i][0]);
            ini.defineInteiro(QStringLiteral("Config"), QStringLiteral("NFMarginLeft"), margens[i][1]);
            QVERIFY(ini.grava());
            // Each run writes its own PDF, so the two corners come from two separate files.
            const QString pdf = banco.pasta() + QStringLiteral("nota%1.pdf").arg(i);
            const SaidaPrograma s = RodaPrograma({QStringLiteral("report"), QString::number(id), QStringLiteral("--IDNOTA"),
                                                  QString::number(n), QStringLiteral("--pdf"), pdf},
                                                 banco.pasta());
            QVERIFY2(s.codigo == 0, qPrintable(s.texto));
            // The note number "4711" is the reference word; its top-left corner should move by
            // exactly the margin change.
            cantos[i] = canto(pdf, QStringLiteral("4711"));
            QVERIFY(cantos[i].x() >= 0);
        }
        const double dx = cantos[1].x() - cantos[0].x();
        const double dy = cantos[1].y() - cantos[0].y();
        // Both shifts must exceed one unit, so that each margin is shown to move the text on its
        // own. The y shift is positive because `yMin` grows down the page.
        QVERIFY2(dx > 1 && dy > 1, qPrintable(QStringLiteral("dx=%1 dy=%2").arg(dx).arg(dy)));
        // The left margin asked is twice the top one; so is the shift.
        QVERIFY2(qAbs(dx / dy - 2.0) < 0.1, qPrintable(QStringLiteral("dx=%1 dy=%2").arg(dx).arg(dy)));
    }
};

COLMEIA_TESTE(TesteRelatoriosDocumentos)
#include "TesteRelatoriosDocumentos.moc"
