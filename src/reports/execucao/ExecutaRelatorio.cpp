/*
 * Runs a stored report. executa resets the run's state and calls monta, which reads the report row
 * and checks the user's right and the institution header. monta then builds the layout through
 * MontaRelatorio, attaches the main query and, when asked to execute, prepares the pages and sends
 * them to the installed DestinoRelatorio. Reports chained by the layout come back through
 * encadeia, which builds them with the same object, so cadeia_ and resultado_ are shared along the
 * chain. resultado_ records why a call returned no report.
 */
#include "ExecutaRelatorio.h"

#include "Acesso.h"
#include "CabecalhoInstituicao.h"
#include "ConstrutorRelatorio.h"
#include "CursorSql.h"
#include "DestinoRelatorio.h"
#include "Dialogos.h"
#include "ExpandeSQL.h"
#include "ObjetosRelatorio.h"
#include "Paginador.h"
#include "Progresso.h"
#include "Relatorio.h"
#include "RelatorioPreparado.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

// Reports filed in no menu are guarded by a right of their own.
const QString kSemMenu = QStringLiteral("SemMenu");

void informa(const QString& texto) {
    if (sessao().dialogos)
        sessao().dialogos->informacao(texto);
}

} // namespace

std::shared_ptr<Relatorio> ExecucaoRelatorio::executa(const QString& nome, qint64 id, bool executar,
                                                      std::shared_ptr<Relatorio> existente) {
    resultado_ = Resultado::Nenhum;
    preparado_.reset();
    cadeia_.clear();
    return monta(nome, id, executar, std::move(existente));
}

std::shared_ptr<Relatorio> ExecucaoRelatorio::encadeia(const QString& titulo) {
    const QVariant id = Sql::valor(QStringLiteral("select id from relatorios where modulo=? and titulo=?"),
                                   {sessao().modulo, titulo});
    // The next report is found by title within the session's module. An unknown title, a
    // non-positive id or an id already in cadeia_ gives none, so A chaining to B chaining back to
    // A stops. It is only built, never prepared, here.
    if (!id.isValid() || id.toLongLong() <= 0 || cadeia_.contains(id.toLongLong()))
        return {};
    auto r = monta(NomeComponente(titulo), id.toLongLong(), false, {});
    // The chain goes on whatever the next one gave, unless its prompt was cancelled.
    if (resultado_ != Resultado::Cancelado)
        resultado_ = Resultado::Nenhum;
    return r;
}

