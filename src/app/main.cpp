#include "Aplicacao.h"
#include "DialogosQt.h"
#include "LinhaComando.h"
#include "Sessao.h"
#include "TDM.h"
#include "TForm1.h"

#include <QCoreApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    if (LinhaComando::ehComando(args)) {
        QCoreApplication app(argc, argv);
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

    static DialogosQt dialogos;
    Sessao& s = sessao();
    s.dialogos = &dialogos;
    s.encerra = [](int codigo) { QCoreApplication::exit(codigo); std::exit(codigo); };
    s.janelaAtiva = [] {
        QWidget* janela = QApplication::activeWindow();
        QWidget* foco = QApplication::focusWidget();
        return std::make_pair(janela ? janela->objectName() : QString(), foco ? foco->objectName() : QString());
    };

    dm().DataModuleCreate(QCoreApplication::applicationDirPath());

    TForm1 principal;
    principal.showMaximized();
    const int r = app.exec();
    TDM::reinicia();
    return r;
}
