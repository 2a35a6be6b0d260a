#pragma once

#include "CommandChannel.h"

#include <QTcpServer>
#include <QTcpSocket>

// Helpers shared by the protocol's device tests.
namespace ProtocolTest {

// Waits of the tests, shortened through the setters of the classes under test.
constexpr int kShortTimeoutMs = 300;
constexpr int kTryTimeoutMs = 5000;

// A loopback port on which nothing listens: connections are refused at once.
inline int closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const int port = server.serverPort();
    server.close();
    return port;
}

template <typename Fixture> void pointAt(CommandChannel &channel, Fixture &sim)
{
    channel.setHost(sim.host());
    channel.setPort(sim.port());
}

// Records the raw bytes of the requests it receives and answers each with a fixed JSON body.
// The simulated device's HTTP library drops header lines whose value is empty, so what must
// be checked byte for byte on the wire is checked here.
class WireCapture : public QObject
{
public:
    explicit WireCapture(const QByteArray &body = "{}")
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this, body] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, body] {
                    raw += socket->readAll();
                    if (!raw.contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                });
            }
        });
    }
    int port() const { return m_server.serverPort(); }
    QByteArray raw;

private:
    QTcpServer m_server;
};

} // namespace ProtocolTest
