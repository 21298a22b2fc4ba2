/*
 * Runs stored import definitions against the application's database. A definition names a source
 * connection, a source query, an optional check query and three statement templates (change,
 * deletion, insertion), each with a type. The source is located (asking for a folder when a file
 * is not found), opened as a cursor with a row count, and its rows feed the templates through
 * ExecutorPecas: type 0 commands run once, type 1 commands per row in batched transactions. Row
 * errors are logged without stopping the run; the same opening path also serves the data grid, the
 * connection test, command validation and script generation.
 */
#include "MotorImportacao.h"

#include "Acesso.h"
#include "ArquivoSaida.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "ExecutorPecas.h"
#include "LeitorCsv.h"
#include "ModeloOrigem.h"
#include "OrigemPacote.h"
#include "OrigemSql.h"
#include "OrigensExternas.h"
#include "PreenchimentoModelo.h"
#include "Progresso.h"
#include "Sessao.h"
#include "TextoAnsi.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Set by MarcaExecucao for the length of one ExecutaImportacao, so a call made while another runs
// returns -1 at once; the destructor clears it on every exit, exceptions included.
bool emExecucao = false;

class MarcaExecucao {
public:
    MarcaExecucao() { emExecucao = true; }
    ~MarcaExecucao() { emExecucao = false; }
};

const QString kErroOrigem = QStringLiteral("Erro ao ler a base de dados de origem!\r\n\r\n");

// Only a GUI application has a clipboard; under a plain QCoreApplication the text is dropped.
void copia(const QString& texto) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(texto);
}

// A Windows path keeps its "\" separators in stored definitions.
QString nomeArquivo(const QString& caminho) {
    // Takes the text after the last separator of either kind; with no separator both searches give
    // -1 and the whole string is returned.
    const qsizetype i = std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    return caminho.mid(i + 1);
}

