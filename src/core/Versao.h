#pragma once

#include <QString>

// The program's version, fixed at build time. The same block of text is kept in the program file, so
// the version of any COLMEIA program file can be read without running it (InfoVersao).
namespace Versao {
QString versao();      // dotted file version, for example "1.0.0.1"
QString descricao();
QString empresa();
// The raw version block as stored in the program file.
const char* bloco();
}
