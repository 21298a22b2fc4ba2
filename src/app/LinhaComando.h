#pragma once

#include <QStringList>
#include <functional>

// Commands that run without a display: `colmeia <comando> [argumentos]`. Each subsystem adds its own
// entries to the table in LinhaComando.cpp.
namespace LinhaComando {

struct Comando {
    QString nome;
    QString uso;          // "schema", "report-export ID FILE.zip" ...
    QString descricao;
    std::function<int(const QStringList& args)> executa;
};

const QList<Comando>& comandos();
// True when the arguments ask for a command-line run rather than the windows.
bool ehComando(const QStringList& args);
// Runs it; the exit code is 0 on success.
int executa(const QStringList& args);

// Prepares the session and connection for a command: the same folder, settings and database the
// program uses, dialogs on the console. Returns false (after printing why) when it cannot connect.
bool conecta();
// The session alone (folder, settings, dialogs on the console), without connecting. Returns false (after
// printing why) when the program folder cannot serve.
bool preparaSessao();

} // namespace LinhaComando
