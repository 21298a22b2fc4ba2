#pragma once

#include "ObjetoRelatorio.h"

// A band (kind 1) or a multi-column detail band (kind 2, DetailGrid). Where it prints depends on its
// type and on the container it sits in: the report, a group or a sub-detail.
class Banda : public ObjetoRelatorio {
public:
    explicit Banda(const QString& nome = {}, TipoBanda tipo = TipoBanda::Detalhe, bool grade = false);

    TipoBanda tipoBanda;
    bool alturaIntegral = false;           // never split across pages while it fits on one
    bool sombreamentoAlternado = false;    // white and silver by turns
    QuebraPagina quebraPagina = QuebraPagina::Nenhuma;
    int copias = 1;                        // carbon copies: the band prints this many times in a row
    // DetailGrid only.
    int colunas = 1;
    OrdemGrade ordemGrade = OrdemGrade::EmLinhas;

    bool ehGrade() const { return tipo() == TipoObjeto::GradeDetalhe; }
    bool aplicaPropriedade(int id, const QByteArray& valor) override;
};
