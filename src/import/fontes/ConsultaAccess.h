#pragma once

#include <QString>

// What the Access driver (mdbtools) can run: SELECT [TOP n] columns FROM one table [WHERE simple
// conditions]. Anything more fails inside it with a bare "syntax error"; refusing first gives the
// user the reason.
namespace ConsultaAccess {

// Empty when the query may run; otherwise the message that refuses it.
QString recusa(const QString& consulta);

} // namespace ConsultaAccess
