/*
 * Checks and parses a CNAB 240 return in one pass over its lines, and keeps its boletos only when
 * the whole file passes. le splits the data into lines and checks each line's length, characters,
 * bank and record type. Across the loop it tracks the open batch, the batches already closed, the
 * records counted in the batch and the next detail number it expects. Any failed check throws a
 * Recusa, either from the local helpers or from the loop; le catches it in one place and passes it
 * to recusa, which sets the message and empties the list. A segment T waits in semU until its
 * segment U completes it and moves it to the list that was read.
 */
#include "RetornoCnab240.h"

#include "LinhaCnab240.h"

#include <optional>

namespace {

// A reason to refuse the file, raised from deep in a record and turned into the reader's message.
struct Recusa {
    // The 1-based line named in the message; a file that ends early is reported one line past its
    // last.
    int linha;
    QString motivo;
};

// Letters and digits, leading zeros dropped: agreements are written zero- or blank-filled.
QString semZeros(const QString& s) {
    QString r;
    for (const QChar c : s)
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            r.append(c.toUpper());
    qsizetype i = 0;
    // Leading zeros are then skipped: " 00123-4 " yields "1234".
    while (i < r.size() && r[i] == u'0')
        ++i;
    return r.mid(i);
}

QString posicoes(int inicio, int fim) {
    // Three-digit positions as the layout writes them: 38 and 57 give "038-057".
    return QStringLiteral("%1-%2").arg(inicio, 3, 10, QLatin1Char('0')).arg(fim, 3, 10, QLatin1Char('0'));
}

qint64 inteiro(const LinhaCnab240& l, int n, int inicio, int fim, const QString& nome) {
    const auto v = l.inteiro(inicio, fim);
    // A blank or non-numeric field refuses the whole file, naming the field and its positions,
    // instead of returning an empty value to the caller.
    if (!v)
        throw Recusa{n, QStringLiteral("%1 não numérico (posições %2).").arg(nome, posicoes(inicio, fim))};
    return *v;
}

Dinheiro dinheiro(const LinhaCnab240& l, int n, int inicio, int fim, const QString& nome) {
    // Two implied decimals: "000000000001250" reads as 12.50.
    return Dinheiro::deCentavos(inteiro(l, n, inicio, fim, nome));
}

QDate data(const LinhaCnab240& l, int n, int inicio, int fim, const QString& nome) {
    const auto d = l.dataLida(inicio, fim);
    // A wrong width or an impossible date refuses the file, but "00000000" passes as an invalid
    // QDate; callers that need a date check isValid, as segmentoU does for the credit date.
    if (!d)
        throw Recusa{n, QStringLiteral("%1 inválida (posições %2).").arg(nome, posicoes(inicio, fim))};
    return *d;
}

// Segmento T: the boleto as the bank holds it.
TituloRetorno segmentoT(const LinhaCnab240& l, int n) {
    TituloRetorno t;
    t.linha = n;
    // Only these positions of segment T are read; the movement code decides later whether segment
    // U must carry a payment.
    t.movimento = int(inteiro(l, n, 16, 17, QStringLiteral("Código de movimento retorno")));
    t.nossoNumero = l.texto(38, 57);                  // Identificação do título no banco
    t.numeroDocumento = l.texto(59, 73);              // Número do documento de cobrança
    t.vencimento = data(l, n, 74, 81, QStringLiteral("Data do vencimento do título"));
    t.valorNominal = dinheiro(l, n, 82, 96, QStringLiteral("Valor nominal do título"));
    t.tarifa = dinheiro(l, n, 199, 213, QStringLiteral("Valor da tarifa / custas"));
    t.motivos = l.texto(214, 223);                    // Motivo da ocorrência
    // This check runs after the numeric and date fields, so a malformed field on the same line is
    // reported first.
    if (t.nossoNumero.isEmpty())
        throw Recusa{n, QStringLiteral("segmento T sem o nosso número (posições 038-057).")};
    return t;
}

// Segmento U: the amounts and dates of what happened to it.
void segmentoU(const LinhaCnab240& l, int n, TituloRetorno& t) {
    const int movimento = int(inteiro(l, n, 16, 17, QStringLiteral("Código de movimento retorno")));
    // Example: a T with movement 06 followed by a U with 02 is refused at the U's line, naming
    // "02" and "06".
    if (movimento != t.movimento)
        throw Recusa{n, QStringLiteral("segmento U com o código de movimento %1, diferente do seu segmento T (%2).")
                            .arg(movimento, 2, 10, QLatin1Char('0'))
                            .arg(t.movimento, 2, 10, QLatin1Char('0'))};
    t.acrescimos = dinheiro(l, n, 18, 32, QStringLiteral("Juros / multa / encargos"));
    t.desconto = dinheiro(l, n, 33, 47, QStringLiteral("Valor do desconto concedido"));
    t.abatimento = dinheiro(l, n, 48, 62, QStringLiteral("Valor do abatimento"));
    t.iof = dinheiro(l, n, 63, 77, QStringLiteral("Valor do IOF recolhido"));
    t.pago = dinheiro(l, n, 78, 92, QStringLiteral("Valor pago pelo pagador"));
    t.liquido = dinheiro(l, n, 93, 107, QStringLiteral("Valor líquido a ser creditado"));
    t.outrasDespesas = dinheiro(l, n, 108, 122, QStringLiteral("Valor de outras despesas"));
    t.outrosCreditos = dinheiro(l, n, 123, 137, QStringLiteral("Valor de outros créditos"));
    t.ocorrencia = data(l, n, 138, 145, QStringLiteral("Data da ocorrência"));
    t.credito = data(l, n, 146, 153, QStringLiteral("Data da efetivação do crédito"));
    // Only movements 06 and 17 need a positive amount paid and a valid credit date; other
    // movements may carry zeros and "00000000".
    if (t.liquidado()) {
        if (t.pago <= Dinheiro())
            throw Recusa{n, QStringLiteral("liquidação sem o valor pago (posições 078-092).")};
        if (!t.credito.isValid())
            throw Recusa{n, QStringLiteral("liquidação sem a data do crédito (posições 146-153).")};
    }
}

} // namespace

