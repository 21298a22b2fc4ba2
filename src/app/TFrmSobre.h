#pragma once

#include <QDialog>

// The about window: program title, version, the maker's web page and support e-mail.
class TFrmSobre : public QDialog {
    Q_OBJECT
public:
    static TFrmSobre& instancia();

private:
    explicit TFrmSobre(QWidget* parent = nullptr);
};
