/*
 * Binds the engine to the import hooks, then registers two menu keys, each running exec() on its
 * window's instancia().
 */
#include "JanelasImportacao.h"

#include "LigacaoMotorImportacao.h"

#include "Janelas.h"
#include "TFrmGruposImportacao.h"
#include "TFrmImportacoes.h"

void RegistraJanelasImportacao() {
    LigaMotorImportacao();
    Janelas::registra(QStringLiteral("Gerador1"), [] { TFrmImportacoes::instancia().exec(); });
    Janelas::registra(QStringLiteral("Grupos1"), [] { TFrmGruposImportacao::instancia().exec(); });
}
