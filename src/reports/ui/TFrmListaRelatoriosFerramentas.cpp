// The "Ferramentas" menu of the report catalogue: exporting and importing definitions, renaming the
// objects of every report, validating the queries.
#include "TFrmListaRelatorios.h"

#include "CatalogoRelatorios.h"
#include "Dialogos.h"
#include "MenusRelatorios.h"
#include "ModeloLista.h"
#include "Progresso.h"
#include "Sessao.h"
#include "TrocaRelatorio.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Every dialog in this file goes through the session's Dialogos object, which must be set.
Dialogos& dialogos() {
    return *sessao().dialogos;
}

// The definition travels as "<name>.rel" packed in "<name>.zip": whatever the user picked in the save
// dialog (the offered ".rel", the filter's ".zip" or no extension) becomes the ".rel" path.
QString caminhoRel(const QString& escolhido) {
    const QFileInfo f(escolhido);
    // The suffix is compared in lower case. "a.rel" is returned unchanged. "a.ZIP" loses its last
    // four characters and becomes "a.rel". "a" and "a.txt" become "a.rel" and "a.txt.rel".
    const QString sufixo = f.suffix().toLower();
    if (sufixo == QLatin1String("rel"))
        return escolhido;
    if (sufixo == QLatin1String("zip"))
        return escolhido.chopped(4) + QStringLiteral(".rel");
    return escolhido + QStringLiteral(".rel");
}

} // namespace

// The menu and sub-menu are read from the current row so the suggested file name matches the one
// ExportarTodos would give.
void TFrmListaRelatorios::ExportarSelecionado() {
    if (modelo()->rowCount() == 0)
        return;
    const int l = linhaAtual();
    ExportarRelatorio(idAtual(), tituloAtual(), modelo()->valor(l, QStringLiteral("menu")).toString(),
                      modelo()->valor(l, QStringLiteral("submenu")).toString());
}

// Being static, this needs no catalogue window, so the designer can call it directly. The outcome
// message depends only on ExportaRelatorio's result.
void TFrmListaRelatorios::ExportarRelatorio(qint64 id, const QString& titulo, const QString& menu, const QString& submenu) {
    PedidoArquivo p;
    p.titulo = QStringLiteral("Salvar relatório");
    p.filtro = QStringLiteral("Relatórios|*.zip");
    p.sugerido = nomeArquivo(titulo, menu, submenu);
    const QString escolhido = dialogos().salvaArquivo(p);
    if (escolhido.isEmpty())
        return;
    TrocaRelatorio troca;
    if (troca.ExportaRelatorio(id, caminhoRel(escolhido)))
        dialogos().informacao(QStringLiteral("Relatório salvo com sucesso."));
    else
        dialogos().informacao(QStringLiteral("Houve uma falha ao exportar o relatório."));
}

void TFrmListaRelatorios::ExportarTodos() {
    PedidoArquivo p;
    p.titulo = QStringLiteral("Selecione a pasta de destino para os relatórios:");
    const QString pasta = dialogos().escolhePasta(p);
    if (pasta.isEmpty())
        return;
    // rowCount is read only after carregaTudo, so total is the count after that load.
    modelo()->carregaTudo();
    const int total = modelo()->rowCount();
    int falhas = 0;
    TrocaRelatorio troca;
    {
        Andamento andamento(QStringLiteral("Exportando relatórios..."), QString(), true);
        andamento.maximo(total);
        for (int i = 0; i < total && !andamento.cancelado(); ++i) {
            const QString titulo = modelo()->valor(i, QStringLiteral("titulo")).toString();
            andamento.mensagem(QStringLiteral("Exportando ") + titulo);
            andamento.posicao(i + 1);
            // Paths here already end in ".rel" from nomeArquivo, so caminhoRel is not needed.
            const QString arquivo = QDir(pasta).filePath(
                nomeArquivo(titulo, modelo()->valor(i, QStringLiteral("menu")).toString(),
                            modelo()->valor(i, QStringLiteral("submenu")).toString()));
            if (!troca.ExportaRelatorio(modelo()->id(i), arquivo))
                ++falhas;
        }
    }
    if (falhas == 0)
        dialogos().informacao(QStringLiteral("Relatórios exportados com sucesso."));
    else
        dialogos().informacao(QStringLiteral("Houve erro ao exportar ") + QString::number(falhas) +
                              QStringLiteral(" relatório(s)!"));
}

