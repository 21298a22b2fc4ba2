// The two XML writers of MotorExportacao: the data packet and the plain row-per-element file.
#include "ArquivoSaida.h"
#include "Dialogos.h"
#include "EscritaXml.h"
#include "MotorExportacao.h"
#include "Progresso.h"
#include "Sessao.h"
#include "TextoExportacao.h"

#include <QDir>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// Every log entry ends with this line of 100 dashes.
const QString kTraco(100, QLatin1Char('-'));

} // namespace

bool MotorExportacao::GeraXMLDatapacket(qint64 id, const QString& pasta) {
    return geraXml(id, pasta, true);
}

bool MotorExportacao::GeraXMLUTF8(qint64 id, const QString& pasta) {
    return geraXml(id, pasta, false);
}

// Appends one entry to the run log: the heading, the source's description only when fonte is set,
// then the error text between blank lines and the dash line.
void MotorExportacao::erroXml(const QString& descricao, const QString& texto, bool fonte) {
    log_ << QStringLiteral("Erro ao gerar o arquivo de exportação!");
    if (fonte)
        log_ << QStringLiteral("Fonte de dados: ") + descricao;
    log_ << QString() << texto << QString() << kTraco;
}

bool MotorExportacao::geraXml(qint64 id, const QString& pasta, bool pacote) {
    Sessao& s = sessao();
    // Clears the remembered period before any source of this definition is expanded.
    s.PeriodoInicial = QDate();
    s.PeriodoFinal = QDate();
    QList<std::pair<QString, QString>> fontes;
    {
        QSqlQuery q = Sql::executa(QStringLiteral("select descricao, sql from itens_exportacao where idexportacao=? order by ordem"),
                                   {id}, db_);
        while (q.next())
            fontes.append({q.value(0).toString(), Sql::texto(q.value(1))});
    }
    // Every file of the definition is put in place only when all of them were written.
    std::vector<std::unique_ptr<ArquivoSaida>> saidas;
    QStringList caminhos;
    Transacao transacao(db_);
    Andamento andamento(QStringLiteral("Exportação de dados"), {}, true);
    andamento.maximo(fontes.size());
    try {
        for (qsizetype k = 0; k < fontes.size(); ++k) {
            const auto& [descricao, texto] = fontes[k];
            andamento.posicao(k + 1);
            andamento.mensagem(QStringLiteral("Exportando ") + descricao);
            // Nullopt means expande saw a cancelled prompt and already set cancelado_; returning
            // here skips every conclui and the commit. A blank source gives an empty text, which
            // ehSelect then refuses.
            const std::optional<QString> sql = expande(texto);
            if (!sql)
                return false;
            if (!ehSelect(*sql))
                throw Erro(QStringLiteral("A fonte de dados \"") + descricao + QStringLiteral("\" não é uma consulta (SELECT)."));
            QSqlQuery q = Sql::consulta(db_);
            q.setForwardOnly(true);
            if (!q.exec(*sql))
                throw ErroBanco(q.lastError().text(), *sql);
            const QSqlRecord registro = q.record();
            const QString caminho = QDir(pasta).filePath(TextoExportacao::nomeSeguro(descricao) + QStringLiteral(".xml"));
            auto saida = std::make_unique<ArquivoSaida>(caminho);
            EscritaXml escrita(registro, pacote);
            saida->escreve(escrita.inicio());
            while (q.next()) {
                // Checked before each row; cancelado_ makes ExecutaExportacao stop after this
                // definition.
                if (andamento.cancelado()) {
                    cancelado_ = true;
                    return false;
                }
                // A row that throws while being written is logged under the source's description
                // and left out; later rows are still written.
                try {
                    QVariantList valores;
                    for (int c = 0; c < registro.count(); ++c)
                        valores.append(q.value(c));
                    saida->escreve(escrita.linha(valores));
                } catch (const Erro& e) {
                    erroXml(descricao, e.texto(), true);
                }
            }
            // A fetch that fails part way also ends the loop, so the error is checked here and
            // this file is not completed.
            if (q.lastError().isValid())
                throw ErroBanco(q.lastError().text(), *sql);
            saida->escreve(escrita.fim());
            saidas.push_back(std::move(saida));
            caminhos << caminho;
        }
        // Files are completed only after every source was written, and the transaction is
        // confirmed after that, so an error in any source keeps neither.
        for (auto& saida : saidas)
            saida->conclui();
    } catch (const Erro& e) {
        erroXml(QString(), e.texto(), false);
        return false;
    }
    transacao.confirma();
    arquivos_ << caminhos;
    return true;
}
