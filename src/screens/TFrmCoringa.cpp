/*
 * The list window shared by the simple type tables, plus quick-add helpers for other editors. The
 * caller fills Titulo, Tabela and Rotulo. On a programmatic show, showEvent copies them into the
 * list description and hands table and label to the edit window; done clears them, so each showing
 * needs them set again. AdicionaRapido and CampoTipo open a standalone edit window on a new row,
 * without the list.
 */
#include "TFrmCoringa.h"

#include "Acesso.h"
#include "Dialogos.h"
#include "Registro.h"
#include "Sessao.h"
#include "TFrmCadCoringa.h"

#include <QShowEvent>

namespace {
DescricaoLista descricaoCoringa() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmCoringa");
    d.colunas = {{QStringLiteral("descricao"), QStringLiteral("Descrição"), -1, false}};
    d.campoBusca = QStringLiteral("descricao");
    return d;
}
} // namespace

TFrmCoringa::TFrmCoringa(QWidget* parent) : JanelaLista(descricaoCoringa(), parent) {
    setObjectName(QStringLiteral("FrmCoringa"));
    resize(560, 480);
}

const QList<std::pair<QString, QString>>& TFrmCoringa::tabelas() {
    static const QList<std::pair<QString, QString>> t{
        {QStringLiteral("tipo_fornecedor"), QStringLiteral("Tipos de fornecedor")},
        {QStringLiteral("tipo_profissao"), QStringLiteral("Tipos de profissão")},
        {QStringLiteral("tipo_nacionalidade"), QStringLiteral("Tipos de nacionalidade")},
        {QStringLiteral("tipo_informacao"), QStringLiteral("Tipos de informação adicional")},
        {QStringLiteral("tipo_documento"), QStringLiteral("Tipos de documento")},
        {QStringLiteral("tipo_grupo_itens"), QStringLiteral("Tipos de grupos de itens")},
        {QStringLiteral("tipo_dependente"), QStringLiteral("Tipos de dependente")},
    };
    return t;
}

TFrmCadCoringa* TFrmCoringa::cadastro() {
    // The static_cast relies on criaEdicao creating a TFrmCadCoringa.
    return static_cast<TFrmCadCoringa*>(edicao());
}

JanelaCadastro* TFrmCoringa::criaEdicao() {
    return new TFrmCadCoringa(this);
}

void TFrmCoringa::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) {
        // An empty table name is reported but the showing goes on; only the edit window's setup is
        // skipped.
        if (Tabela.trimmed().isEmpty())
            sessao().dialogos->informacao(QStringLiteral("A tabela a ser utilizada não foi definida!"));
        DescricaoLista& d = descricao();
        d.titulo = Titulo;
        d.tabela = Tabela;
        // The table name also serves as the window name.
        d.janela = Tabela;
        d.rotulo = Rotulo;
        d.sql.clear();
        if (!Tabela.trimmed().isEmpty())
            cadastro()->define(Tabela, Rotulo);
    }
    JanelaLista::showEvent(e);
}

void TFrmCoringa::done(int r) {
    JanelaLista::done(r);
    Titulo.clear();
    Tabela.clear();
    Rotulo.clear();
}

CampoCadastro TFrmCoringa::CampoTipo(const QString& campo, const QString& rotuloCampo, const QString& tabela,
                                     const QString& rotulo, const QString& obrigatorio) {
    CampoCadastro c = CampoCadastro::pesquisa(campo, rotuloCampo, tabela, obrigatorio);
    // Table and label are captured by value, so the lambda stays usable after this call returns;
    // it passes on only the new id.
    c.adiciona = [tabela, rotulo]() -> std::optional<qint64> {
        const auto r = AdicionaRapido(tabela, rotulo);
        return r ? std::optional<qint64>(r->first) : std::nullopt;
    };
    return c;
}

std::optional<std::pair<qint64, QString>> TFrmCoringa::AdicionaRapido(const QString& tabela, const QString& rotulo,
                                                                      QWidget* pai) {
    // Set before the edit window runs; a result is given only if novo returns true and Cancelado
    // has been cleared by then.
    sessao().Cancelado = true;
    // Rights are checked against the table name, the same name the list window uses.
    if (!VerificaAcesso(QStringLiteral("ToolButton1"), tabela, 0)) {
        sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
        return std::nullopt;
    }
    TFrmCadCoringa cad(pai);
    cad.define(tabela, rotulo);
    if (!cad.novo() || sessao().Cancelado)
        return std::nullopt;
    return std::make_pair(cad.registro().id(), cad.registro().texto(QStringLiteral("descricao")));
}
