#pragma once

#include "DiscoveryDatagram.h"

#include <QHostAddress>
#include <QObject>
#include <functional>

class QUdpSocket;
class QWidget;

// One multicast search for devices, living exactly as long as the connect dialog that owns it:
// join the group, send one "FindViewTop", collect every distinct "ResponseToFind" as a row.
// Failures (port taken without sharing, no multicast route) are silent: the list stays empty and
// the operator types the address.
class HostDiscovery : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 5000;
    static const char *const kDefaultGroup; // "239.255.255.250"

    // Tests move the search to a port and group of their own; 0 binds an ephemeral port.
    static void setPort(quint16 port);
    static quint16 port();
    static void setGroup(const QHostAddress &group);
    static QHostAddress group();
    // Where the addresses of the local interfaces come from; nullptr restores the real ones.
    using AddressProvider = std::function<QList<QHostAddress>()>;
    static void setAddressProvider(AddressProvider provider);

    explicit HostDiscovery(QObject *parent = nullptr);
    ~HostDiscovery() override;

    // The address to listen on. With several local IPv4 addresses the operator picks one in
    // DialogSelectLocalIp (through the interaction seam); in every other case, and when the
    // choice is cancelled, the any-address.
    static QHostAddress chooseListenAddress(QWidget *dialogParent);

    // Binds, joins the group, switches multicast loopback off and sends the request once.
    // Returns false when binding or joining failed; the search then finds nothing.
    bool start(const QHostAddress &listenAddress);

    bool isListening() const { return m_joined; }
    quint16 boundPort() const;
    const QStringList &rows() const { return m_rows.texts(); }

signals:
    // A reply that made a new row.
    void hostFound(const Discovery::FoundHost &host);

public slots:
    void readPendingDatagrams();

private:
    QUdpSocket *m_socket = nullptr;
    bool m_joined = false;
    Discovery::FoundRows m_rows;
};

Q_DECLARE_METATYPE(Discovery::FoundHost)
