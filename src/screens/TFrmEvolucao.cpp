/*
 * A non-modal progress window. inicia sets the texts and shows it. SetMax fixes the range and
 * starts the clock. Each SetPos moves the bar and rewrites the elapsed and remaining time and the
 * percentage, then processes pending events so the window and its Cancela button stay live during
 * the caller's loop. Cancela, and Esc when allowed, only set the session's Cancelado, which the
 * caller is left to poll. termina closes the window, and done resets the fields for the next use.
 */
#include "TFrmEvolucao.h"

#include "Aparencia.h"
#include "Sessao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTime>
#include <QVBoxLayout>

namespace {
QString horas(qint64 segundos) {
    if (segundos < 0)
        segundos = 0;
    // Hours are not wrapped: 3725 seconds gives 01:02:05; negative values count as zero.
    return QStringLiteral("%1:%2:%3")
        .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
        .arg(segundos / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

TFrmEvolucao::TFrmEvolucao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmEvolucao"));
    setWindowTitle(Titulo);
    setModal(false);
    barra_ = new QProgressBar(this);
    barra_->setTextVisible(false);
    // A 0..0 range shows a busy bar until SetMax gives a real one.
    barra_->setRange(0, 0);
    percentual_ = new QLabel(this);
    percentual_->setAlignment(Qt::AlignCenter);
    QFont f = percentual_->font();
    f.setBold(true);
    percentual_->setFont(f);
    texto_ = new QLabel(this);
    texto_->setMinimumWidth(440);
    cancela_ = Aparencia::botao(QStringLiteral("Cancela"), QStyle::SP_DialogCancelButton, this);
    auto* lb = new QHBoxLayout;
    lb->addWidget(texto_, 1);
    lb->addWidget(cancela_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra_);
    l->addWidget(percentual_);
    l->addLayout(lb);
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
    connect(cancela_, &QPushButton::clicked, this, [] { sessao().Cancelado = true; });
}

void TFrmEvolucao::inicia(const QString& titulo, const QString& mensagem, bool permiteCancelar) {
    if (!titulo.isEmpty())
        Titulo = titulo;
    Mensagem = mensagem;
    PermiteCancelar = permiteCancelar;
    show();
    // Lets the window paint before the caller's work holds the event loop.
    QApplication::processEvents();
}

void TFrmEvolucao::termina() {
    done(QDialog::Accepted);
}

void TFrmEvolucao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    cancela_->setEnabled(PermiteCancelar);
    // Cleared so the clock starts at SetMax or, failing that, at the first SetPos.
    inicio_ = QDateTime();
    setWindowTitle(Titulo);
    percentual_->clear();
    texto_->clear();
}

void TFrmEvolucao::SetMax(qint64 maximo) {
    // Each new range starts with Cancelado cleared.
    sessao().Cancelado = false;
    maximo_ = maximo;
    // The bar counts in int; big maximums are scaled down.
    barra_->setRange(0, int(std::min<qint64>(maximo, 1'000'000'000)));
    inicio_ = sessao().relogio.agora();
}

void TFrmEvolucao::SetPos(qint64 p) {
    const QDateTime agora = sessao().relogio.agora();
    if (!inicio_.isValid())
        inicio_ = agora;
    // Above one billion the position is scaled to the bar's range: maximum 4,000,000,000 and
    // position 2,000,000,000 give 500,000,000.
    barra_->setValue(int(maximo_ > 1'000'000'000 ? p * 1'000'000'000 / maximo_ : p));
    const qint64 s = inicio_.secsTo(agora);
    QString restante = QStringLiteral("calculando...");
    if (p > 0) {
        qint64 total = 0;
        // With fewer seconds than items done, the estimate uses items per second: 600 items in 30
        // s is 20 per second, so 10,000 items take 500 s in all. Otherwise it uses whole seconds
        // per item times the maximum.
        if (s < p) {
            const qint64 taxa = s > 0 ? p / s : 0;
            total = taxa > 0 ? maximo_ / taxa : 0;
        } else {
            total = (s / p) * maximo_;
        }
        const qint64 falta = inicio_.addSecs(total).toSecsSinceEpoch() - agora.toSecsSinceEpoch();
        // A remainder that formats as zero keeps "calculando...".
        if (horas(falta) != QLatin1String("00:00:00"))
            restante = horas(falta);
    }
    QString t = Mensagem + QStringLiteral("Decorrido: ") + horas(s) + QStringLiteral(" - Restante: ") + restante;
    // <N1> and <N2> in the message become the position and the maximum.
    t.replace(QLatin1String("<N1>"), QString::number(p)).replace(QLatin1String("<N2>"), QString::number(maximo_));
    texto_->setText(encurta(t, texto_->fontMetrics(), texto_->width()));
    if (maximo_ > 0)
        percentual_->setText(QString::number(qint64(double(p) * (100.0 / double(maximo_)))) + QStringLiteral(" % concluído"));
    QApplication::processEvents();
}

QString TFrmEvolucao::encurta(const QString& texto, const QFontMetrics& fm, int largura) {
    // Text of 40 characters or fewer is never shortened.
    if (fm.horizontalAdvance(texto) <= largura || texto.size() <= 40)
        return texto;
    QString t = texto.left(30) + QStringLiteral("...") + texto.mid(30);
    // Index 40 is the eighth character after "...", so the first 30 characters, the dots and those
    // seven stay, and characters after them are removed until the text fits.
    while (t.size() > 40 && fm.horizontalAdvance(t) > largura)
        t.remove(40, 1);
    return t;
}

void TFrmEvolucao::reject() {
    // Esc is "Cancela" when cancelling is allowed; the window itself closes when its owner finishes.
    if (PermiteCancelar)
        sessao().Cancelado = true;
}

void TFrmEvolucao::done(int r) {
    // Puts the fields back to their defaults so the next inicia starts clean.
    Titulo = QStringLiteral("Executando...");
    Mensagem.clear();
    maximo_ = 0;
    PermiteCancelar = false;
    QDialog::done(r);
}
