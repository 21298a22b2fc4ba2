#pragma once

#include "CursorOrigem.h"
#include "DadosConexao.h"
#include "Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class ModeloOrigem;
#include <memory>
#include <optional>

// Runs import definitions: opens the source a definition names, walks its rows and, for each, runs the
// check query and the change, deletion or insertion statement on this database with the row's values
// as bound parameters (see PreenchimentoModelo). A row's statements succeed or fail together (a
// savepoint when there are several); the work is committed in batches and at the end, so a stopped
// run keeps the rows it finished. Failed rows go to the error log, which the user may save, also after
// a cancelled run. One object is one run at a time; runs never overlap.
class MotorImportacao {
public:
    explicit MotorImportacao(const QSqlDatabase& db = Sql::banco()) : db_(db) {}

    // The command line has no logged-in user: it runs with the rights of whoever reaches the database.
    bool verificaAcesso = true;
    // Where the error log goes; unset, the user is asked whether and where to save it.
    std::function<void(const QStringList&)> destinoLog;
    // Rows per commit.
    int tamanhoLote = 1000;

    // The rows imported, changed or deleted; -1 when the run could not take place.
    qint64 ExecutaImportacao(qint64 id);

    // The connection data with a file kind's file found (the remembered folder, else the folder the
    // user picks); nothing when the user cancelled the folder prompt.
    std::optional<DadosConexao> AbreOrigem(const QString& dadosConexao);

    // An open source and its number of rows.
    struct Fonte {
        std::unique_ptr<CursorOrigem> cursor;
        qint64 total = 0;
    };
    // Runs the source query (the filter of a dBase table; nothing for XML and CSV) on the source found
    // by AbreOrigem. Nothing on a failure, with the reason in `erro`.
    static std::optional<Fonte> abreFonte(const DadosConexao& dados, const QString& consulta, QString* erro);

    // The source's rows for "Exibir dados", read as the grid scrolls; nothing, after the message, when
    // the source cannot be read.
    std::unique_ptr<ModeloOrigem> ModeloDados(const QString& dadosConexao, const QString& consulta);

    // Empty when the source opens (kind 9: always); otherwise the reason.
    QString TestaConexao(const QString& dadosConexao, const QString& consulta);

    // Runs `comando` filled with the first source row (and the check query's first row) on this
    // database, then rolls everything back; with `copia`, puts the filled statement on the clipboard.
    bool ValidaConsultaImportacao(const QString& dadosConexao, const QString& consulta, bool copia,
                                  const QString& comando, const QString& conferencia);

    // Writes `modelo` filled for every source row of definition `id`, each followed by "COMMIT;", into
    // a folder the user picks, as the definition's description + ".sql".
    bool GeraScriptImportacao(qint64 id, const QString& modelo);

    const QStringList& log() const { return log_; }
    // Rows whose statements failed in the last run.
    qint64 falhas() const { return falhas_; }
    bool cancelado() const { return cancelado_; }
    // The file the log was saved to, when it was.
    const QString& arquivoLog() const { return arquivoLog_; }

    // The folder the user picked for a missing source file, kept for the program's run.
    static QString& pastaLembrada();

private:
    struct Definicao;
    static std::optional<Definicao> leDefinicao(qint64 id, const QSqlDatabase& db);
    void ofereceLog();
    void registraFalha(qint64 linha, const QString& comando, const QString& erro);

    QSqlDatabase db_;
    QStringList log_;
    qint64 falhas_ = 0;
    bool cancelado_ = false;
    QString arquivoLog_;
};
