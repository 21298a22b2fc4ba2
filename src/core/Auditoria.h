#pragma once

#include <QString>

#include <QVariant>

#include <exception>
#include <functional>
#include <optional>

class Registro;

// One unhandled failure, as the error log records it.
struct OcorrenciaErro {
    QString formulario;   // the active window; filled from the session's provider when empty
    QString controle;     // the focused control
    QString sender;       // class of the object that raised it
    QString classe;       // class of the failure
    QString mensagem;
};

// Writes one row to the audit trail `acessos`. With a record in insert mode: what was inserted (every
// field, or the message); in edit mode: every changed field with its old and new value (re-read from
// the database); otherwise the message. Nothing is written when there is nothing to say. The audit never
// stops its caller: its own failure is recorded in the row instead. `apresenta`, when set, gives the text
// written for a field's value (a secret inside a value is never written); it returns nullopt for the
// fields it leaves as they are.
using ApresentaValor = std::function<std::optional<QString>(const QString& campo, const QVariant& valor)>;
void GravaAcesso(const QString& mensagem, const Registro* registro = nullptr, const QString& tabela = {},
                 const ApresentaValor& apresenta = {});

// Appends the failure to the error log beside the program and, when the settings say so and `exibe`
// is true, tells the user. A lost server connection offers to reconnect or end the program.
// Never raises.
void GravaErro(const OcorrenciaErro& erro, bool exibe = true);

// GravaErro for an exception caught by the program's last line of defence (event handlers, terminate).
void GravaExcecao(std::exception_ptr excecao, const QString& sender);

// The part of a database error meant for the user: the text between "<|" and "|>".
QString ExtraiMensagem(const QString& texto);
