#pragma once

class DesignerRelatorio;

// The property editors that take a file, asked through the session's dialogs.
namespace ArquivosPropriedade {

// Pictures (38, 44): a ".jpg" or ".jpeg" file (any case) whose bytes decode as JPEG is stored as the
// value; anything else is refused with the message. False when nothing was stored.
bool figura(DesignerRelatorio& designer, qint64 idObjeto, int tipo);
// A saved report file (50) shown instead of building. False when cancelled.
bool relatorioSalvo(DesignerRelatorio& designer, qint64 idObjeto);

} // namespace ArquivosPropriedade
