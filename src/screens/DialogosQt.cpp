/*
 * Implements the Dialogos interface with Qt's standard dialogs and the library's own date, period,
 * lookup and progress windows. Every dialog is parented on whatever window is active when it
 * opens. Message boxes translate the program's Botao and Icone values into Qt's and back, and file
 * dialogs convert the pipe-separated filter form first. The date, period and lookup prompts set
 * the session's Cancelado to true just before running their window modally. A progress window,
 * created on first use, is installed as the global Progresso for as long as this object lives.
 */
#include "DialogosQt.h"

#include "CaixaData.h"
#include "Progresso.h"
#include "Sessao.h"
#include "TFrmData.h"
#include "TFrmEvolucao.h"
#include "TFrmLoc.h"
#include "TFrmPeriodo.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace {
QMessageBox::StandardButton botaoQt(Botao b) {
    switch (b) {
    case Botao::Ok: return QMessageBox::Ok;
    case Botao::Sim: return QMessageBox::Yes;
    case Botao::Nao: return QMessageBox::No;
    case Botao::SimParaTodos: return QMessageBox::YesToAll;
    case Botao::Cancelar: return QMessageBox::Cancel;
    // Nenhum maps to NoButton, so OR-ing it into a button set adds nothing.
    case Botao::Nenhum: break;
    }
    return QMessageBox::NoButton;
}

Botao botaoNosso(int b) {
    switch (b) {
    case QMessageBox::Ok: return Botao::Ok;
    case QMessageBox::Yes: return Botao::Sim;
    case QMessageBox::No: return Botao::Nao;
    case QMessageBox::YesToAll: return Botao::SimParaTodos;
    case QMessageBox::Cancel: return Botao::Cancelar;
    // Any other result comes back as Nenhum.
    default: return Botao::Nenhum;
    }
}

