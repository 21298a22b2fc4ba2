/*
 * Implements the login checks against the users table of the session's module. confereCredenciais
 * gives the id. podeEntrarAgora applies the exemption right or the office hours from the settings
 * row. conclui writes the user into the shared session, runs the after-login hook and the audit
 * row, and clears Cancelado.
 */
#include "Login.h"

#include "Acesso.h"
#include "Auditoria.h"
#include "Funcoes.h"
#include "Janelas.h"
#include "Senhas.h"
#include "Sessao.h"
#include "Sql.h"

namespace Login {

qint64 confereCredenciais(const QString& login, const QString& senha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select id, senha from usuarios where modulo=? and usuario=?"),
                               {sessao().modulo, login});
    qint64 id = 0;
    bool legada = false;
    // Several rows may share a login; the first row whose stored password matches wins, so a row
    // with another password does not hide the right one.
    while (q.next()) {
        const auto c = Senhas::confere(senha, Sql::texto(q.value(1)));
        if (c != Senhas::Conferencia::Recusada) {
            id = q.value(0).toLongLong();
            legada = c == Senhas::Conferencia::ConfereLegada;
            break;
        }
    }
    // Releases the select's result set before the update below runs on the same connection.
    q = QSqlQuery();
    if (id > 0 && legada)
        Sql::executa(QStringLiteral("update usuarios set senha=? where id=?"), {Senhas::hash(senha), id});
    return id;
}

bool dentroDoExpediente(const QTime& hora, const QTime& inicio, const QTime& fim) {
    // An invalid start or end refuses, and the range does not wrap midnight: 08:00–18:00 admits
    // 18:00, but 22:00–06:00 admits no time at all.
    return inicio.isValid() && fim.isValid() && inicio <= hora && hora <= fim;
}

bool podeEntrarAgora(qint64 idUsuario, QString* mensagem) {
    if (VerificaAcesso(QStringLiteral("Button1"), QStringLiteral("FrmSenha"), idUsuario))
        return true;
    QSqlQuery q = Sql::executa(QStringLiteral("select current_time as hora, horarioinicial, horariofinal from configuracoes "
                                              "where modulo=?"),
                               {sessao().modulo});
    // Without a settings row for the module, nobody is restricted.
    if (!q.next())
        return true;
    const Sessao& s = sessao();
    // The server's clock decides, so every workstation applies the same hours; tests fix the session's.
    const QTime hora = s.relogio.fixado() ? s.relogio.agora().time() : q.value(0).toTime();
    const QTime inicio = q.value(1).toTime(), fim = q.value(2).toTime();
    if (dentroDoExpediente(hora, inicio, fim))
        return true;
    if (mensagem)
        *mensagem = QStringLiteral("ATENÇÃO: seu horário de acesso está restrito ao horário de expediente (das ")
                    + FormataDataHora(QStringLiteral("hh:nn"), QDateTime(QDate(2000, 1, 1), inicio))
                    + QStringLiteral(" às ") + FormataDataHora(QStringLiteral("hh:nn"), QDateTime(QDate(2000, 1, 1), fim))
                    + QStringLiteral(")!");
    return false;
}

void conclui(qint64 idUsuario, const QString& login) {
    Sessao& s = sessao();
    s.IdUsuarioLogado = idUsuario;
    s.UsuarioLogado = login;
    Janelas::aposLogin();
    GravaAcesso(QStringLiteral("Efetuou login no sistema"));
    s.Cancelado = false;
}

} // namespace Login
