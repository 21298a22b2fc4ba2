#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The one door through which engines and windows talk to the user. The program installs the Qt
// implementation; tests install a scripted one. Nothing else calls QMessageBox, QInputDialog or
// QFileDialog.

enum class Icone { Nenhum, Informacao, Pergunta, Atencao, Erro };
enum class Botao { Nenhum, Ok, Sim, Nao, SimParaTodos, Cancelar };

struct Mensagem {
    QString titulo;
    QString texto;
    Icone icone = Icone::Nenhum;
    QList<Botao> botoes{Botao::Ok};
    Botao padrao = Botao::Ok;
};

struct PedidoArquivo {
    QString titulo;
    QString filtro;      // "Descrição|*.a; *.b" pairs as the system writes them, or Qt's form
    QString pasta;       // starting folder
    QString sugerido;    // file name offered when saving
};

// Fields of the lookup window: the caller fills the inputs, the window fills the outputs.
struct ConfigColuna {
    int largura = -1;     // -1 leaves the column as it is; 0 or less hides it
    bool monetario = false;
};

struct Localizacao {
    // inputs
    QString ConsultaLista;          // query mode: the SQL listed; empty for column mode
    QString Tabela;                 // column mode: the table
    QString Campo;                  // column listed / searched; after a title click, that column
    bool MultiSelecao = false;
    qint64 IdSelecionado = 0;       // in: place the list on this id when above 0; out: chosen id, -1 when cancelled
    QString MensagemVazio;
    QString TextoInicial;
    QList<ConfigColuna> ConfigColunas;
    // outputs
    qint64 Id2Selecionado = 0;
    QString IdsSelecionados;
    QStringList Valores;
};

class Dialogos {
public:
    virtual ~Dialogos() = default;

    // Message boxes: returns the button pressed (Botao::Nenhum when the box was closed otherwise).
    virtual Botao mostra(const Mensagem& m) = 0;
    // Free-text input; nullopt when cancelled.
    virtual std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo,
                                             const QString& padrao = {}) = 0;
    // File and folder choosers; an empty text means cancelled.
    virtual QString abreArquivo(const PedidoArquivo& p) = 0;
    // Several files at once; an empty list means cancelled. The default asks for one.
    virtual QStringList abreArquivos(const PedidoArquivo& p);
    virtual QString salvaArquivo(const PedidoArquivo& p) = 0;
    virtual QString escolhePasta(const PedidoArquivo& p) = 0;
    // The shared prompts: date, period, lookup. nullopt / false when cancelled.
    virtual std::optional<QDate> pedeData(const QDate& inicial) = 0;
    virtual std::optional<std::pair<QDate, QDate>> pedePeriodo(const QDate& inicio, const QDate& fim) = 0;
    virtual bool localiza(Localizacao& loc) = 0;

    // The system's usual boxes.
    void informacao(const QString& texto, const QString& titulo = QStringLiteral("Informação"));
    void atencao(const QString& texto, const QString& titulo = QStringLiteral("Atenção"));
    void erro(const QString& texto, const QString& titulo = QStringLiteral("Erro"));
    void simples(const QString& texto);  // plain box: program title, no icon
    // Yes/No question; true for Yes. `simPadrao` false preselects No, as destructive actions do.
    bool pergunta(const QString& texto, const QString& titulo = QStringLiteral("Confirmação"),
                  bool simPadrao = false);
    // Yes / No / Yes to all.
    Botao perguntaTodos(const QString& texto, const QString& titulo = QStringLiteral("Confirmação"));
};
