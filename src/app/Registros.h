#pragma once

// Connects every subsystem's windows to the main menu (Janelas::registra) and fills the hooks that
// later parts of the program provide (after-login work, password confirmation, report menus…).
void RegistraJanelas();
