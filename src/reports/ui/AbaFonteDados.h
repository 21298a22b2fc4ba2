#pragma once

#include <QWidget>
#include <memory>

class ConstrutorConsulta;
class EditorSql;
class PainelConsulta;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The "Fonte de dados" tab of the report designer: the query builder of one report. Five inner tabs
// store the builder's attributes (fields, associations, filters, groupings, ordering) through
// ConstrutorConsulta, with the query they compose shown beneath them; "Consulta" holds the main query's
// text. Each command writes at once.
class AbaFonteDados : public QWidget {
    Q_OBJECT
public:
    // Inner tabs, in their order.
    enum Guia : int { TabelasCampos, Associacoes, Filtros, Agrupamentos, Ordenacao, Consulta };

    explicit AbaFonteDados(qint64 idRelatorio, QWidget* parent = nullptr);
    ~AbaFonteDados() override;

    // Before the designer closes or confirms: with unsaved changes on "Consulta", asks whether to save
    // them. False keeps the user where they are.
    bool podeSair();

    // The commands of the builder tabs, on the current tab's lists and grid.
    void Novo(int guia);
    void Excluir(int guia);
    void Mover(int guia, bool paraCima);

    QTabWidget* abas() const { return abas_; }
    // Lists by object name: "Tabelas", "Campos", "Esquerda", "OperadorAssociacao", "Direita",
    // "CampoFiltro", "OperadorFiltro", "Elemento", "CampoAgrupamento", "CampoOrdenacao".
    QComboBox* lista(const QString& nome) const;
    QTableWidget* grade(int guia) const;
    // Buttons "Novo", "Excluir", "Cima", "Baixo" of an inner tab.
    QPushButton* botao(int guia, const QString& nome) const;
    QPlainTextEdit* previa() const { return previa_; }
    PainelConsulta* consulta() const { return consulta_; }
    EditorSql* editor() const;

signals:
    void consultaSalva();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* montaGuia(int guia, const QList<QWidget*>& listas, const QStringList& rotulos,
                       const QStringList& colunas, bool move);
    QComboBox* novaLista(const QString& nome, bool digitavel = false);
    void guiaMudou(int guia);
    void carregaGrade(int guia, qint64 atual = 0);
    void preencheLista(QComboBox* lista, const QStringList& itens);
    void tabelaEscolhida();
    void VerTabelasAssociacoes();
    void esquerdaEscolhida();
    void preencheElementos();
    void atualizaPrevia();
    void foca(int guia, int foco);

    qint64 id_;
    std::unique_ptr<ConstrutorConsulta> construtor_;
    QTabWidget* abas_;
    QPlainTextEdit* previa_;
    PainelConsulta* consulta_;
    QList<QTableWidget*> grades_;
    int guiaAnterior_ = TabelasCampos;
    bool tabelasLidas_ = false;
};
