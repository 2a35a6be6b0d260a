/*
 * One multicast search per object. The port, group and interface-address source live in file-level
 * globals, so the static setters change them for every instance. chooseListenAddress picks the
 * local address, start binds, joins the group on that address's interface and sends one request,
 * and readPendingDatagrams turns each new reply into hostFound. The destructor leaves the group
 * only if it was joined.
 */
#include "HostDiscovery.h"

#include "DialogSelectLocalIp.h"
#include "Interaction.h"

#include <QDialog>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

const char *const HostDiscovery::kDefaultGroup = "239.255.255.250";

namespace {
quint16 g_port = HostDiscovery::kDefaultPort;
QHostAddress g_group(QString::fromLatin1(HostDiscovery::kDefaultGroup));
HostDiscovery::AddressProvider g_addressProvider;

QList<QHostAddress> interfaceAddresses()
{
    // An empty provider falls back to the real interface list, which is how
    // setAddressProvider(nullptr) restores it.
    return g_addressProvider ? g_addressProvider() : QNetworkInterface::allAddresses();
}

// The interface that carries the address, so that the group is joined where we listen.
QNetworkInterface interfaceOf(const QHostAddress &address)
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto entries = iface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.ip() == address)
                return iface;
        }
    }
    // An invalid interface makes start join the group on the system's default interface.
    return QNetworkInterface();
}
} // namespace

void HostDiscovery::setPort(quint16 port)
{
    g_port = port;
}
quint16 HostDiscovery::port()
{
    return g_port;
}
void HostDiscovery::setGroup(const QHostAddress &group)
{
    g_group = group;
}
QHostAddress HostDiscovery::group()
{
    return g_group;
}
void HostDiscovery::setAddressProvider(AddressProvider provider)
{
    g_addressProvider = std::move(provider);
}

HostDiscovery::HostDiscovery(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<Discovery::FoundHost>();
}

HostDiscovery::~HostDiscovery()
{
    if (!m_socket)
        return;
    if (m_joined)
        m_socket->leaveMulticastGroup(g_group);
    m_socket->close();
}

QHostAddress HostDiscovery::chooseListenAddress(QWidget *dialogParent)
{
    const QStringList candidates = Discovery::listenCandidates(interfaceAddresses());
    // With one candidate or none, no dialog is shown and the search listens on the any-address,
    // not on that single address.
    if (candidates.size() > 1) {
        DialogSelectLocalIp dialog(candidates, dialogParent);
        if (Interaction::current().runDialog(&dialog) == QDialog::Accepted) {
            const int row = dialog.selectedRow();
            if (row >= 0 && row < candidates.size())
                return QHostAddress(candidates.at(row));
        }
    }
    return QHostAddress(QHostAddress::AnyIPv4);
}

bool HostDiscovery::start(const QHostAddress &listenAddress)
{
    // A second call does not rebind; it reports the first call's outcome, so a failed start stays
    // failed.
    if (m_socket)
        return m_joined;
    m_socket = new QUdpSocket(this);
    // Shared binding lets another program on the same machine listen on the same port.
    if (!m_socket->bind(listenAddress, g_port,
                        QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return false;
    const QNetworkInterface iface = listenAddress == QHostAddress(QHostAddress::AnyIPv4)
                                        ? QNetworkInterface()
                                        : interfaceOf(listenAddress);
    m_joined = iface.isValid() ? m_socket->joinMulticastGroup(g_group, iface)
                               : m_socket->joinMulticastGroup(g_group);
    if (!m_joined)
        return false;
    // With loopback off, the request sent below does not arrive back at this socket.
    m_socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    connect(m_socket, &QUdpSocket::readyRead, this, &HostDiscovery::readPendingDatagrams);
    // An ephemeral port (tests) has no counterpart to send to; the search then only listens.
    if (g_port != 0)
        m_socket->writeDatagram(Discovery::buildFindRequest(Discovery::requestIpAddr()), g_group,
                                g_port);
    return true;
}

quint16 HostDiscovery::boundPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}

void HostDiscovery::readPendingDatagrams()
{
    // Drains every pending datagram in one call; datagrams that are not replies, and repeated
    // rows, emit nothing.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const auto host = Discovery::parseFindReply(datagram.data());
        if (host && m_rows.add(*host))
            emit hostFound(*host);
    }
}
