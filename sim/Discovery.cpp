/*
 * Answers multicast discovery probes. DiscoveryResponder binds the shared discovery port on the
 * IPv4 wildcard address and joins the group. For every pending datagram it builds a reply with
 * discoveryReply and sends it back to the sender's address and port. When the configured identity
 * has no host IP, localAddressFor picks one per requester, so each peer is told an address it can
 * reach. start must succeed before any datagram is read, because readPending is connected only
 * there.
 */
#include "Discovery.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace wallsim {

QByteArray discoveryReply(const QByteArray &datagram, const DiscoveryIdentity &identity)
{
    // A datagram that is not a JSON object yields an empty object, so it takes the same ignore
    // path as any other command.
    const QJsonObject request = QJsonDocument::fromJson(datagram).object();
    if (request.value(QStringLiteral("Command")).toString() != QLatin1String("FindViewTop"))
        return QByteArray();
    const QJsonObject reply{{QStringLiteral("Command"), QStringLiteral("ResponseToFind")},
                            {QStringLiteral("HostType"), identity.hostType},
                            {QStringLiteral("HostIp"), identity.hostIp},
                            {QStringLiteral("HostName"), identity.hostName},
                            {QStringLiteral("HostPort"), identity.hostPort}};
    return QJsonDocument(reply).toJson();
}

QString localAddressFor(const QHostAddress &peer, const QString &bindAddress)
{
    const QHostAddress bound(bindAddress);
    // An explicit, non-wildcard bind address wins over every lookup below.
    if (!bound.isNull() && bound != QHostAddress::AnyIPv4 && bound != QHostAddress::Any)
        return bound.toString();
    // Ask the routing table: a connected UDP socket sends nothing but learns its source.
    if (!peer.isNull()) {
        QUdpSocket probe;
        probe.connectToHost(peer, kDiscoveryPort);
        const QHostAddress local = probe.localAddress();
        // The probe may fail to connect or may report an IPv6 or wildcard address; any of these
        // falls through to the interface scan.
        if (probe.state() == QAbstractSocket::ConnectedState && !local.isNull() &&
            local.protocol() == QAbstractSocket::IPv4Protocol && local != QHostAddress::AnyIPv4)
            return local.toString();
    }
    QString fallback;
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip.isLoopback())
                continue;
            // The first address whose subnet holds the peer wins; otherwise the first non-loopback
            // IPv4 address seen is kept as the fallback.
            if (peer.isInSubnet(ip, entry.prefixLength()))
                return ip.toString();
            if (fallback.isEmpty())
                fallback = ip.toString();
        }
    }
    // With no usable interface at all, the loopback address is reported.
    return fallback.isEmpty() ? QStringLiteral("127.0.0.1") : fallback;
}

DiscoveryResponder::DiscoveryResponder(const DiscoveryIdentity &identity,
                                       const QString &bindAddress, QObject *parent)
    : QObject(parent), m_identity(identity), m_bindAddress(bindAddress)
{
}

DiscoveryResponder::~DiscoveryResponder() = default;

bool DiscoveryResponder::start(QString *error)
{
    m_socket = new QUdpSocket(this);
    if (!m_socket->bind(QHostAddress::AnyIPv4, kDiscoveryPort,
                        QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        *error = QStringLiteral("discovery: cannot bind UDP port %1: %2")
                     .arg(kDiscoveryPort)
                     .arg(m_socket->errorString());
        return false;
    }
    if (!m_socket->joinMulticastGroup(QHostAddress(QString::fromLatin1(kDiscoveryGroup)))) {
        *error = QStringLiteral("discovery: cannot join %1: %2")
                     .arg(QString::fromLatin1(kDiscoveryGroup), m_socket->errorString());
        return false;
    }
    connect(m_socket, &QUdpSocket::readyRead, this, &DiscoveryResponder::readPending);
    return true;
}

void DiscoveryResponder::readPending()
{
    while (m_socket->hasPendingDatagrams()) {
        // The buffer is sized to the pending datagram, so the whole datagram is read in one call.
        QByteArray datagram(int(m_socket->pendingDatagramSize()), Qt::Uninitialized);
        QHostAddress sender;
        quint16 senderPort = 0;
        m_socket->readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
        DiscoveryIdentity identity = m_identity;
        // A per-datagram copy is filled in, so the stored identity keeps an empty IP and each
        // later peer gets its own address.
        if (identity.hostIp.isEmpty())
            identity.hostIp = localAddressFor(sender, m_bindAddress);
        const QByteArray reply = discoveryReply(datagram, identity);
        if (!reply.isEmpty())
            m_socket->writeDatagram(reply, sender, senderPort);
    }
}

} // namespace wallsim
