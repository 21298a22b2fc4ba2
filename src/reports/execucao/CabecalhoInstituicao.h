#pragma once

#include <QString>

class Relatorio;

// The institution's header and the page-number footer that reports print unless their definition turns
// them off, built from the settings row (`cabecalho`, `nome`, `cnpj`, `usabrasao`, `brasao`,
// `posicaobrasao`).
namespace CabecalhoInstituicao {

// Why no report may run with the settings as they are: the header template must show the institution's
// name and its CNPJ. Empty when it does.
QString pendencia();

// Adds, as the report's first bands, the header (coat of arms placed by `posicaobrasao`, the template
// with "<NomeInstituicao>" and "<CNPJInstituicao>" filled in) and the footer with "Página # de #".
void adiciona(Relatorio& relatorio);

} // namespace CabecalhoInstituicao
