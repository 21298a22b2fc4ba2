#pragma once

#include <QDialog>

class EditorSql;
class QListWidget;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The query of a sub-report (property 35 of a sub-detail object): written, tried on a grid with a
// message list, copied and saved.
class TFrmSQL : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSQL(QWidget* parent = nullptr);

    // Opens the window on the object's query; true when it was saved. Only property 35 is edited here.
    static bool edita(qint64 idRelatorio, qint64 idObjeto, int propriedade = 35, QWidget* pai = nullptr);

    void defineObjeto(qint64 idObjeto);
    bool salvou() const { return salvou_; }

    void Executar();
    bool Salvar();
    void ClipBoard();

    EditorSql* editor() const { return editor_; }
    QTableView* grade() const { return grade_; }
    QListWidget* mensagens() const { return mensagens_; }
    QPushButton* botao(const QString& nome) const;
    QMenu* menu() const { return menu_; }

protected:
    void done(int r) override;

private:
    void mensagem(const QString& texto);

    qint64 idObjeto_ = 0;
    bool salvou_ = false;
    EditorSql* editor_;
    QTableView* grade_;
    QStandardItemModel* dados_;
    QListWidget* mensagens_;
    QMenu* menu_;
};
