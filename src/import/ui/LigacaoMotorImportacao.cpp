/*
 * Fills the import hooks with closures that run MotorImportacao and talk to the user through the
 * session's dialogs. Each closure builds its own engine, so no engine state carries over between
 * button presses. Running an import or a group asks for confirmation first. The query test and the
 * INSERT generator share abre, which shows its own message when the connection data or the query
 * fails and otherwise hands back the opened source.
 */
#include "LigacaoMotorImportacao.h"

#include "DadosConexao.h"
#include "Dialogos.h"
#include "GanchosImportacao.h"
#include "ModeloOrigem.h"
#include "MotorImportacao.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmExibeDados.h"

#include <QApplication>
#include <QStringList>

namespace {

Dialogos& d() { return *sessao().dialogos; }

// Only the id is bound as a parameter; the table name comes from the fixed literals passed in this
// file.
QString descricao(const char* tabela, qint64 id) {
    return Sql::texto(Sql::valor(QStringLiteral("select descricao from ") + QLatin1String(tabela) + QStringLiteral(" where id=?"), {id}));
}

QString resultado(qint64 total) {
    return QString::number(total) + QStringLiteral(" registros foram importados, alterados ou excluídos.");
}

// Decides in geraConsulta whether a column's placeholder goes bare or between quotes.
bool numerico(QMetaType::Type t) {
    switch (t) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The source opened for reading its columns or rows; the message already shown when it cannot be.
std::optional<MotorImportacao::Fonte> abre(MotorImportacao& motor, const QString& dadosConexao, const QString& consulta) {
    // Two steps with two messages: first connection data that AbreOrigem cannot turn into
    // DadosConexao, then a query the source refuses, with the engine's reason appended.
    const std::optional<DadosConexao> dados = motor.AbreOrigem(dadosConexao);
    if (!dados) {
        d().atencao(QStringLiteral("Houve um erro ao conectar com a base de origem!"));
        return std::nullopt;
    }
    QString erro;
    std::optional<MotorImportacao::Fonte> fonte = MotorImportacao::abreFonte(*dados, consulta, &erro);
    if (!fonte)
        d().atencao(QStringLiteral("Erro ao executar a consulta!\r\n\r\n") + erro);
    return fonte;
}

} // namespace

void LigaMotorImportacao() {
    GanchosImportacao& g = ganchosImportacao();
    g.executa = [](qint64 id) {
        if (!d().pergunta(QStringLiteral("Confirma a execução da importação \"") + descricao("importacoes", id) + QStringLiteral("\"?"),
                          QStringLiteral("Confirmação"), true))
            return;
        MotorImportacao motor;
        const qint64 n = motor.ExecutaImportacao(id);
        // A negative count is the engine's failure mark; zero or more is the number of rows
        // imported, changed or deleted.
        if (n < 0)
            d().informacao(QStringLiteral("Erro ao executar a importação"));
        else
            d().informacao(QStringLiteral("Importação executada com sucesso.\r\n\r\n") + resultado(n));
    };
    g.executaGrupo = [](qint64 idGrupo) {
        if (!d().pergunta(QStringLiteral("Confirma a execução do grupo de importações \"") + descricao("grupo_importacao", idGrupo)
                              + QStringLiteral("\"?"),
                          QStringLiteral("Confirmação"), true))
            return;
        // Members are read in full and in their stored order before any import runs, so the member
        // query is finished before the first engine starts. The left join keeps a member whose
        // definition row is missing, with an empty name.
        QList<std::pair<qint64, QString>> membros;
        QSqlQuery q = Sql::executa(QStringLiteral("select i.idimportacao, d.descricao from itens_grupo_importacao i left join importacoes d "
                                                  "on d.id=i.idimportacao where i.idgrupo=? order by i.ordem"),
                                   {idGrupo});
        while (q.next())
            membros << std::pair{q.value(0).toLongLong(), Sql::texto(q.value(1))};
        qint64 total = 0;
        // A failing member is reported and skipped; the others still run, and only successful
        // counts add to the total shown at the end.
        for (const auto& [id, nome] : membros) {
            MotorImportacao motor;
            const qint64 n = motor.ExecutaImportacao(id);
            if (n < 0)
                d().informacao(QStringLiteral("Erro ao importar \"") + nome + QStringLiteral("\"!"));
            else
                total += n;
        }
        d().informacao(resultado(total));
    };
    g.testaConexao = [](const QString& dadosConexao, const QString& consulta) {
        return MotorImportacao().TestaConexao(dadosConexao, consulta);
    };
    g.testaConsulta = [](const QString& dadosConexao, const QString& consulta) {
        const DadosConexao dados = DadosConexao::le(dadosConexao);
        // XML sources need no query, so they are not opened at all.
        if (dados.tipo == DadosConexao::Xml) {
            d().informacao(QStringLiteral("Para arquivos XML a consulta de origem não é necessária!"));
            return;
        }
        MotorImportacao motor;
        if (abre(motor, dadosConexao, consulta))
            d().informacao(QStringLiteral("Consulta executada com sucesso."));
    };
    g.exibeDados = [](const QString& dadosConexao, const QString& consulta) {
        MotorImportacao motor;
        // A null model ends quietly; no message is shown here.
        std::unique_ptr<ModeloOrigem> modelo = motor.ModeloDados(dadosConexao, consulta);
        if (!modelo)
            return;
        // The window takes a raw pointer, so modelo must stay alive until exec() returns, as it
        // does within this scope.
        TFrmExibeDados janela(QApplication::activeWindow());
        janela.defineModeloExterno(modelo.get(), modelo->total());
        janela.exec();
    };
    // The statement kind is ignored; the engine gets the other arguments as they are passed.
    g.validaConsulta = [](int, const QString& dadosConexao, const QString& consulta, bool copia, const QString& instrucao,
                          const QString& conferencia) {
        return MotorImportacao().ValidaConsultaImportacao(dadosConexao, consulta, copia, instrucao, conferencia);
    };
    g.geraScript = [](qint64 id, const QString& instrucao) {
        // Only a positive id, that is a stored definition, produces a script.
        if (id > 0)
            MotorImportacao().GeraScriptImportacao(id, instrucao);
    };
    g.geraConsulta = [](const QString& dadosConexao, const QString& consulta) -> std::optional<QString> {
        MotorImportacao motor;
        const std::optional<MotorImportacao::Fonte> fonte = abre(motor, dadosConexao, consulta);
        if (!fonte)
            return std::nullopt;
        QStringList nomes, valores;
        for (const ColunaOrigem& c : fonte->cursor->colunas()) {
            // Names are trimmed and upper-cased. Example: source columns cod (a number) and nome
            // (text) give INSERT INTO with an empty table name, the names COD and NOME, and the
            // values <COD> and '<NOME>', one per line.
            const QString nome = c.nome.trimmed().toUpper();
            nomes << QStringLiteral("  ") + nome;
            // Numbers go bare, everything else between quotes, as the user would write them.
            valores << QStringLiteral("  ") + (numerico(c.tipo) ? QStringLiteral("<%1>") : QStringLiteral("'<%1>'")).arg(nome);
        }
        return QStringLiteral("INSERT INTO \n(\n") + nomes.join(QStringLiteral(", \n")) + QStringLiteral("\n)\nVALUES\n(\n")
               + valores.join(QStringLiteral(", \n")) + QStringLiteral("\n)");
    };
}
