/*
 * Plain functions behind the device search: building the request bytes, parsing a reply into a
 * FoundHost, choosing the local listening addresses, and FoundRows, which remembers row texts so
 * that repeated replies are dropped. Only requestIpAddr reaches outside the process, through a
 * blocking host-name lookup.
 */
#include "DiscoveryDatagram.h"

#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace Discovery {

namespace {
constexpr int kDefaultHostPort = 80;
constexpr int kHighestPort = 65535;
} // namespace

QString FoundHost::rowText() const
{
    return hostIp + QLatin1Char(' ') + QString::number(port) + QLatin1Char(' ') + hostName;
}

QByteArray buildFindRequest(const QString &ipAddr)
{
    QJsonObject request;
    request.insert(QStringLiteral("Command"), QStringLiteral("FindViewTop"));
    request.insert(QStringLiteral("IpAddr"), ipAddr);
    return QJsonDocument(request).toJson();
}

QString firstIpv4(const QList<QHostAddress> &addresses)
{
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return QString();
}

QString requestIpAddr()
{
    return firstIpv4(QHostInfo::fromName(QHostInfo::localHostName()).addresses());
}

std::optional<FoundHost> parseFindReply(const QByteArray &datagram)
{
    // Data that is not a JSON object yields an empty object, whose missing Command fails the check
    // below, so garbage is dropped silently rather than reported.
    const QJsonObject reply = QJsonDocument::fromJson(datagram).object();
    if (reply.value(QStringLiteral("Command")).toString() != QLatin1String("ResponseToFind"))
        return std::nullopt;
    FoundHost host;
    host.hostIp = reply.value(QStringLiteral("HostIp")).toString();
    host.hostName = reply.value(QStringLiteral("HostName")).toString();
    const int port = reply.value(QStringLiteral("HostPort")).toInt(0);
    // A port of 70000 or -5 becomes 80, as does a missing or non-numeric one, which reads as 0
    // above.
    host.port = (port <= 0 || port > kHighestPort) ? kDefaultHostPort : port;
    return host;
}

QStringList listenCandidates(const QList<QHostAddress> &interfaceAddresses)
{
    QStringList candidates;
    for (const QHostAddress &address : interfaceAddresses) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        const QString text = address.toString();
        if (text != QLatin1String("127.0.0.1"))
            candidates << text;
    }
    return candidates;
}

bool FoundRows::add(const FoundHost &host)
{
    const QString text = host.rowText();
    // Rows are compared by their full text, so the same address answering with another port or
    // name becomes a second row.
    if (m_texts.contains(text))
        return false;
    m_texts << text;
    return true;
}

} // namespace Discovery
