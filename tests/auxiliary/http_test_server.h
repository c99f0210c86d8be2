// A small HTTP server on 127.0.0.1 for the update tests: each path answers as told, one
// request per connection.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

class HttpTestServer : public QTcpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool answers = true;         // false: reads the request, then stays silent
        bool namesSize = true;       // sends Content-Length
        qsizetype holdAfter = -1;    // sends this much of the body, the rest on release()
        bool cutShort = false;       // announces more than it sends, then hangs up
        qsizetype announces = -1;    // a Content-Length other than the body's
    };

    HttpTestServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, &HttpTestServer::accept);
    }

    QString base() const
    {
        return QStringLiteral("http://127.0.0.1:%1/classes/programs/").arg(serverPort());
    }
    void answer(const QByteArray& file, const Answer& a) { answers_.insert("/classes/programs/" + file, a); }

    // Sends the next bytes of what the held answers keep back.
    void sendMore(qsizetype count)
    {
        for (Held& held : held_) {
            if (held.socket)
                held.socket->write(held.rest.left(count));
            held.rest.remove(0, count);
        }
    }

    // Sends what the held answers kept back, and hangs up.
    void release()
    {
        for (const Held& held : std::as_const(held_)) {
            if (held.socket) {
                held.socket->write(held.rest);
                held.socket->disconnectFromHost();
            }
        }
        held_.clear();
    }

    int requestsFor(const QByteArray& file) const
    {
        return static_cast<int>(requests.count("/classes/programs/" + file));
    }

    QList<QByteArray> requests;  // paths, in the order asked
    int hangUps = 0;             // connections closed, by either side

private:
    struct Held {
        QPointer<QTcpSocket> socket;
        QByteArray rest;
    };

    void accept()
    {
        while (QTcpSocket* socket = nextPendingConnection()) {
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
                received->append(socket->readAll());
                if (!received->contains("\r\n\r\n"))
                    return;
                const QByteArray path = received->left(received->indexOf("\r\n")).split(' ').value(1);
                received->clear();
                requests.append(path);
                Answer notFound;
                notFound.status = 404;
                notFound.body = "no such file";
                reply(socket, answers_.value(path, notFound));
            });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                ++hangUps;
                socket->deleteLater();
            });
        }
    }

    void reply(QTcpSocket* socket, const Answer& a)
    {
        if (!a.answers)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status)
                          + (a.status / 100 == 2 ? " OK" : " Failed") + "\r\nConnection: close\r\n";
        if (a.namesSize)
            head += "Content-Length: "
                    + QByteArray::number(a.announces >= 0 ? a.announces : a.body.size() + (a.cutShort ? 1000 : 0))
                    + "\r\n";
        socket->write(head + "\r\n");
        if (a.holdAfter >= 0) {
            socket->write(a.body.left(a.holdAfter));
            held_.append({socket, a.body.mid(a.holdAfter)});
            return;
        }
        socket->write(a.body);
        socket->disconnectFromHost();
    }

    QHash<QByteArray, Answer> answers_;
    QList<Held> held_;
};
