/*
 * Hands a prepared report to ImpressaoRelatorio, for preview or printing, parented on the active
 * window.
 */
#include "DestinoJanela.h"

#include "ImpressaoRelatorio.h"
#include "RelatorioPreparado.h"

#include <QApplication>

void DestinoJanela::exibe(std::shared_ptr<RelatorioPreparado> relatorio, bool visualizar) {
    ImpressaoRelatorio::executa(std::move(relatorio), visualizar, QApplication::activeWindow());
}
