/*
 * Opens a dBase-family table as an import source and walks its records. abre opens the table file,
 * finds and opens the memo file when the table uses one, attaches the memo reader to the table,
 * and only then compiles the filter against the table's columns. proxima advances through the
 * records the filter accepts. Any failure in abre returns null with a message in erro, and the
 * partly built cursor is destroyed along with its open files.
 */
#include "CursorDbf.h"

#include <QDir>
#include <QFileInfo>

std::unique_ptr<CursorDbf> CursorDbf::abre(const QString& arquivo, const QString& filtro, const QString& codificacao,
                                           QString* erro) {
    std::unique_ptr<CursorDbf> c(new CursorDbf);
    c->nome_ = QFileInfo(arquivo).fileName();
    const auto recusa = [&](const QString& texto) {
        if (erro)
            *erro = texto;
        return nullptr;
    };
    c->arquivo_.setFileName(arquivo);
    if (!c->arquivo_.open(QIODevice::ReadOnly))
        return recusa(QStringLiteral("Não foi possível abrir a tabela \"%1\": %2.").arg(arquivo, c->arquivo_.errorString()));
    // The code page is trimmed before use; it is handed on as given otherwise.
    if (!c->tabela_.abre(&c->arquivo_, codificacao.trimmed()))
        return recusa(QStringLiteral("A tabela \"%1\" não pode ser lida: %2.").arg(c->nome_, c->tabela_.erro()));
    if (c->tabela_.usaMemo()) {
        // ehFoxPro only decides which extension is tried first, so a table may still get the other
        // kind's file.
        const QString memo = arquivoMemo(arquivo, c->tabela_.ehFoxPro());
        if (memo.isEmpty()) {
            const QString base = QFileInfo(arquivo).completeBaseName();
            return recusa(QStringLiteral("O arquivo de memorandos da tabela \"%1\" (%2.dbt ou %2.fpt) não foi encontrado.")
                              .arg(c->nome_, base));
        }
        c->arquivoMemo_.setFileName(memo);
        if (!c->arquivoMemo_.open(QIODevice::ReadOnly))
            return recusa(QStringLiteral("Não foi possível abrir o arquivo de memorandos \"%1\": %2.")
                              .arg(memo, c->arquivoMemo_.errorString()));
        // The memo format follows the extension of the file found, not the table's type. An .fpt
        // file is read as FoxPro. For a .dbt file, a table version byte of 0x83 selects Dbase3,
        // and any other version selects Dbase4.
        MemoDbf::Formato formato = MemoDbf::Formato::Dbase4;
        if (memo.endsWith(QLatin1String(".fpt"), Qt::CaseInsensitive))
            formato = MemoDbf::Formato::FoxPro;
        else if (c->tabela_.versao() == 0x83)
            formato = MemoDbf::Formato::Dbase3;
        if (!c->memo_.abre(&c->arquivoMemo_, formato))
            return recusa(QStringLiteral("O arquivo de memorandos da tabela \"%1\" não pode ser lido: %2.")
                              .arg(c->nome_, c->memo_.erro()));
        // memo_ is a member, so the pointer handed to the table lives exactly as long as the
        // cursor.
        c->tabela_.defineMemo(&c->memo_);
    }
    // The filter is compiled only after the table is open, because it needs the column list.
    if (!c->filtro_.compila(filtro, c->tabela_.colunas()))
        return recusa(QStringLiteral("O filtro da tabela \"%1\" não pôde ser lido: %2.").arg(c->nome_, c->filtro_.erro()));
    return c;
}

QString CursorDbf::arquivoMemo(const QString& tabela, bool foxPro) {
    const QFileInfo info(tabela);
    const QString base = info.completeBaseName();
    // Listing the folder and comparing without case finds "DADOS.FPT" beside "dados.dbf" even on
    // case-sensitive file systems. Hidden files are listed too.
    const QStringList nomes = QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden);
    const QStringList extensoes = foxPro ? QStringList{QStringLiteral("fpt"), QStringLiteral("dbt")}
                                         : QStringList{QStringLiteral("dbt"), QStringLiteral("fpt")};
    // The first extension in preference order wins, even when files with both extensions exist.
    for (const QString& ext : extensoes)
        for (const QString& nome : nomes)
            if (nome.compare(base + QLatin1Char('.') + ext, Qt::CaseInsensitive) == 0)
                return info.absoluteDir().filePath(nome);
    return {};
}

bool CursorDbf::proxima() {
    // Once an error is recorded, every later call returns false.
    if (!erro_.isEmpty())
        return false;
    // Records the filter rejects are skipped inside this loop, so one call may read many records.
    while (tabela_.proximo())
        if (filtro_.aceita(tabela_.valores()))
            return true;
    // Running out of records with no table error is the normal end; any other stop keeps the
    // reason for erro().
    if (!tabela_.erro().isEmpty())
        erro_ = QStringLiteral("A tabela \"%1\" não pode ser lida: %2.").arg(nome_, tabela_.erro());
    return false;
}
