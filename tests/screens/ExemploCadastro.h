/*
 * Declares a sample register made of two windows. The edit window lists its fields in its
 * constructor and adds one rule of its own after the common validation. The list window is built
 * from a description that gives its query, columns, report menu, the context it publishes and the
 * rows that block a deletion. The list reaches its edit window only through the criaEdicao
 * override. CriaTabelasExemplo gives a test the tables both windows read.
 */
#pragma once

// A minimal register built on the common pattern, as every register of the program is: a description
// of the list and the fields, plus the rules of its own.

#include "Dinheiro.h"
#include "JanelaCadastro.h"
#include "JanelaLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "TFrmCoringa.h"

class TFrmCadExemplo : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFrmCadExemplo(QWidget* pai = nullptr)
        : JanelaCadastro(QStringLiteral("exemplo"), QStringLiteral("Cadastro de exemplo..."), pai) {
        setObjectName(QStringLiteral("FrmCadExemplo"));
        using T = CampoCadastro::Tipo;
        // Besides the label and the width of 60, the description field carries the message for a
        // missing description and the one for a repeated one.
        adiciona(CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 60,
                                      QStringLiteral("Informe a descrição!"),
                                      QStringLiteral("Já existe um exemplo com esta descrição!")));
        adiciona(CampoCadastro::de(T::Dinheiro, QStringLiteral("valor"), QStringLiteral("Valor:")));
        adiciona(CampoCadastro::de(T::Data, QStringLiteral("vencimento"), QStringLiteral("Vencimento:"),
                                   QStringLiteral("Informe o vencimento!")));
        adiciona(CampoCadastro::de(T::Marcador, QStringLiteral("ativo"), QStringLiteral("Ativo:")));
        adiciona(TFrmCoringa::CampoTipo(QStringLiteral("idprofissao"), QStringLiteral("Profissão:"),
                                        QStringLiteral("tipo_profissao"), QStringLiteral("Tipos de profissão")));
        // A new entry starts with the marker set; its value is given as the text "True".
        aoNovo = [](Registro& r) { r.define(QStringLiteral("ativo"), QStringLiteral("True")); };
    }

protected:
    bool valida() override {
        // The common checks run first, and && stops there when they fail, so the money rule and
        // its message only come into play once those checks pass. A value of zero passes, because
        // only negative cents are refused.
        return JanelaCadastro::valida()
               && Exige(Dinheiro::deValor(registro().valor(QStringLiteral("valor"))).centavos() >= 0,
                        campo(QStringLiteral("valor")), QStringLiteral("O valor não pode ser negativo!"));
    }
};

class TFrmExemplos : public JanelaLista {
    Q_OBJECT
public:
    // Static, so the description can be built while the base constructor's arguments are
    // evaluated.
    static DescricaoLista descricaoExemplo() {
        DescricaoLista d;
        d.janela = QStringLiteral("FrmExemplos");
        d.titulo = QStringLiteral("Exemplos");
        d.tabela = QStringLiteral("exemplo");
        d.rotulo = QStringLiteral("exemplo");
        d.sql = QStringLiteral("select id, descricao, valor, vencimento, ativo from exemplo order by descricao");
        d.colunas = {{QStringLiteral("descricao"), QStringLiteral("Descrição"), 260, false},
                     {QStringLiteral("valor"), QStringLiteral("Valor"), 100, true},
                     {QStringLiteral("vencimento"), QStringLiteral("Vencimento"), -1, false},
                     {QStringLiteral("ativo"), QStringLiteral("Ativo"), -1, false}};
        d.menuRelatorios = QStringLiteral("MenuExemplos");
        // The id of the current row is written into the shared session context as IdRefAtual.
        d.publicaContexto = [](qint64 id) { sessao().contexto.IdRefAtual = id; };
        // Each pair is a count query, with the row's id bound to the placeholder, and the tail of
        // the message used when that count finds rows.
        d.dependencias = {{QStringLiteral("select count(id) from exemplo_filho where idexemplo=?"),
                           QStringLiteral("lançamentos deste exemplo! O registro não pode ser excluído.")}};
        return d;
    }
    explicit TFrmExemplos(QWidget* pai = nullptr) : JanelaLista(descricaoExemplo(), pai) {}

protected:
    // The edit window gets the list as its Qt parent, so it is destroyed with the list.
    JanelaCadastro* criaEdicao() override { return new TFrmCadExemplo(this); }
};

// The tables of the example (and its rights rows), in a test's own database.
void CriaTabelasExemplo();
