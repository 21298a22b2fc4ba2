/*
 * Issues boletos with EmissaoBoletos, then runs the stored report through the program binary and
 * checks the PDF page by page. The setup fixes the session clock and the institution, and makes a
 * bank account the issuer with a Pix key. One boleto is issued first in a run of its own. The
 * second run's rows, read by its lot and ordered by payer name, are what each page must match.
 * codigosLidos rasterises each page with pdftoppm and reads it with zbarimg, so the decoded QR and
 * barcode are compared with the stored pix and codigobarras.
 */
#include "BancoTeste.h"
#include "EmissaoBoletos.h"
#include "Fixtura.h"
#include "ProgramaTeste.h"
#include "RelatorioBanco.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QProcess>
#include <QTest>

// The stored report "Boleto" of a new installation, run as `colmeia report` runs it: one page per
// boleto of the issuing run, with its line, and the barcode and the Pix QR code that a reader decodes
// back to what was issued.
class TesteBoletoImpresso : public QObject {
    Q_OBJECT

    struct Emitido {
        // The payer name, barcode, typeable line and Pix payload of one issued boleto, as stored.
        QString pagador;
        QString barras;
        QString linha;
        QString pix;
    };

    // What zbarimg reads on a page drawn at 300 dpi: "QR-Code:..." and "I2/5:..." lines.
    static QStringList codigosLidos(const QString& pdf, int pagina, const QString& pasta) {
        // With -singlefile, pdftoppm writes exactly base plus ".png" for the one page that -f and
        // -l select.
        const QString base = pasta + QStringLiteral("pagina");
        QProcess ppm;
        ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                               QStringLiteral("-png"), QStringLiteral("-f"), QString::number(pagina),
                                               QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-singlefile"),
                                               pdf, base});
        // A timeout or a non-zero exit gives an empty list, which then fails the contains checks
        // and prints an empty dump.
        if (!ppm.waitForFinished(60000) || ppm.exitCode() != 0)
            return {};
        QProcess z;
        // -q drops zbarimg's summary, so the output holds only the "type:data" lines.
        z.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), base + QStringLiteral(".png")});
        if (!z.waitForFinished(60000))
            return {};
        return QString::fromUtf8(z.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() {
        // Without COLMEIA_BIN the whole test case is skipped before any slot runs.
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void impresso() {
        BancoTeste banco;
        // The clock is fixed at 2030-03-10 09:00 so that the issue data is stable.
        sessao().relogio.fixa(QDateTime(QDate(2030, 3, 10), QTime(9, 0)));
        DefineInstituicao(QStringLiteral("Sindicato Rural"), QStringLiteral("11.222.333/0001-81"));
        const qint64 idbanco = Sql::valor(QStringLiteral("insert into bancos (codigo, descricao) values (748, 'Sicredi') returning id"))
                                   .toLongLong();
        const qint64 conta = Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta) "
                                                       "values (?, 1, 'Cobrança', '0434.08', '36699') returning id"),
                                        {idbanco})
                                 .toLongLong();
        // cedenteidconta points at the account just made, and the Pix key gives each boleto a Pix
        // payload.
        Sql::executa(QStringLiteral("update configuracoes set cedentecodigo = '36699', cedentecarteira = '1', cedenteidconta = ?, "
                                    "chavepix = 'tesouraria@sindicato.org.br' where modulo = 'COLMEIA'"),
                     {conta});
        QList<qint64> contas;
        for (const QString& nome : {QStringLiteral("Ana Lima"), QStringLiteral("Bia Souza")}) {
            Fixtura::Conta k;
            k.idPessoa = Fixtura::pessoa(nome);
            // The two amounts test the printed formatting checked at the end: 45.9 as 45,90 and
            // 1234.56 as 1.234,56.
            k.valor = nome.startsWith(QLatin1Char('A')) ? QStringLiteral("45.9") : QStringLiteral("1234.56");
            k.descricao = QStringLiteral("Mensalidade de ") + nome;
            contas.append(Fixtura::conta(k));
        }
        // A boleto of another run stays out of this one's pages.
        Fixtura::Conta outra;
        outra.idPessoa = Fixtura::pessoa(QStringLiteral("Caio Fora"));
        EmissaoBoletos e;
        // The first run issues only the other person's boleto, so its lot differs from r.lote.
        QVERIFY(e.emite({Fixtura::conta(outra)}).ok);
        const auto r = e.emite(contas);
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QList<Emitido> emitidos;
        // Ordering by payer name sets which stored boleto each page index must match.
        QSqlQuery q = Sql::executa(QStringLiteral("select p.nome, b.codigobarras, b.linhadigitavel, b.pix from boletos b "
                                                  "join contas c on c.id = b.idconta join pessoas p on p.id = c.idpessoa "
                                                  "where b.lote = ? order by p.nome"),
                                   {r.lote});
        while (q.next())
            emitidos.append({Sql::texto(q.value(0)), q.value(1).toString(), q.value(2).toString(), Sql::texto(q.value(3))});
        QCOMPARE(emitidos.size(), 2);
        // The installation's report titled "Boleto" with an empty menu.
        const qint64 relatorio =
            Sql::valor(QStringLiteral("select id from relatorios where titulo = 'Boleto' and menu = ''")).toLongLong();
        QVERIFY(relatorio > 0);
        TDM::reinicia();

        const QString pdf = banco.pasta() + QStringLiteral("boletos.pdf");
        // The report is run as a child process, given the report id, the lot as IDREF and the
        // output PDF path.
        const SaidaPrograma s = RodaPrograma({QStringLiteral("report"), QString::number(relatorio), QStringLiteral("--IDREF"),
                                              QString::number(r.lote), QStringLiteral("--pdf"), pdf},
                                             banco.pasta());
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        const QStringList paginas = TextoPdfArquivo(pdf);
        QCOMPARE(paginas.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const Emitido& b = emitidos[i];
            const QString& texto = paginas[i];
            QVERIFY2(texto.contains(b.pagador), qPrintable(texto));
            QVERIFY2(!texto.contains(QLatin1String("Caio Fora")), qPrintable(texto));
            const QString l = b.linha;
            // Groups the typeable line as it is printed: 5.5 5.6 5.6, then one digit at position
            // 32 and the rest from 33, which is 14 digits for a 47-digit line.
            const QString formatada = l.left(5) + '.' + l.mid(5, 5) + ' ' + l.mid(10, 5) + '.' + l.mid(15, 6) + ' ' +
                                      l.mid(21, 5) + '.' + l.mid(26, 6) + ' ' + l.mid(32, 1) + ' ' + l.mid(33);
            // The formatted line must appear exactly twice on each page.
            QCOMPARE(texto.count(formatada), 2);
            QVERIFY2(texto.contains(QStringLiteral("Ficha de Compensação")), qPrintable(texto));
            QVERIFY2(texto.contains(QLatin1String("Pague com Pix")), qPrintable(texto));
            // pdftoppm numbers pages from 1, so index i reads page i + 1.
            const QStringList lidos = codigosLidos(pdf, i + 1, banco.pasta());
            QVERIFY2(lidos.contains(QStringLiteral("QR-Code:") + b.pix), qPrintable(lidos.join('\n')));
            QVERIFY2(lidos.contains(QStringLiteral("I2/5:") + b.barras), qPrintable(lidos.join('\n')));
        }
        // Pages follow the name order, so page 0 holds 45,90 and page 1 holds 1.234,56.
        QVERIFY(paginas[0].contains(QLatin1String("45,90")));
        QVERIFY(paginas[1].contains(QLatin1String("1.234,56")));
    }
};

COLMEIA_TESTE(TesteBoletoImpresso)
#include "TesteBoletoImpresso.moc"
