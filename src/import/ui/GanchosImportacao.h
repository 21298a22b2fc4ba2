#pragma once

#include <QString>
#include <functional>
#include <optional>

// Where the import engine plugs into the import windows. The windows save, ask and report what is
// theirs; each hook does the engine's part and shows the engine's own messages. `dadosConexao` is the
// connection text built from the window's fields (DadosConexao::texto(), password in the clear). An
// unset hook leaves its button disabled.
struct GanchosImportacao {
    static GanchosImportacao& atual();

    // "Executar [F4]" of the import list: runs the definition (ExecutaImportacao with its question and
    // result messages).
    std::function<void(qint64 idImportacao)> executa;
    // "Executar [F4]" of the group list: runs the group's definitions in order.
    std::function<void(qint64 idGrupo)> executaGrupo;
    // "Testar conexão" (TestaConexao): the error text, empty when the source was reached.
    std::function<QString(const QString& dadosConexao, const QString& sqlOrigem)> testaConexao;
    // "Testar consulta": opens the source and its query, reporting the outcome itself.
    std::function<void(const QString& dadosConexao, const QString& sqlOrigem)> testaConsulta;
    // "Exibir dados": the source's rows in the data viewer.
    std::function<void(const QString& dadosConexao, const QString& sqlOrigem)> exibeDados;
    // "Validar" and "ClipBoard" (ValidaConsultaImportacao): `tipo` is the tab's statement kind (0 once,
    // 1 per source row; the check query's tab gives 1); `copia` puts the filled statement on the
    // clipboard. True when the statement ran (rolled back).
    std::function<bool(int tipo, const QString& dadosConexao, const QString& sqlOrigem, bool copia,
                       const QString& instrucao, const QString& conferencia)>
        validaConsulta;
    // "Gerar Script" (GeraScriptImportacao) for the stored definition and the tab's statement.
    std::function<void(qint64 idImportacao, const QString& instrucao)> geraScript;
    // "Gerar consulta": the insertion statement over the source's columns; nullopt when the source could
    // not be read (the message already shown).
    std::function<std::optional<QString>(const QString& dadosConexao, const QString& sqlOrigem)> geraConsulta;
};

inline GanchosImportacao& ganchosImportacao() { return GanchosImportacao::atual(); }
