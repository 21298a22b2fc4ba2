#pragma once

#include <QByteArray>
#include <QDialog>
#include <QTime>
#include <QVariant>
#include <optional>
#include <utility>

class EditorCabecalho;
class NavegacaoCampos;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Configurações do sistema": the institution's settings row and this workstation's settings file in
// one window, page by page. It opens from the main menu and by itself when the database cannot be
// reached or the institution has no name yet.
class TFrmSetup : public QDialog {
    Q_OBJECT
public:
    enum Pagina { Instituicao, BancoDados, Backup, Gerais, Mensalidades, Boletos, Relatorios, NotasFiscais };

    explicit TFrmSetup(QWidget* parent = nullptr);

    // The one settings window of the program.
    static TFrmSetup& instancia();
    // Shows it modally; true when confirmed. A confirmation that leaves the program without a database
    // shows the window again. Does nothing (false) while the window is already showing.
    static bool abre();

    void Confirma();
    void Cancela();
    void Conectar();
    // Esc and the window's close button are "Cancela".
    void reject() override { Cancela(); }

    QTabWidget* paginas() const { return paginas_; }
    QLineEdit* campo(const QString& nome) const; // a box by its object name ("EdtNome"...)
    QCheckBox* marcador(const QString& nome) const;
    QComboBox* lista(const QString& nome) const;
    EditorCabecalho* editor() const { return editor_; }
    QComboBox* exibir() const { return exibir_; }
    QLabel* imagemBrasao() const { return brasao_; }
    const QByteArray& brasao() const { return bytesBrasao_; }

    // "Localizar" of the coat of arms.
    void LocalizaBrasao();
    // The city lookup, started with the typed text.
    void LocalizaCidade(const QString& texto);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // Layout (TFrmSetupPaginas.cpp).
    void montaPaginas();
    QWidget* paginaInstituicao();
    QWidget* paginaBancoDados();
    QWidget* paginaBackup();
    QWidget* paginaGerais();
    QWidget* paginaMensalidades();
    QWidget* paginaBoletos();
    QWidget* paginaRelatorios();
    QWidget* paginaNotasFiscais();
    QLineEdit* caixa(const QString& nome, int tamanho, int largura = 0);
    QCheckBox* marca(const QString& nome, const QString& texto);
    void linha(QGridLayout* g, int l, int c, const QString& rotulo, QWidget* w, int colunas = 1);

    // Behaviour.
    void carregaRegistro();
    void carregaArquivo();
    void loginPadraoMudou();
    void documentoSaiu();
    void mostraCidade(const QVariant& codigo);
    void carregaContas();
    void paginaMudou(int pagina);
    void exibirMudou(int indice);
    void guardaTextoAtual();
    void mostraBrasao();
    void localizaBanco();
    void localizaBackup();
    bool valida();
    bool falha(Pagina pagina, QWidget* w, const QString& mensagem);
    bool gravaArquivo();
    void gravaRegistro();
    QString textoCabecalho() const;
    // Boxes bound to text columns of the settings row (object name, column).
    static const QList<std::pair<QString, QString>>& camposTexto();
    // The time typed in an office-hours box, when it is one.
    static std::optional<QTime> hora(const QLineEdit* caixa);

    QTabWidget* paginas_ = nullptr;
    NavegacaoCampos* navegacao_ = nullptr;
    QLineEdit* cidade_ = nullptr;
    QComboBox* campoPadrao_ = nullptr;
    QComboBox* conta_ = nullptr;
    QComboBox* exibir_ = nullptr;
    QComboBox* posicaoBrasao_ = nullptr;
    EditorCabecalho* editor_ = nullptr;
    QLabel* brasao_ = nullptr;
    QPushButton* conectar_ = nullptr;

    QVariant codCidade_;
    QByteArray bytesBrasao_;
    bool brasaoAlterado_ = false;
    QString cabecalho_;
    QString rodape_;
    bool textosAlterados_ = false;
    int mostrando_ = 0; // 0 header, 1 footer in the editor
    bool contasCarregadas_ = false;
    bool ajustaDecimais_ = false; // the due-day box was left: money decimals get their default
};
