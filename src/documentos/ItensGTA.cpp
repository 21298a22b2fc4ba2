/*
 * Gives a new line of a transit guide its defaults, checks a line field by field before posting it
 * with its audit row, and deletes a line after a question. The first check that fails shows its
 * message and returns id 0 with the field to focus.
 */
#include "ItensGTA.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

void ItensGTA::preparaNovo(Registro& r, qint64 idGta) {
    r.novo();
    r.define(QStringLiteral("IDGTA"), idGta);
    r.define(QStringLiteral("ESPECIE"), QStringLiteral("Bovino"));
    // Sex is stored as the letter "F" or "M"; grava accepts only these two.
    r.define(QStringLiteral("IDSEXO"), QStringLiteral("F"));
}

Resultado ItensGTA::grava(Registro& r) {
    const auto recusa = [](const QString& campo, const QString& m) {
        sessao().dialogos->informacao(m);
        return Resultado{0, campo};
    };
    const QVariant quantidade = r.valor(QStringLiteral("QUANTIDADE"));
    // A null quantity and any quantity of 0 or below are refused alike.
    if (quantidade.isNull() || quantidade.toLongLong() <= 0)
        return recusa(QStringLiteral("QUANTIDADE"), QStringLiteral("Informe a quantidade!"));
    if (r.valor(QStringLiteral("IDTIPONATUREZA")).toLongLong() <= 0)
        return recusa(QStringLiteral("IDTIPONATUREZA"), QStringLiteral("Informe a natureza / finalidade!"));
    // The comparison is case-sensitive after trimming, so " M " passes and "m" is refused.
    const QString sexo = r.texto(QStringLiteral("IDSEXO")).trimmed();
    if (sexo != QLatin1String("F") && sexo != QLatin1String("M"))
        return recusa(QStringLiteral("IDSEXO"), QStringLiteral("Informe o sexo!"));
    // Blank or all-space texts are refused for species and age range.
    if (r.texto(QStringLiteral("ESPECIE")).trimmed().isEmpty())
        return recusa(QStringLiteral("ESPECIE"), QStringLiteral("Informe a espécie!"));
    if (r.texto(QStringLiteral("FAIXAETARIA")).trimmed().isEmpty())
        return recusa(QStringLiteral("FAIXAETARIA"), QStringLiteral("Informe a faixa etária!"));
    return GravaComAuditoria(r, QStringLiteral("itens_gta"));
}

bool ItensGTA::exclui(qint64 id) {
    // A missing line returns false before any question is shown.
    if (!Sql::existe(QStringLiteral("select id from itens_gta where id=?"), {id}))
        return false;
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do registro selecionado?"),
                                     QStringLiteral("Confirmação"), false))
        return false;
    Transacao t;
    // The audit text is fixed and does not name the guide or the line.
    GravaAcesso(QStringLiteral("Excluiu Item de GTA"));
    Sql::executa(QStringLiteral("delete from itens_gta where id=?"), {id});
    t.confirma();
    return true;
}
