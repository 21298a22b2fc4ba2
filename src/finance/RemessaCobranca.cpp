/*
 * Builds the remittance file of issued boletos for the bank of the issuer account and records it.
 * gera reads the issuer and collects the boletos in state 1 with their payers. It numbers the
 * remittance with a new remessas_cnab row, moves each boleto to state 2 with guarded updates and
 * writes the audit row. It then writes the CNAB 240 file through ArquivoSaida before confirming
 * the transaction, and any Erro on the way resets the result and removes a file already written.
 */
#include "RemessaCobranca.h"

#include "AcessoConexao.h"
#include "ArquivoSaida.h"
#include "Auditoria.h"
#include "CedenteCobranca.h"
#include "Erro.h"
#include "NossoNumeroCnab.h"
#include "RemessaCnab240.h"
#include "Sessao.h"
#include "Sql.h"

#include <QFile>

RemessaCobranca::RemessaCobranca(const QSqlDatabase& db) : db_(db) {}

RemessaCobranca::Resultado RemessaCobranca::gera(const QString& arquivo) {
    Resultado r;
    const CedenteCobranca cedente = CedenteCobranca::le(db_);
    // An issuer that cannot be read refuses before any transaction starts, and the result carries
    // the issuer's own text.
    if (!cedente.erro.isEmpty()) {
        r.mensagem = cedente.erro;
        return r;
    }
    const CedenteCnab& c = cedente.cnab;
    bool noLugar = false;
    try {
        Transacao t(db_);
        QList<TituloRemessa> titulos;
        QList<qint64> ids;
        QSqlQuery q = Sql::executa(
            QStringLiteral("select b.id, b.nossonumero, b.emissao, b.vencimento, b.valor, c.descricao, p.nome, p.cpf, p.endereco, "
                           "p.numero, p.bairro, p.cep, ci.nome, ci.uf from boletos b inner join contas c on c.id = b.idconta "
                           "left join pessoas p on p.id = c.idpessoa left join cidades ci on ci.codigo = p.codcidade "
                           "where b.status = 1 and b.banco = ? order by b.nossonumero"),
            {c.banco}, db_);
        // Each boleto keeps its id in ids at the same index as its title in titulos, for the state
        // updates below.
        while (q.next()) {
            TituloRemessa t;
            ids << q.value(0).toLongLong();
            t.nossoNumero = NossoNumeroCnab::texto(c.banco, c.convenio, q.value(1).toLongLong());
            t.numeroDocumento = QString::number(q.value(1).toLongLong());
            t.identificacao = QStringLiteral("BOLETO ") + QString::number(ids.last());
            t.emissao = q.value(2).toDate();
            t.vencimento = q.value(3).toDate();
            t.valor = Dinheiro::deValor(q.value(4));
            PagadorCnab& g = t.pagador;
            g.nome = Sql::texto(q.value(6));
            g.inscricao = Sql::texto(q.value(7));
            int digitos = 0;
            for (const QChar ch : g.inscricao)
                digitos += ch.isDigit() ? 1 : 0;
            // The payer's registration kind comes from the digit count alone: 11 digits give 1, 14
            // give 2, anything else gives 0. For example, "123.456.789-01" has 11 digits, so it
            // gets 1.
            g.tipoInscricao = digitos == 11 ? 1 : digitos == 14 ? 2 : 0;
            const QString numero = Sql::texto(q.value(9)).trimmed();
            g.endereco = Sql::texto(q.value(8)).trimmed() + (numero.isEmpty() ? QString() : QStringLiteral(", ") + numero);
            g.bairro = Sql::texto(q.value(10));
            g.cep = Sql::texto(q.value(11));
            g.cidade = Sql::texto(q.value(12));
            g.uf = Sql::texto(q.value(13));
            titulos << t;
            r.total += t.valor;
        }
        // Returns without confirma, so nothing of this transaction is kept and no file is written.
        if (titulos.isEmpty()) {
            r.mensagem = QStringLiteral("Não há boletos emitidos a enviar ao banco!");
            return r;
        }
        // The file name is stored as its last 255 characters.
        r.idRemessa = Sql::valor(QStringLiteral("insert into remessas_cnab (banco, quantidade, valor, arquivo, idusuario) "
                                                "values (?, ?, ?, ?, ?) returning id"),
                                 {c.banco, int(titulos.size()), r.total.sql(), arquivo.right(255), sessao().IdUsuarioLogado}, db_)
                          .toLongLong();
        // A boleto another workstation sent meanwhile is no longer issued: this remittance would repeat it.
        for (const qint64 id : ids) {
            QSqlQuery u = Sql::executa(QStringLiteral("update boletos set status = 2, idremessa = ? where id = ? and status = 1"),
                                       {r.idRemessa, id}, db_);
            // The status = 1 guard makes the update touch zero rows for a boleto already taken,
            // and the Erro aborts the whole remittance.
            if (u.numRowsAffected() != 1)
                throw Erro(QStringLiteral("Outra estação enviou boletos ao banco ao mesmo tempo! Gere a remessa novamente."));
        }
        GravaAcessoEm(db_, QStringLiteral("Gerou a remessa de cobrança nº %1 - %2 boletos - Valor total: %3")
                               .arg(r.idRemessa)
                               .arg(titulos.size())
                               .arg(r.total.formata(sessao().DecimaisMonetarios)));
        const QByteArray dados = RemessaCnab240(c, int(r.idRemessa), sessao().relogio.agora()).gera(titulos);
        ArquivoSaida saida(arquivo);
        saida.escreve(dados);
        saida.conclui();
        // Set only once the file is complete, so the catch removes the file when confirma then
        // fails.
        noLugar = true;
        t.confirma();
        r.ok = true;
        r.boletos = int(titulos.size());
        return r;
    } catch (const Erro& e) {
        // The states went back with the transaction; a file already in place would send them anyway.
        if (noLugar)
            QFile::remove(arquivo);
        // Every figure is reset, so a failed result carries only the message.
        r.ok = false;
        r.boletos = 0;
        r.total = Dinheiro();
        r.idRemessa = 0;
        const QString propria = ExtraiMensagem(e.texto());
        r.mensagem = propria.isEmpty() ? e.texto() : propria;
        return r;
    }
}
