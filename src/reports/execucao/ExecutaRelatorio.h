#pragma once

#include <QList>
#include <QString>
#include <memory>

class Relatorio;
class RelatorioPreparado;

// Running a stored report: the access right, the institution's header template, the layout built from
// the definition (with the institution header and the page footer when the report asks for them), the
// main query expanded with its prompts, then preparing and handing the pages to the installed
// DestinoRelatorio (preview or printer). One object is one run, with the reports chained after it.
class ExecucaoRelatorio {
public:
    enum class Resultado {
        Nenhum,
        Exibido,       // prepared and handed to the destination
        Montado,       // built and returned (not run, or the designer's own report)
        SalvoExibido,  // the definition shows a report saved earlier instead (properties 50, 51)
        Vazio,         // a definition without objects: nothing to prepare
        Cancelado,     // the user cancelled a prompt or the preparing
        Recusado,      // no right, or the header template lacks the institution's name or CNPJ
        NaoEncontrado, // no report with that id
    };

    // The command line has no logged-in user: it runs with the rights of whoever reaches the database.
    bool verificaAcesso = true;

    // `nome`: the report's name (the title, reduced by NomeComponente; "RLReport1" is the designer's own
    // report, built without prompts and returned as built). `executar`: prepare and show or print;
    // otherwise build and return it (the main query expanded, not run). `existente`: a report to
    // rebuild in place (the designer's). The result is the built report when not run, none otherwise.
    // A query the database refuses raises ErroBanco.
    std::shared_ptr<Relatorio> executa(const QString& nome, qint64 id, bool executar,
                                       std::shared_ptr<Relatorio> existente = {});

    Resultado resultado() const { return resultado_; }
    bool cancelada() const { return resultado_ == Resultado::Cancelado; }
    // The prepared pages of the last run handed to the destination.
    std::shared_ptr<RelatorioPreparado> preparado() const { return preparado_; }

    // The report of this module titled `titulo`, built (not run) to print after the current one; none
    // when there is none or when it is already part of this run's chain.
    std::shared_ptr<Relatorio> encadeia(const QString& titulo);

private:
    std::shared_ptr<Relatorio> monta(const QString& nome, qint64 id, bool executar,
                                     std::shared_ptr<Relatorio> existente);

    Resultado resultado_ = Resultado::Nenhum;
    std::shared_ptr<RelatorioPreparado> preparado_;
    QList<qint64> cadeia_;
};

// ExecucaoRelatorio().executa(nome, id, executar): what other windows call.
std::shared_ptr<Relatorio> ExecutaRelatorio(const QString& nome, qint64 id, bool executar);

// Lays out a built report and the ones chained after it into pages, with the progress window when the
// report asks for it. None when the user cancelled.
std::shared_ptr<RelatorioPreparado> PreparaRelatorio(Relatorio& relatorio, const QString& titulo);