// Only the first six characters after trimming are compared, so a piece starting with a comment or
// WITH is not taken as a query.
bool ehSelect(const QString& sql) {
    return sql.trimmed().left(6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

// The values of the current row of a source.
QVariantList valoresDe(const CursorOrigem* c, int n) {
    QVariantList v;
    v.reserve(n);
    for (int i = 0; i < n; ++i)
        v << (c ? c->valor(i) : QVariant());
    return v;
}

} // namespace

// One row of the importacoes table; tipos holds each command's stored type, -1 when null, compared
// by usado against 0 (once) and 1 (per row).
struct MotorImportacao::Definicao {
    QString descricao;
    QString dadosConexao;
    QString origem;
    QString conferencia;
    QString comandos[3];   // change, deletion, insertion, in the order they run
    int tipos[3] = {-1, -1, -1};
};

// A function-local static, so the folder chosen last is shared by every engine in the process.
QString& MotorImportacao::pastaLembrada() {
    static QString pasta;
    return pasta;
}

// Columns 4 to 9 alternate SQL and type: command k is read from column 4+2k and its type from
// 5+2k, so deletion (k=1) uses columns 6 and 7. An unknown id gives nullopt.
std::optional<MotorImportacao::Definicao> MotorImportacao::leDefinicao(qint64 id, const QSqlDatabase& db) {
    QSqlQuery q = Sql::executa(QStringLiteral("select descricao, dadosconexao, sqlorigem, sqlconferencia, sqlalteracao, "
                                              "idtipoalteracao, sqlexclusao, idtipoexclusao, sqlinsersao, idtipoinsersao "
                                              "from importacoes where id=?"),
                               {id}, db);
    if (!q.next())
        return std::nullopt;
    Definicao d;
    d.descricao = Sql::texto(q.value(0));
    d.dadosConexao = Sql::texto(q.value(1));
    d.origem = Sql::texto(q.value(2));
    d.conferencia = Sql::texto(q.value(3));
    for (int k = 0; k < 3; ++k) {
        d.comandos[k] = Sql::texto(q.value(4 + 2 * k));
        d.tipos[k] = q.value(5 + 2 * k).isNull() ? -1 : q.value(5 + 2 * k).toInt();
    }
    return d;
}

// Non-file connections and files that exist pass unchanged. Otherwise the file name is looked up
// in the remembered folder, and only when absent there is the user asked for a folder; the chosen
// folder is remembered and used even if the file is not in it, and a cancelled choice gives
// nullopt.
std::optional<DadosConexao> MotorImportacao::AbreOrigem(const QString& dadosConexao) {
    DadosConexao d = DadosConexao::le(dadosConexao);
    if (!d.ehArquivo() || QFileInfo(d.banco).isFile())
        return d;
    const QString nome = nomeArquivo(d.banco);
    QString& pasta = pastaLembrada();
    if (!pasta.isEmpty() && QFileInfo(QDir(pasta).filePath(nome)).isFile()) {
        d.banco = QDir(pasta).filePath(nome);
        return d;
    }
    PedidoArquivo p;
    p.titulo = QStringLiteral("Selecione a pasta de origem do arquivo:");
    const QString escolhida = sessao().dialogos->escolhePasta(p);
    if (escolhida.isEmpty())
        return std::nullopt;
    pasta = escolhida;
    d.banco = QDir(pasta).filePath(nome);
    return d;
}

// Each returned Fonte has a cursor and a row count: file sources are read whole, own-system and
// Firebird queries are used directly when they report their size and copied to memory otherwise,
// and the other readers are always copied. Errors fill erro and give nullopt.
std::optional<MotorImportacao::Fonte> MotorImportacao::abreFonte(const DadosConexao& dados, const QString& consulta,
                                                                QString* erro) {
    Fonte f;
    switch (dados.tipo) {
    case DadosConexao::Csv:
    case DadosConexao::Xml: {
        auto m = dados.tipo == DadosConexao::Csv ? LeitorCsv::leArquivo(dados.banco, erro)
                                                 : OrigemPacote::leArquivo(dados.banco, erro);
        if (!m)
            return std::nullopt;
        f.total = m->total();
        f.cursor = std::move(m);
        return f;
    }
    case DadosConexao::Firebird15:
    case DadosConexao::Firebird20:
    case DadosConexao::Firebird21:
    case DadosConexao::Firebird25:
    case DadosConexao::ProprioSistema: {
        if (consulta.trimmed().isEmpty()) {
            if (erro)
                *erro = QStringLiteral("Informe a consulta de origem para a importação!");
            return std::nullopt;
        }
        auto o = dados.tipo == DadosConexao::ProprioSistema ? OrigemSql::abreProprioBanco(consulta, erro)
                                                            : OrigemSql::abreFirebird(dados, consulta, erro);
        if (!o)
            return std::nullopt;
        if (o->total() >= 0) {
            f.total = o->total();
            f.cursor = std::move(o);
            return f;
        }
        auto m = OrigemMemoria::copia(*o, erro);
        if (!m)
            return std::nullopt;
        f.total = m->total();
        f.cursor = std::move(m);
        return f;
    }
    case DadosConexao::Access:
    case DadosConexao::SqlServer:
    case DadosConexao::Dbf: {
        auto c = abreOrigemExterna(dados, consulta, erro);
        if (!c)
            return std::nullopt;
        // These readers cannot tell their size beforehand; the run needs it for its progress.
        auto m = OrigemMemoria::copia(*c, erro);
        if (!m)
            return std::nullopt;
        f.total = m->total();
        f.cursor = std::move(m);
        return f;
    }
    default:
        if (erro)
            *erro = QStringLiteral("Informe o tipo de conexão!");
        return std::nullopt;
    }
}

// Each failure adds a block of five lines ending with a blank one, and the failed SQL replaces the
// clipboard, so after a run it holds the last failure's statement.
void MotorImportacao::registraFalha(qint64 linha, const QString& comando, const QString& erro) {
    ++falhas_;
    copia(comando);
    log_ << QStringLiteral("Registro: %1").arg(linha) << QStringLiteral("Consulta:") << comando << QStringLiteral("Erro:")
         << erro << QString();
}

// Returns -1 when the run cannot start or a non-row error aborts it, otherwise the rows touched by
// changes and deletions plus the insertion pieces run. The first row is read before anything runs,
// so an empty source and a reading error are told apart.
qint64 MotorImportacao::ExecutaImportacao(qint64 id) {
    Sessao& s = sessao();
    if (emExecucao)
        return -1;
    if (verificaAcesso && !VerificaAcesso(QStringLiteral("Form1"), QStringLiteral("Form1_Importacao_Exportacao"))) {
        s.dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
        return -1;
    }
    MarcaExecucao marca;
    log_.clear();
    falhas_ = 0;
    cancelado_ = false;
    arquivoLog_.clear();

    const std::optional<Definicao> def = leDefinicao(id, db_);
    if (!def)
        return -1;
    const std::optional<DadosConexao> dados = AbreOrigem(def->dadosConexao);
    if (!dados)
        return -1;
    QString erro;
    std::optional<Fonte> fonte = abreFonte(*dados, def->origem, &erro);
    if (!fonte) {
        s.dialogos->erro(kErroOrigem + erro);
        return -1;
    }
    CursorOrigem& cursor = *fonte->cursor;
    const QVector<ColunaOrigem> colunasOrigem = cursor.colunas();
    bool temLinha = cursor.proxima();
    if (!temLinha && !cursor.erro().isEmpty()) {
        s.dialogos->erro(kErroOrigem + cursor.erro());
        return -1;
    }

    qint64 contagem = 0;
    try {
        ExecutorPecas executor(db_);
        // The check query is filled from the source's columns; its own columns then come first, so
        // they win over source columns of the same name.
        const bool temConferencia = !def->conferencia.trimmed().isEmpty();
        const PreenchimentoModelo conferencia(def->conferencia, colunasOrigem);
        QVector<ColunaOrigem> colunas;
        int nConferencia = 0;
        if (temConferencia) {
            // The check pieces are prepared only to learn their column names, inside a transaction
            // that is never confirmed; the prepared statements are dropped before it ends.
            Transacao preparo(db_);
            for (const PreenchimentoModelo::Peca& p : conferencia.pecas())
                for (const QString& nome : executor.colunas(p))
                    colunas << ColunaOrigem{nome};
            executor.esquece();
            nConferencia = colunas.size();
        }
        // For each check column, the index of the source column with the same name ignoring case,
        // or -1: check columns A, X over source columns b, a give 1, -1. These fill in when the
        // check finds no row.
        QList<int> origemDeMesmoNome;
        for (int i = 0; i < nConferencia; ++i) {
            int j = 0;
            while (j < colunasOrigem.size() && colunasOrigem[j].nome.compare(colunas[i].nome, Qt::CaseInsensitive) != 0)
                ++j;
            origemDeMesmoNome << (j < colunasOrigem.size() ? j : -1);
        }
        colunas += colunasOrigem;
        // All templates are filled against the combined list, so a name present among both check
        // and source columns takes the check's value.
        const PreenchimentoModelo modelos[3] = {PreenchimentoModelo(def->comandos[0], colunas),
                                                PreenchimentoModelo(def->comandos[1], colunas),
                                                PreenchimentoModelo(def->comandos[2], colunas)};
        // A command counts for a type only when its SQL is not blank and its stored type equals
        // that type.
        const auto usado = [&](int k, int tipo) { return !def->comandos[k].trimmed().isEmpty() && def->tipos[k] == tipo; };

        // "Única" statements: once, with the first row's values, piece by piece, all or nothing.
        if (usado(0, 0) || usado(1, 0) || usado(2, 0)) {
            // Even with no source row the once-only commands run, with null source values.
            const QVariantList origem = valoresDe(temLinha ? &cursor : nullptr, colunasOrigem.size());
            QVariantList valores;
            for (int i = 0; i < nConferencia; ++i)
                valores << (origemDeMesmoNome[i] >= 0 ? origem[origemDeMesmoNome[i]] : QVariant());
            valores += origem;
            // All type 0 pieces share one transaction; an error thrown here skips confirma and
            // reaches the outer handler, so the run returns -1.
            Transacao unica(db_);
            for (int k = 0; k < 3; ++k)
                if (usado(k, 0))
                    for (const PreenchimentoModelo::Peca& p : modelos[k].pecas())
                        executor.executa(modelos[k], p, valores);
            executor.esquece();
            unica.confirma();
        }
        // With no per-row command the run returns 0 here, without a progress window or the log
        // offer.
        if (!usado(0, 1) && !usado(1, 1) && !usado(2, 1))
            return 0;

        Andamento andamento(QStringLiteral("Executando \"%1\"...").arg(def->descricao), QStringLiteral("Importados <N1> de <N2> "), true);
        andamento.maximo(fonte->total);
        // Above 499 rows the progress is updated only every 100 rows: 1000 rows give 10 updates.
        const bool espacado = fonte->total > 499;
        std::optional<Transacao> lote(std::in_place, db_);
        qint64 linha = 0;
        for (; temLinha; temLinha = cursor.proxima()) {
            ++linha;
            if (andamento.cancelado()) {
                // Declining clears the session's cancel flag and the current row is still
                // processed.
                if (s.dialogos->pergunta(QStringLiteral("Confirma o cancelamento da importação?"))) {
                    cancelado_ = true;
                    break;
                }
                s.Cancelado = false;
            }
            if (!espacado || linha % 100 == 0)
                andamento.posicao(linha);
            // A new batch starts before rows 1+tamanhoLote, 1+2·tamanhoLote and so on: with
            // tamanhoLote 500, rows 1 to 500 share the first transaction and row 501 opens the
            // second. Prepared statements are dropped before each commit.
            if ((linha - 1) % tamanhoLote == 0 && linha > 1) {
                executor.esquece();
                lote->confirma();
                lote.emplace(db_);
            }
            const QVariantList origem = valoresDe(&cursor, colunasOrigem.size());
            try {
                QVariantList valores;
                int resultado = -1;
                // resultado stays -1 when there is no check piece to run; otherwise it counts the
                // rows the first check piece returned, and only the first row's values are kept.
                if (temConferencia) {
                    const PreenchimentoModelo::Peca* p = conferencia.pecas().isEmpty() ? nullptr : &conferencia.pecas().constFirst();
                    valores = valoresDe(nullptr, nConferencia);
                    if (p) {
                        QSqlQuery& q = executor.abre(conferencia, *p, origem);
                        resultado = 0;
                        while (q.next()) {
                            if (resultado++ == 0)
                                for (int i = 0; i < nConferencia; ++i)
                                    valores[i] = q.value(i);
                        }
                    }
                }
                // A check that found nothing has no values: the source's columns of the same names serve.
                if (resultado == 0)
                    for (int i = 0; i < nConferencia; ++i)
                        valores[i] = origemDeMesmoNome[i] >= 0 ? origem[origemDeMesmoNome[i]] : QVariant();
                valores += origem;
                QList<std::pair<int, const PreenchimentoModelo::Peca*>> pecas;
                for (int k = 0; k < 3; ++k) {
                    // Change and deletion run when the check found a row or there was no check;
                    // insertion runs when it found none or there was no check (-1 and 0 are both
                    // below 1). With a check, a found record is changed and a missing one
                    // inserted.
                    const bool vez = k < 2 ? (resultado > 0 || resultado == -1) : resultado < 1;
                    if (vez && usado(k, 1))
                        for (const PreenchimentoModelo::Peca& p : modelos[k].pecas())
                            pecas << std::pair{k, &p};
                }
                // One statement is atomic by itself; several share a savepoint.
                std::optional<Transacao> registro;
                if (pecas.size() > 1)
                    registro.emplace(db_);
                qint64 daLinha = 0;
                // An insertion counts its pieces; changes and deletions the rows they touched.
                for (const auto& [k, p] : std::as_const(pecas))
                    daLinha += k == 2 ? (executor.executa(modelos[k], *p, valores, false), 1) : executor.executa(modelos[k], *p, valores);
                if (registro)
                    registro->confirma();
                contagem += daLinha;
            } catch (const ErroBanco& e) {
                registraFalha(linha, e.sql(), e.texto());
            }
        }
        // A reading error ends the loop like the end of the source; it is logged against the row
        // after the last one read, and the rows already done are still committed.
        if (!cursor.erro().isEmpty())
            registraFalha(linha + 1, QString(), cursor.erro());
        // The final batch is committed after dropping the prepared statements, as for every batch.
        executor.esquece();
        lote->confirma();
    } catch (const Erro& e) {
        // Any other error, including one from the once-only part or a batch commit, is recorded
        // and returns -1 without offering the log; batches committed earlier stay.
        OcorrenciaErro o;
        o.classe = QStringLiteral("Erro");
        o.mensagem = e.texto();
        GravaErro(o);
        return -1;
    }
    ofereceLog();
    return contagem;
}

// An empty log means no row failed. A destinoLog callback takes the lines instead of any dialog;
// otherwise the user may save them, CRLF-joined and encoded by TextoAnsi, in a file named by the
// current minute, and arquivoLog_ keeps its path.
void MotorImportacao::ofereceLog() {
    if (log_.isEmpty())
        return;
    if (destinoLog) {
        destinoLog(log_);
        return;
    }
    Sessao& s = sessao();
    if (!s.dialogos->pergunta(QStringLiteral("Foram encontrados erros durante a importação e estes erros foram salvos em "
                                             "um log! Gostaria de salvar o log de erro?"),
                              QStringLiteral("Confirmação"), true))
        return;
    PedidoArquivo p;
    p.titulo = QStringLiteral("Local para salvar o log de erros:");
    const QString pasta = s.dialogos->escolhePasta(p);
    if (pasta.isEmpty())
        return;
    const QString nome = QStringLiteral("Erros_importacao_") + s.relogio.agora().toString(QStringLiteral("dd_MM_yyyy_HH_mm"))
                         + QStringLiteral(".txt");
    try {
        ArquivoSaida arquivo(QDir(pasta).filePath(nome));
        arquivo.escreve(TextoAnsi::codifica(log_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        arquivo.conclui();
        arquivoLog_ = QDir(pasta).filePath(nome);
    } catch (const Erro& e) {
        s.dialogos->erro(e.texto());
    }
}

// The returned model owns the cursor; the result is null when no folder was chosen or the source
// failed to open, the latter after an error dialog.
std::unique_ptr<ModeloOrigem> MotorImportacao::ModeloDados(const QString& dadosConexao, const QString& consulta) {
    const std::optional<DadosConexao> dados = AbreOrigem(dadosConexao);
    if (!dados)
        return nullptr;
    QString erro;
    std::optional<Fonte> fonte = abreFonte(*dados, consulta, &erro);
    if (!fonte) {
        sessao().dialogos->erro(kErroOrigem + erro);
        return nullptr;
    }
    return std::make_unique<ModeloOrigem>(std::move(fonte->cursor), fonte->total);
}

// An empty string means success. The own-system connection needs no test; Firebird is opened
// without a query, CSV and XML files are read whole, and other kinds go through abreOrigemExterna
// with the given query.
QString MotorImportacao::TestaConexao(const QString& dadosConexao, const QString& consulta) {
    const std::optional<DadosConexao> dados = AbreOrigem(dadosConexao);
    if (!dados)
        return QStringLiteral("O arquivo de origem não foi encontrado.");
    QString erro;
    switch (dados->tipo) {
    case DadosConexao::ProprioSistema: return {};
    case DadosConexao::Firebird15:
    case DadosConexao::Firebird20:
    case DadosConexao::Firebird21:
    case DadosConexao::Firebird25:
        if (!OrigemSql::abreFirebird(*dados, QString(), &erro))
            return erro.isEmpty() ? QStringLiteral("Não foi possível conectar.") : erro;
        return {};
    case DadosConexao::Xml:
    case DadosConexao::Csv:
        if (!abreFonte(*dados, QString(), &erro))
            return erro.isEmpty() ? QStringLiteral("Não foi possível abrir o arquivo.") : erro;
        return {};
    default:
        if (!abreOrigemExterna(*dados, consulta, &erro))
            return erro.isEmpty() ? QStringLiteral("Não foi possível conectar.") : erro;
        return {};
    }
}

// Runs the check query and then each piece of one command with the first source row, inside a
// transaction never confirmed. Each check piece contributes its columns, with values from its
// first row or nulls when it returns none.
bool MotorImportacao::ValidaConsultaImportacao(const QString& dadosConexao, const QString& consulta, bool copiaComando,
                                               const QString& comando, const QString& conferencia) {
    Dialogos& d = *sessao().dialogos;
    const std::optional<DadosConexao> dados = AbreOrigem(dadosConexao);
    if (!dados) {
        d.erro(QStringLiteral("Houve um erro ao conectar com a base de origem!"));
        return false;
    }
    QString erro;
    std::optional<Fonte> fonte = abreFonte(*dados, consulta, &erro);
    if (!fonte) {
        d.erro(QStringLiteral("Erro ao executar a consulta de origem!\r\n\r\n") + erro);
        return false;
    }
    const QVector<ColunaOrigem> colunasOrigem = fonte->cursor->colunas();
    const bool temLinha = fonte->cursor->proxima();
    const QVariantList origem = valoresDe(temLinha ? fonte->cursor.get() : nullptr, colunasOrigem.size());
    // Everything the statement does is rolled back at the end.
    Transacao t(db_);
    ExecutorPecas executor(db_);
    QVector<ColunaOrigem> colunas;
    QVariantList valores;
    try {
        if (!conferencia.trimmed().isEmpty()) {
            const PreenchimentoModelo modelo(conferencia, colunasOrigem);
            for (const PreenchimentoModelo::Peca& p : modelo.pecas()) {
                QSqlQuery& q = executor.abre(modelo, p, origem);
                const QStringList nomes = executor.colunas(p);
                const bool primeira = q.next();
                for (int i = 0; i < nomes.size(); ++i) {
                    colunas << ColunaOrigem{nomes[i]};
                    valores << (primeira ? q.value(i) : QVariant());
                }
            }
        }
    } catch (const Erro& e) {
        executor.esquece();
        d.erro(QStringLiteral("Erro ao executar a consulta de origem!\r\n\r\n") + e.texto());
        return false;
    }
    colunas += colunasOrigem;
    valores += origem;
    const PreenchimentoModelo modelo(comando, colunas);
    QStringList textos;
    bool ok = true;
    try {
        for (const PreenchimentoModelo::Peca& p : modelo.pecas()) {
            // The text is taken before running, so a failing piece still appears in the copied
            // script while later pieces do not. SELECT pieces are only opened; other pieces are
            // executed.
            textos << executor.texto(modelo, p, valores).trimmed();
            if (ehSelect(p.sql))
                executor.abre(modelo, p, valores);
            else
                executor.executa(modelo, p, valores);
        }
    } catch (const Erro& e) {
        d.erro(QStringLiteral("Erro ao executar a validação da consulta!\r\n\r\n") + e.texto());
        ok = false;
    }
    if (copiaComando)
        copia(textos.join(QStringLiteral("\r\nCOMMIT;\r\n")));
    executor.esquece();
    return ok;
}

// Writes, for each source row, the template's pieces as literal SQL each followed by COMMIT, with
// a blank line between rows. The file is named from the definition's description with slashes and
// backslashes replaced by underscores.
bool MotorImportacao::GeraScriptImportacao(qint64 id, const QString& modelo) {
    Sessao& s = sessao();
    const std::optional<Definicao> def = leDefinicao(id, db_);
    if (!def)
        return false;
    const std::optional<DadosConexao> dados = AbreOrigem(def->dadosConexao);
    if (!dados)
        return false;
    QString erro;
    std::optional<Fonte> fonte = abreFonte(*dados, def->origem, &erro);
    if (!fonte) {
        s.dialogos->erro(kErroOrigem + erro);
        return false;
    }
    CursorOrigem& cursor = *fonte->cursor;
    const QVector<ColunaOrigem> colunas = cursor.colunas();
    const PreenchimentoModelo preenchimento(modelo, colunas);
    QString script;
    {
        // Prepared only to learn the types of the values' places; nothing runs.
        Transacao t(db_);
        ExecutorPecas executor(db_);
        Andamento andamento(QStringLiteral("Executando..."), QStringLiteral("Gerando script para o registro <N1> de <N2>..."));
        andamento.maximo(fonte->total);
        qint64 linha = 0;
        while (cursor.proxima()) {
            andamento.posicao(++linha);
            const QVariantList valores = valoresDe(&cursor, colunas.size());
            QStringList textos;
            for (const PreenchimentoModelo::Peca& p : preenchimento.pecas())
                textos << executor.texto(preenchimento, p, valores).trimmed();
            // Pieces A and B of one row give "A\r\nCOMMIT;\r\nB\r\nCOMMIT;\r\n\r\n".
            script += textos.join(QStringLiteral("\r\nCOMMIT;\r\n")) + QStringLiteral("\r\nCOMMIT;\r\n\r\n");
        }
        executor.esquece();
    }
    // A reading error discards the whole script, even after many rows were rendered, and nothing
    // is written.
    if (!cursor.erro().isEmpty()) {
        s.dialogos->erro(kErroOrigem + cursor.erro());
        return false;
    }
    PedidoArquivo p;
    p.titulo = QStringLiteral("Selecione a pasta de destino para o arquivo de script:");
    const QString pasta = s.dialogos->escolhePasta(p);
    if (pasta.isEmpty())
        return false;
    QString nome = def->descricao;
    nome.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    try {
        ArquivoSaida arquivo(QDir(pasta).filePath(nome + QStringLiteral(".sql")));
        arquivo.escreve(TextoAnsi::codifica(script));
        arquivo.conclui();
    } catch (const Erro& e) {
        s.dialogos->erro(e.texto());
        return false;
    }
    s.dialogos->informacao(QStringLiteral("Arquivo gerado com sucesso."));
    return true;
}
