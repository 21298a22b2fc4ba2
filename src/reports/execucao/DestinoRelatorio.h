#pragma once

#include <memory>

class RelatorioPreparado;

// Where a run sends its prepared report: the windows install the preview and the printer, the command
// line writes a file, tests keep it. Without one installed a run prepares and discards.
class DestinoRelatorio {
public:
    virtual ~DestinoRelatorio() = default;

    // `visualizar` on: the preview window; off: straight to the printer (the text filter when the
    // settings file's "Draft" key is on).
    virtual void exibe(std::shared_ptr<RelatorioPreparado> relatorio, bool visualizar) = 0;

    static DestinoRelatorio* instalado() { return instalado_; }
    static void instala(DestinoRelatorio* d) { instalado_ = d; }

    // The designer sets it while it is open: reports printed after this one are not built and a
    // missing text file is not reported, as the designer rebuilds its report after every change.
    static inline bool designerAberto = false;

private:
    static inline DestinoRelatorio* instalado_ = nullptr;
};