// It returns false so le can end with return recusa(...). It empties titulos_ but keeps whatever
// cabecalho_ held when the refusal came.
bool RetornoCnab240::recusa(int linha, const QString& motivo) {
    linhaErro_ = linha;
    erro_ = QStringLiteral("Linha %1: %2").arg(linha).arg(motivo);
    titulos_.clear();
    return false;
}

bool RetornoCnab240::le(const QByteArray& dados, int banco, const QString& convenio) {
    // Everything is reset, so a reader used again after a success or a refusal starts clean.
    erro_.clear();
    linhaErro_ = 0;
    cabecalho_ = Cabecalho();
    titulos_.clear();

    // The split is on LF, with each line's CR removed inside the loop, so LF and CR LF files both
    // read. A final newline leaves an empty last piece, which the next lines remove.
    QList<QByteArray> linhas = dados.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    // Some banks' systems still end a file with the old end-of-file mark.
    if (!linhas.isEmpty() && linhas.last() == "\x1a")
        linhas.removeLast();
    if (linhas.isEmpty())
        return recusa(1, QStringLiteral("o arquivo está vazio."));

    QList<TituloRetorno> lidos;
    // At most one segment T waits at a time: the boleto read from it, still without its amounts.
    std::optional<TituloRetorno> semU;
    int lote = 0;            // the batch open, 0 between batches
    int lotes = 0;           // batches closed
    // It counts the batch header, each detail and the batch trailer, the same way the trailer's
    // count is meant to.
    int registrosLote = 0;
    int sequencia = 0;
    bool fim = false;
    try {
        for (int i = 0; i < linhas.size(); ++i) {
            // The 1-based line number, used in messages and compared with the file trailer's
            // record count.
            const int n = i + 1;
            QByteArray b = linhas[i];
            if (b.endsWith('\r'))
                b.chop(1);
            // fim is set only by the file trailer, so any line after it refuses the file.
            if (fim)
                throw Recusa{n, QStringLiteral("registro depois do trailer de arquivo.")};
            // The length is checked after the CR is removed; a 241-character line, for example one
            // with a stray blank, is refused.
            if (b.size() != LinhaCnab240::kTamanho)
                throw Recusa{n, QStringLiteral("a linha tem %1 caracteres; as do formato CNAB 240 têm 240.").arg(b.size())};
            // Only printable ASCII 0x20-0x7E is accepted, so the Latin-1 text readers see plain
            // characters.
            for (const char c : b)
                if (uchar(c) < 0x20 || uchar(c) > 0x7e)
                    throw Recusa{n, QStringLiteral("caracteres que não são de texto: o arquivo está danificado.")};
            const LinhaCnab240 l(b);
            // The bank and batch fields must be numeric on every line, even before the record type
            // is known.
            const int bancoLinha = int(inteiro(l, n, 1, 3, QStringLiteral("Código do banco")));
            const int loteLinha = int(inteiro(l, n, 4, 7, QStringLiteral("Lote de serviço")));
            const char tipo = l.caractere(8);

            // The first line must be the file header; its bank becomes the one every later line is
            // compared with.
            if (n == 1) {
                if (tipo != '0' || loteLinha != 0)
                    throw Recusa{n, QStringLiteral("o arquivo não começa pelo header de arquivo: não é um retorno CNAB 240.")};
                // A bank of 0 or less skips this check.
                if (banco > 0 && bancoLinha != banco)
                    throw Recusa{n, QStringLiteral("o arquivo é do banco %1, não do banco do cedente (%2).")
                                        .arg(bancoLinha, 3, 10, QLatin1Char('0'))
                                        .arg(banco, 3, 10, QLatin1Char('0'))};
                // Position 143 holds '2' for a return and '1' for a remittance.
                if (l.caractere(143) != '2')
                    throw Recusa{n, QStringLiteral("o arquivo não é um retorno (código remessa / retorno \"%1\" na posição 143).")
                                        .arg(QLatin1Char(l.caractere(143)))};
                cabecalho_.banco = bancoLinha;
                cabecalho_.inscricao = l.texto(19, 32);
                cabecalho_.convenio = l.texto(33, 52);
                cabecalho_.agencia = l.texto(53, 57);
                // The account starts at 59, so the agency check digit at 58 is left out.
                cabecalho_.conta = l.texto(59, 70);
                cabecalho_.nome = l.texto(73, 102);
                cabecalho_.geracao = data(l, n, 144, 151, QStringLiteral("Data de geração do arquivo"));
                cabecalho_.sequencial = int(inteiro(l, n, 158, 163, QStringLiteral("Número seqüencial do arquivo")));
                // A blank agreement skips the check; otherwise both sides go through semZeros, so
                // "0001234" and "1234  " match.
                if (!convenio.trimmed().isEmpty() && semZeros(convenio) != semZeros(cabecalho_.convenio))
                    throw Recusa{n, QStringLiteral("o arquivo é do convênio \"%1\", não do convênio do cedente (\"%2\").")
                                        .arg(cabecalho_.convenio, convenio.trimmed())};
                continue;
            }
            if (bancoLinha != cabecalho_.banco)
                throw Recusa{n, QStringLiteral("código do banco %1, diferente do header de arquivo (%2).")
                                    .arg(bancoLinha, 3, 10, QLatin1Char('0'))
                                    .arg(cabecalho_.banco, 3, 10, QLatin1Char('0'))};
            switch (tipo) {
            case '0':
                throw Recusa{n, QStringLiteral("um segundo header de arquivo.")};
            case '1':
                // A new batch header while lote is nonzero means the previous batch never got its
                // trailer.
                if (lote > 0)
                    throw Recusa{n, QStringLiteral("header de lote antes do trailer do lote %1.").arg(lote)};
                // Batches are numbered from 1 with no gaps: after two are closed, the next header
                // must say 0003.
                if (loteLinha != lotes + 1)
                    throw Recusa{n, QStringLiteral("lote %1 fora de ordem (esperado o lote %2).").arg(loteLinha).arg(lotes + 1)};
                // 'T' marks a return batch, whereas a remittance batch carries 'R'.
                if (l.caractere(9) != 'T')
                    throw Recusa{n, QStringLiteral("o lote não é de retorno (tipo de operação \"%1\" na posição 009).")
                                        .arg(QLatin1Char(l.caractere(9)))};
                if (l.campo(10, 11) != "01")
                    throw Recusa{n, QStringLiteral("o lote não é de cobrança (tipo de serviço \"%1\" nas posições 010-011).")
                                        .arg(QString::fromLatin1(l.campo(10, 11)))};
                lote = loteLinha;
                // The count starts at 1 for this header, and detail numbering starts again in each
                // batch.
                registrosLote = 1;
                sequencia = 0;
                break;
            case '3': {
                if (lote == 0)
                    throw Recusa{n, QStringLiteral("registro de detalhe fora de um lote.")};
                if (loteLinha != lote)
                    throw Recusa{n, QStringLiteral("registro do lote %1 dentro do lote %2.").arg(loteLinha).arg(lote)};
                const qint64 seq = inteiro(l, n, 9, 13, QStringLiteral("Nº seqüencial do registro no lote"));
                // Detail numbers run 1, 2, 3, ... across all segments, so the T and U of a pair
                // carry consecutive numbers.
                if (seq != sequencia + 1)
                    throw Recusa{n, QStringLiteral("registro nº %1 do lote fora de ordem (esperado o nº %2).").arg(seq).arg(sequencia + 1)};
                sequencia = int(seq);
                ++registrosLote;
                const char segmento = l.caractere(14);
                if (segmento == 'T') {
                    // A second T while one is still waiting is reported at the earlier T's line.
                    if (semU)
                        throw Recusa{semU->linha, QStringLiteral("segmento T sem o seu segmento U.")};
                    semU = segmentoT(l, n);
                } else if (segmento == 'U') {
                    if (!semU)
                        throw Recusa{n, QStringLiteral("segmento U sem o seu segmento T.")};
                    segmentoU(l, n, *semU);
                    // Only a completed pair joins lidos, and semU is freed for the next T.
                    lidos << *semU;
                    semU.reset();
                } else {
                    throw Recusa{n, QStringLiteral("segmento \"%1\" desconhecido num retorno de cobrança (são esperados T e U).")
                                        .arg(QLatin1Char(segmento))};
                }
                break;
            }
            case '5': {
                if (lote == 0)
                    throw Recusa{n, QStringLiteral("trailer de lote sem o seu header.")};
                if (loteLinha != lote)
                    throw Recusa{n, QStringLiteral("trailer do lote %1 dentro do lote %2.").arg(loteLinha).arg(lote)};
                // A batch cannot close while a T still waits for its U.
                if (semU)
                    throw Recusa{semU->linha, QStringLiteral("segmento T sem o seu segmento U.")};
                ++registrosLote;
                // The trailer counts itself: a header, two T/U pairs and the trailer make 6.
                const qint64 conta = inteiro(l, n, 18, 23, QStringLiteral("Quantidade de registros no lote"));
                if (conta != registrosLote)
                    throw Recusa{n, QStringLiteral("o trailer do lote %1 conta %2 registros, mas o lote tem %3.")
                                        .arg(lote)
                                        .arg(conta)
                                        .arg(registrosLote)};
                // Setting lote to 0 marks the gap between batches; lotes sets the next expected
                // batch number and is checked by the file trailer.
                lote = 0;
                ++lotes;
                break;
            }
            case '9': {
                if (lote > 0)
                    throw Recusa{n, QStringLiteral("trailer de arquivo antes do trailer do lote %1.").arg(lote)};
                if (loteLinha != 9999)
                    throw Recusa{n, QStringLiteral("trailer de arquivo com o lote %1 (esperado 9999).").arg(loteLinha)};
                const qint64 qLotes = inteiro(l, n, 18, 23, QStringLiteral("Quantidade de lotes do arquivo"));
                if (qLotes != lotes)
                    throw Recusa{n, QStringLiteral("o trailer de arquivo conta %1 lotes, mas o arquivo tem %2.").arg(qLotes).arg(lotes)};
                const qint64 qRegistros = inteiro(l, n, 24, 29, QStringLiteral("Quantidade de registros do arquivo"));
                // n counts every line up to and including this trailer: a file header, one batch
                // of 6 records and this trailer make 8.
                if (qRegistros != n)
                    throw Recusa{n, QStringLiteral("o trailer de arquivo conta %1 registros, mas o arquivo tem %2.").arg(qRegistros).arg(n)};
                fim = true;
                break;
            }
            default:
                throw Recusa{n, QStringLiteral("tipo de registro \"%1\" desconhecido (posição 008).").arg(QLatin1Char(tipo))};
            }
        }
        // Problems caused by a truncated file point one line past the end.
        const int depois = int(linhas.size()) + 1;
        if (lote > 0)
            throw Recusa{depois, QStringLiteral("o arquivo termina sem o trailer do lote %1: está incompleto.").arg(lote)};
        if (!fim)
            throw Recusa{depois, QStringLiteral("o arquivo termina sem o trailer de arquivo: está incompleto.")};
    } catch (const Recusa& r) {
        return recusa(r.linha, r.motivo);
    }
    // titulos_ is filled only here, after every line and both end checks have passed.
    titulos_ = lidos;
    return true;
}
