#pragma once

#include <QLabel>
#include <QList>
#include <QMainWindow>

class QAction;
class QTimer;

// The main window. It starts locked: only "Login [F1]" and "Sair [ESC]" act until a user logs in.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void DesabilitaTudo();
    void HabilitaTudo();
    bool logado() const;
    QLabel* painel(int i) const { return paineis_.value(i); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Timer1Timer();
    void ToolButton1Click();

    QAction* login_ = nullptr;
    QAction* sair_ = nullptr;
    QList<QAction*> demais_;
    QList<QLabel*> paineis_;
    QTimer* relogio_ = nullptr;
};
