/*
 * Exercises the CNAB 240 remittance writer (RemessaCnab240) and return reader (RetornoCnab240)
 * through Qt Test data-driven slots. Every remittance row regenerates the same file from one fixed
 * cedente, two titles, sequence 42 and a fixed timestamp. It then checks one field, given by line
 * and 1-based inclusive positions. The return tests start from the ten-line file that base()
 * builds and read it as is, with other line endings, or after edits that each have to produce one
 * exact error. The refusal tests compare Erro texts: the remittance ones by substring, the return
 * ones in full.
 */
#include "ArquivoCnab.h"
#include "Erro.h"
#include "LinhaCnab240.h"
#include "RemessaCnab240.h"
#include "RetornoCnab240.h"
#include "TesteMain.h"

#include <QTest>

#include <algorithm>

// The CNAB 240 remittance written and the return read, over small files built field by field.
class TesteCnab240 : public QObject {
    Q_OBJECT

    static CedenteCnab cedente() {
        // The name has accents and more than 30 characters, so the header row can check both the
        // accent removal and the cut to 30; the inscription carries punctuation that must not
        // reach the file.
        CedenteCnab c;
        c.banco = 1;
        c.nomeBanco = QStringLiteral("Banco do Brasil");
        c.inscricao = QStringLiteral("12.345.678/0001-95");
        c.convenio = QStringLiteral("1234567");
        c.agencia = QStringLiteral("1234");
        c.dvAgencia = QStringLiteral("5");
        c.conta = QStringLiteral("98765");
        c.dvConta = QStringLiteral("X");
        c.nome = QStringLiteral("Sindicato dos Trabalhadores Rurais de São João");
        c.carteira = QStringLiteral("17");
        return c;
    }

    static QList<TituloRemessa> titulos() {
        TituloRemessa a;
        a.nossoNumero = QStringLiteral("12345670000000001");
        a.numeroDocumento = QStringLiteral("MENS 03/2025");
        a.emissao = QDate(2025, 3, 1);
        a.vencimento = QDate(2025, 3, 10);
        a.valor = Dinheiro::deCentavos(5000);
        a.jurosDia = Dinheiro::deCentavos(3);
        a.pagador.inscricao = QStringLiteral("123.456.789-09");
        a.pagador.nome = QStringLiteral("José Conceição Araújo");
        a.pagador.endereco = QStringLiteral("Sítio Boa Vista, s/n");
        a.pagador.cep = QStringLiteral("58.400-123");
        a.pagador.cidade = QStringLiteral("Campina Grande");
        a.pagador.uf = QStringLiteral("PB");
        TituloRemessa b = a;
        b.nossoNumero = QStringLiteral("12345670000000002");
        // 99999999999 cents fills the 15-position value field as "000099999999999", which the "P:
        // valor máximo" row expects at positions 86-100.
        b.valor = Dinheiro::deCentavos(99999999999);
        // A default Dinheiro serves as no daily interest; the "isento de juros" row expects code 3
        // followed by zeros where a has code 1, date and amount.
        b.jurosDia = Dinheiro();
        return {a, b};
    }

    // Builds one text per title from the file line number, nosso número, movement, amounts in
    // sql() form and the credit date in ISO form, so a whole read can be compared as a single
    // string; a null credit date becomes empty text.
    static QString resumo(const RetornoCnab240& r) {
        QStringList partes;
        for (const TituloRetorno& t : r.titulos())
            partes << QStringLiteral("L%1 %2 mov%3 %4 pago %5 acr %6 créd %7")
                          .arg(t.linha)
                          .arg(t.nossoNumero)
                          .arg(t.movimento)
                          .arg(t.valorNominal.sql(), t.pago.sql(), t.acrescimos.sql(), t.credito.toString(Qt::ISODate));
        return partes.join(QLatin1String(" | "));
    }

