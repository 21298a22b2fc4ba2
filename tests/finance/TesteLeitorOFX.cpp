/*
 * Tests TOFXReader alone, without a database. It reads real files from a shared test folder, small
 * statements built in memory that each show one quirk, and inputs that must be refused with an
 * exact message and line. resumo and itens flatten what was read into strings for comparison.
 * Files are read through Import with a path in OFXFile, and bytes through ImportaDados. Erro holds
 * the refusal text, and after a refusal Extratos is empty and Count is zero.
 */
#include "BancoTeste.h"
#include "TOFXReader.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The statement reader over the files banks and other programs really write, and over small files that
// each show one quirk or one reason to refuse a file.
class TesteLeitorOFX : public QObject {
    Q_OBJECT

    // Per statement "account count sum", statements joined by " | ".
    static QString resumo(const TOFXReader& r) {
        QStringList partes;
        for (const ExtratoOFX& e : r.Extratos()) {
            Dinheiro soma;
            for (const TOFXItem& i : e.Itens)
                soma += i.Value;
            // A statement with no transactions reads as, for example, "455000-5 0 0.00".
            partes << QStringLiteral("%1 %2 %3").arg(e.AccountID).arg(e.Count()).arg(soma.sql());
        }
        return partes.join(QLatin1String(" | "));
    }
    // Each transaction "date value id [description]", joined by " ; ".
    static QString itens(const TOFXReader& r) {
        QStringList partes;
        for (const ExtratoOFX& e : r.Extratos())
            for (const TOFXItem& i : e.Itens)
                partes << QStringLiteral("%1 %2 %3 [%4]").arg(i.Date.toString(Qt::ISODate), i.Value.sql(), i.ID, i.Description);
        return partes.join(QLatin1String(" ; "));
    }
    static QByteArray extrato(const QByteArray& transacoes, const QByteArray& conta = "<ACCTID>123-4\n") {
        return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nCHARSET:1252\n\n<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<STMTRS>\n"
               "<CURDEF>BRL\n<BANKACCTFROM>\n<BANKID>001\n" + conta + "<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n"
               + transacoes + "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>100.00\n</LEDGERBAL>\n</STMTRS>\n</STMTTRNRS>\n"
                              "</BANKMSGSRSV1>\n</OFX>\n";
    }
    // Always uses the FITID F1. The memo argument carries a whole tag line, so tests can swap MEMO
    // for NAME or pass other text.
    static QByteArray transacao(const QByteArray& valor, const QByteArray& data = "20240105",
                                const QByteArray& memo = "<MEMO>Tarifa\n") {
        return "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>" + data + "\n<TRNAMT>" + valor + "\n<FITID>F1\n" + memo + "</STMTTRN>\n";
    }

private slots:
    void arquivosReais_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("recusa");   // the reason, empty when the file is read
        QTest::addColumn<QString>("extratos"); // per statement: account, count, sum
        QTest::addColumn<QString>("memo");     // a description of the last statement with transactions, when checked

