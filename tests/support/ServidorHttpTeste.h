#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QTcpServer;

// A small HTTP server on 127.0.0.1 for tests of downloads: each path answers with what the test set.
// It is served by the event loop of the thread that made it (the download's own loop will do).
class ServidorHttpTeste : public QObject {
    Q_OBJECT

public:
    struct Resposta {
        int status = 200;
        QByteArray corpo;
        qint64 tamanhoAnunciado = -1; // -1: the body's size; larger: the connection closes early
    };

    ServidorHttpTeste();
    ~ServidorHttpTeste() override;

    void define(const QString& caminho, const Resposta& resposta) { respostas_.insert(caminho, resposta); }
    // "http://127.0.0.1:<port>/"
    QString endereco() const;
    QStringList pedidos;  // paths asked, in order

private:
    void atende();

    QTcpServer* servidor_;
    QHash<QString, Resposta> respostas_;
};
