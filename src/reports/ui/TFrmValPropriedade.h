#pragma once

#include "EntradaPropriedade.h"

#include <QDialog>

class DesignerRelatorio;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The value dialog of a property (caption: the property's name): a list of the legal values, a whole
// number or a text under "Valor:", with the property's description as hint. "Confirma" (or Enter)
// stores the value as one step of the designer; "Cancela" stores nothing.
class TFrmValPropriedade : public QDialog {
    Q_OBJECT
public:
    TFrmValPropriedade(DesignerRelatorio& designer, qint64 idObjeto, int tipo, const QString& nome, const QString& descricao,
                       QWidget* pai = nullptr);

    QComboBox* lista() const { return lista_; }
    QSpinBox* numero() const { return numero_; }
    QLineEdit* texto() const { return texto_; }
    // The value the input holds now, as it would be stored.
    QString valor() const;

    void Confirma();

private:
    DesignerRelatorio& designer_;
    qint64 idObjeto_;
    int tipo_;
    EntradaPropriedade entrada_;
    QComboBox* lista_ = nullptr;
    QSpinBox* numero_ = nullptr;
    QLineEdit* texto_ = nullptr;
};
