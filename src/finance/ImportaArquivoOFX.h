#pragma once

#include <QtGlobal>

// "Ferramentas" › "Importar de arquivo OFX" of the movements window, the whole flow through Dialogos:
// the right, the file chosen, the import, the refusal shown. True when movements were booked (the
// window then reloads its list).
bool ImportaArquivoOFX(qint64 idconta);
