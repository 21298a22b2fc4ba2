// Reading a 50,000-transaction statement: our reader against ofxdump (libofx) and against a bare scan
// that only counts "<STMTTRN>" in the same bytes; then booking it into an empty account against the
// plain prepared INSERTs of the same rows.
#include "Dinheiro.h"
#include "Erro.h"
#include "ImportacaoOFX.h"
#include "Sessao.h"
#include "SessaoBench.h"
#include "Sql.h"
#include "TDM.h"
#include "TOFXReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Each check compares against this count: the reader's Count(), the scan's tally of "<STMTTRN>"
// and the import's `importados`.
constexpr int kTransacoes = 50000;

// Sorts a copy and takes index size/2. For the nine reads that is index 4, the true middle. For
// the three import rounds it is index 1. For an even count it is the upper of the two middle
// values.
double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A bank's SGML statement, Windows-1252 like the Brazilian banks', CR LF, one element a line.
QByteArray geraExtrato() {
    QByteArray s = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
                   "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n"
                   "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<DTSERVER>20240131120000[-3:BRT]\r\n<LANGUAGE>POR\r\n"
                   "</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n"
                   "<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>\r\n<CURDEF>BRL\r\n<BANKACCTFROM>\r\n<BANKID>001\r\n"
                   "<ACCTID>30371983-26\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
                   "<DTSTART>20200101120000[-3:BRT]\r\n<DTEND>20240131120000[-3:BRT]\r\n";
    // Each transaction block below runs to about this many bytes, so 50,000 × 230 ≈ 11.5 MB is
    // reserved up front and the appends in the loop rarely reallocate.
    s.reserve(kTransacoes * 230);
    const QDate inicio(2020, 1, 1);
    for (int i = 0; i < kTransacoes; ++i) {
        // Two transactions in three are debits: i = 0 is a credit, and i = 1 and 2 are debits.
        const bool debito = i % 3 != 0;
        // Amounts run from 100 to 500,099 cents. For example, i = 1 gives 100 + 7919 = 8019 cents.
        const qint64 centavos = 100 + (i * 7919) % 500000;
        // The whole part, a dot, then the cents padded to two digits. 8019 as a debit becomes
        // "-80.19", and 105 becomes "1.05" because rightJustified pads "5" to "05".
        const QByteArray valor = (debito ? "-" : "") + QByteArray::number(centavos / 100) + '.'
                                 + QByteArray::number(centavos % 100).rightJustified(2, '0');
        // The posting date moves one day every 40 transactions, and FITID and CHECKNUM grow with i
        // so every transaction is distinct. The memo carries one byte above 0x7F, so the reader
        // has to go through the 1252 charset. The literal is split after the \x escape because a
        // following hex digit such as "D" would otherwise be read into the escape.
        s += "<STMTTRN>\r\n<TRNTYPE>" + QByteArray(debito ? "DEBIT" : "CREDIT") + "\r\n<DTPOSTED>"
             + inicio.addDays(i / 40).toString(QStringLiteral("yyyyMMdd")).toLatin1() + "120000[-3:BRT]\r\n<TRNAMT>" + valor
             + "\r\n<FITID>" + QByteArray::number(20200101000000LL + i) + "\r\n<CHECKNUM>" + QByteArray::number(100000 + i)
             + "\r\n<MEMO>" + (debito ? QByteArray("PAGAMENTO T\xCD" "TULO ") : QByteArray("CR\xC9" "DITO TED "))
             + QByteArray::number(i) + "\r\n</STMTTRN>\r\n";
    }
    // Closes the transaction list, adds a zero ledger balance and closes every block the header
    // opened.
    s += "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>0.00\r\n<DTASOF>20240131\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
         "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
    return s;
}

// Reads the whole file into memory and throws Erro when it cannot be opened.
QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("não foi possível ler ") + arquivo);
    return f.readAll();
}

// The timing includes building the reader and its whole Import. A failed import or a count other
// than kTransacoes throws with the reader's own message. nsecsElapsed/1e6 keeps fractional
// milliseconds.
double leitor(const QString& arquivo) {
    QElapsedTimer t;
    t.start();
    TOFXReader r;
    r.OFXFile = arquivo;
    if (!r.Import() || r.Count() != kTransacoes)
        throw Erro(QStringLiteral("leitura errada: ") + r.Erro());
    return t.nsecsElapsed() / 1e6;
}

// The file read is inside the timing, so the scan pays for the same disk read as the reader. After
// each hit the pointer skips the 9 bytes of the tag, and memmem returns null once no tag is left,
// ending the loop.
double varredura(const QString& arquivo) {
    QElapsedTimer t;
    t.start();
    const QByteArray d = le(arquivo);
    int n = 0;
    const char* p = d.constData();
    const char* fim = p + d.size();
    while ((p = static_cast<const char*>(memmem(p, fim - p, "<STMTTRN>", 9)))) {
        ++n;
        p += 9;
    }
    if (n != kTransacoes)
        throw Erro(QStringLiteral("varredura errada"));
    return t.nsecsElapsed() / 1e6;
}

// Output and errors go to the null device, so capturing them is not part of the measured time. The
// wait allows up to 1,800,000 ms (30 minutes), and a timeout or crash throws.
double ofxdump(const QString& programa, const QString& arquivo) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(programa, {arquivo});
    if (!p.waitForFinished(1800000) || p.exitStatus() != QProcess::NormalExit)
        throw Erro(QStringLiteral("ofxdump não terminou"));
    return t.nsecsElapsed() / 1e6;
}

