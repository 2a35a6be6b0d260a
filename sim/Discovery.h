#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class QUdpSocket;

namespace wallsim {

// What the device says about itself in a discovery answer.
struct DiscoveryIdentity
{
    int hostType = 0;
    QString hostIp;
    QString hostName;
    int hostPort = 80;
};

constexpr quint16 kDiscoveryPort = 5000;
const char *const kDiscoveryGroup = "239.255.255.250";

// Plain datagram handling: the answer to one datagram, or empty when it is not a
// "FindViewTop" request.
QByteArray discoveryReply(const QByteArray &datagram, const DiscoveryIdentity &identity);
// The local IPv4 address a requester at 'peer' can reach us on: a specific bind address, else
// the source address the routing table picks for the peer, else the address of the interface
// on the requester's subnet, else the first non-loopback one.
QString localAddressFor(const QHostAddress &peer, const QString &bindAddress);

// Multicast responder; lives on the thread of an event loop.
class DiscoveryResponder : public QObject
{
    Q_OBJECT
public:
    DiscoveryResponder(const DiscoveryIdentity &identity, const QString &bindAddress,
                       QObject *parent = nullptr);
    ~DiscoveryResponder() override;

    // Binds port 5000 (shared) and joins the group; false with a message on failure.
    bool start(QString *error);

private:
    void readPending();

    DiscoveryIdentity m_identity;
    QString m_bindAddress;
    QUdpSocket *m_socket = nullptr;
};

} // namespace wallsim