QMessageBox::Icon iconeQt(Icone i) {
    switch (i) {
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Pergunta: return QMessageBox::Question;
    case Icone::Atencao: return QMessageBox::Warning;
    case Icone::Erro: return QMessageBox::Critical;
    case Icone::Nenhum: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QWidget* DialogosQt::pai() {
    // This is null when no window of the application is active, and the dialogs then open without
    // a parent.
    return QApplication::activeWindow();
}

void DialogosQt::instalaTraducao() {
    auto* t = new QTranslator(qApp);
    // This looks for qtbase_pt_BR in Qt's translations folder. When nothing loads, the translator
    // is freed and Qt keeps its default texts.
    if (t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(t);
    else
        delete t;
}

QString DialogosQt::filtroQt(const QString& filtro) {
    // Text with no '|' is taken as already being in Qt's form and is returned unchanged.
    if (!filtro.contains(QLatin1Char('|')))
        return filtro;
    const QStringList p = filtro.split(QLatin1Char('|'));
    QStringList r;
    // Pieces are read in pairs of description and patterns, and an odd trailing piece is dropped.
    // For example, "Textos|*.txt; *.csv" splits into two pieces and gives "Textos (*.txt *.csv)".
    // simplified() collapses the double space left by replacing ';'.
    for (int i = 0; i + 1 < p.size(); i += 2) {
        QString padroes = p[i + 1];
        padroes.replace(QLatin1Char(';'), QLatin1Char(' '));
        r << p[i].trimmed() + QStringLiteral(" (") + padroes.simplified() + QLatin1Char(')');
    }
    return r.join(QStringLiteral(";;"));
}

Botao DialogosQt::mostra(const Mensagem& m) {
    QMessageBox box(pai());
    box.setWindowTitle(m.titulo);
    // Windows line breaks in the text become plain '\n'.
    box.setText(QString(m.texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setIcon(iconeQt(m.icone));
    QMessageBox::StandardButtons botoes;
    for (Botao b : m.botoes)
        botoes |= botaoQt(b);
    box.setStandardButtons(botoes);
    if (m.padrao != Botao::Nenhum)
        box.setDefaultButton(botaoQt(m.padrao));
    // When No is offered, Escape answers No; otherwise Qt's default choice of escape button
    // applies.
    if (m.botoes.contains(Botao::Nao))
        box.setEscapeButton(QMessageBox::No);
    return botaoNosso(box.exec());
}

std::optional<QString> DialogosQt::pedeTexto(const QString& titulo, const QString& rotulo, const QString& padrao) {
    bool ok = false;
    const QString r = QInputDialog::getText(pai(), titulo, rotulo, QLineEdit::Normal, padrao, &ok);
    // Cancel gives nullopt, so an empty answer stays distinct from a cancelled one.
    if (!ok)
        return std::nullopt;
    return r;
}

QString DialogosQt::abreArquivo(const PedidoArquivo& p) {
    return QFileDialog::getOpenFileName(pai(), p.titulo, p.pasta, filtroQt(p.filtro));
}

QStringList DialogosQt::abreArquivos(const PedidoArquivo& p) {
    return QFileDialog::getOpenFileNames(pai(), p.titulo, p.pasta, filtroQt(p.filtro));
}

QString DialogosQt::salvaArquivo(const PedidoArquivo& p) {
    QString inicio = p.pasta;
    if (!p.sugerido.isEmpty())
        inicio = inicio.isEmpty() ? p.sugerido : inicio + QLatin1Char('/') + p.sugerido;
    return QFileDialog::getSaveFileName(pai(), p.titulo, inicio, filtroQt(p.filtro));
}

QString DialogosQt::escolhePasta(const PedidoArquivo& p) {
    return QFileDialog::getExistingDirectory(pai(), p.titulo, p.pasta);
}

std::optional<QDate> DialogosQt::pedeData(const QDate& inicial) {
    TFrmData frm(pai());
    frm.defineData(inicial);
    sessao().Cancelado = true;
    if (frm.exec() != QDialog::Accepted)
        return std::nullopt;
    return frm.data();
}

std::optional<std::pair<QDate, QDate>> DialogosQt::pedePeriodo(const QDate& inicio, const QDate& fim) {
    TFrmPeriodo frm(pai());
    frm.definePeriodo(inicio, fim);
    sessao().Cancelado = true;
    if (frm.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::make_pair(frm.inicial()->date(), frm.fim()->date());
}

bool DialogosQt::localiza(Localizacao& loc) {
    TFrmLoc frm(pai());
    // Only the Localizacao part of the lookup window, its base, is assigned, so the caller's
    // inputs reach the window before exec.
    static_cast<Localizacao&>(frm) = loc;
    sessao().Cancelado = true;
    const bool ok = frm.exec() == QDialog::Accepted;
    // The result is written back even when the window was cancelled, so callers must check the
    // returned flag as well.
    loc = frm.resultado();
    return ok;
}

// The progress window is made on first use and goes with the application.
class DialogosQt::ProgressoJanela : public Progresso {
public:
    ~ProgressoJanela() override {
        // The QPointer turns null once the window is destroyed, so this delete never frees it
        // twice.
        if (QCoreApplication::instance())
            delete janela_;
    }
    void inicia(const QString& titulo, const QString& mensagem, bool permiteCancelar) override {
        janela()->inicia(titulo, mensagem, permiteCancelar);
    }
    void defineMensagem(const QString& mensagem) override { janela()->defineMensagem(mensagem); }
    void SetMax(qint64 maximo) override { janela()->SetMax(maximo); }
    void SetPos(qint64 posicao) override { janela()->SetPos(posicao); }
    // Finishing never creates the window; with no window yet there is nothing to close.
    void termina() override {
        if (janela_)
            janela_->termina();
    }

private:
    TFrmEvolucao* janela() {
        if (!janela_) {
            janela_ = new TFrmEvolucao;
            // The window is made with no parent, so its deletion is tied to the application's
            // quit.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela_, &QObject::deleteLater);
        }
        return janela_;
    }
    QPointer<TFrmEvolucao> janela_;
};

DialogosQt::DialogosQt() : progresso_(std::make_unique<ProgressoJanela>()) {
    // It is installed as soon as this object is built, so progress calls anywhere reach this
    // window.
    Progresso::instala(progresso_.get());
}

DialogosQt::~DialogosQt() {
    // It is uninstalled only if it is still the installed one, so a Progresso installed later
    // elsewhere stays in place.
    if (Progresso::instalado() == progresso_.get())
        Progresso::instala(nullptr);
}
