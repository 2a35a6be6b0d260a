#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The multicast search for devices, as plain values: the request we send, the replies we read
// and the rows they become.
namespace Discovery {

// A device that answered the search.
struct FoundHost
{
    QString hostIp;
    int port = 80;
    QString hostName;

    // The row text of the host list: address, port and name separated by single spaces.
    QString rowText() const;
};

// The "FindViewTop" request in the JSON writer's indented form; ipAddr may be empty.
QByteArray buildFindRequest(const QString &ipAddr);
// The first IPv4 address of the list in dotted form, or an empty string.
QString firstIpv4(const QList<QHostAddress> &addresses);
// "IpAddr" of the request: the first IPv4 address a lookup of our own host name returns.
QString requestIpAddr();

// A "ResponseToFind" reply as a row, or nothing for anything else (not JSON, another command).
// A port that is 0, missing, not a number or out of range means the device's default 80.
std::optional<FoundHost> parseFindReply(const QByteArray &datagram);

// The local IPv4 addresses a search can listen on: every IPv4 address but "127.0.0.1".
QStringList listenCandidates(const QList<QHostAddress> &interfaceAddresses);

// The rows found so far; a reply with exactly the text of an earlier row adds nothing.
class FoundRows
{
public:
    // True when the host was new and became a row.
    bool add(const FoundHost &host);
    const QStringList &texts() const { return m_texts; }

private:
    QStringList m_texts;
};

} // namespace Discovery
