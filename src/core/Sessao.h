#pragma once

#include "ConfigArquivo.h"
#include "Relogio.h"

#include <QDate>
#include <QString>
#include <functional>
#include <utility>

class Dialogos;

// Ids of the rows the list windows are showing, read by the placeholders of stored SQL.
struct ContextoAtual {
    qint64 IdPessoaAtual = 0;
    qint64 IdPropriedadeAtual = 0;
    qint64 IdMensalidadeAtual = 0;
    qint64 IdOSAtual = 0;
    qint64 IdContaPagarAtual = 0;
    qint64 IdContaReceberAtual = 0;
    qint64 IdCaixaAtual = 0;
    qint64 IdProtocoloAtual = 0;
    qint64 IdGTAAtual = 0;
    qint64 IdNotaAtual = 0;
    qint64 IdFornecedorAtual = 0;
    qint64 IdRefAtual = 0;
    QString ValRefAtual;
    QString SQLTemp;
};

// Process-wide state of one running program. There is exactly one; tests reset it between cases.
class Sessao {
public:
    static Sessao& atual();
    // Back to a fresh state (keeps the installed dialogs and the clock's setting).
    static void reinicia();

    const QString modulo = QStringLiteral("COLMEIA");

    QString PastaSistema;          // ends with the platform's separator
    QString VersaoSistema;         // "Versão : 1.0.0.1"
    QString Terminal;              // host name + " [" + IPv4 + "]"
    const QString FormatoDataSQL = QStringLiteral("yyyy-MM-dd");
    QString FormatoMonetario = QStringLiteral("#,##0.00");
    int DecimaisMonetarios = 2;

    ConfigArquivo config;          // settings file values (connection, options)

    QString UsuarioLogado;
    qint64 IdUsuarioLogado = 0;

    bool Cancelado = false;
    ContextoAtual contexto;
    QDate PeriodoInicial;          // null means "ask the period again"
    QDate PeriodoFinal;
    bool DataInformada = false;
    QDate DataEscolhida;           // the date prompt's box keeps its last value
    bool ControlaCaixa = true;

    Dialogos* dialogos = nullptr;  // installed by the program or by a test
    Relogio relogio;
    // Ends the program (exit code). The program installs the application's exit; tests record it.
    std::function<void(int)> encerra;
    // Names of the active window and of its focused control, for the error log (set by the program).
    std::function<std::pair<QString, QString>()> janelaAtiva;

    // The settings file beside the program.
    QString arquivoConfig() const { return PastaSistema + modulo + QStringLiteral(".ini"); }
    QString arquivoLog() const { return PastaSistema + modulo + QStringLiteral(".log"); }

    // Fixes the locale whatever the machine says: dd/mm/yyyy, hh:nn, "." thousands, "," decimals.
    static void fixaLocale();
    // The program folder: $COLMEIA_HOME, else the program's own folder when writable, else the user's
    // application-data folder. Created when missing; always ends with a separator.
    static QString resolvePastaSistema(const QString& pastaPrograma);
    // Why the program folder cannot serve (missing and impossible to create, or not writable), in
    // Portuguese; empty when it can.
    static QString problemaPasta(const QString& pasta);
    // Reads the settings file of PastaSistema into `config`.
    void leConfiguracao();
    // "#,##0." followed by `decimais` zeros.
    void defineDecimais(int decimais);
};

inline Sessao& sessao() { return Sessao::atual(); }
