/*
 * Runs in one of two modes: recognised command-line arguments execute a command with no window and
 * return its code; otherwise the GUI services are installed, the session gets its dialog, exit and
 * active-window hooks, a per-folder lock is taken, and the splash is shown while the windows and
 * data module are prepared for the main event loop.
 */
#include "Aparencia.h"
#include "Aplicacao.h"
#include "DialogosQt.h"
#include "LinhaComando.h"
#include "Registros.h"
#include "Sessao.h"
#include "TDM.h"
#include "TForm1.h"
#include "TFrmInicial.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLockFile>
#include <QWidget>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    if (LinhaComando::ehComando(args)) {
        // Reports lay their texts out with fonts, which need a GUI application; no command shows a window.
        const bool fontes = args.value(1) == QLatin1String("report");
        // The platform variable has to be set before the application object is created to take
        // effect.
        if (fontes)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        std::unique_ptr<QCoreApplication> app(fontes ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
        QCoreApplication::setApplicationName(QStringLiteral("COLMEIA"));
        const int r = LinhaComando::executa(args);
        // The connection goes before the application object and the SQL driver it holds.
        TDM::reinicia();
        return r;
    }

    Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("COLMEIA"));
    Aplicacao::instalaTratamentoErros();
    DialogosQt::instalaTraducao();
    Aparencia::instalaEstilo();

    // Static, so the pointer the session keeps stays valid after main returns.
    static DialogosQt dialogos;
    Sessao& s = sessao();
    s.dialogos = &dialogos;
    // Closes the database connection first, then ends the process with the given code.
    s.encerra = [](int codigo) {
        TDM::reinicia();
        std::exit(codigo);
    };
    // Gives the object names of the active window and the focused widget, or empty names when
    // there are none; GravaErro uses them for an error's window and control.
    s.janelaAtiva = [] {
        QWidget* janela = QApplication::activeWindow();
        QWidget* foco = QApplication::focusWidget();
        return std::make_pair(janela ? janela->objectName() : QString(), foco ? foco->objectName() : QString());
    };

    // One running copy per program folder.
    const QString pasta = Sessao::resolvePastaSistema(QCoreApplication::applicationDirPath());
    if (const QString problema = Sessao::problemaPasta(pasta); !problema.isEmpty()) {
        dialogos.erro(problema);
        return 1;
    }
    QLockFile trava(pasta + QStringLiteral("COLMEIA.lock"));
    // A stale time of 0 turns off staleness by age, so a held lock is never taken over for being
    // old; tryLock(0) fails at once instead of waiting.
    trava.setStaleLockTime(0);
    if (!trava.tryLock(0)) {
        dialogos.informacao(QStringLiteral("O sistema já está em execução!"));
        return 1;
    }

    TFrmInicial inicial;
    inicial.show();
    inicial.CriaForm(QStringLiteral("Conectando ao banco de dados..."));
    RegistraJanelas();
    dm().DataModuleCreate(QCoreApplication::applicationDirPath());
    inicial.CriaForm(QStringLiteral("Preparando a janela principal..."));

    TForm1 principal;
    inicial.hide();
    principal.showMaximized();
    const int r = app.exec();
    TDM::reinicia();
    return r;
}