    // Three titles (two with movement 6, one with movement 3 and motive "A1"), which makes a
    // ten-line file: file header, lot header, a T and U pair per title, lot trailer and file
    // trailer; the line numbers in retornoRecusado_data refer to this layout.
    static QList<QByteArray> base() {
        return ArquivoCnab::retorno({{"00000000000000101", 6, 5000, 120, 0, 5120},
                                     {"00000000000000102", 6, 7500, 0, 0, 7500},
                                     {"00000000000000103", 3, 2000, 0, 0, 0, "00000000", "A1"}});
    }

private slots:
    // inicio and fim are 1-based and inclusive, as the layout prints them; remessaCampos turns
    // them into a zero-based mid().
    void remessaCampos_data() {
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("esperado");

        QTest::newRow("header: banco, lote, registro") << 1 << 1 << 8 << "00100000";
        QTest::newRow("header: inscrição da empresa") << 1 << 18 << 32 << "212345678000195";
        QTest::newRow("header: convênio") << 1 << 33 << 52 << "1234567             ";
        QTest::newRow("header: agência e conta") << 1 << 53 << 72 << "012345000000098765X ";
        QTest::newRow("header: nome sem acentos, cortado") << 1 << 73 << 102 << "SINDICATO DOS TRABALHADORES RU";
        // Remittance code 1, then 15032025 and 083005 from the timestamp given to the constructor,
        // then 000042 from the sequence 42.
        QTest::newRow("header: remessa, data, hora, sequencial") << 1 << 143 << 163 << "115032025083005000042";
        QTest::newRow("lote: remessa de cobrança") << 2 << 1 << 17 << "00100011R01  060 ";
        QTest::newRow("P: sequencial e segmento") << 3 << 1 << 17 << "0010001300001P 01";
        QTest::newRow("P: nosso número") << 3 << 38 << 58 << "12345670000000001   7";
        QTest::newRow("P: vencimento e valor") << 3 << 78 << 100 << "10032025000000000005000";
        // The due date is 10/03/2025, so interest starts on 11032025, with code 1 and 3 cents a
        // day.
        QTest::newRow("P: juros por dia do dia seguinte") << 3 << 118 << 141 << "111032025000000000000003";
        QTest::newRow("P: moeda real") << 3 << 228 << 229 << "09";
        QTest::newRow("Q: pagador sem acentos") << 4 << 14 << 73
            << "Q 011000012345678909JOSE CONCEICAO ARAUJO                   ";
        QTest::newRow("Q: CEP, cidade, UF") << 4 << 129 << 153 << "58400123CAMPINA GRANDE PB";
        QTest::newRow("P: valor máximo") << 5 << 86 << 100 << "000099999999999";
        QTest::newRow("P: isento de juros") << 5 << 118 << 141 << "300000000000000000000000";
        // Records inside the lot are numbered P1, Q2, P3, Q4, so the second title's Q is number 4.
        QTest::newRow("Q: sequencial 4") << 6 << 9 << 14 << "00004Q";
        // Six records (lot header, four details, lot trailer), two titles and a sum of 5000 +
        // 99999999999 = 100000004999 cents.
        QTest::newRow("trailer de lote: 6 registros, 2 títulos, soma") << 7 << 1 << 46
            << "00100015         00000600000200000100000004999";
        // One lot and eight records in all: file header and trailer plus the six of the lot.
        QTest::newRow("trailer de arquivo: 1 lote, 8 registros") << 8 << 1 << 29 << "00199999         000001000008";
    }

    void remessaCampos() {
        QFETCH(int, linha);
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(QString, esperado);
        // The fixed sequence and timestamp make the header bytes deterministic; the whole file is
        // rebuilt for each row.
        const QByteArray arquivo = RemessaCnab240(cedente(), 42, QDateTime(QDate(2025, 3, 15), QTime(8, 30, 5))).gera(titulos());
        QVERIFY(arquivo.endsWith("\r\n"));
        // Only the final CRLF is chopped before splitting on LF; each line's own CR is stripped
        // next, so every one of the 8 lines must measure exactly 240.
        const QList<QByteArray> linhas = arquivo.chopped(2).split('\n');
        QCOMPARE(linhas.size(), 8);
        for (const QByteArray& l : linhas)
            QCOMPARE(l.chopped(l.endsWith('\r') ? 1 : 0).size(), 240);
        QCOMPARE(QString::fromLatin1(linhas[linha - 1].mid(inicio - 1, fim - inicio + 1)), esperado);
    }

    // Zero value, 10^15 cents (too wide for positions 86-100) and a 16-digit inscription (too wide
    // for 19-33); only a substring of the message is required.
    void remessaRecusada_data() {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("erro");
        QTest::newRow("sem valor") << qint64(0) << "1" << "O boleto 12345670000000001 não tem valor.";
        QTest::newRow("valor acima das 13 posições") << qint64(1000000000000000) << "1" << "não cabe nas posições 86-100";
        QTest::newRow("CPF com dígitos demais") << qint64(100) << "1234567890123456" << "não cabe nas posições 19-33";
    }

    void remessaRecusada() {
        QFETCH(qint64, valor);
        QFETCH(QString, documento);
        QFETCH(QString, erro);
        QList<TituloRemessa> t = titulos();
        // Only the first title is altered, so any refusal comes from it while the second stays
        // valid.
        t[0].valor = Dinheiro::deCentavos(valor);
        t[0].pagador.inscricao = documento;
        try {
            RemessaCnab240(cedente(), 1, QDateTime(QDate(2025, 3, 15), QTime(8, 0))).gera(t);
            QFAIL("a remessa foi gerada");
        } catch (const Erro& e) {
            QVERIFY2(e.texto().contains(erro), qPrintable(e.texto()));
        }
    }