        // The last column is one description that must appear among all those read; it is empty
        // when not checked.
        QTest::newRow("dois extratos, CP1252, CR LF") << "asgrim_ofxdata-bb-two-stmtrs.ofx" << ""
            << "455000-5 0 0.00 | 655000-2 36 -3648.66" << "TED-CRÉDITO EM CONTA";
        QTest::newRow("UTF-8 com cabeçalho 1252") << "asgrim_ofxdata-bb.ofx" << "" << "455000-5 1 239.55"
                                                  << "DOC CRÉDITO EM CONTA";
        QTest::newRow("sem conta") << "asgrim_ofxdata-emptyDateTime.ofx" << "Linha 28: extrato sem número de conta." << "" << "";
        QTest::newRow("cartão, & solto") << "asgrim_ofxdata-memoWithAmpersand.ofx" << ""
            << "99999999-9999-9999-9999-999999999999 16 393.82" << "Amazon.Com.Br Amazon & Cloud 3/3";
        QTest::newRow("uma linha") << "asgrim_ofxdata-oneline.ofx" << "" << "XXXXXXXXXXX 8 -1977.10" << "FRAIS TRIMESTRIELS";
        QTest::newRow("fechamentos, fuso") << "asgrim_ofxdata-selfclose.ofx" << "" << "3037198326 5 585.00"
                                           << "CXE     000026 SAQUE";
        QTest::newRow("XML 2.x") << "asgrim_ofxdata-xml.ofx" << "" << "098-121 3 250.00" << "automatic deposit";
        QTest::newRow("cabeçalho com linhas vazias") << "asgrim_ofxdata.ofx" << "" << "098-121 3 250.00" << "automatic deposit";
        QTest::newRow("não é OFX") << "libofx_failing-ofx-file1.xml" << "Linha 1: o arquivo não é um arquivo OFX." << "" << "";
        QTest::newRow("conta vazia") << "libofx_heap-buffer-overflow-1.ofx" << "Linha 4: extrato sem número de conta." << "" << "";
        QTest::newRow("bytes nulos") << "libofx_heap-buffer-overflow-2.ofx" << "Linha 1: o arquivo contém bytes nulos." << "" << "";
        QTest::newRow("tag quebrada") << "libofx_null-ptr-deref-1.ofx" << "Linha 3: tag malformada." << "" << "";
        QTest::newRow("SGML com comentários") << "libofx_ofx_spec160_stmtrs_example.sgml" << "" << "999988 2 -500.00" << "";
        QTest::newRow("XML com comentários") << "libofx_ofx_spec201_stmtrs_example.xml" << "" << "999988 2 -500.00" << "";
        QTest::newRow("OFC") << "libofx_use-after-free.ofx" << "Linha 1: o arquivo não é um arquivo OFX." << "" << "";
        QTest::newRow("vírgula decimal, conta e cartão") << "ofxdataextractor_example.ofx" << ""
            << "1459950-11 18 635.50 | 123412341234 2 327.00" << "Payment - Thank You";
        QTest::newRow("XML vírgula decimal") << "ofxdataextractor_example2.ofx" << "" << "1459950-11 18 635.50"
                                             << "\\Tarifa repasse: 30830691 de \\\\Du\\que";
        QTest::newRow("extratos sem transações") << "ofxdataextractor_example5.ofx" << ""
                                                 << "1459950-11 0 0.00 | 123412341234 0 0.00" << "";
        QTest::newRow("XML numa linha") << "ofxdataextractor_inline.ofx" << "" << "111111-1111 1 -11.79" << "Example";
        QTest::newRow("SGML numa linha") << "ofxparse_bank_medium.ofx" << "" << "12300 000012345678 3 -345.27"
                                         << "POS MERCHANDISE;CONNIE'S HAIR D";
        QTest::newRow("tabulações") << "ofxparse_checking.ofx" << "" << "1452687~7 3 -59.50"
                                    << "RETURNED CHECK FEE, CHECK # 319 FOR $45.33 ON 04/07/11";
        QTest::newRow("data impossível") << "ofxparse_fail_nice_decimal_error.ofx"
                                         << "Linha 36: transação sem data válida (\"201120000000\")." << "" << "";
        QTest::newRow("duas contas") << "ofxparse_multiple_accounts.ofx" << "" << "9100 0 0.00 | 9200 0 0.00" << "";
        QTest::newRow("tags vazias") << "ofxparse_ofx-v102-empty-tags.ofx" << "" << "12345678 1 12.34" << "CBA:Transfer";
        QTest::newRow("investimentos") << "ofxparse_vanguard.ofx"
            << "Linha 11: o arquivo não contém extrato de conta bancária nem de cartão." << "" << "";
    }

    // The shared folder is optional, so without it the test is skipped rather than failed.
    void arquivosReais() {
        QFETCH(QString, arquivo);
        QFETCH(QString, recusa);
        QFETCH(QString, extratos);
        QFETCH(QString, memo);
        if (PastaCompartilhada().isEmpty())
            QSKIP("Sem a pasta compartilhada ../shared: os extratos de teste não estão disponíveis.");
        TOFXReader r;
        r.OFXFile = QDir(PastaCompartilhada()).filePath(QStringLiteral("testdata/ofx/") + arquivo);
        // Import must return true exactly when no refusal is expected, and a refused file must
        // leave the summary empty.
        QCOMPARE(r.Import(), recusa.isEmpty());
        QCOMPARE(r.Erro(), recusa);
        QCOMPARE(resumo(r), extratos);
        if (!memo.isEmpty()) {
            QStringList descricoes;
            for (const ExtratoOFX& e : r.Extratos())
                for (const TOFXItem& i : e.Itens)
                    descricoes << i.Description;
            // On failure, prints every description read, for comparison.
            QVERIFY2(descricoes.contains(memo), qPrintable(descricoes.join(QLatin1String(" ; "))));
        }
    }

    // Every file of the shared folder is in the table above.
    void todosOsArquivosReais() {
        if (PastaCompartilhada().isEmpty())
            QSKIP("Sem a pasta compartilhada ../shared.");
        const QStringList arquivos = QDir(PastaCompartilhada() + QStringLiteral("/testdata/ofx")).entryList(QDir::Files);
        QVERIFY(!arquivos.isEmpty());
        // 25 is the number of rows in arquivosReais_data, so adding a file there without a row
        // fails here.
        QCOMPARE(arquivos.size(), 25);
    }

    void peculiaridades_data() {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("esperado");

        // Every row below must read as this single transaction, except where a row gives its own
        // expected text. The only difference is then the file's form.
        const QByteArray t = transacao("-10.50");
        const QString uma = QStringLiteral("2024-01-05 -10.50 F1 [Tarifa]");
        QTest::newRow("SGML, LF") << extrato(t) << uma;
        QByteArray crlf = extrato(t);
        crlf.replace("\n", "\r\n");
        QTest::newRow("CR LF") << crlf << uma;
        QByteArray crcrlf = extrato(t);
        crcrlf.replace("\n", "\r\r\n");
        QTest::newRow("CR CR LF") << crcrlf << uma;
        QByteArray umaLinha = extrato(t);
        umaLinha.replace("\n", "");
        QTest::newRow("uma linha só") << umaLinha << uma;
        QTest::newRow("sem cabeçalho") << extrato(t).mid(extrato(t).indexOf("<OFX>")) << uma;
        // After lower-casing, the values are restored to their original case so the expected text
        // still matches.
        QTest::newRow("minúsculas") << extrato(t).toLower().replace("tarifa", "Tarifa").replace("f1", "F1") << uma;
        QTest::newRow("XML 2.x com fechamentos")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n"
                          "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><BANKID>1</BANKID><ACCTID>123-4</ACCTID>"
                          "</BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240105</DTPOSTED>"
                          "<TRNAMT>-10.50</TRNAMT><FITID>F1</FITID><MEMO>Tarifa</MEMO></STMTTRN></BANKTRANLIST>"
                          "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>")
            << uma;
        QTest::newRow("folhas com e sem fechamento")
            << extrato("<STMTTRN>\n<TRNTYPE>DEBIT</TRNTYPE>\n<DTPOSTED>20240105\n<TRNAMT>-10.50</TRNAMT>\n<FITID>F1\n"
                       "<MEMO>Tarifa</MEMO>\n</STMTTRN>\n")
            << uma;
        QTest::newRow("ordem trocada, sem CHECKNUM")
            << extrato("<STMTTRN><MEMO>Tarifa<FITID>F1<TRNAMT>-10.50<DTPOSTED>20240105<TRNTYPE>DEBIT</STMTTRN>") << uma;
        QTest::newRow("folha vazia sem fechamento")
            << extrato("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105<TRNAMT>-10.50<FITID>F1<CHECKNUM><MEMO>Tarifa</STMTTRN>")
            << uma;
        // Time and zone after the date are ignored; even 23:59:59 at -3 stays 2024-01-05.
        QTest::newRow("fuso e hora") << extrato(transacao("-10.50", "20240105235959.000[-3:BRT]")) << uma;
        // "-10,5" reads as -10.50.
        QTest::newRow("vírgula decimal") << extrato(transacao("-10,5")) << uma;
        // A third decimal of zero is accepted, while "10.005" is refused in recusas.
        QTest::newRow("terceira casa zero") << extrato(transacao("-10.500")) << uma;
        // "+.5" reads as 0.50.
        QTest::newRow("sinal +, sem inteiros") << extrato(transacao("+.5")) << QStringLiteral("2024-01-05 0.50 F1 [Tarifa]");
        // Known and numeric entities are decoded, while a bare "&" and the unknown "&x;" are kept
        // as they are.
        QTest::newRow("entidades e & solto")
            << extrato(transacao("1", "20240105", "<MEMO>A &amp; B &lt;C&gt; &#233;&#xE7; R&D &x;\n"))
            << QStringLiteral("2024-01-05 1.00 F1 [A & B <C> éç R&D &x;]");
        // A line break inside a value collapses to one space.
        QTest::newRow("valor quebrado em linhas")
            << extrato(transacao("1", "20240105", "<MEMO>PAGAMENTO DE\r\n   TITULO\n")) << QStringLiteral("2024-01-05 1.00 F1 [PAGAMENTO DE TITULO]");
        // A trailing comment is dropped, even when it contains a tag, and so are the spaces before
        // it.
        QTest::newRow("comentário depois do valor")
            << extrato(transacao("1", "20240105", "<MEMO>Tarifa   <!-- <STMTTRN> -->\n"))
            << QStringLiteral("2024-01-05 1.00 F1 [Tarifa]");
        QTest::newRow("NAME sem MEMO") << extrato(transacao("1", "20240105", "<NAME>Fulano\n"))
                                       << QStringLiteral("2024-01-05 1.00 F1 [Fulano]");
        // MEMO is taken over NAME even though NAME comes first.
        QTest::newRow("MEMO antes de NAME") << extrato(transacao("1", "20240105", "<NAME>Fulano\n<MEMO>Aluguel\n"))
                                            << QStringLiteral("2024-01-05 1.00 F1 [Aluguel]");
        // The same description in CP1252 bytes and in UTF-8 bytes must read alike.
        QTest::newRow("CP1252") << extrato(transacao("1", "20240105", "<MEMO>CR\xC9" "DITO \x80\n"))
                                << QStringLiteral("2024-01-05 1.00 F1 [CRÉDITO €]");
        QTest::newRow("UTF-8") << extrato(transacao("1", "20240105", "<MEMO>CR\xC3\x89" "DITO \xE2\x82\xAC\n"))
                               << QStringLiteral("2024-01-05 1.00 F1 [CRÉDITO €]");
        // The ACCTID inside BANKACCTTO does not replace the statement's account.
        QTest::newRow("conta de destino não é a do extrato")
            << extrato("<STMTTRN><TRNTYPE>XFER<DTPOSTED>20240105<TRNAMT>1<FITID>F1<MEMO>Tarifa"
                       "<BANKACCTTO><BANKID>2<ACCTID>999<ACCTTYPE>SAVINGS</BANKACCTTO></STMTTRN>")
            << QStringLiteral("2024-01-05 1.00 F1 [Tarifa]");
    }

    void peculiaridades() {
        QFETCH(QByteArray, dados);
        QFETCH(QString, esperado);
        TOFXReader r;
        QVERIFY2(r.ImportaDados(dados), qPrintable(r.Erro()));
        QCOMPARE(itens(r), esperado);
        QCOMPARE(r.Extratos().size(), 1);
        const ExtratoOFX& e = r.Extratos().first();
        QCOMPARE(e.AccountID, QStringLiteral("123-4"));
        // With one transaction the initial balance must be the ledger balance minus its value.
        QCOMPARE((e.LedgerBalance - e.InitialBalance).sql(), e.Itens.first().Value.sql());
    }

    void membrosDoExtrato() {
        TOFXReader r;
        QVERIFY(r.ImportaDados(extrato(transacao("-10.50") + "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20240106<TRNAMT>30"
                                                              "<FITID>F2<CHECKNUM>000123<MEMO>Cheque</STMTTRN>")));
        const ExtratoOFX& e = r.Extratos().first();
        // BANKID "001" is read as the integer 1.
        QCOMPARE(e.BankID, 1);
        QCOMPARE(e.AccountType, QStringLiteral("CHECKING"));
        QCOMPARE(e.LedgerBalance.sql(), QStringLiteral("100.00"));
        // 100.00 - (-10.50 + 30.00) = 80.50.
        QCOMPARE(e.InitialBalance.sql(), QStringLiteral("80.50"));
        QCOMPARE(e.Itens[1].TransType, QStringLiteral("CHECK"));
        // CHECKNUM keeps its leading zeros as Document.
        QCOMPARE(e.Itens[1].Document, QStringLiteral("000123"));
        QCOMPARE(r.Count(), 2);
    }

    void recusas_data() {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("erro");

        const QByteArray boa = transacao("1");
        QTest::newRow("vazio") << QByteArray() << "Linha 1: o arquivo não é um arquivo OFX.";
        QTest::newRow("sem extrato") << QByteArray("<OFX><SIGNONMSGSRSV1></SIGNONMSGSRSV1></OFX>")
                                     << "Linha 1: o arquivo não contém extrato de conta bancária nem de cartão.";
        QByteArray nulo = extrato(boa);
        nulo.insert(nulo.indexOf("<MEMO>"), '\0');
        QTest::newRow("byte nulo") << nulo << "Linha 22: o arquivo contém bytes nulos.";
        QTest::newRow("tag sem >") << extrato("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED 20240105\n</STMTTRN>\n")
                                   << "Linha 17: tag malformada.";
        QTest::newRow("<<") << extrato("<<STMTTRN>\n") << "Linha 17: tag malformada.";
        QTest::newRow("fechamento sem abertura") << extrato(boa + "</STMTTRS>\n")
                                                 << "Linha 24: tag de fechamento </STMTTRS> sem abertura.";
        QByteArray semFim = extrato(boa);
        semFim.chop(QByteArray("</OFX>\n").size());
        QTest::newRow("sem </OFX>") << semFim << "Linha 30: o arquivo termina sem </OFX>.";
        QTest::newRow("comentário sem fim") << extrato("<!-- aberto\n") << "Linha 17: comentário sem fim.";
        QTest::newRow("sem conta") << extrato(boa, "") << "Linha 9: extrato sem número de conta.";
        QTest::newRow("conta vazia") << extrato(boa, "<ACCTID>\n") << "Linha 9: extrato sem número de conta.";
        // A transaction on one line is reported at its STMTTRN line, 17. A bad date or amount is
        // reported at its own line, 19 or 20.
        QTest::newRow("sem data") << extrato("<STMTTRN><TRNAMT>1<FITID>F1</STMTTRN>\n") << "Linha 17: transação sem data válida.";
        QTest::newRow("data impossível") << extrato(transacao("1", "20240230"))
                                         << "Linha 19: transação sem data válida (\"20240230\").";
        QTest::newRow("data curta") << extrato(transacao("1", "2024015")) << "Linha 19: transação sem data válida (\"2024015\").";
        QTest::newRow("sem valor") << extrato("<STMTTRN><DTPOSTED>20240105<FITID>F1</STMTTRN>\n")
                                   << "Linha 17: transação sem valor válido.";
        QTest::newRow("valor vazio") << extrato(transacao("")) << "Linha 20: transação sem valor válido (\"\").";
        QTest::newRow("símbolo de moeda") << extrato(transacao("R$ 10,00"))
                                          << "Linha 20: transação sem valor válido (\"R$ 10,00\").";
        QTest::newRow("dólar") << extrato(transacao("$120")) << "Linha 20: transação sem valor válido (\"$120\").";
        QTest::newRow("dois separadores") << extrato(transacao("1,234.56"))
                                          << "Linha 20: transação sem valor válido (\"1,234.56\").";
        QTest::newRow("terceira casa") << extrato(transacao("10.005")) << "Linha 20: transação sem valor válido (\"10.005\").";
        // Fourteen integer digits are refused.
        QTest::newRow("grande demais") << extrato(transacao("12345678901234.00"))
                                       << "Linha 20: transação sem valor válido (\"12345678901234.00\").";
        // 256 characters are refused; limiteDasColunas shows that 255 are accepted.
        QTest::newRow("FITID de 256") << extrato("<STMTTRN><DTPOSTED>20240105<TRNAMT>1<FITID>" + QByteArray(256, 'x')
                                                 + "</STMTTRN>\n")
                                      << "Linha 17: <FITID> com mais de 255 caracteres.";
        // 255 ASCII bytes plus one character taking two bytes make 256 characters, and the limit
        // counts characters rather than bytes.
        QTest::newRow("MEMO de 256") << extrato(transacao("1", "20240105", "<MEMO>" + QByteArray(255, 'x') + "\xC3\xA9\n"))
                                     << "Linha 17: descrição com mais de 255 caracteres.";
        QByteArray fundo;
        // One hundred unclosed opening tags go beyond the nesting the reader allows.
        for (int i = 0; i < 100; ++i)
            fundo += "<A>";
        QTest::newRow("aninhamento sem fim") << extrato(fundo) << "Linha 17: elementos aninhados demais.";
        QTest::newRow("saldo inválido")
            << extrato(boa).replace("<BALAMT>100.00", "<BALAMT>1.000,00") << "Linha 26: saldo inválido \"1.000,00\".";
    }

    // A refused file gives nothing, not even what was read before the fault.
    void recusas() {
        QFETCH(QByteArray, dados);
        QFETCH(QString, erro);
        TOFXReader r;
        // A good read first shows that the later refusal also clears what the earlier read left
        // behind.
        QVERIFY(r.ImportaDados(extrato(transacao("1"))));
        QCOMPARE(r.Count(), 1);
        QVERIFY(!r.ImportaDados(dados));
        QCOMPARE(r.Erro(), erro);
        QVERIFY(r.Extratos().isEmpty());
        QCOMPARE(r.Count(), 0);
    }

    void limiteDasColunas() {
        TOFXReader r;
        // A FITID of 255 and a description of 254 ASCII bytes plus one two-byte character, which
        // is 255 characters in 256 bytes, are both accepted.
        QVERIFY2(r.ImportaDados(extrato("<STMTTRN><DTPOSTED>20240105<TRNAMT>1<FITID>" + QByteArray(255, 'x') + "<MEMO>"
                                         + QByteArray(254, 'x') + "\xC3\xA9</STMTTRN>\n")),
                 qPrintable(r.Erro()));
        QCOMPARE(r.Extratos().first().Itens.first().Description.size(), 255);
    }

    void arquivoInexistente() {
        QTemporaryDir dir;
        TOFXReader r;
        r.OFXFile = dir.filePath(QStringLiteral("nada.ofx"));
        QVERIFY(!r.Import());
        // The refusal message for a missing file begins with this text, and nothing is read.
        QVERIFY(r.Erro().startsWith(QStringLiteral("Não foi possível abrir o arquivo")));
        QVERIFY(r.Extratos().isEmpty());
    }
};

COLMEIA_TESTE(TesteLeitorOFX)
#include "TesteLeitorOFX.moc"
