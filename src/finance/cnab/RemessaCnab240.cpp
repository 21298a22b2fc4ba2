#include "RemessaCnab240.h"

#include "Erro.h"
#include "LinhaCnab240.h"

namespace {

// "Código de movimento remessa" 01: entry of a new boleto.
constexpr int kEntradaTitulos = 1;

// The first 8 positions every record shares: "Código do banco na compensação" (001-003), "Lote de
// serviço" (004-007) and "Tipo de registro" (008).
LinhaCnab240 registro(int banco, int lote, int tipo) {
    LinhaCnab240 l;
    l.numero(1, 3, banco);
    l.numero(4, 7, lote);
    l.numero(8, 8, tipo);
    return l;
}

// The issuer's account as segments P and the headers write it: agency (5), its check digit, account (12),
// its check digit, and the agency/account check digit left blank.
void contaCedente(LinhaCnab240& l, int inicio, const CedenteCnab& c) {
    l.digitos(inicio, inicio + 4, c.agencia);
    l.alfa(inicio + 5, inicio + 5, c.dvAgencia);
    l.digitos(inicio + 6, inicio + 17, c.conta);
    l.alfa(inicio + 18, inicio + 18, c.dvConta);
}

} // namespace

RemessaCnab240::RemessaCnab240(const CedenteCnab& cedente, int sequencial, const QDateTime& geracao)
    : cedente_(cedente), sequencial_(sequencial), geracao_(geracao) {}