    // CRLF, bare LF, and CRLF followed by a 0x1A end-of-file byte must all read to the same
    // result.
    void retornoLido_data() {
        QTest::addColumn<QByteArray>("fimDeLinha");
        QTest::addColumn<QByteArray>("final");
        QTest::newRow("CR LF") << QByteArray("\r\n") << QByteArray();
        QTest::newRow("LF") << QByteArray("\n") << QByteArray();
        QTest::newRow("marca de fim de arquivo") << QByteArray("\r\n") << QByteArray("\x1a");
    }

    void retornoLido() {
        QFETCH(QByteArray, fimDeLinha);
        QFETCH(QByteArray, final);
        RetornoCnab240 r;
        // Reads with bank 1 and convênio "1234567", matching cedente(); on failure the reader's
        // message is shown.
        QVERIFY2(r.le(ArquivoCnab::junta(base(), fimDeLinha) + final, 1, QStringLiteral("1234567")), qPrintable(r.erro()));
        // L3, L5 and L7 are the file lines of the T segments; the third title has a zero credit
        // date, so its date prints empty.
        QCOMPARE(resumo(r), QStringLiteral("L3 00000000000000101 mov6 50.00 pago 51.20 acr 1.20 créd 2025-03-17 | "
                                           "L5 00000000000000102 mov6 75.00 pago 75.00 acr 0.00 créd 2025-03-17 | "
                                           "L7 00000000000000103 mov3 20.00 pago 0.00 acr 0.00 créd "));
        QCOMPARE(r.titulos()[2].motivos, QStringLiteral("A1"));
        QVERIFY(r.titulos()[0].liquidado() && r.titulos()[2].recusado());
        // Date and sequence are whatever ArquivoCnab::retorno writes into the file header for
        // base().
        QCOMPARE(r.cabecalho().geracao, QDate(2025, 3, 15));
        QCOMPARE(r.cabecalho().sequencial, 7);
    }

    void retornoRecusado_data() {
        // Edits are comma separated and applied in order to base(); removals wait until every
        // other edit is done.
        QTest::addColumn<QString>("mudanca");   // "linha:posição:texto", "-linha" removes, "+" appends a copy of the last,
                                                // "<linha:n" cuts the line to n characters
        QTest::addColumn<QString>("erro");

        QTest::newRow("vazio") << "vazio" << "Linha 1: o arquivo está vazio.";
        QTest::newRow("CNAB 400") << "400" << "Linha 1: a linha tem 400 caracteres; as do formato CNAB 240 têm 240.";
        // The first OFX line, "OFXHEADER:100", has 13 characters.
        QTest::newRow("OFX") << "ofx" << "Linha 1: a linha tem 13 caracteres; as do formato CNAB 240 têm 240.";
        QTest::newRow("linha cortada") << "<5:200" << "Linha 5: a linha tem 200 caracteres; as do formato CNAB 240 têm 240.";
        QTest::newRow("byte nulo") << "4:100:\\0" << "Linha 4: caracteres que não são de texto: o arquivo está danificado.";
        QTest::newRow("outro banco") << "1:1:237" << "Linha 1: o arquivo é do banco 237, não do banco do cedente (001).";
        QTest::newRow("outro convênio") << "1:33:0009999999" << "Linha 1: o arquivo é do convênio \"0009999999\", não do convênio do cedente (\"1234567\").";
        QTest::newRow("remessa") << "1:143:1" << "Linha 1: o arquivo não é um retorno (código remessa / retorno \"1\" na posição 143).";
        QTest::newRow("não começa pelo header") << "-1" << "Linha 1: o arquivo não começa pelo header de arquivo: não é um retorno CNAB 240.";
        QTest::newRow("banco muda no meio") << "6:1:237" << "Linha 6: código do banco 237, diferente do header de arquivo (001).";
        QTest::newRow("lote de pagamentos") << "2:10:20" << "Linha 2: o lote não é de cobrança (tipo de serviço \"20\" nas posições 010-011).";
        QTest::newRow("segmento de remessa") << "4:14:P" << "Linha 4: segmento \"P\" desconhecido num retorno de cobrança (são esperados T e U).";
        QTest::newRow("tipo de registro desconhecido") << "5:8:7" << "Linha 5: tipo de registro \"7\" desconhecido (posição 008).";
        QTest::newRow("registro fora de ordem") << "5:9:00004" << "Linha 5: registro nº 4 do lote fora de ordem (esperado o nº 3).";
        QTest::newRow("movimento de T e U diferentes") << "4:16:09" << "Linha 4: segmento U com o código de movimento 09, diferente do seu segmento T (06).";
        QTest::newRow("valor pago com letras") << "4:80:ABC" << "Linha 4: Valor pago pelo pagador não numérico (posições 078-092).";
        QTest::newRow("data do crédito impossível") << "4:146:31022025" << "Linha 4: Data da efetivação do crédito inválida (posições 146-153).";
        QTest::newRow("liquidação sem crédito") << "4:146:00000000" << "Linha 4: liquidação sem a data do crédito (posições 146-153).";
        QTest::newRow("liquidação sem valor pago") << "6:78:000000000000000" << "Linha 6: liquidação sem o valor pago (posições 078-092).";
        // The lot really has 8 records: its header, six details and its trailer.
        QTest::newRow("contagem do lote") << "9:18:000007" << "Linha 9: o trailer do lote 1 conta 7 registros, mas o lote tem 8.";
        QTest::newRow("contagem de registros do arquivo") << "10:24:000011" << "Linha 10: o trailer de arquivo conta 11 registros, mas o arquivo tem 10.";
        QTest::newRow("contagem de lotes") << "10:18:000002" << "Linha 10: o trailer de arquivo conta 2 lotes, mas o arquivo tem 1.";
        QTest::newRow("sem trailer de arquivo") << "-10" << "Linha 10: o arquivo termina sem o trailer de arquivo: está incompleto.";
        QTest::newRow("cortado no meio do lote") << "-10,-9,-8" << "Linha 8: o arquivo termina sem o trailer do lote 1: está incompleto.";
        QTest::newRow("T sem U") << "-8,9:18:000007" << "Linha 7: segmento T sem o seu segmento U.";
        QTest::newRow("sem header de lote") << "-2" << "Linha 2: registro de detalhe fora de um lote.";
        // "+" repeats the file trailer as an eleventh line.
        QTest::newRow("linha depois do trailer") << "+" << "Linha 11: registro depois do trailer de arquivo.";
    }

