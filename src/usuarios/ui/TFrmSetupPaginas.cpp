// The pages of the settings window: boxes, labels and their places. The behaviour is in TFrmSetup.cpp.
#include "TFrmSetup.h"

#include "Aparencia.h"
#include "EditorCabecalho.h"
#include "NavegacaoCampos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Returns the width of n '0' characters plus 18 pixels. For example, a 7-pixel digit with n = 10
// gives 88.
int larguraCaracteres(QWidget* w, int n) {
    return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * n + 18;
}

// A page whose content stays at the top, as on a form.
QWidget* pagina(QLayout* conteudo) {
    // The page is created without a parent; QTabWidget::addTab takes it over. The trailing stretch
    // keeps the form at the top.
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(12, 12, 12, 12);
    l->addLayout(conteudo);
    l->addStretch(1);
    return p;
}

// Every page grid uses 8 pixels of spacing in both directions.
QGridLayout* grade() {
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    return g;
}
} // namespace

// A size of 0 leaves Qt's default maximum length, and a width of 0 lets the box stretch with its
// column. The object name is what campo() looks the box up by. navegacao_ is used unchecked, so it
// must exist before the pages are built.
QLineEdit* TFrmSetup::caixa(const QString& nome, int tamanho, int largura) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (largura > 0)
        e->setFixedWidth(larguraCaracteres(e, largura));
    navegacao_->instala(e);
    // Leaving a box trims it (masked boxes keep their layout).
    connect(e, &QLineEdit::editingFinished, this, [e] {
        const QString t = e->text().trimmed();
        // setText runs only when trimming changed something, so an unchanged box fires no extra
        // text change.
        if (e->inputMask().isEmpty() && t != e->text())
            e->setText(t);
    });
    return e;
}

// The object name is what marcador() finds the check box by.
QCheckBox* TFrmSetup::marca(const QString& nome, const QString& texto) {
    auto* c = new QCheckBox(texto, this);
    c->setObjectName(nome);
    navegacao_->instala(c);
    return c;
}

