#pragma once

// Plugs the import engine (MotorImportacao) into the import windows' buttons (GanchosImportacao).
void LigaMotorImportacao();
