#pragma once

#include <QString>
#include <stdexcept>

// Failure raised by engines. The text is what the user reads (Portuguese); `classe` names the kind of
// failure for the error log ("EDatabaseError" style names are not used: the class of the C++ object is).
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), texto_(mensagem) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// A statement that the database refused. Carries the SQL so that the error log shows what ran.
class ErroBanco : public Erro {
public:
    ErroBanco(const QString& mensagem, const QString& sql = {}) : Erro(mensagem), sql_(sql) {}
    const QString& sql() const { return sql_; }

private:
    QString sql_;
};
