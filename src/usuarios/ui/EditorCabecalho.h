#pragma once

#include <QColor>
#include <QWidget>

class QComboBox;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

// The rich-text editor of the report header and footer: font, size, colour, bold, italic, underline and
// alignment tools over a text box. It reads and writes the RTF that the reports print.
class EditorCabecalho : public QWidget {
    Q_OBJECT
public:
    explicit EditorCabecalho(QWidget* parent = nullptr);

    static const QList<int>& tamanhos();

    // Loads rich text (or plain text); the editor then counts as unmodified.
    void carrega(const QString& rtf);
    // The content as RTF.
    QString rtf() const;
    // Whether the text or its formats changed since it was loaded (or since marked as kept).
    bool modificado() const { return modificado_; }
    void marcaGuardado() { modificado_ = false; }

    QTextEdit* texto() const { return texto_; }
    QComboBox* fontes() const { return fontes_; }
    QComboBox* tamanho() const { return tamanho_; }
    QToolButton* negrito() const { return negrito_; }
    QToolButton* italico() const { return italico_; }
    QToolButton* sublinhado() const { return sublinhado_; }
    QToolButton* alinhamento(Qt::Alignment a) const;

    void aplicaFonte(const QString& familia);
    void aplicaTamanho(int pontos);
    void aplicaCor(const QColor& cor);
    void aplicaAlinhamento(Qt::Alignment a);

private:
    QToolButton* botao(const QString& nome, const QString& dica, bool marcavel);
    void mescla(const QTextCharFormat& f);
    void escolheCor();
    void tamanhoDigitado();
    void formatoMudou(const QTextCharFormat& f);
    void cursorMudou();

    QTextEdit* texto_;
    QComboBox* fontes_;
    QComboBox* tamanho_;
    QToolButton* negrito_;
    QToolButton* italico_;
    QToolButton* sublinhado_;
    QToolButton* esquerda_;
    QToolButton* centro_;
    QToolButton* direita_;
    QToolButton* cor_;
    bool atualizando_ = false;
    bool modificado_ = false;
};
