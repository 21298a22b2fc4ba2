#include "ConexaoExtra.h"

#include "MotorEmbutido.h"
#include "Sessao.h"

#include <QSqlError>

#include <atomic>

ConexaoExtra::ConexaoExtra(const QString& arquivo) {
    // The same engine mode as the program's own connections, or the file could not be shared.
    MotorEmbutido::prepara();
    // Workstations of a race test open theirs from several threads at once.
    static std::atomic<int> contador = 0;
    nome_ = QStringLiteral("extra%1").arg(++contador);
    const ConfigArquivo& c = sessao().config;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome_);
    db.setDatabaseName(arquivo);
    db.setUserName(c.usuarioConexao());
    db.setPassword(c.senhaConexao());
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    aberta_ = db.open();
    if (!aberta_)
        erro_ = db.lastError().text();
}

ConexaoExtra::~ConexaoExtra() {
    {
        QSqlDatabase db = QSqlDatabase::database(nome_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome_);
}

QSqlDatabase ConexaoExtra::banco() const {
    return QSqlDatabase::database(nome_, false);
}