QByteArray RemessaCnab240::gera(const QList<TituloRemessa>& titulos) const {
    const CedenteCnab& c = cedente_;
    if (c.banco <= 0 || c.banco > 999)
        throw Erro(QStringLiteral("Informe o banco do cedente."));
    QList<LinhaCnab240> linhas;

    // Header de arquivo (registro 0).
    LinhaCnab240 h = registro(c.banco, 0, 0);
    h.numero(18, 18, c.tipoInscricao);           // Tipo de inscrição da empresa
    h.digitos(19, 32, c.inscricao);              // Número de inscrição da empresa
    h.alfa(33, 52, c.convenio);                  // Código do convênio no banco
    contaCedente(h, 53, c);                      // 053-071: agência, DV, conta, DV; 072 DV ag/conta
    h.alfa(73, 102, c.nome);                     // Nome da empresa
    h.alfa(103, 132, c.nomeBanco);               // Nome do banco
    h.numero(143, 143, 1);                       // Código remessa / retorno: 1 remessa
    h.data(144, 151, geracao_.date());           // Data de geração do arquivo
    h.numero(152, 157, geracao_.time().hour() * 10000 + geracao_.time().minute() * 100 + geracao_.time().second());
    h.numero(158, 163, sequencial_);             // Número seqüencial do arquivo
    h.numero(164, 166, 103);                     // Nº da versão do layout do arquivo
    h.numero(167, 171, 0);                       // Densidade de gravação do arquivo
    linhas << h;

    // Header de lote (registro 1).
    LinhaCnab240 hl = registro(c.banco, 1, 1);
    hl.alfa(9, 9, QStringLiteral("R"));          // Tipo de operação: R remessa
    hl.numero(10, 11, 1);                        // Tipo de serviço: 01 cobrança
    hl.numero(14, 16, 60);                       // Nº da versão do layout do lote
    hl.numero(18, 18, c.tipoInscricao);
    hl.digitos(19, 33, c.inscricao);
    hl.alfa(34, 53, c.convenio);
    contaCedente(hl, 54, c);                     // 054-072; 073 DV ag/conta
    hl.alfa(74, 103, c.nome);
    hl.numero(184, 191, sequencial_);            // Número remessa / retorno
    hl.data(192, 199, geracao_.date());          // Data de gravação remessa / retorno
    hl.data(200, 207, QDate());                  // Data do crédito: none in a remittance
    linhas << hl;

    int sequencia = 0;
    Dinheiro total;
    for (const TituloRemessa& t : titulos) {
        if (t.valor <= Dinheiro())
            throw Erro(QStringLiteral("O boleto %1 não tem valor.").arg(t.nossoNumero));
        total += t.valor;

        // Segmento P (registro 3).
        LinhaCnab240 p = registro(c.banco, 1, 3);
        p.numero(9, 13, ++sequencia);            // Nº seqüencial do registro no lote
        p.alfa(14, 14, QStringLiteral("P"));     // Código de segmento do registro detalhe
        p.numero(16, 17, kEntradaTitulos);       // Código de movimento remessa
        contaCedente(p, 18, c);                  // 018-036; 037 DV ag/conta
        p.alfa(38, 57, t.nossoNumero);           // Identificação do título no banco (nosso número)
        p.alfa(58, 58, c.carteira.right(1));     // Código da carteira
        p.numero(59, 59, 1);                     // Forma de cadastramento: 1 com cadastramento (registrada)
        p.numero(60, 60, 1);                     // Tipo de documento: 1 tradicional
        p.numero(61, 61, 2);                     // Identificação da emissão do boleto: 2 cliente emite
        p.alfa(62, 62, QStringLiteral("2"));     // Identificação da distribuição: 2 cliente distribui
        p.alfa(63, 77, t.numeroDocumento);       // Número do documento de cobrança
        p.data(78, 85, t.vencimento);            // Data de vencimento do título
        p.valor(86, 100, t.valor);               // Valor nominal do título
        p.numero(101, 105, 0);                   // Agência encarregada da cobrança: the bank chooses
        p.numero(107, 108, 4);                   // Espécie do título: 04 duplicata de serviço
        p.alfa(109, 109, QStringLiteral("N"));   // Identificação de título aceito / não aceito
        p.data(110, 117, t.emissao);             // Data da emissão do título
        const bool juros = t.jurosDia > Dinheiro();
        p.numero(118, 118, juros ? 1 : 3);       // Código do juros de mora: 1 valor por dia, 3 isento
        p.data(119, 126, juros ? t.vencimento.addDays(1) : QDate());
        p.valor(127, 141, t.jurosDia);           // Juros de mora por dia / taxa
        p.numero(142, 142, 0);                   // Código do desconto 1: sem desconto
        p.data(143, 150, QDate());
        p.valor(151, 165, Dinheiro());           // Valor / percentual a ser concedido
        p.valor(166, 180, Dinheiro());           // Valor do IOF a ser recolhido
        p.valor(181, 195, Dinheiro());           // Valor do abatimento
        p.alfa(196, 220, t.identificacao);       // Identificação do título na empresa
        p.numero(221, 221, 3);                   // Código para protesto: 3 não protestar
        p.numero(222, 223, 0);
        p.numero(224, 224, 2);                   // Código para baixa / devolução: 2 não baixar
        p.alfa(225, 227, QString());
        p.numero(228, 229, 9);                   // Código da moeda: 09 real
        p.numero(230, 239, 0);                   // Nº do contrato da operação de crédito
        linhas << p;

        // Segmento Q (registro 3).
        const PagadorCnab& g = t.pagador;
        LinhaCnab240 q = registro(c.banco, 1, 3);
        q.numero(9, 13, ++sequencia);
        q.alfa(14, 14, QStringLiteral("Q"));
        q.numero(16, 17, kEntradaTitulos);
        q.numero(18, 18, g.tipoInscricao);       // Tipo de inscrição do pagador
        q.digitos(19, 33, g.inscricao);          // Número de inscrição do pagador
        q.alfa(34, 73, g.nome);                  // Nome
        q.alfa(74, 113, g.endereco);             // Endereço
        q.alfa(114, 128, g.bairro);              // Bairro
        QString cep;
        for (const QChar ch : g.cep)
            if (ch.isDigit())
                cep.append(ch);
        q.digitos(129, 133, cep.left(5));        // CEP
        q.digitos(134, 136, cep.mid(5, 3));      // Sufixo do CEP
        q.alfa(137, 151, g.cidade);              // Cidade
        q.alfa(152, 153, g.uf);                  // Unidade da federação
        q.numero(154, 154, 0);                   // Tipo de inscrição do sacador / avalista: none
        q.numero(155, 169, 0);
        q.numero(210, 212, 0);                   // Código do banco correspondente na compensação
        linhas << q;
    }

    // Trailer de lote (registro 5): the batch's records counting its header and trailer, then the
    // "Totalização da cobrança simples" (quantity and value); the other wallets' totals zero.
    LinhaCnab240 tl = registro(c.banco, 1, 5);
    tl.numero(18, 23, sequencia + 2);            // Quantidade de registros no lote
    tl.numero(24, 29, titulos.size());           // Quantidade de títulos em cobrança (simples)
    tl.valor(30, 46, total);                     // Valor total dos títulos em carteiras (simples)
    tl.numero(47, 52, 0);
    tl.valor(53, 69, Dinheiro());
    tl.numero(70, 75, 0);
    tl.valor(76, 92, Dinheiro());
    tl.numero(93, 98, 0);
    tl.valor(99, 115, Dinheiro());
    linhas << tl;

    // Trailer de arquivo (registro 9).
    LinhaCnab240 ta = registro(c.banco, 9999, 9);
    ta.numero(18, 23, 1);                        // Quantidade de lotes do arquivo
    ta.numero(24, 29, linhas.size() + 1);        // Quantidade de registros do arquivo
    ta.numero(30, 35, 0);                        // Qtde de contas p/ conc. (lotes)
    linhas << ta;

    QByteArray r;
    r.reserve(linhas.size() * (LinhaCnab240::kTamanho + 2));
    for (const LinhaCnab240& l : linhas)
        r += l.bytes() + "\r\n";
    return r;
}
