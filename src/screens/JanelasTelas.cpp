/*
 * Each pair below links a menu item name to a type table, and `RegistraJanelasTelas` registers for
 * it a handler that opens one shared `TFrmCoringa` window on that table. The window's caption and
 * label come from the entry of `TFrmCoringa::tabelas()` with the same table name. Every opening
 * sets the caption, table and label again before running the window modally.
 */
#include "JanelasTelas.h"

#include "Janelas.h"
#include "TFrmCoringa.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

void abreTabela(const QString& tabela, const QString& rotulo) {
    // One window for the whole run, as every window of the program; it goes with the application.
    static QPointer<TFrmCoringa> janela;
    // The QPointer becomes null once the window is deleted, so a later call builds a new one.
    if (!janela) {
        janela = new TFrmCoringa;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    janela->Titulo = rotulo;
    janela->Tabela = tabela;
    janela->Rotulo = rotulo;
    janela->exec();
}

} // namespace

void RegistraJanelasTelas() {
    const std::pair<const char*, const char*> itens[] = {
        {"iposdefornecedor1", "tipo_fornecedor"},       {"iposdeprofisso1", "tipo_profissao"},
        {"iposdenacionalidade1", "tipo_nacionalidade"}, {"iposdeinformaoadicionalordensdeservio1", "tipo_informacao"},
        {"iposdedocumento1", "tipo_documento"},         {"iposdegruposdeitens1", "tipo_grupo_itens"},
        {"iposdedependente1", "tipo_dependente"},
    };
    for (const auto& [item, tabela] : itens) {
        const QString t = QString::fromLatin1(tabela);
        QString rotulo;
        // The label is the last entry whose name equals the table name; it stays empty when no
        // entry matches.
        for (const auto& [nome, r] : TFrmCoringa::tabelas())
            if (nome == t)
                rotulo = r;
        Janelas::registra(QString::fromLatin1(item), [t, rotulo] { abreTabela(t, rotulo); });
    }
}