    // Builds bad input from base() in one of several ways, then demands that the read fail with
    // the exact message and leave no titles.
    void retornoRecusado() {
        QFETCH(QString, mudanca);
        QFETCH(QString, erro);
        QList<QByteArray> l = base();
        QByteArray dados;
        // Leaves dados empty, so the reader gets a zero-length file.
        if (mudanca == QLatin1String("vazio")) {
        } else if (mudanca == QLatin1String("400")) {
            // 240 + 160 spaces gives lines of 400 characters.
            for (QByteArray& x : l)
                x += QByteArray(160, ' ');
            dados = ArquivoCnab::junta(l);
        } else if (mudanca == QLatin1String("ofx")) {
            dados = "OFXHEADER:100\r\nDATA:OFXSGML\r\n";
        } else {
            QList<int> remover;
            for (const QString& m : mudanca.split(QLatin1Char(','))) {
                if (m.startsWith(u'-')) {
                    remover << m.mid(1).toInt();
                } else if (m == QLatin1String("+")) {
                    // Copies the current last line, which is the file trailer unless an earlier
                    // edit changed it.
                    l << l.last();
                } else if (m.startsWith(u'<')) {
                    const QStringList p = m.mid(1).split(QLatin1Char(':'));
                    l[p[0].toInt() - 1].truncate(p[1].toInt());
                } else {
                    const QStringList p = m.split(QLatin1Char(':'));
                    // The literal \0 becomes a single NUL byte; any other text goes in as Latin-1.
                    const QByteArray texto = p[2] == QLatin1String("\\0") ? QByteArray(1, '\0') : p[2].toLatin1();
                    // The replaced length equals the text length, so the line keeps its size and
                    // only the bytes at the 1-based position change.
                    l[p[0].toInt() - 1].replace(p[1].toInt() - 1, texto.size(), texto);
                }
            }
            std::sort(remover.begin(), remover.end(), std::greater<int>());
            for (const int r : remover)
                l.removeAt(r - 1);
            dados = ArquivoCnab::junta(l);
        }
        RetornoCnab240 r;
        // A failed read must also leave titles() empty, so a half-read file yields no titles.
        QVERIFY(!r.le(dados, 1, QStringLiteral("1234567")));
        QCOMPARE(r.erro(), erro);
        QVERIFY(r.titulos().isEmpty());
    }
};

COLMEIA_TESTE(TesteCnab240)
#include "TesteCnab240.moc"
