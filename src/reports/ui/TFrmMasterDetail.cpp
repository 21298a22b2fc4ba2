/*
 * Edits a sub-report's link-field property by ticking column names. prepara picks the query whose
 * columns are offered. For master fields (42) that is the query of the nearest enclosing
 * sub-detail, or the report's main query when there is none; any other property uses the object's
 * own query. The query is expanded, its column names are read in upper case, and the names already
 * stored are ticked. Confirma joins the ticked names with CRLF and stores them through
 * AddPropriedade. edita runs the dialog modally and reports whether anything was stored.
 */
#include "TFrmMasterDetail.h"

#include "Aparencia.h"
#include "ColunasConsulta.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ExpandeSQL.h"
#include "ObjetosRelatorio.h"
#include "Sessao.h"
#include "Sql.h"

#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

Dialogos& d() {
    return *sessao().dialogos;
}

// 35 and 42 are relpropriedades type ids. kSubDetalhe is compared against the idtipo of
// relobjetos.
constexpr int kConsulta = 35;
constexpr int kCamposMestre = 42;
constexpr int kSubDetalhe = 4;

QString valorPropriedade(qint64 idObjeto, int tipo) {
    return ObjetosRelatorio::texto(
        Sql::valor(QStringLiteral("select valor from relpropriedades where idobjeto = ? and idtipo = ?"),
                   {idObjeto, tipo})
            .toByteArray());
}

// The sub-detail that holds the object, going up its parents; 0 when it hangs from the report itself.
qint64 subDetalheAcima(qint64 idRelatorio, qint64 idObjeto) {
    // The set of ids already seen stops parent chains that loop: if A's parent is B and B's parent
    // is A, the walk returns 0 instead of running forever. Because the start object is in the set,
    // an object naming itself as parent also ends at once. A parent is looked up by name within
    // the same report, and an unknown name ends the walk with 0.
    QSet<qint64> vistos{idObjeto};
    for (qint64 atual = idObjeto;;) {
        const QString pai = valorPropriedade(atual, ObjetosRelatorio::kPropriedadePai).trimmed();
        if (pai.isEmpty())
            return 0;
        QSqlQuery q = Sql::executa(QStringLiteral("select id, idtipo from relobjetos where idrelatorio = ? and nome = ?"),
                                   {idRelatorio, pai});
        if (!q.next())
            return 0;
        atual = q.value(0).toLongLong();
        if (vistos.contains(atual))
            return 0;
        vistos.insert(atual);
        if (q.value(1).toInt() == kSubDetalhe)
            return atual;
    }
}

} // namespace

TFrmMasterDetail::TFrmMasterDetail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmMasterDetail"));
    setWindowTitle(QStringLiteral("MasterDetail (Filtro)"));
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("Campos"));
    const Aparencia::BotoesConfirma b = Aparencia::botoesConfirma(this);
    confirma_ = b.confirma;
    cancela_ = b.cancela;
    connect(confirma_, &QPushButton::clicked, this, &TFrmMasterDetail::Confirma);
    connect(cancela_, &QPushButton::clicked, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lista_, 1);
    l->addLayout(b.linha);
    setFixedSize(340, 420);
}

// The dialog lives on the stack for one modal run, so a cancel returns gravou_ as reset by
// prepara, which is false.
bool TFrmMasterDetail::edita(qint64 idRelatorio, qint64 idObjeto, int propriedade, QWidget* pai) {
    TFrmMasterDetail janela(pai);
    janela.prepara(idRelatorio, idObjeto, propriedade);
    janela.exec();
    return janela.gravou();
}

// All state is reset first, so a reused dialog does not keep the ticks or the stored flag of an
// earlier object. A blank query shows a message and leaves the list empty.
void TFrmMasterDetail::prepara(qint64 idRelatorio, qint64 idObjeto, int propriedade) {
    idObjeto_ = idObjeto;
    propriedade_ = propriedade;
    gravou_ = false;
    lista_->clear();
    QString sql;
    if (propriedade == kCamposMestre) {
        // A sub-detail inside another one links to the rows of that one, not to the report's.
        const qint64 mestre = subDetalheAcima(idRelatorio, idObjeto);
        if (mestre > 0) {
            sql = valorPropriedade(mestre, kConsulta);
            if (sql.trimmed().isEmpty())
                d().informacao(QStringLiteral("A consulta secundária (SQL da SubDetail) não foi definida!"));
        } else {
            sql = Sql::texto(Sql::valor(QStringLiteral("select sql from relatorios where id = ?"), {idRelatorio}));
            if (sql.trimmed().isEmpty())
                d().informacao(QStringLiteral("A consulta principal não foi definida!"));
        }
    } else {
        sql = valorPropriedade(idObjeto, kConsulta);
        if (sql.trimmed().isEmpty())
            d().informacao(QStringLiteral("A consulta secundária (SQL da SubDetail) não foi definida!"));
    }
    if (sql.trimmed().isEmpty())
        return;
    QStringList nomes;
    try {
        // Names are upper-cased so they match the stored values regardless of case.
        const QStringList linhas = ExpandeSQL(sql.split(QLatin1Char('\n')), true);
        for (const ColunaConsulta& c : ColunasConsulta::daConsulta(linhas.join(QLatin1Char('\n'))))
            nomes << c.nome.toUpper();
    } catch (const Erro& e) {
        d().atencao(QStringLiteral("Consulta inválida!\r\n\r\n") + e.texto());
        return;
    }
    QSet<QString> marcados;
    // The value is split on "\n", and trimming removes the "\r" left by Confirma's CRLF join. For
    // example, "ID\r\nDATA" ticks ID and DATA. Blank lines are ignored.
    for (const QString& n : valorPropriedade(idObjeto, propriedade).split(QLatin1Char('\n')))
        if (!n.trimmed().isEmpty())
            marcados.insert(n.trimmed().toUpper());
    for (const QString& n : std::as_const(nomes)) {
        auto* item = new QListWidgetItem(n, lista_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(marcados.contains(n) ? Qt::Checked : Qt::Unchecked);
    }
    if (lista_->count() > 0)
        lista_->setCurrentRow(0);
}

void TFrmMasterDetail::Confirma() {
    QStringList marcados;
    for (int i = 0; i < lista_->count(); ++i)
        if (lista_->item(i)->checkState() == Qt::Checked)
            marcados << lista_->item(i)->text();
    // No tick keeps what was stored: an empty link would make the sub-report print every row.
    if (!marcados.isEmpty()) {
        // A negative result keeps the dialog open with gravou_ still false, so the user can retry
        // or cancel.
        if (AddPropriedade(idObjeto_, propriedade_, marcados.join(QStringLiteral("\r\n"))) < 0) {
            d().erro(QStringLiteral("Os campos não foram gravados!"));
            return;
        }
        gravou_ = true;
    }
    accept();
}