// A single import passes a fresh TrocaRelatorio, while a batch passes one instance for the whole
// run.
bool TFrmListaRelatorios::ImportarRelatorio(const QString& arquivo, TrocaRelatorio& troca) {
    return troca.ImportarRelatorio(arquivo);
}

// Carregar also refreshes the window title, and the main menu is rebuilt afterwards.
void TFrmListaRelatorios::depoisDeImportar() {
    Carregar();
    RecarregaMenuPrincipal();
}

// depoisDeImportar runs whether or not the import succeeded.
void TFrmListaRelatorios::Importar() {
    PedidoArquivo p;
    p.titulo = QStringLiteral("Importar relatório");
    p.filtro = QStringLiteral("Relatórios|*.zip");
    const QString arquivo = dialogos().abreArquivo(p);
    if (arquivo.isEmpty())
        return;
    if (!QFileInfo(arquivo).isFile()) {
        dialogos().informacao(QStringLiteral("O arquivo informado não foi localizado!"));
        return;
    }
    bool ok = false;
    {
        Andamento andamento(QStringLiteral("Importando relatório..."));
        andamento.mensagem(QStringLiteral("Importando ") + QFileInfo(arquivo).fileName() +
                           QStringLiteral("..."));
        TrocaRelatorio troca;
        ok = ImportarRelatorio(arquivo, troca);
    }
    dialogos().informacao(ok ? QStringLiteral("Relatório importado com sucesso.")
                             : QStringLiteral("Houve um erro ao importar o relatório."));
    depoisDeImportar();
}

// A path that is not an existing file counts as an error without being imported. After a cancel,
// only the files reached are counted. For example, five files with a cancel after the fourth give
// importados plus erros equal to 4.
void TFrmListaRelatorios::ImportarVarios() {
    PedidoArquivo p;
    p.titulo = QStringLiteral("Importar relatório");
    p.filtro = QStringLiteral("Relatórios|*.zip");
    const QStringList arquivos = dialogos().abreArquivos(p);
    if (arquivos.isEmpty())
        return;
    int importados = 0, erros = 0;
    {
        Andamento andamento(QStringLiteral("Importando relatórios..."), QString(), true);
        andamento.maximo(arquivos.size());
        TrocaRelatorio troca;
        for (int i = 0; i < arquivos.size() && !andamento.cancelado(); ++i) {
            andamento.mensagem(QStringLiteral("Importando ") + QFileInfo(arquivos[i]).fileName() +
                               QStringLiteral("..."));
            andamento.posicao(i + 1);
            if (QFileInfo(arquivos[i]).isFile() && ImportarRelatorio(arquivos[i], troca))
                ++importados;
            else
                ++erros;
        }
    }
    dialogos().informacao(
        QStringLiteral("Importação de relatórios concluída.\r\n\r\nRelatórios importados: ") +
        QString::number(importados) + QStringLiteral("\r\nRelatórios com erros: ") + QString::number(erros));
    depoisDeImportar();
}

// A negative result from corrigeNomes leaves the list untouched. Otherwise the list's sort order
// is cleared before reloading.
void TFrmListaRelatorios::CorrigirNomes() {
    if (CatalogoRelatorios::corrigeNomes() < 0)
        return;
    modelo()->limpaOrdem();
    Carregar();
}

// Checking starts at the current row, or row 0 when there is none, and runs to the end. With the
// cursor on row 7 of 20, rows 7 to 19 are checked and rows 0 to 6 are not. Each row is selected
// before it is checked. The first failed validation returns without the closing message.
void TFrmListaRelatorios::ValidarConsultas() {
    if (modelo()->rowCount() == 0)
        return;
    const int inicio = linhaAtual();
    modelo()->carregaTudo();
    for (int i = std::max(0, inicio); i < modelo()->rowCount(); ++i) {
        posiciona(i);
        if (!CatalogoRelatorios::validaConsultas(modelo()->id(i), modelo()->valor(i, QStringLiteral("titulo")).toString()))
            return;
    }
    dialogos().informacao(QStringLiteral("Processo de validação concluído."));
}
