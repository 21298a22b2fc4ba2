#pragma once

#include "DestinoRelatorio.h"

// Reports of the windows: the preview window, or straight to the default printer (through the text
// filter when the settings file's "Draft" key is on).
class DestinoJanela : public DestinoRelatorio {
public:
    void exibe(std::shared_ptr<RelatorioPreparado> relatorio, bool visualizar) override;
};
