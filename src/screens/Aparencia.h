#pragma once

#include <QList>
#include <QString>
#include <QStyle>

class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

// The common look of the shared windows: header line, grids, the "Confirma" / "Cancela" pair.
namespace Aparencia {

// The program's style, with a clear focus frame on whatever holds the keyboard.
void instalaEstilo();
// A bold heading at the top of a window ("Localizar informação...").
QLabel* cabecalho(const QString& texto, QWidget* pai = nullptr);
// A button with the style's standard icon; never a default button, so Enter stays with the fields.
QPushButton* botao(const QString& texto, QStyle::StandardPixmap icone, QWidget* pai = nullptr);
// The "Confirma" / "Cancela" pair (object names as their texts), right-aligned in a row of their own.
struct BotoesConfirma {
    QHBoxLayout* linha;
    QPushButton* confirma;
    QPushButton* cancela;
};
BotoesConfirma botoesConfirma(QWidget* pai, QStyle::StandardPixmap iconeConfirma = QStyle::SP_DialogApplyButton);
// Read-only grid of whole rows: no editing, no word wrap, long texts cut with "...", alternate colours.
void configuraGrade(QTableView* grade);
// Columns without a width of their own (-1 in `larguras`, or no entry) take their content's width,
// within sensible limits; the others get theirs.
void ajustaColunas(QTableView* grade, const QList<int>& larguras = {});

} // namespace Aparencia
