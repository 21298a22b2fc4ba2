/*
 * Carries out the vehicle register's rules on the veiculos table, with the list and some checks
 * reading the view cveiculos. New rows get the next code and status 1. grava normalizes plate and
 * state before verifica, so the plate comparisons see the stored form, and then passes the row to
 * GravaUnico with three unique index names and verifica. exclui sets status 0 in a transaction
 * with an audit row.
 */
#include "Veiculos.h"

#include "Auditoria.h"
#include "ConflitoUnico.h"
#include "Dialogos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

qint64 idProprio(const Registro& r) {
    return r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
}

} // namespace

QString Veiculos::consultaLista() {
    // Unlike carriers, the list is ordered by codigo.
    return QStringLiteral("select id, codigo, ccodigo, placa, uf, marca, renavam, status from cveiculos order by codigo");
}

int Veiculos::proximoCodigo() {
    return Sql::valor(QStringLiteral("select coalesce(max(codigo), 0) + 1 from veiculos")).toInt();
}

void Veiculos::preparaNovo(Registro& r) {
    r.novo();
    r.define(QStringLiteral("CODIGO"), proximoCodigo());
    r.define(QStringLiteral("STATUS"), 1);
}

// Worked through: " abc1234 " becomes "ABC1234", which has 7 characters and no blank, so it
// becomes "ABC 1234". "ABC 1234" has 8 characters and is unchanged, and an empty text stays empty.
QString Veiculos::normalizaPlaca(const QString& placa) {
    QString t = placa.trimmed().toUpper();
    if (t.size() == 7 && !t.contains(QLatin1Char(' ')))
        t.insert(3, QLatin1Char(' '));
    return t;
}

std::optional<Falha> Veiculos::verifica(const Registro& r) {
    if (r.valor(QStringLiteral("CODIGO")).toLongLong() <= 0)
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Informe o código do veículo!")};
    if (r.texto(QStringLiteral("PLACA")).trimmed().isEmpty())
        return Falha{QStringLiteral("PLACA"), QStringLiteral("Informe a placa do veículo!")};
    const qint64 id = idProprio(r);
    QVariant outro = Sql::valor(QStringLiteral("select first 1 placa from veiculos where id<>? and status=1 and codigo=?"),
                                {id, r.valor(QStringLiteral("CODIGO"))});
    if (outro.isValid())
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Já existe um veículo (placa ") + outro.toString()
                                                   + QStringLiteral(") cadastrado com este mesmo código!")};
    // The plate is compared exactly as held in the row, which grava has already normalized. Only
    // active rows other than this one count.
    outro = Sql::valor(QStringLiteral("select first 1 ccodigo from cveiculos where id<>? and status=1 and placa=?"),
                       {id, r.valor(QStringLiteral("PLACA"))});
    if (outro.isValid())
        return Falha{QStringLiteral("PLACA"), QStringLiteral("Já existe um veículo (código ") + outro.toString()
                                                  + QStringLiteral(") cadastrado com esta mesma placa!")};
    const qint64 renavam = r.valor(QStringLiteral("RENAVAM")).toLongLong();
    // A RENAVAM of 0 or blank (toLongLong gives 0) is not checked, so any number of vehicles can
    // lack one.
    if (renavam > 0) {
        outro = Sql::valor(QStringLiteral("select first 1 ccodigo from cveiculos where id<>? and status=1 and renavam=?"),
                           {id, renavam});
        if (outro.isValid())
            return Falha{QStringLiteral("RENAVAM"), QStringLiteral("Já existe um veículo (código ") + outro.toString()
                                                        + QStringLiteral(") cadastrado com este mesmo RENAVAM!")};
    }
    return std::nullopt;
}

Resultado Veiculos::grava(Registro& r) {
    // An empty plate is stored as null.
    const QString placa = normalizaPlaca(r.texto(QStringLiteral("PLACA")));
    if (placa != r.texto(QStringLiteral("PLACA")))
        r.define(QStringLiteral("PLACA"), placa.isEmpty() ? QVariant() : QVariant(placa));
    // The state is trimmed and capitalized, e.g. "sp " becomes "SP". An empty one becomes null.
    const QString uf = r.texto(QStringLiteral("UF")).trimmed().toUpper();
    if (uf != r.texto(QStringLiteral("UF")))
        r.define(QStringLiteral("UF"), uf.isEmpty() ? QVariant() : QVariant(uf));
    if (const auto f = verifica(r)) {
        sessao().dialogos->informacao(f->mensagem);
        return {0, f->campo};
    }
    return GravaUnico(r, QStringLiteral("veiculos"),
                      {QStringLiteral("UX_VEICULOS_CODIGO_ATIVO"), QStringLiteral("UX_VEICULOS_PLACA_ATIVA"),
                       QStringLiteral("UX_VEICULOS_RENAVAM_ATIVO")},
                      &Veiculos::verifica);
}

bool Veiculos::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    // A missing vehicle, or a null plate, ends with false before any question.
    const QVariant placa = Sql::valor(QStringLiteral("select placa from veiculos where id=?"), {id});
    if (!placa.isValid())
        return false;
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do veículo de placa \"") + placa.toString()
                                     + QStringLiteral("\"?")))
        return false;
    // Without a callback the password counts as refused.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // The commit is reached only after both the status update and the audit row.
    Transacao t;
    Sql::executa(QStringLiteral("update veiculos set status=0 where id=?"), {id});
    GravaAcesso(QStringLiteral("Excluiu veículo de placa \"") + placa.toString() + QLatin1Char('"'));
    t.confirma();
    return true;
}
