/*
 * Backs the fee band editor with the list query, the preset of a new row, the ordered checks, the
 * audited save and the deletion. grava trims the description before verifica runs, so the
 * uniqueness check and the stored value both use the trimmed text. exclui reads the description
 * first so that the audit line can name the band being removed.
 */
#include "FaixasMensalidade.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

QString FaixasMensalidade::consultaLista() {
    return QStringLiteral("select * from valor_mensalidade order by areamin, colaboradoresmin, areamax, colaboradoresmax");
}

void FaixasMensalidade::preparaNova(Registro& r) {
    r.novo();
    for (const char* campo : {"AREAMIN", "AREAMAX", "COLABORADORESMIN", "COLABORADORESMAX", "VALOR", "MULTA", "JUROS"})
        r.define(QLatin1String(campo), 0);
}

std::optional<Falha> FaixasMensalidade::verifica(const Registro& r) {
    const QString descricao = r.texto(QStringLiteral("DESCRICAO")).trimmed();
    if (descricao.isEmpty())
        return Falha{QStringLiteral("DESCRICAO"), QStringLiteral("Informe a descrição para o tipo de valor de mensalidade!")};
    if (Dinheiro::deValor(r.valor(QStringLiteral("VALOR"))).centavos() <= 0)
        return Falha{QStringLiteral("VALOR"), QStringLiteral("Informe o valor para o tipo de valor de mensalidade!")};
    // A new row is compared against id 0, so every stored band with the same description counts.
    // An edited row excludes itself.
    const qint64 id = r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
    if (Sql::existe(QStringLiteral("select id from valor_mensalidade where id<>? and descricao=?"), {id, descricao}))
        return Falha{QStringLiteral("DESCRICAO"), QStringLiteral("Já existe um outro tipo de valor de mensalidade cadastrado "
                                                                "anteriormente com esta descrição!")};
    return std::nullopt;
}

Resultado FaixasMensalidade::grava(Registro& r) {
    // The trimmed text is written back to the record, so a description that differs only by outer
    // spaces is checked and stored as its trimmed form.
    if (r.texto(QStringLiteral("DESCRICAO")) != r.texto(QStringLiteral("DESCRICAO")).trimmed())
        r.define(QStringLiteral("DESCRICAO"), r.texto(QStringLiteral("DESCRICAO")).trimmed());
    if (const auto f = verifica(r)) {
        sessao().dialogos->informacao(f->mensagem);
        // Returns 0 with the failing field's name instead of saving.
        return {0, f->campo};
    }
    return GravaComAuditoria(r, QStringLiteral("valor_mensalidade"), QStringLiteral("DESCRICAO"));
}

bool FaixasMensalidade::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    const QVariant descricao = Sql::valor(QStringLiteral("select descricao from valor_mensalidade where id=?"), {id});
    // When the query yields no valid value, nothing is asked and nothing is removed.
    if (!descricao.isValid())
        return false;
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do tipo de valor de mensalidade selecionado?")))
        return false;
    // A missing callback counts as a refusal.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // The audit row and the delete are confirmed together.
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu valor de mensalidade \"") + descricao.toString() + QLatin1Char('"'));
    Sql::executa(QStringLiteral("delete from valor_mensalidade where id=?"), {id});
    t.confirma();
    return true;
}