// "update or insert … matching (codigo)" keeps a single bank row across calls and returns its id.
// Each call then adds a new account named after `n`, so every import or insert round starts on an
// empty account.
qint64 contaNova(int n) {
    const qint64 banco = Sql::valor(QStringLiteral("update or insert into bancos (codigo, descricao) values (1, 'Banco') "
                                                   "matching (codigo) returning id"))
                             .toLongLong();
    return Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta) "
                                     "values (?, 1, ?, '0001-9', '30371983-26') returning id"),
                      {banco, QStringLiteral("Conta %1").arg(n)})
        .toLongLong();
}

// The account is created before the timer starts, so only ImportacaoOFX::importa is measured. The
// result must report success, exactly one statement and all kTransacoes rows imported.
double importa(const QString& arquivo, int n) {
    const qint64 id = contaNova(n);
    QElapsedTimer t;
    t.start();
    const ImportacaoOFX::Resultado r = ImportacaoOFX(Sql::banco()).importa(id, arquivo);
    const double ms = t.nsecsElapsed() / 1e6;
    if (!r.ok || r.extratos.size() != 1 || r.extratos[0].importados != kTransacoes)
        throw Erro(QStringLiteral("importação errada: ") + r.mensagem);
    return ms;
}

// The floor: the same rows, already in memory, through one prepared INSERT in one transaction.
double insercoes(const TOFXReader& lido, int n) {
    const qint64 id = contaNova(n);
    QElapsedTimer t;
    t.start();
    // All the inserts run inside this one Transacao, confirmed only after the last row.
    Transacao x;
    QSqlQuery q = Sql::consulta();
    // The amount arrives as text from Dinheiro::sql() and is cast through varchar to
    // numeric(15,2).
    q.prepare(QStringLiteral("insert into movimento_contas (idconta, idtipo, data, codigo, descricao, valor, importado, status) "
                             "values (?, ?, ?, ?, ?, cast(cast(? as varchar(20)) as numeric(15,2)), 1, 1)"));
    for (const TOFXItem& i : lido.Extratos().first().Itens) {
        q.addBindValue(id);
        // The sign is carried by idtipo and the stored value is absolute. -80.19 becomes idtipo 2
        // with valor 80.19, and a credit becomes idtipo 1.
        q.addBindValue(i.Value < Dinheiro() ? 2 : 1);
        q.addBindValue(i.Date);
        q.addBindValue(i.ID);
        q.addBindValue(i.Description);
        q.addBindValue(Dinheiro::deCentavos(qAbs(i.Value.centavos())).sql());
        if (!q.exec())
            throw Erro(QStringLiteral("inserção recusada"));
    }
    x.confirma();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Line buffering makes each round's line appear as soon as it is printed, even when stdout is
    // a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SessaoBench bench;
    // The benchmark stops with exit code 1 before writing anything when ofxdump is not on the
    // PATH.
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("ofxdump"));
    if (programa.isEmpty()) {
        std::fprintf(stderr, "ofxdump não encontrado: instale o pacote ofx (scripts/install-deps.sh)\n");
        return 1;
    }
    try {
        const QString arquivo = bench.dir.filePath(QStringLiteral("extrato.ofx"));
        {
            // The inner block closes the QFile, so the whole statement is on disk before any
            // reader opens it.
            QFile f(arquivo);
            if (!f.open(QIODevice::WriteOnly) || f.write(geraExtrato()) < 0)
                throw Erro(QStringLiteral("não foi possível gravar o extrato"));
        }
        std::printf("extrato: %d transações, %lld bytes\n", kTransacoes, static_cast<long long>(QFileInfo(arquivo).size()));
        QList<double> tLeitor, tVarredura;
        // ofxdump grows faster than the file (minutes at this size): one run.
        const double o = ofxdump(programa, arquivo);
        // Nine rounds of each, alternating the reader and the scan; the median is the
        // fifth-fastest time.
        for (int i = 0; i < 9; ++i) {
            tLeitor << leitor(arquivo);
            tVarredura << varredura(arquivo);
        }
        const double l = mediana(tLeitor), v = mediana(tVarredura);
        std::printf("leitura (medianas): TOFXReader %.1f ms, ofxdump %.1f ms, varredura de <STMTTRN> %.2f ms\n", l, o, v);

        // The database is created only after the read timings, so its setup does not overlap them.
        sessao().config.PathBanco = QDir::toNativeSeparators(bench.criaBanco(QStringLiteral("OFX.FDB")));
        dm().conecta();
        dm().abreConfiguracao();
        // The statement is read once outside any timing; insercoes takes its rows from this
        // reader.
        TOFXReader lido;
        lido.OFXFile = arquivo;
        lido.Import();
        QList<double> tImporta, tInsere;
        // Three rounds, each taking its own accounts: 0, 2 and 4 for importa and 1, 3 and 5 for
        // insercoes.
        for (int i = 0; i < 3; ++i) {
            tImporta << importa(arquivo, 2 * i);
            tInsere << insercoes(lido, 2 * i + 1);
            std::printf("rodada %d: importação %.0f ms, INSERTs preparados %.0f ms\n", i + 1, tImporta.last(), tInsere.last());
        }
        const double im = mediana(tImporta), in = mediana(tInsere);
        TDM::reinicia();
        // Each ratio divides the reader's (or the import's) median by the other side's. A ratio of
        // 0.05 would mean the reader takes a twentieth of ofxdump's time.
        std::printf("BENCH ofx-read ratio=%.4f target=0.05\n", l / o);
        std::printf("BENCH ofx-read-scan ratio=%.2f target=10\n", l / v);
        std::printf("BENCH ofx-import ratio=%.2f target=2\n", im / in);
    } catch (const Erro& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.texto()));
        TDM::reinicia();
        return 1;
    }
    sessao().dialogos = nullptr;
    return 0;
}
