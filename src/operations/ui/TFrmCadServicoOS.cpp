/*
 * Edits one service line of an order: the service type, quantity, unit price, code and, for some
 * types, a start and end date/time. Choosing a type applies it to the record through
 * ServicosOrdem::aplicaTipo, reloads the fields, then sets whether the price may be changed and
 * whether the period shows. prepara does the same from the type already saved when the window
 * opens. New lines get their defaults from ServicosOrdem::preparaNovo with IdOrdem, and saving
 * goes through ServicosOrdem::grava.
 */
#include "TFrmCadServicoOS.h"

#include "Acesso.h"
#include "CampoPesquisa.h"
#include "Registro.h"
#include "ServicosOrdem.h"
#include "Sql.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>

namespace {

QString nomeTipo(const QVariant& id) {
    return Sql::texto(Sql::valor(QStringLiteral("select descricao from tipo_servico where id=?"), {id}));
}

// A case-insensitive match with "True", so "TRUE" and "true" both count; anything else, including
// an empty value, is false.
bool verdade(const QVariant& v) {
    return v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QDateTimeEdit* dataHora(QWidget* pai, const QString& nome) {
    auto* e = new QDateTimeEdit(pai);
    e->setObjectName(nome);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace

TFrmCadServicoOS::TFrmCadServicoOS(QWidget* parent)
    : JanelaEdicao(QStringLiteral("servicos_ordem"), QStringLiteral("Serviços da ordem de serviço..."), parent) {
    setObjectName(QStringLiteral("FrmCadServicoOS"));
    setWindowTitle(QStringLiteral("Cadastro de serviços da ordem de serviço"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    tipo_ = pesquisa(QStringLiteral("IDTIPOSERVICO"), &nomeTipo, &ServicosOrdem::tipos);
    tipo_->setObjectName(QStringLiteral("campo_idtiposervico"));
    // recarrega runs before ajustaTipo so the fields show what aplicaTipo wrote; the price lock
    // and the period are then set from the type just chosen.
    tipo_->escolhido = [this](qint64 id) {
        const auto p = ServicosOrdem::aplicaTipo(registro(), id, IdPrestador);
        recarrega();
        ajustaTipo(p.alterarValor, p.periodo);
    };
    poeWidget(g, 0, 0, QStringLiteral("Serviço:"), tipo_, 1, QStringLiteral("IDTIPOSERVICO"));
    poeWidget(g, 1, 0, QStringLiteral("Quantidade:"), campoDecimal(QStringLiteral("QUANTIDADE"), 4), 1,
              QStringLiteral("QUANTIDADE"));
    valor_ = static_cast<QLineEdit*>(poe(g, 2, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("valor"),
                                                                    QStringLiteral("Valor unitário:"))));
    valor_->setObjectName(QStringLiteral("DBEdit1"));
    poe(g, 3, 0, CampoCadastro::texto(QStringLiteral("codigo"), QStringLiteral("Código / identificação:"), 100));
    // Shown only for the types with a period.
    periodo_ = new QWidget(this);
    auto* gp = new QFormLayout(periodo_);
    gp->setContentsMargins(0, 0, 0, 0);
    inicio_ = dataHora(periodo_, QStringLiteral("campo_datainicial"));
    fim_ = dataHora(periodo_, QStringLiteral("campo_datafinal"));
    gp->addRow(QStringLiteral("Data/hora inicial:"), inicio_);
    gp->addRow(QStringLiteral("Data/hora final:"), fim_);
    g->addWidget(periodo_, 4, 0, 1, 2);
    vincula(
        [this] {
            // A missing or invalid date shows today at midnight, so the editors never start empty.
            for (auto [e, c] : {std::pair{inicio_, "DATAINICIAL"}, std::pair{fim_, "DATAFINAL"}}) {
                const QDateTime v = registro().valor(QLatin1String(c)).toDateTime();
                e->setDateTime(v.isValid() ? v : QDateTime(QDate::currentDate(), QTime()));
            }
        },
        [this] {
            // While the period is hidden, both dates are stored as null, whatever the editors
            // hold.
            for (auto [e, c] : {std::pair{inicio_, "DATAINICIAL"}, std::pair{fim_, "DATAFINAL"}})
                registro().define(QLatin1String(c), periodo_->isVisibleTo(this) ? QVariant(e->dateTime()) : QVariant());
            return true;
        });
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    aoNovo = [this](Registro& r) { ServicosOrdem::preparaNovo(r, IdOrdem); };
    fixaOrdem();
    resize(560, sizeHint().height());
}

void TFrmCadServicoOS::ajustaTipo(bool alterarValor, bool periodo) {
    // The price is the type's unless the type lets anyone change it or the user holds the right.
    valor_->setReadOnly(!alterarValor && !VerificaAcesso(QStringLiteral("DBEdit1"), QStringLiteral("FrmCadServicoOS")));
    periodo_->setVisible(periodo);
}

// Reads the flags of the type already on the record. If the type is not found, both count as
// false, so the price is locked unless the user holds the right, and the period stays hidden.
void TFrmCadServicoOS::prepara() {
    QSqlQuery q = Sql::executa(QStringLiteral("select alterarvalor, periodo from tipo_servico where id=?"),
                               {registro().valor(QStringLiteral("IDTIPOSERVICO"))});
    const bool achado = q.next();
    ajustaTipo(achado && verdade(q.value(0)), achado && verdade(q.value(1)));
    tipo_->setFocus();
}

// Returns the result of ServicosOrdem::grava unchanged.
Resultado TFrmCadServicoOS::gravaNoMotor() {
    return ServicosOrdem::grava(registro());
}