std::shared_ptr<Relatorio> ExecucaoRelatorio::monta(const QString& nomeDado, qint64 id, bool executar,
                                                    std::shared_ptr<Relatorio> existente) {
    Sessao& s = sessao();
    s.DataInformada = false;

    QSqlQuery q =
        Sql::executa(QStringLiteral("select titulo, menu, sql, cabecalho from relatorios where id=?"), {id});
    if (!q.next()) {
        resultado_ = Resultado::NaoEncontrado;
        return {};
    }
    const QString titulo = q.value(0).toString();
    const QString menu = q.value(1).toString().trimmed();
    const QString sql = Sql::texto(q.value(2));
    const bool comCabecalho =
        q.value(3).toString().trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    // The result is released before the access check and the build run queries of their own.
    q.finish();

    // A report with an empty menu is checked against the "SemMenu" right.
    if (verificaAcesso &&
        !VerificaAcesso(menu.isEmpty() ? kSemMenu : menu, QStringLiteral("FrmRelatorios"))) {
        informa(QStringLiteral("Você não tem acesso a este nível!"));
        resultado_ = Resultado::Recusado;
        return {};
    }
    QString nome = NomeComponente(nomeDado);
    const QString pendencia = CabecalhoInstituicao::pendencia();
    if (!pendencia.isEmpty()) {
        informa(pendencia);
        resultado_ = Resultado::Recusado;
        return {};
    }
    // The name falls back to the title's component name, so a blank name for "Log de erros" gives
    // "Logdeerros".
    if (nome.isEmpty())
        nome = NomeComponente(titulo);

    // The id joins cadeia_ before the build, so a chain leading back to this report is refused by
    // encadeia.
    cadeia_.append(id);
    std::shared_ptr<Relatorio> r = existente ? std::move(existente) : std::make_shared<Relatorio>(nome);
    r->nome = nome;
    MontagemRelatorio m;
    m.design = nome == ObjetosRelatorio::kNomePagina;
    m.execucao = this;
    const bool montado = MontaRelatorio(*r, id, m, [comCabecalho](Relatorio& rel) {
        if (comCabecalho)
            CabecalhoInstituicao::adiciona(rel);
    });
    if (!montado) {
        resultado_ = m.cancelada ? Resultado::Cancelado : Resultado::SalvoExibido;
        return {};
    }
    // The designer's layout is returned without its main query, so none of that query's prompts is
    // asked.
    if (m.design) {
        resultado_ = Resultado::Montado;
        return r;
    }

    // The main query. A cancelled prompt cancels the run rather than printing the layout without data.
    const QStringList expandida =
        ExpandeSQL(QString(sql).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n')));
    // An empty expansion means a prompt was cancelled. SQL that expands to blank text instead
    // leaves the report without data, and the run goes on.
    if (expandida.isEmpty()) {
        resultado_ = Resultado::Cancelado;
        return {};
    }
    const QString principal = expandida.join(QLatin1Char('\n'));
    if (!principal.trimmed().isEmpty())
        r->dados = std::make_shared<CursorSql>(principal, Sql::banco());

    // The lowercase comparison makes "NotaFiscal" match too.
    if (nome.toLower() == QLatin1String("notafiscal")) {
        r->margemSuperior = s.config.NFMarginTop;
        r->margemEsquerda = s.config.NFMarginLeft;
    }

    // A layout with no children is reported as Vazio rather than prepared.
    if (r->filhos().empty()) {
        resultado_ = Resultado::Vazio;
        return {};
    }
    if (!executar) {
        resultado_ = Resultado::Montado;
        return r;
    }
    preparado_ = PreparaRelatorio(*r, titulo);
    if (!preparado_) {
        resultado_ = Resultado::Cancelado;
        return {};
    }
    resultado_ = Resultado::Exibido;
    if (DestinoRelatorio* d = DestinoRelatorio::instalado())
        d->exibe(preparado_, r->visualizar);
    // A run that prepares returns none even on success. The pages stay in preparado_ and go to the
    // destination when one is installed.
    return {};
}

std::shared_ptr<Relatorio> ExecutaRelatorio(const QString& nome, qint64 id, bool executar) {
    // Each call uses a fresh ExecucaoRelatorio, so no chain or result of an earlier call carries
    // over.
    return ExecucaoRelatorio().executa(nome, id, executar);
}

std::shared_ptr<RelatorioPreparado> PreparaRelatorio(Relatorio& relatorio, const QString& titulo) {
    auto preparado = std::make_shared<RelatorioPreparado>();
    preparado->titulo = titulo;
    Paginador paginador(*preparado);
    sessao().Cancelado = false;
    std::optional<Andamento> andamento;
    if (relatorio.exibeProgresso) {
        andamento.emplace(QStringLiteral("Preparando o relatório..."), QString(), true);
        // The callback returns true to go on and false once the progress window is cancelled. It
        // captures andamento by reference, which lives until prepara returns.
        paginador.progresso = [&andamento](int paginas) {
            andamento->mensagem(QStringLiteral("Preparando o relatório - página ") +
                                QString::number(paginas));
            andamento->posicao(paginas);
            return !andamento->cancelado();
        };
    }
    paginador.prepara(relatorio);
    // A cancelled pagination yields none, which monta reports as Cancelado.
    if (paginador.cancelado())
        return {};
    return preparado;
}
