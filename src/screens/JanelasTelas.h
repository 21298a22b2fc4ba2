#pragma once

// Makes the simple type tables reachable from the main menu ("Tabelas operacionais"): each item opens
// the one type-table window with its caption, table and label.
void RegistraJanelasTelas();