// Each pair takes two grid columns: the label at c, right-aligned, and the widget from c + 1
// across colunas columns. That is why the second pair on a row starts at column 2. The buddy makes
// the label's mnemonic focus the widget.
void TFrmSetup::linha(QGridLayout* g, int l, int c, const QString& rotulo, QWidget* w, int colunas) {
    auto* r = new QLabel(rotulo, this);
    r->setBuddy(w);
    g->addWidget(r, l, c, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(w, l, c + 1, 1, colunas);
}

// The tabs are added in the order of the Pagina enum, so each Pagina value equals its tab's index.
// Adding or moving a page means keeping both in step.
void TFrmSetup::montaPaginas() {
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl1"));
    paginas_->addTab(paginaInstituicao(), QStringLiteral("Dados da instituição"));
    paginas_->addTab(paginaBancoDados(), QStringLiteral("Banco de dados"));
    paginas_->addTab(paginaBackup(), QStringLiteral("Backup"));
    paginas_->addTab(paginaGerais(), QStringLiteral("Configurações gerais"));
    paginas_->addTab(paginaMensalidades(), QStringLiteral("Mensalidades"));
    paginas_->addTab(paginaBoletos(), QStringLiteral("Boletos"));
    paginas_->addTab(paginaRelatorios(), QStringLiteral("Relatórios"));
    paginas_->addTab(paginaNotasFiscais(), QStringLiteral("Notas fiscais"));
}

QWidget* TFrmSetup::paginaInstituicao() {
    auto* g = grade();
    // The name spans columns 1 to 3, across the right-hand pair below.
    linha(g, 0, 0, QStringLiteral("Nome:"), caixa(QStringLiteral("EdtNome"), 100), 3);
    linha(g, 1, 0, QStringLiteral("Endereço:"), caixa(QStringLiteral("EdtEndereco"), 50));
    linha(g, 1, 2, QStringLiteral("Número:"), caixa(QStringLiteral("EdtNumero"), 10, 10));
    linha(g, 2, 0, QStringLiteral("Bairro:"), caixa(QStringLiteral("EdtBairro"), 50));
    linha(g, 2, 2, QStringLiteral("Complemento:"), caixa(QStringLiteral("EdtComplemento"), 20, 16));

    // The box is read-only, so its text comes only from the city lookup. The event filter lets
    // this window see what is typed in it.
    cidade_ = caixa(QStringLiteral("EdtCidade"), 0);
    cidade_->setReadOnly(true);
    cidade_->setPlaceholderText(QStringLiteral("Digite para localizar a cidade"));
    cidade_->installEventFilter(this);
    auto* buscaCidade = new QToolButton(this);
    buscaCidade->setObjectName(QStringLiteral("BtnCidade"));
    buscaCidade->setText(QStringLiteral("..."));
    buscaCidade->setToolTip(QStringLiteral("Localizar"));
    // With no focus, Tab moves past the button.
    buscaCidade->setFocusPolicy(Qt::NoFocus);
    // The button opens the lookup with an empty text.
    connect(buscaCidade, &QToolButton::clicked, this, [this] { LocalizaCidade(QString()); });
    auto* lc = new QHBoxLayout;
    lc->setSpacing(2);
    lc->addWidget(cidade_, 1);
    lc->addWidget(buscaCidade);
    auto* rc = new QLabel(QStringLiteral("Cidade:"), this);
    rc->setBuddy(cidade_);
    g->addWidget(rc, 3, 0, Qt::AlignRight | Qt::AlignVCenter);
    // The box and its button form a layout, which linha cannot take, so this row is placed by
    // hand.
    g->addLayout(lc, 3, 1);

    auto* cep = caixa(QStringLiteral("EdtCep"), 0, 11);
    // The mask's blank character is a space. valorDaCaixa reads masked boxes through displayText
    // and SoNumeros.
    cep->setInputMask(QStringLiteral("##.###-###; "));
    linha(g, 3, 2, QStringLiteral("CEP:"), cep);
    auto* telefone = caixa(QStringLiteral("EdtTelefone"), 0, 15);
    telefone->setInputMask(QStringLiteral("(##) #### ####; "));
    auto* fax = caixa(QStringLiteral("EdtFax"), 0, 15);
    fax->setInputMask(QStringLiteral("(##) #### ####; "));
    linha(g, 4, 0, QStringLiteral("Telefone:"), telefone);
    linha(g, 4, 2, QStringLiteral("Fax:"), fax);
    linha(g, 5, 0, QStringLiteral("E-mail:"), caixa(QStringLiteral("EdtEmail"), 50), 3);
    linha(g, 6, 0, QStringLiteral("Site:"), caixa(QStringLiteral("EdtSite"), 50), 3);
    // The "teclas" property and the event filter are set together on every box that carries the
    // property. Leaving the box calls documentoSaiu.
    auto* cnpj = caixa(QStringLiteral("EdtCnpj"), 18, 20);
    cnpj->setProperty("teclas", QStringLiteral("digitos"));
    cnpj->installEventFilter(this);
    connect(cnpj, &QLineEdit::editingFinished, this, &TFrmSetup::documentoSaiu);
    linha(g, 7, 0, QStringLiteral("CNPJ \\ CPF:"), cnpj);
    g->setColumnStretch(1, 1);
    return pagina(g);
}

QWidget* TFrmSetup::paginaBancoDados() {
    auto* g = grade();
    linha(g, 0, 0, QStringLiteral("Servidor:"), caixa(QStringLiteral("EdtServidor"), 100), 2);
    auto* banco = caixa(QStringLiteral("EdtBanco"), 0);
    // This Localizar opens localizaBanco.
    auto* localizar = Aparencia::botao(QStringLiteral("Localizar"), QStyle::SP_DirOpenIcon, this);
    localizar->setObjectName(QStringLiteral("BtnLocalizarBanco"));
    connect(localizar, &QPushButton::clicked, this, &TFrmSetup::localizaBanco);
    linha(g, 1, 0, QStringLiteral("Banco de dados:"), banco);
    g->addWidget(localizar, 1, 2);
    linha(g, 2, 0, QStringLiteral("Usuário:"), caixa(QStringLiteral("EdtUsuario"), 60, 24));
    auto* senha = caixa(QStringLiteral("EdtSenha"), 60, 24);
    senha->setEchoMode(QLineEdit::Password);
    linha(g, 3, 0, QStringLiteral("Senha:"), senha);
    // Five characters are enough for any port up to 65535. The box is limited to digits.
    auto* porta = caixa(QStringLiteral("EdtPorta"), 5, 8);
    porta->setProperty("teclas", QStringLiteral("digitos"));
    porta->installEventFilter(this);
    linha(g, 4, 0, QStringLiteral("Porta:"), porta);
    auto* padrao = marca(QStringLiteral("CkLoginPadrao"), QStringLiteral("Utilizar usuário e senha padrão"));
    connect(padrao, &QCheckBox::toggled, this, &TFrmSetup::loginPadraoMudou);
    g->addWidget(padrao, 5, 1, 1, 2);
    conectar_ = Aparencia::botao(QStringLiteral("Conectar"), QStyle::SP_DriveNetIcon, this);
    conectar_->setObjectName(QStringLiteral("BtnConectar"));
    connect(conectar_, &QPushButton::clicked, this, &TFrmSetup::Conectar);
    auto* lb = new QHBoxLayout;
    lb->addWidget(conectar_);
    lb->addStretch(1);
    // The stretch keeps the Conectar button at its natural size on the left.
    g->addLayout(lb, 6, 1, 1, 2);
    g->setColumnStretch(1, 1);
    return pagina(g);
}

QWidget* TFrmSetup::paginaBackup() {
    auto* grupo = new QGroupBox(QStringLiteral(" Backup automático: "), this);
    auto* g = grade();
    g->addWidget(
        marca(QStringLiteral("CkBackup"), QStringLiteral("Ativar backup automático ao sair do sistema")), 0,
        0, 1, 3);
    linha(g, 1, 0, QStringLiteral("Caminho:"), caixa(QStringLiteral("EdtCaminhoBackup"), 0));
    auto* localizar = Aparencia::botao(QStringLiteral("Localizar"), QStyle::SP_DirOpenIcon, this);
    localizar->setObjectName(QStringLiteral("BtnLocalizarBackup"));
    connect(localizar, &QPushButton::clicked, this, &TFrmSetup::localizaBackup);
    g->addWidget(localizar, 1, 2);
    g->setColumnStretch(1, 1);
    grupo->setLayout(g);
    auto* l = new QVBoxLayout;
    l->addWidget(grupo);
    return pagina(l);
}

QWidget* TFrmSetup::paginaGerais() {
    auto* g = grade();
    // Confirma stores currentText(), so the item text itself is what the settings file keeps as
    // CampoPadrao. Renaming an item changes the stored value.
    campoPadrao_ = new QComboBox(this);
    campoPadrao_->setObjectName(QStringLiteral("CbCampoPadrao"));
    campoPadrao_->addItems(
        {QStringLiteral("Código"), QStringLiteral("Código de barras"), QStringLiteral("Item")});
    navegacao_->instala(campoPadrao_);
    auto* rotulo = new QLabel(QStringLiteral("Campo padrão para pesquisa de itens"), this);
    rotulo->setBuddy(campoPadrao_);
    g->addWidget(rotulo, 0, 0, 1, 2);
    g->addWidget(campoPadrao_, 1, 0, 1, 2, Qt::AlignLeft);
    campoPadrao_->setMinimumWidth(220);
    g->addWidget(marca(QStringLiteral("CkExibeErros"), QStringLiteral("Exibir mensagens de erros")), 2, 0, 1,
                 2);
    g->addWidget(
        marca(QStringLiteral("CkConfirmaAcao"), QStringLiteral("Solicitar confirmação de senha para ações "
                                                               "importantes como a exclusão de informações")),
        3, 0, 1, 2);
    auto* horario = new QGroupBox(QStringLiteral(" Horário de expediente: "), this);
    auto* gh = new QHBoxLayout(horario);
    // Both office-hours boxes are built alike. Their names are Latin-1 and their labels are UTF-8
    // because of the accents.
    for (const auto& [nome, texto] :
         {std::pair{"EdtHoraInicial", "Das:"}, std::pair{"EdtHoraFinal", "Até:"}}) {
        auto* e = caixa(QString::fromLatin1(nome), 0, 6);
        // In the mask, "0" makes the first hour digit optional and "9" makes the other digits
        // required. hora() reads the result for HORARIOINICIAL and HORARIOFINAL.
        e->setInputMask(QStringLiteral("09:99; "));
        auto* r = new QLabel(QString::fromUtf8(texto), this);
        r->setBuddy(e);
        gh->addWidget(r);
        gh->addWidget(e);
        gh->addSpacing(12);
    }
    gh->addStretch(1);
    g->addWidget(horario, 4, 0, 1, 2);
    g->addWidget(marca(QStringLiteral("CkDraft"), QStringLiteral("Imprimir em modo rascunho (draft)")), 5, 0,
                 1, 2);
    // Switching this box is logged by gravaRegistro when the row is written.
    g->addWidget(
        marca(QStringLiteral("CkControlaCaixa"), QStringLiteral("Utilizar abertura e fechamento de caixa")),
        6, 0, 1, 2);
    g->setColumnStretch(1, 1);
    return pagina(g);
}

QWidget* TFrmSetup::paginaMensalidades() {
    auto* g = grade();
    // The due day takes up to two digits and is kept to digits by the event filter. gravaRegistro
    // stores it with toInt.
    auto* vencimento = caixa(QStringLiteral("EdtVencimento"), 2, 4);
    vencimento->setProperty("teclas", QStringLiteral("digitos"));
    vencimento->installEventFilter(this);
    linha(g, 0, 0, QStringLiteral("Data (dia) padrão para vencimento das mensalidades "), vencimento);
    g->addWidget(marca(QStringLiteral("CkMultaJuros"),
                       QStringLiteral("Aplicar juros e multas para mensalidades pagas em "
                                      "atraso")),
                 1, 0, 1, 3);
    g->setColumnStretch(2, 1);
    return pagina(g);
}

QWidget* TFrmSetup::paginaBoletos() {
    auto* g = grade();
    // The list is left empty here. gravaRegistro writes its selection to CEDENTEIDCONTA only once
    // contasCarregadas_ is set.
    conta_ = new QComboBox(this);
    conta_->setObjectName(QStringLiteral("CbConta"));
    conta_->setMinimumWidth(420);
    navegacao_->instala(conta_);
    linha(g, 0, 0, QStringLiteral("Banco / Agência / Conta:"), conta_, 2);
    linha(g, 1, 0, QStringLiteral("Código de cedente:"), caixa(QStringLiteral("EdtCedente"), 20, 22));
    linha(g, 2, 0, QStringLiteral("Carteira:"), caixa(QStringLiteral("EdtCarteira"), 2, 4));
    // Nine digits keep the number below the int range that inteiro() converts to.
    auto* ultimo = caixa(QStringLiteral("EdtUltimoBoleto"), 9, 12);
    ultimo->setProperty("teclas", QStringLiteral("digitos"));
    ultimo->installEventFilter(this);
    linha(g, 3, 0, QStringLiteral("Último boleto gerado:"), ultimo);
    auto* pix = caixa(QStringLiteral("EdtChavePix"), 77, 40);
    pix->setToolTip(QStringLiteral("CPF, CNPJ, e-mail, telefone (+55 DDD número) ou chave aleatória"));
    linha(g, 4, 0, QStringLiteral("Chave Pix:"), pix, 2);
    g->setColumnStretch(2, 1);
    return pagina(g);
}

QWidget* TFrmSetup::paginaRelatorios() {
    auto* grupoTexto = new QGroupBox(QStringLiteral(" Cabeçalho / rodapé: "), this);
    // The item index matches mostrando_: 0 for the header and 1 for the footer. Changing it calls
    // exibirMudou.
    exibir_ = new QComboBox(this);
    exibir_->setObjectName(QStringLiteral("CbExibir"));
    exibir_->addItems({QStringLiteral("Cabeçalho"), QStringLiteral("Rodapé")});
    connect(exibir_, &QComboBox::currentIndexChanged, this, &TFrmSetup::exibirMudou);
    editor_ = new EditorCabecalho(this);
    editor_->setObjectName(QStringLiteral("EditorCabecalho"));
    auto* lt = new QVBoxLayout(grupoTexto);
    auto* le = new QHBoxLayout;
    auto* rExibir = new QLabel(QStringLiteral("Exibir:"), this);
    rExibir->setBuddy(exibir_);
    le->addWidget(rExibir);
    le->addWidget(exibir_);
    le->addStretch(1);
    lt->addLayout(le);
    lt->addWidget(editor_, 1);

    auto* grupoBrasao = new QGroupBox(QStringLiteral(" Brasão: "), this);
    auto* gb = grade();
    gb->addWidget(
        marca(QStringLiteral("CkUsaBrasao"), QStringLiteral("Utilizar brasão (logomarca) nos relatórios")), 0,
        0, 1, 3);
    posicaoBrasao_ = new QComboBox(this);
    posicaoBrasao_->setObjectName(QStringLiteral("CbPosicaoBrasao"));
    // The index of this list is what gravaRegistro stores in POSICAOBRASAO.
    posicaoBrasao_->addItems(
        {QStringLiteral("À esquerda"), QStringLiteral("Ao centro"), QStringLiteral("À direita")});
    navegacao_->instala(posicaoBrasao_);
    auto* rp = new QLabel(QStringLiteral("Alinhamento do brasão:"), this);
    rp->setBuddy(posicaoBrasao_);
    gb->addWidget(rp, 1, 0);
    gb->addWidget(posicaoBrasao_, 1, 1, Qt::AlignLeft);
    brasao_ = new QLabel(this);
    brasao_->setObjectName(QStringLiteral("ImgBrasao"));
    // A fixed 72×72 label; mostraBrasao draws the image inside it at up to 66×66.
    brasao_->setFixedSize(72, 72);
    brasao_->setFrameShape(QFrame::StyledPanel);
    brasao_->setAlignment(Qt::AlignCenter);
    auto* localizar = Aparencia::botao(QStringLiteral("Localizar"), QStyle::SP_DirOpenIcon, this);
    localizar->setObjectName(QStringLiteral("BtnLocalizarBrasao"));
    connect(localizar, &QPushButton::clicked, this, &TFrmSetup::LocalizaBrasao);
    gb->addWidget(brasao_, 0, 3, 2, 1);
    // The Localizar button calls LocalizaBrasao and spans both rows beside the preview.
    gb->addWidget(localizar, 0, 4, 2, 1, Qt::AlignVCenter);
    gb->setColumnStretch(2, 1);
    grupoBrasao->setLayout(gb);

    // This page does not use pagina(): without a trailing stretch, the header and footer group
    // (stretch 1) takes all the extra height.
    auto* l = new QVBoxLayout;
    l->addWidget(grupoTexto, 1);
    l->addWidget(grupoBrasao);
    auto* p = new QWidget;
    auto* lp = new QVBoxLayout(p);
    lp->setContentsMargins(12, 12, 12, 12);
    lp->addLayout(l);
    return p;
}

QWidget* TFrmSetup::paginaNotasFiscais() {
    auto* g = grade();
    int l = 0;
    // There are two margin boxes of up to five characters, with keys filtered under the "margem"
    // tag.
    for (const auto& [nome, texto] : {std::pair{"EdtMargemSuperior", "Margem superior:"},
                                      std::pair{"EdtMargemEsquerda", "Margem esquerda:"}}) {
        auto* e = caixa(QString::fromLatin1(nome), 5, 6);
        e->setProperty("teclas", QStringLiteral("margem"));
        e->installEventFilter(this);
        // An empty box refills with 10 when left, the same value Confirma falls back to.
        connect(e, &QLineEdit::editingFinished, this, [e] {
            if (e->text().trimmed().isEmpty())
                e->setText(QStringLiteral("10"));
        });
        // The row counter advances, so the boxes land on rows 0 and 1.
        linha(g, l++, 0, QString::fromUtf8(texto), e);
    }
    g->setColumnStretch(2, 1);
    return pagina(g);
}
