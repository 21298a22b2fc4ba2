#pragma once

#include <QApplication>

// The program's application object: every exception that escapes an event handler is written to the
// error log (and shown, as the settings say) instead of ending the program.
class Aplicacao : public QApplication {
public:
    Aplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

    // Installs the error log as the handler of failures outside event handlers too.
    static void instalaTratamentoErros();
};
