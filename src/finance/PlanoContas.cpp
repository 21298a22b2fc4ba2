/*
 * Keeps a chart of accounts whose codes are a root, 01 (credit) or 02 (debit), followed by
 * dot-separated two-digit levels. arvore turns the rows, ordered by code, into a flat list in
 * which each item points at its parent's index. proposta offers the next free code under a parent,
 * and verifica and grava check an item and save it with an audit row. exclui removes an item only
 * when no account or cash movement refers to it, and only after a question and a password.
 */
#include "PlanoContas.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QHash>
#include <QRegularExpression>

namespace {

Dialogos& dialogos() {
    return *sessao().dialogos;
}

// Builds a two-digit level with a leading zero: 7 gives "07".
QString nivel(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The first free level among 01..99 of the given codes (all of one level); 0 when every one is taken.
int primeiroLivre(const QList<int>& usados) {
    // Takes the level after the highest used one, so gaps are filled only once 99 is taken.
    // Example: {1, 2, 5} gives 6, while 1..99 with 40 missing gives 40.
    const int maior = usados.isEmpty() ? 0 : *std::max_element(usados.begin(), usados.end());
    if (maior < 99)
        return maior + 1;
    for (int n = 1; n <= 99; ++n)
        if (!usados.contains(n))
            return n;
    return 0;
}

bool usadoEmMovimentos(qint64 id) {
    // The cash book's movements point at chart items too; installations without it have none.
    if (!Sql::existe(QStringLiteral("select 1 from rdb$relations where rdb$relation_name='CAIXA'")))
        return false;
    return Sql::existe(QStringLiteral("select first 1 id from caixa where idplanocontas=?"), {id});
}

} // namespace

QList<ItemPlano> PlanoContas::arvore() {
    QList<ItemPlano> itens;
    QHash<QString, int> porCodigo;
    QSqlQuery q = Sql::executa(QStringLiteral("select id, codigo, descricao from plano_contas order by codigo"));
    while (q.next()) {
        ItemPlano item;
        item.id = q.value(0).toLongLong();
        item.codigo = Sql::texto(q.value(1));
        item.descricao = Sql::texto(q.value(2));
        // Codes arrive sorted, so "01" comes before "01.03" and the parent's index is already
        // known. An item whose parent code is absent gets -1. With duplicate codes, the first
        // index is kept.
        item.pai = porCodigo.value(codigoDoPai(item.codigo), -1);
        if (!porCodigo.contains(item.codigo))
            porCodigo.insert(item.codigo, int(itens.size()));
        itens.append(item);
    }
    return itens;
}

QString PlanoContas::codigoDoPai(const QString& codigo) {
    const int ponto = codigo.lastIndexOf(QLatin1Char('.'));
    // "01.02.03" gives "01.02". A root code has no dot and gives an empty string.
    return ponto < 0 ? QString() : codigo.left(ponto);
}

QString PlanoContas::tipoDoCodigo(const QString& codigo) {
    return codigo.startsWith(QLatin1String("01")) ? QStringLiteral("Crédito") : QStringLiteral("Débito");
}

QString PlanoContas::normalizaCodigo(const QString& codigo) {
    QString c = codigo;
    // Spaces become zeros, so " 1.02" becomes "01.02".
    c.replace(QLatin1Char(' '), QLatin1Char('0'));
    return c;
}

std::optional<QString> PlanoContas::proposta(const QString& pai) {
    QList<int> usados;
    if (pai.isEmpty()) {
        // Root codes have no dot, and only 01 and 02 are offered.
        QSqlQuery q = Sql::executa(QStringLiteral("select codigo from plano_contas where position('.' in codigo)=0"));
        while (q.next())
            usados << Sql::texto(q.value(0)).toInt();
        for (int n : {1, 2})
            if (!usados.contains(n))
                return nivel(n);
        dialogos().informacao(QStringLiteral("O plano de contas já tem os seus dois grupos principais: 01 (crédito) e 02 "
                                             "(débito)! Inclua o novo item dentro de um deles."));
        return std::nullopt;
    }
    // Children sit exactly one level deeper. Under "01.02" (5 characters), only 8-character codes
    // starting with "01.02." count, and their last two digits are the used levels.
    QSqlQuery q = Sql::executa(QStringLiteral("select codigo from plano_contas where codigo starting with ? and "
                                              "char_length(codigo)=?"),
                               {pai + QLatin1Char('.'), pai.size() + 3});
    while (q.next())
        usados << Sql::texto(q.value(0)).right(2).toInt();
    const int livre = primeiroLivre(usados);
    if (livre == 0) {
        dialogos().informacao(QStringLiteral("O item \"") + pai
                              + QStringLiteral("\" do plano de contas já tem 99 subitens e não comporta outros!"));
        return std::nullopt;
    }
    return pai + QLatin1Char('.') + nivel(livre);
}

std::optional<Falha> PlanoContas::verifica(const Registro& r, const QString& codigo) {
    if (r.texto(QStringLiteral("DESCRICAO")).trimmed().isEmpty())
        return Falha{QStringLiteral("DESCRICAO"), QStringLiteral("Informe a descrição do plano de contas!")};
    // Each level after the root must be 01 to 99, so "01.00" and "03" both fail.
    static const QRegularExpression forma(QStringLiteral("^0[12](\\.(0[1-9]|[1-9][0-9]))*$"));
    if (!forma.match(codigo).hasMatch())
        return Falha{QStringLiteral("CODIGO"),
                     QStringLiteral("O código do plano de contas deve começar por 01 (crédito) ou 02 (débito), seguido de "
                                    "níveis de dois dígitos (01 a 99) separados por \".\"!")};
    // A new record uses id 0, so any existing row with the same code is a clash.
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    if (Sql::existe(QStringLiteral("select descricao from plano_contas where id<>? and codigo=?"), {id, codigo}))
        return Falha{QStringLiteral("CODIGO"), QStringLiteral("Já existe um item do plano de contas com este código!")};
    return std::nullopt;
}

Resultado PlanoContas::grava(Registro& r, const QString& codigo) {
    r.define(QStringLiteral("DESCRICAO"), r.texto(QStringLiteral("DESCRICAO")).trimmed());
    if (const auto f = verifica(r, codigo)) {
        dialogos().informacao(f->mensagem);
        return {0, f->campo};
    }
    r.define(QStringLiteral("CODIGO"), codigo);
    // IDTIPO is the root as a number, 1 or 2.
    r.define(QStringLiteral("IDTIPO"), codigo.left(2).toInt());
    return GravaComAuditoria(r, QStringLiteral("Plano_contas"), QStringLiteral("CODIGO"));
}

bool PlanoContas::exclui(const QString& codigo, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao from plano_contas where codigo=?"), {codigo});
    if (!q.next())
        return false;
    const qint64 id = q.value(0).toLongLong();
    const QString texto = codigo + QStringLiteral(" - ") + Sql::texto(q.value(1));
    if (Sql::existe(QStringLiteral("select first 1 id from contas where idplanocontas=?"), {id})) {
        dialogos().informacao(QStringLiteral("Este item do plano de contas está sendo usado em contas e não pode ser "
                                             "excluído!"));
        return false;
    }
    if (usadoEmMovimentos(id)) {
        dialogos().informacao(QStringLiteral("Este item do plano de contas está sendo usado em movimentos do caixa e não "
                                             "pode ser excluído!"));
        return false;
    }
    if (!dialogos().pergunta(QStringLiteral("Confirma a exclusão do item selecionado do plano de contas?")))
        return false;
    // Without a password callback the item is not deleted.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    try {
        Transacao t;
        // The audit row is written in the same transaction as the delete, so both are committed
        // together or neither is.
        GravaAcesso(QStringLiteral("Excluiu item de plano de contas: ") + texto);
        Sql::executa(QStringLiteral("delete from plano_contas where id=?"), {id});
        t.confirma();
    } catch (const ErroBanco& e) {
        // Another workstation may have used the item a moment ago: the database refuses with its text.
        if (!e.texto().contains(QLatin1String("<|")))
            throw;
        dialogos().informacao(ExtraiMensagem(e.texto()));
        return false;
    }
    return true;
}
