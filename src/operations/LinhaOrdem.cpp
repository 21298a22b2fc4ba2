/*
 * Holds the shared post and delete steps for the lines of a service order. Each step writes its
 * audit row in the same transaction as the change. Database errors whose text carries "<|" are
 * shown to the user through ExtraiMensagem, with no change made. Every other error is rethrown to
 * the caller.
 */
#include "LinhaOrdem.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

namespace LinhaOrdem {

Resultado grava(Registro& r, const QString& tabela, const QString& erroAlteracao) {
    // The state is read before the post, so the alteration prefix depends on what the row was when
    // the user confirmed.
    const bool alteracao = r.estado() == Registro::Estado::Editando;
    try {
        Transacao t;
        // The audit row is written before the post, inside the same transaction, and commits
        // together with it.
        GravaAcesso(QString(), &r, tabela);
        const qint64 id = r.grava();
        t.confirma();
        // Only a committed post clears the session's Cancelado flag.
        sessao().Cancelado = false;
        return {id, QString()};
    } catch (const ErroBanco& e) {
        // Errors without the "<|" marker are not for the user and go up unchanged.
        if (!e.texto().contains(QLatin1String("<|")))
            throw;
        const QString texto = ExtraiMensagem(e.texto());
        sessao().dialogos->informacao(alteracao ? erroAlteracao + QStringLiteral("\r\n\r\n") + texto : texto);
        return {0, QString()};
    }
}

bool exclui(const QString& tabela, qint64 id, const QString& pergunta, const QString& auditoria,
            const std::function<bool()>& confirmaSenha) {
    // The question comes first, then the password. A null password function refuses.
    if (!sessao().dialogos->pergunta(pergunta))
        return false;
    if (!confirmaSenha || !confirmaSenha())
        return false;
    try {
        Transacao t;
        GravaAcesso(auditoria);
        // The table name goes through Sql::identificador because it is concatenated into the
        // statement, unlike the bound id.
        Sql::executa(QStringLiteral("delete from ") + Sql::identificador(tabela) + QStringLiteral(" where id=?"), {id});
        t.confirma();
    } catch (const ErroBanco& e) {
        if (!e.texto().contains(QLatin1String("<|")))
            throw;
        sessao().dialogos->informacao(ExtraiMensagem(e.texto()));
        return false;
    }
    return true;
}

// lpad pads the order code to six digits, so code 42 reads "000042". An unknown id gives an empty
// string.
QString numeroOrdem(qint64 idOrdem) {
    return Sql::valor(QStringLiteral("select lpad(codigo, 6, '0') from ordens_servico where id=?"), {idOrdem}).toString();
}

} // namespace LinhaOrdem
