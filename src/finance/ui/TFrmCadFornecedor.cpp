/*
 * Behaviour of the supplier editor: the constructor builds the tabs, wires the field rules and the
 * F1 to F3 shortcuts for bank accounts. carregaContas fills the accounts grid from
 * ContasFornecedor's query for the current supplier. The account editor is created on first use,
 * with hooks that give a new account this supplier's id and reload the grid at the saved row.
 * Adding and changing an account save the supplier first through Gravar. A save that restores a
 * removed supplier closes this window instead.
 */
#include "TFrmCadFornecedor.h"

#include "Aparencia.h"
#include "Auditoria.h"
#include "CadastroFornecedor.h"
#include "CampoPesquisa.h"
#include "ContasFornecedor.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ModeloLista.h"
#include "PesquisasComuns.h"
#include "Registro.h"
#include "Sessao.h"
#include "TFrmCadContaFornecedor.h"
#include "TFrmCoringa.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

TFrmCadFornecedor::TFrmCadFornecedor(QWidget* parent)
    : JanelaEdicao(QStringLiteral("fornecedores"), QStringLiteral("Cadastro de fornecedores..."), parent) {
    setObjectName(QStringLiteral("FrmCadFornecedor"));
    montaPaginas();
    ligaRegras();
    // New suppliers get their defaults from CadastroFornecedor::preparaNovo, using today's date
    // from the session clock.
    aoNovo = [](Registro& r) { CadastroFornecedor::preparaNovo(r, sessao().relogio.hoje()); };
    // The bank accounts' keys work anywhere in the window.
    const auto tecla = [this](Qt::Key k, void (TFrmCadFornecedor::*f)()) {
        auto* s = new QShortcut(QKeySequence(k), this);
        // WindowShortcut lets the keys fire from any tab, not only while the grid has focus.
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, f);
    };
    tecla(Qt::Key_F1, &TFrmCadFornecedor::AdicionaConta);
    tecla(Qt::Key_F2, &TFrmCadFornecedor::AlteraConta);
    tecla(Qt::Key_F3, &TFrmCadFornecedor::ExcluiConta);
    resize(780, 560);
}

void TFrmCadFornecedor::ligaRegras() {
    for (const QString& campo : {QStringLiteral("NOME"), QStringLiteral("RAZAO")}) {
        auto* e = static_cast<QLineEdit*>(caixa(campo));
        // textEdited fires only on user edits, so the setText below does not trigger it again; the
        // cursor position is saved and restored because setText moves the cursor to the end.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (!t.contains(QLatin1Char('\'')))
                return;
            const int pos = e->cursorPosition();
            e->setText(CadastroFornecedor::semApostrofo(t));
            e->setCursorPosition(pos);
        });
    }
    const auto documento = [this](const QString& campo, bool (*sai)(Registro&)) {
        aoSair(campo, [this, campo, sai] {
            const bool aceito = sai(registro());
            // The box is reloaded from the record because sai may have rewritten the value there.
            ligacao(campo)->carrega();
            // Not taken as a foreign document: the cursor goes back to it, the text stays.
            if (!aceito)
                QTimer::singleShot(0, this, [this, campo] { focaCampo(campo); });
        });
    };
    documento(QStringLiteral("CNPJ"), &CadastroFornecedor::saiDocumento);
    documento(QStringLiteral("CPF"), &CadastroFornecedor::saiCpfResponsavel);
    for (const QString& telefone : {QStringLiteral("TELEFONE"), QStringLiteral("TELCONTATO")})
        aoSair(telefone, [this, telefone] {
            // Reloaded after saiTelefone, which may rewrite the number in the record.
            CadastroFornecedor::saiTelefone(registro(), telefone);
            ligacao(telefone)->carrega();
        });
    // Installed after the field navigation, so it sees the key first.
    caixa(QStringLiteral("SITE"))->installEventFilter(this);
}

bool TFrmCadFornecedor::eventFilter(QObject* alvo, QEvent* evento) {
    // Only key presses in the site box are intercepted; everything else goes on to JanelaEdicao's
    // filter.
    if (alvo == caixa(QStringLiteral("SITE")) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            paginas_->setCurrentIndex(1);
            caixa(QStringLiteral("NOMERESPONSAVEL"))->setFocus(Qt::TabFocusReason);
            // Returning true consumes the key, so the normal field navigation does not move the
            // focus as well.
            return true;
        }
    }
    return JanelaEdicao::eventFilter(alvo, evento);
}

