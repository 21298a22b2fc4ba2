#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QLineEdit;

// Completion of a box from the values used before: entering the box loads them (and selects its
// text); after each character typed, the text before the selection is looked up as a prefix among
// them, and on a match the box takes the whole value with the part beyond what was typed selected,
// so that typing on replaces it. Erasing never completes.
class CompletaTexto : public QObject {
    Q_OBJECT
public:
    CompletaTexto(QLineEdit* caixa, std::function<QStringList()> carrega,
                  std::function<QString(const QStringList&, const QString&)> procura);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void digitado();

    QLineEdit* caixa_;
    std::function<QStringList()> carrega_;
    std::function<QString(const QStringList&, const QString&)> procura_;
    QStringList valores_;
    bool apagou_ = false;
};
