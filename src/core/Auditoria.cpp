/*
 * Records audit rows and failures. GravaAcesso builds a description from a message, or from a
 * record being inserted or edited, and inserts it into the acessos table. GravaErro appends a
 * failure to the log file and may show it or offer to reconnect. GravaExcecao sorts a caught
 * exception into such a failure.
 */
#include "Auditoria.h"

#include "Dialogos.h"
#include "Funcoes.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"

#include <QFile>
#include <QTextStream>

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {

// Lines are kept as a list and written each followed by a line break, as the trail always held them.
QString texto(const QStringList& linhas) {
    QString r;
    for (const QString& l : linhas)
        r += l + QStringLiteral("\r\n");
    return r;
}

QString descricaoDe(const QString& mensagem, const Registro* r, const QString& tabela, const ApresentaValor& apresenta) {
    const QString aspas = QStringLiteral("\"");
    // The caller's presenter chooses the text first; when there is none or it returns nullopt, the
    // value is formatted using the field's scale and binary flag.
    const auto textoCampo = [&](const QString& campo, const QVariant& v) {
        if (apresenta)
            if (const auto t = apresenta(campo, v))
                return *t;
        return TextoDoValor(v, r->escala(campo), r->binario(campo));
    };
    if (r && r->estado() == Registro::Estado::Inserindo) {
        const QString cabecalho = QStringLiteral("Cadastrou registro na tabela ") + aspas + tabela + aspas + QLatin1Char(' ');
        // With a message, an insert row holds only the header and the bracketed message, and no
        // field values.
        if (!mensagem.trimmed().isEmpty())
            return cabecalho + QLatin1Char('[') + mensagem + QLatin1Char(']');
        QStringList linhas{cabecalho};
        for (const QString& campo : r->campos())
            linhas << campo + QStringLiteral(" = ") + textoCampo(campo, r->valor(campo));
        return texto(linhas);
    }
    if (r && r->estado() == Registro::Estado::Editando) {
        Registro gravado(tabela);
        // The stored row is read again by id, so each field is compared with what the database
        // holds before the update.
        gravado.abrePorId(r->id());
        const QString cabecalho = QStringLiteral("Alterou registro da tabela ") + aspas + tabela + aspas + QLatin1Char(' ');
        QStringList linhas;
        if (!mensagem.trimmed().isEmpty())
            linhas << cabecalho << QStringLiteral("Detalhes: ") + mensagem.trimmed() << QString();
        for (const QString& campo : r->campos()) {
            const QVariant novo = r->valor(campo);
            const QVariant antigo = gravado.valor(campo);
            // A null and a non-null value always differ; two nulls never do.
            const bool difere = novo.isNull() != antigo.isNull() || (!novo.isNull() && novo != antigo);
            if (!difere)
                continue;
            // The header is added only when a field has changed, so an edit with no changes and no
            // message gives empty text and no row.
            if (linhas.isEmpty())
                linhas << cabecalho;
            linhas << QStringLiteral("Campo: ") + campo
                   << QStringLiteral("Valor anterior: ") + textoCampo(campo, antigo)
                   << QStringLiteral("Valor novo: ") + textoCampo(campo, novo)
                   << QString();
        }
        return texto(linhas);
    }
    // Without a record, or in any other state, only the trimmed message is used; an empty one
    // writes nothing.
    return mensagem.trimmed();
}

void insereAcesso(const QString& descricao) {
    const Sessao& s = sessao();
    Sql::executa(QStringLiteral("insert into acessos (modulo, data, terminal, usuario, descricao) values (?, ?, ?, ?, ?)"),
                 {s.modulo, s.relogio.agora(), s.Terminal, s.UsuarioLogado, descricao});
}

} // namespace

void GravaAcesso(const QString& mensagem, const Registro* registro, const QString& tabela, const ApresentaValor& apresenta) {
    QString descricao;
    try {
        // A failure while building the text, such as when rereading the row, becomes the
        // description, so the row still records that something failed.
        descricao = descricaoDe(mensagem, registro, tabela, apresenta);
    } catch (const Erro& e) {
        descricao = QStringLiteral("Erro ao gravar acesso!\r\n\r\n") + e.texto();
    } catch (const std::exception& e) {
        descricao = QStringLiteral("Erro ao gravar acesso!\r\n\r\n") + QString::fromUtf8(e.what());
    }
    if (descricao.isEmpty())
        return;
    try {
        insereAcesso(descricao);
    } catch (const Erro& e) {
        // If the insert fails, a second insert records the error; if that one also fails, the
        // error goes to the log file instead.
        try {
            insereAcesso(QStringLiteral("Erro ao gravar acesso!\r\n\r\n") + e.texto());
        } catch (const Erro& e2) {
            GravaErro({QString(), QString(), QStringLiteral("GravaAcesso"), QStringLiteral("ErroBanco"), e2.texto()});
        }
    }
}