TFrmCadContaFornecedor* TFrmCadFornecedor::cadastroConta() {
    // Built once and reused; as a child of this window it is destroyed with it.
    if (!cadastroConta_) {
        cadastroConta_ = new TFrmCadContaFornecedor(this);
        // The supplier id is read when the new account is prepared, which is after AdicionaConta
        // has saved the supplier.
        cadastroConta_->aoNovo = [this](Registro& r) { ContasFornecedor::preparaNovo(r, registro().id()); };
        // After an account is saved, the grid is reloaded and positioned on that account's id.
        cadastroConta_->aoGravar = [this](qint64 id) { carregaContas(id); };
    }
    return cadastroConta_;
}

void TFrmCadFornecedor::carregaContas(qint64 posiciona) {
    const Registro& r = registro();
    // A supplier still being inserted has no id yet, so the list query is built with -1.
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? -1 : r.id();
    try {
        contas_->defineConsulta(ContasFornecedor::consultaLista(id));
        contas_->defineColunas({{QStringLiteral("banco"), QStringLiteral("Banco"), 200, false},
                                {QStringLiteral("agencia"), QStringLiteral("Agência"), 90, false},
                                {QStringLiteral("tipoconta"), QStringLiteral("Tipo \\ variação"), 100, false},
                                {QStringLiteral("conta"), QStringLiteral("Conta"), 120, false},
                                {QStringLiteral("cpagamentos"), QStringLiteral("Pagamentos"), 80, false}});
        contas_->abre();
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QString::fromLatin1(metaObject()->className()), QStringLiteral("ErroBanco"),
                   e.texto()});
    }
    // Without an id to find, the first row is chosen; std::max keeps a negative result from
    // localizaId at row 0.
    const int linha = posiciona > 0 ? contas_->localizaId(posiciona) : 0;
    if (contas_->rowCount() > 0)
        gradeContas_->selectRow(std::max(0, linha));
}

qint64 TFrmCadFornecedor::idConta() const {
    const QModelIndex i = gradeContas_->currentIndex();
    // Gives 0 for an empty grid, and the first row's account when no cell is current.
    return contas_->rowCount() == 0 ? 0 : contas_->id(i.isValid() ? i.row() : 0);
}

void TFrmCadFornecedor::AdicionaConta() {
    if (!Gravar())
        return;
    cadastroConta()->novo();
}

void TFrmCadFornecedor::AlteraConta() {
    if (contas_->rowCount() == 0)
        return;
    // The id is taken before Gravar, whose successful save schedules a reload of the grid.
    const qint64 id = idConta();
    if (!Gravar())
        return;
    cadastroConta()->altera(id);
}

void TFrmCadFornecedor::ExcluiConta() {
    if (contas_->rowCount() == 0)
        return;
    try {
        // The grid is reloaded only when exclui reports that a row was deleted.
        if (ContasFornecedor::exclui(idConta()))
            carregaContas();
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QString::fromLatin1(metaObject()->className()), QStringLiteral("ErroBanco"),
                   e.texto()});
    }
}

void TFrmCadFornecedor::prepara() {
    // Every preparation starts on the first tab and reloads the accounts for the record now shown.
    paginas_->setCurrentIndex(0);
    defineFocoInicial(caixa(QStringLiteral("DATACADASTRO")));
    carregaContas();
}

Resultado TFrmCadFornecedor::gravaNoMotor() {
    const CadastroFornecedor::Gravacao g = CadastroFornecedor::grava(registro());
    // A positive restaurado is the id of a removed supplier that was brought back instead of
    // inserting a new row.
    if (g.restaurado > 0) {
        if (aoRestaurar)
            aoRestaurar(g.restaurado);
        // The new row was given up for the restored one: nothing is left to edit here.
        QTimer::singleShot(0, this, [this] { reject(); });
        return g.resultado;
    }
    if (g.resultado.ok())
        QTimer::singleShot(0, this, [this] { carregaContas(); });
    return g.resultado;
}
