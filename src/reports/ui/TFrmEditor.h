#pragma once

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QFontComboBox;
class QMenu;
class QTextEdit;

// "Editor de Textos": the template of a memo or rich text of a report layout (property 37), with the
// report's fields offered as tags ("Inserir" > "Auto texto"). "Salvar" writes the text back: plain for
// a memo, rich-text markup for a rich text.
class TFrmEditor : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEditor(QWidget* pai = nullptr);

    // Loads the text of object `idObjeto` and the fields of its report's query.
    void carrega(qint64 idObjeto);
    // Replaces the text (rich-text markup or plain), marked as not modified.
    void defineTexto(const QString& texto);
    QString textoRtf() const;

    QTextEdit* editor() const { return editor_; }
    QMenu* menuAutoTexto() const { return autoTexto_; }
    QFontComboBox* fontes() const { return fontes_; }
    QComboBox* tamanhos() const { return tamanhos_; }
    QAction* acao(const QString& nome) const { return acoes_.value(nome); }
    bool modificado() const;

    void Abrir();
    bool Salvar();
    void SalvarComo();
    void Localizar();

    // The colour chooser (a test answers without a window). Unset: Qt's colour dialog.
    std::function<std::optional<QColor>(const QColor& atual)> escolheCor;

private:
    QAction* cria(const QString& nome, const QString& texto, std::function<void()> f,
                  const QKeySequence& tecla = {});
    void montaAutoTexto(const QString& sql);
    void aplicaFormato(const std::function<void(class QTextCharFormat&)>& muda);
    void alinha(Qt::Alignment a);
    void mostraFormato();
    void modificacao(bool sim);

    QTextEdit* editor_ = nullptr;
    QMenu* autoTexto_ = nullptr;
    QFontComboBox* fontes_ = nullptr;
    QComboBox* tamanhos_ = nullptr;
    QHash<QString, QAction*> acoes_;
    qint64 idObjeto_ = 0;
    int tipoObjeto_ = 0;
    QString ultimaBusca_;
};
