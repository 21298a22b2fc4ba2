/*
 * Lists the active bank accounts from a fixed query on JanelaLista. Edits go to TFrmCadContaBanco
 * and deletions to CadastroContaBanco::exclui. A single extra button, Movimento [F4], opens the
 * shared TFrmMovimentoConta on the selected account. instancia keeps one window, deleted when the
 * application quits.
 */
#include "TFrmContasBanco.h"

#include "CadastroContaBanco.h"
#include "ModeloLista.h"
#include "TFrmCadContaBanco.h"
#include "TFrmMovimentoConta.h"

#include <QCoreApplication>
#include <QPointer>

// The SQL is fixed here, so the base loads the list without Carregar being overridden. Rows are
// ordered by bank, account type, agency and account number.
DescricaoLista TFrmContasBanco::descricao(TFrmContasBanco* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmContasBanco");
    d.titulo = QStringLiteral("Contas bancárias");
    d.tabela = QStringLiteral("contas_banco");
    d.rotulo = QStringLiteral("conta bancária");
    d.sql = QStringLiteral("select id, idbanco, banco, idtipo, tipo, descricao, agencia, conta, saldo from ccontas_banco "
                           "where status=1 order by banco, idtipo, agencia, conta");
    d.colunas = {{QStringLiteral("banco"), QStringLiteral("Banco"), 170, false},
                 {QStringLiteral("descricao"), QStringLiteral("Descrição"), 200, false},
                 {QStringLiteral("tipo"), QStringLiteral("Tipo de conta"), 130, false},
                 {QStringLiteral("agencia"), QStringLiteral("Agência"), 80, false},
                 {QStringLiteral("conta"), QStringLiteral("Conta"), 100, false},
                 {QStringLiteral("saldo"), QStringLiteral("Saldo da conta"), 110, true}};
    d.menuRelatorios = QStringLiteral("MenuContasBanco");
    d.exclusao = &CadastroContaBanco::exclui;
    BotaoLista movimento;
    movimento.legenda = QStringLiteral("Movimento [F4]");
    movimento.nome = QStringLiteral("ToolButton4");
    movimento.tecla = Qt::Key_F4;
    movimento.acao = [janela] { janela->Movimento(); };
    d.botoes = {movimento};
    return d;
}

TFrmContasBanco::TFrmContasBanco(QWidget* parent) : JanelaLista(descricao(this), parent) {
    resize(860, 480);
}

TFrmContasBanco& TFrmContasBanco::instancia() {
    static QPointer<TFrmContasBanco> janela;
    if (!janela) {
        janela = new TFrmContasBanco;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmContasBanco::criaEdicao() {
    return new TFrmCadContaBanco(this);
}

// The account is handed over through the IdConta field before exec, which blocks until the
// movement window closes. If that window leaves IdConta at zero or below, the list returns to the
// account first selected.
void TFrmContasBanco::Movimento() {
    if (modelo()->rowCount() == 0 || !verifica(QStringLiteral("ToolButton4")))
        return;
    const qint64 id = idAtual();
    TFrmMovimentoConta& m = TFrmMovimentoConta::instancia();
    m.IdConta = id;
    m.exec();
    // The movements changed the balances; the list stays on the account last shown there.
    reexibe(m.IdConta > 0 ? m.IdConta : id);
}
