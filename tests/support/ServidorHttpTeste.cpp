/*
 * Accepts connections on a loopback port and answers each request once. It waits for the full
 * headers, records the request path in `pedidos`, replies with the response set for that path or a
 * 404, then closes. A Content-Length larger than the body makes the client see the connection end
 * early.
 */
#include "ServidorHttpTeste.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

ServidorHttpTeste::ServidorHttpTeste() : servidor_(new QTcpServer(this)) {
    // Port 0 lets the system pick a free port, which endereco reads back through serverPort.
    servidor_->listen(QHostAddress::LocalHost, 0);
    connect(servidor_, &QTcpServer::newConnection, this, &ServidorHttpTeste::atende);
}

ServidorHttpTeste::~ServidorHttpTeste() = default;

QString ServidorHttpTeste::endereco() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(servidor_->serverPort());
}

void ServidorHttpTeste::atende() {
    while (QTcpSocket* s = servidor_->nextPendingConnection()) {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            // peek leaves the bytes buffered, so a request split across several readyRead signals
            // builds up until the blank line ending the headers arrives.
            const QByteArray pedido = s->peek(s->bytesAvailable());
            if (!pedido.contains("\r\n\r\n"))
                return;
            s->readAll();
            const QList<QByteArray> linha = pedido.left(pedido.indexOf("\r\n")).split(' ');
            const QString caminho = linha.size() > 1 ? QString::fromLatin1(linha[1]) : QString();
            pedidos << caminho;
            const Resposta r = respostas_.value(caminho, Resposta{404, "nao encontrado", -1});
            // For example, corpo "abc" with tamanhoAnunciado 10 announces 10 bytes but sends 3.
            const qint64 anunciado = r.tamanhoAnunciado >= 0 ? r.tamanhoAnunciado : r.corpo.size();
            QByteArray cabecalho = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Type: application/octet-stream\r\n"
                                   "Content-Length: " + QByteArray::number(anunciado) + "\r\nConnection: close\r\n\r\n";
            s->write(cabecalho + r.corpo);
            s->flush();
            s->disconnectFromHost();
        });
    }
}