QString ExtraiMensagem(const QString& texto) {
    const qsizetype a = texto.indexOf(QLatin1String("<|"));
    // Example: "x <|Saldo|> y" gives "Saldo"; with no "<|" the whole text is searched, and with no
    // "|>" the rest is kept.
    QString r = a < 0 ? texto : texto.mid(a + 2);
    const qsizetype b = r.indexOf(QLatin1String("|>"));
    if (b >= 0)
        r.truncate(b);
    return r;
}

void GravaErro(const OcorrenciaErro& erro, bool exibe) {
    try {
        Sessao& s = sessao();
        OcorrenciaErro e = erro;
        // The session's provider is used only when both fields are empty, so a value the caller
        // filled in is kept.
        if (e.formulario.isEmpty() && e.controle.isEmpty() && s.janelaAtiva) {
            const auto [janela, controle] = s.janelaAtiva();
            e.formulario = janela;
            e.controle = controle;
        }
        // The log carries database messages and the statements that failed: its owner reads it, nobody else.
        const auto soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QFile f(s.arquivoLog());
        // The given permissions apply only when the file is created; an existing log that others
        // can reach is narrowed just below.
        if (f.open(QIODevice::Append | QIODevice::Text, soDono)) {
            const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
            if (f.permissions() & outros)
                f.setPermissions(soDono);
            QTextStream out(&f);
            out << FormataDataHora(QStringLiteral("dd/mm/yyyy hh:nn"), s.relogio.agora()) << '\n'
                << "Formulário: " << (e.formulario.isEmpty() ? QStringLiteral("(nenhum)") : e.formulario) << '\n'
                << "Controle ativo: " << (e.controle.isEmpty() ? QStringLiteral("(nenhum)") : e.controle) << '\n'
                << "Sender: " << e.sender << '\n'
                << "Classe do erro: " << e.classe << '\n'
                << "Erro:" << '\n'
                << e.mensagem << '\n'
                << '\n';
        }
        // Nothing is shown when exibe is false or when no dialog service is set, as in a
        // command-line run.
        if (!exibe || !s.dialogos)
            return;
        if (s.config.ExibeErros)
            s.dialogos->erro(QStringLiteral("Houve uma falha no sistema! Um arquivo de log foi gerado.\r\n\r\n")
                             + ExtraiMensagem(e.mensagem));
        // A lost connection is recognised by this message text, and the user is asked only while
        // the data module reports a connection.
        if (e.mensagem.contains(QLatin1String("Unable to complete network request to host")) && dm().conectado()) {
            const bool tenta = s.dialogos->pergunta(
                QStringLiteral("ATENÇÃO: aparentemente houve uma falha na conexão com o servidor! Verifique se o "
                               "servidor está ativo ou se a rede está funcional e clique em \"SIM\" para tentar "
                               "restabelecer a conexão, ou em \"NÃO\" para finalizar a aplicação.\r\n\r\nTentar "
                               "restabelecer a conexão?"),
                QStringLiteral("Conexão perdida"), true);
            if (!tenta) {
                // Ending goes through the session hook, which in the GUI run closes the connection
                // and exits with code 1.
                if (s.encerra)
                    s.encerra(1);
                return;
            }
            dm().conecta();
            dm().abreConfiguracao();
        }
    } catch (...) {
        // The handler of last resort never raises.
    }
}

namespace {
QString nomeClasse(const std::type_info& t) {
    int status = 0;
    // On failure the raw type name is used instead, and freeing a null result does no harm.
    char* n = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    const QString r = QString::fromLatin1(status == 0 && n ? n : t.name());
    std::free(n);
    return r;
}
} // namespace

void GravaExcecao(std::exception_ptr excecao, const QString& sender) {
    OcorrenciaErro o;
    o.sender = sender;
    try {
        // Rethrowing sorts the exception by kind; for a std::exception, typeid gives the dynamic
        // type, so the log names the concrete class.
        std::rethrow_exception(excecao);
    } catch (const Erro& e) {
        o.classe = nomeClasse(typeid(e));
        o.mensagem = e.texto();
    } catch (const std::exception& e) {
        o.classe = nomeClasse(typeid(e));
        o.mensagem = QString::fromUtf8(e.what());
    } catch (...) {
        o.classe = QStringLiteral("desconhecida");
        o.mensagem = QStringLiteral("Erro desconhecido");
    }
    GravaErro(o);
}
