#pragma once

// What a successful login runs before it is audited: this month's fees for every associate who has them
// made automatically, then, when the settings ask for it and it has not run today, the readjustment of
// overdue fees (whose failures are counted and reported once).
void ExecutaRotinasLogin();

// Installs ExecutaRotinasLogin as the login's after-login work (the program calls this at start-up).
void RegistraRotinasLogin();
