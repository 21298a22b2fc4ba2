#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

class Registro;
class QLineEdit;
class QWidget;

// One field of an edit window, described; JanelaCadastro builds the widget, binds it to the record and
// applies the rules.
struct CampoCadastro {
    enum class Tipo {
        Texto,      // one line, trimmed when left
        Memo,       // several lines
        Data,       // dd/mm/yyyy, through TRequisicaoDATASetText
        Dinheiro,   // "1.234,56", through MoneySetText
        Inteiro,
        Marcador,   // check box storing 'True' / 'False'
        Lista,      // fixed choices: `itens` (text shown, value stored)
        Pesquisa,   // a key into another table, chosen with the lookup window
    };

    QString campo;                 // column of the record
    QString rotulo;                // "Descrição:"
    Tipo tipo = Tipo::Texto;
    int tamanho = 0;               // characters allowed (texts); also sizes the box
    QString mascara;               // Qt input mask for texts ("99999-999;_")
    bool maiusculas = false;
    QString obrigatorio;           // message when left blank ("Informe a descrição!")
    QString unico;                 // message when another row holds the same value ("Já existe ...")
    QList<std::pair<QString, QVariant>> itens;   // Lista
    // Pesquisa: the table looked up, its shown column and, optionally, a quick add that returns the new id.
    QString tabelaPesquisa;
    QString campoExibido = QStringLiteral("descricao");
    std::function<std::optional<qint64>()> adiciona;

    // Shorthands for the usual kinds.
    static CampoCadastro texto(const QString& campo, const QString& rotulo, int tamanho, const QString& obrigatorio = {},
                               const QString& unico = {});
    static CampoCadastro de(Tipo tipo, const QString& campo, const QString& rotulo, const QString& obrigatorio = {});
    static CampoCadastro pesquisa(const QString& campo, const QString& rotulo, const QString& tabela,
                                  const QString& obrigatorio = {});
};

// A described field bound to a record: builds its widget, shows the record's value, stores what the user
// typed (trimmed, converted) and tells whether it is blank.
class LigacaoCampo : public QObject {
    Q_OBJECT
public:
    LigacaoCampo(const CampoCadastro& campo, Registro* registro, QWidget* pai);

    const CampoCadastro& campo() const { return campo_; }
    QWidget* widget() const { return widget_; }       // the box placed in the form
    QWidget* foco() const { return foco_; }           // the control that takes the focus
    void defineRegistro(Registro* r) { registro_ = r; }

    void carrega();
    // Stores the widget's value in the record; false (with the message shown) when it was refused.
    bool descarrega();
    bool vazio() const;

protected:
    // A letter or digit typed in a lookup's box opens the lookup with it already typed.
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void escolhe(const QString& inicial = {});
    void adiciona();
    void mostraPesquisa(const QVariant& id);

    CampoCadastro campo_;
    Registro* registro_;
    QWidget* widget_ = nullptr;
    QWidget* foco_ = nullptr;
    QLineEdit* exibido_ = nullptr;   // Pesquisa: the shown description
    QVariant chave_;                  // Pesquisa: the chosen id
};
