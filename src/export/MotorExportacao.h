#pragma once

#include "Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class ArquivoSaida;
struct FonteTexto;

// Runs export definitions (one, or every member of a group) into a folder. Each definition is one
// transaction together with its files: the statements among its sources and the files it writes are
// kept only when every file is in place (written beside itself, then renamed), and an error, a refused
// file, a cancelled prompt or "Cancela" leaves neither. One object is one run: it keeps the error log,
// the null count and the labels of that run, and refuses a second run while one is going on.
class MotorExportacao {
public:
    explicit MotorExportacao(const QSqlDatabase& db = Sql::banco()) : db_(db) {}

    // The value ExecutaExportacao gives when the user lacks the right.
    static constexpr int kRecusada = -1;

    // The command line has no logged-in user: it runs with the rights of whoever reaches the database.
    bool verificaAcesso = true;
    // Where the error log goes at the end of the run; unset, the user is asked and shown the report
    // "Log de erros" (or given the log on the clipboard).
    std::function<void(const QStringList&)> destinoLog;

    // The number of definitions that failed, or kRecusada. A cancelled run counts the definition it
    // stopped as failed and runs no other.
    int ExecutaExportacao(bool grupo, qint64 id, const QString& pasta);
    // The writers of each file kind (TXT/CSV, data packet, plain XML); true when every file was written.
    bool GeraArquivoTexto(qint64 id, const QString& pasta);
    bool GeraXMLDatapacket(qint64 id, const QString& pasta);
    bool GeraXMLUTF8(qint64 id, const QString& pasta);

    const QStringList& log() const { return log_; }
    int errosNulos() const { return errosNulos_; }
    bool cancelado() const { return cancelado_; }
    // Every file this run put in place, in order.
    const QStringList& arquivos() const { return arquivos_; }

    // A definition written as TXT or CSV has at most this many sources.
    static constexpr int kMaximoFontes = 20;

private:
    static bool VerificaAcessoExportacao();
    static bool ehSelect(const QString& sql);
    bool ExportaLinhas(std::vector<FonteTexto>& fontes, size_t k, const QString& rotulo, ArquivoSaida& saida,
                       qint64& linhas, const QString& separador);
    bool escreveLinha(const FonteTexto& fonte, const QVariantList& valores, const QString& rotulo,
                      ArquivoSaida& saida, qint64& linhas, const QString& separador);
    bool carregaDetalhe(FonteTexto& detalhe, const FonteTexto& mestre, const QString& rotulo);
    // The file a TXT/CSV definition writes; empty when the name is refused or the period prompt cancelled.
    QString caminhoTexto(const QString& pasta, const QString& nomeArquivo, int tipo);
    // The source's SQL expanded; nullopt when the user cancelled a prompt (the run stops).
    std::optional<QString> expande(const QString& sql);
    bool geraXml(qint64 id, const QString& pasta, bool pacote);
    void erroXml(const QString& descricao, const QString& texto, bool fonte);
    void ofereceLog();

    QSqlDatabase db_;
    QStringList log_;
    int errosNulos_ = 0;
    QString rotuloArquivo_;
    bool cancelado_ = false;
    bool rodando_ = false;
    QStringList arquivos_;
    bool falhaGrave_ = false;
    // The TXT/CSV writer's line being built and the encoded lines not yet handed to the file.
    bool registraNulos_ = true;
    QString linha_;
    QByteArray pendente_;
};
