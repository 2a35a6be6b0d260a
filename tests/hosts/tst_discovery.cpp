/*
 * Qt Test suite for the host search: the pure Discovery helpers that build the find request, parse
 * replies, remove duplicate rows and filter listen candidates, then HostDiscovery's choice of
 * listen address, the local-IP selection dialog and a live socket fed over loopback. init installs
 * an address provider that returns m_addresses, so each test controls which local addresses the
 * code sees, and sets port 0 so that live sockets report their real port through boundPort().
 * RecordingInteraction's dialogHandler answers any dialog that chooseListenAddress opens. cleanup
 * clears the provider, because its lambda captures this, and restores the default port.
 */
#include "DialogSelectLocalIp.h"
#include "DiscoveryDatagram.h"
#include "HostDiscovery.h"
#include "RecordingInteraction.h"
#include "Scaling.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUdpSocket>
#include <QtTest>

using Discovery::FoundHost;

namespace {
// Upper bound for loopback datagrams to be read and turned into rows.
constexpr int kArrivalTimeoutMs = 3000;

QHostAddress ip(const char *text)
{
    return QHostAddress(QString::fromLatin1(text));
}

QList<QHostAddress> addressList(const QStringList &texts)
{
    QList<QHostAddress> list;
    for (const QString &text : texts)
        list << QHostAddress(text);
    return list;
}
} // namespace

class TestDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void requestIsIndentedJson();
    void firstIpv4_data();
    void firstIpv4();
    void parseReply_data();
    void parseReply();
    void duplicateRowsOnce();
    void listenCandidates();
    void listenAddress_data();
    void listenAddress();
    void selectionDialogRows();
    void datagramsBecomeRows();
    void socketReleasedWithOwner();

private:
    // Receives dialogs through its dialogHandler, which listenAddress sets.
    QScopedPointer<RecordingInteraction> m_interaction;
    // Returned by the installed provider; a test sets it before calling code that asks for local
    // addresses.
    QList<QHostAddress> m_addresses;
    // Counts how many times the dialog handler ran, and is reset in init.
    int m_dialogs = 0;
};

void TestDiscovery::init()
{
    m_interaction.reset(new RecordingInteraction);
    m_dialogs = 0;
    HostDiscovery::setPort(0);
    HostDiscovery::setAddressProvider([this] { return m_addresses; });
}

void TestDiscovery::cleanup()
{
    HostDiscovery::setAddressProvider(nullptr);
    HostDiscovery::setPort(HostDiscovery::kDefaultPort);
    m_interaction.reset();
}

void TestDiscovery::requestIsIndentedJson()
{
    // The comparison is byte for byte, so indentation and key order must match QJsonDocument's
    // Indented output exactly.
    QJsonObject expected{{"Command", "FindViewTop"}, {"IpAddr", "10.0.0.3"}};
    QCOMPARE(Discovery::buildFindRequest(QStringLiteral("10.0.0.3")),
             QJsonDocument(expected).toJson(QJsonDocument::Indented));
    // A null IP still produces an IpAddr key holding an empty string, and the raw bytes show the
    // four-space indent.
    const QByteArray empty = Discovery::buildFindRequest(QString());
    QCOMPARE(QJsonDocument::fromJson(empty).object().value("IpAddr").toString(), QString());
    QVERIFY(empty.contains("\n    \"IpAddr\": \"\""));
}

void TestDiscovery::firstIpv4_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList() << QString();
    // IPv6 addresses never count, so a list of only IPv6 yields an empty string.
    QTest::newRow("IPv6 only") << QStringList{"::1", "fe80::1"} << QString();
    QTest::newRow("first IPv4 after IPv6")
        << QStringList{"fe80::1", "10.0.0.8", "10.0.0.9"} << "10.0.0.8";
}

void TestDiscovery::firstIpv4()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, expected);
    QCOMPARE(Discovery::firstIpv4(addressList(addresses)), expected);
}

void TestDiscovery::parseReply_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("rowText");

    QTest::newRow("full reply")
        << QByteArray(R"({"Command":"ResponseToFind","HostType":3,"HostIp":"10.0.0.2",)"
                      R"("HostName":"Hall","HostPort":8080})")
        << true << "10.0.0.2 8080 Hall";
    // The same fallback applies to 0, a missing key, a non-number and 70000, which is above 65535:
    // each becomes 80.
    QTest::newRow("port 0 is 80")
        << QByteArray(R"({"Command":"ResponseToFind","HostIp":"a","HostName":"n","HostPort":0})")
        << true << "a 80 n";
    QTest::newRow("port missing is 80")
        << QByteArray(R"({"Command":"ResponseToFind","HostIp":"a","HostName":"n"})") << true
        << "a 80 n";
    QTest::newRow("port not a number is 80")
        << QByteArray(R"({"Command":"ResponseToFind","HostIp":"a","HostName":"n","HostPort":"x"})")
        << true << "a 80 n";
    // A missing HostName leaves an empty last field, so the row ends with a space: "a 80 ".
    QTest::newRow("port out of range is 80")
        << QByteArray(R"({"Command":"ResponseToFind","HostIp":"a","HostPort":70000})") << true
        << "a 80 ";
    QTest::newRow("no HostIp starts with a space")
        << QByteArray(R"({"Command":"ResponseToFind","HostName":"n","HostPort":81})") << true
        << " 81 n";
    // The own request carries Command "FindViewTop", not "ResponseToFind", so it is rejected.
    QTest::newRow("our own request")
        << Discovery::buildFindRequest("10.0.0.1") << false << QString();
    QTest::newRow("not JSON") << QByteArray("ResponseToFind 10.0.0.2") << false << QString();
    QTest::newRow("JSON array") << QByteArray(R"(["ResponseToFind"])") << false << QString();
    QTest::newRow("empty") << QByteArray() << false << QString();
}

void TestDiscovery::parseReply()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, accepted);
    QFETCH(QString, rowText);
    const auto host = Discovery::parseFindReply(datagram);
    // rowText is only compared when a reply was accepted; for rejected input the column is unused.
    QCOMPARE(host.has_value(), accepted);
    if (host)
        QCOMPARE(host->rowText(), rowText);
}

void TestDiscovery::duplicateRowsOnce()
{
    Discovery::FoundRows rows;
    // add returns true only for a row not seen before; the same IP and port with another name is a
    // new row, and texts keep insertion order.
    QVERIFY(rows.add({"10.0.0.2", 80, "Hall"}));
    QVERIFY(!rows.add({"10.0.0.2", 80, "Hall"}));
    QVERIFY(rows.add({"10.0.0.2", 80, "Lobby"}));
    QCOMPARE(rows.texts(), QStringList({"10.0.0.2 80 Hall", "10.0.0.2 80 Lobby"}));
}

void TestDiscovery::listenCandidates()
{
    const QList<QHostAddress> all{ip("127.0.0.1"), ip("::1"), ip("10.0.0.2"), ip("fe80::5"),
                                  ip("192.168.3.4")};
    // Loopback and IPv6 addresses are dropped, and the IPv4 order is kept.
    QCOMPARE(Discovery::listenCandidates(all), QStringList({"10.0.0.2", "192.168.3.4"}));
}

void TestDiscovery::listenAddress_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<int>("answer"); // -1: cancel, else the row to accept
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QString>("expected");
    const QString any = QHostAddress(QHostAddress::AnyIPv4).toString();
    // With at most one non-loopback address, no dialog opens and the search listens on AnyIPv4.
    QTest::newRow("none") << QStringList{"127.0.0.1"} << 0 << 0 << any;
    QTest::newRow("one besides loopback") << QStringList{"127.0.0.1", "10.0.0.2"} << 0 << 0 << any;
    // Two candidates open the dialog; accepting row 1 returns that address, and cancelling falls
    // back to AnyIPv4.
    QTest::newRow("two, second chosen")
        << QStringList{"10.0.0.2", "10.0.0.3"} << 1 << 1 << "10.0.0.3";
    QTest::newRow("two, cancelled") << QStringList{"10.0.0.2", "10.0.0.3"} << -1 << 1 << any;
}

void TestDiscovery::listenAddress()
{
    QFETCH(QStringList, addresses);
    QFETCH(int, answer);
    QFETCH(int, dialogs);
    QFETCH(QString, expected);
    m_addresses = addressList(addresses);
    // Runs in place of showing the dialog: it counts the call, rejects when cancelling or when the
    // dialog is not the selection dialog, and otherwise selects the row and clicks OK so the
    // dialog sets its own result.
    m_interaction->dialogHandler = [&](QWidget *dialog) {
        ++m_dialogs;
        if (answer < 0 || !qobject_cast<DialogSelectLocalIp *>(dialog))
            return int(QDialog::Rejected);
        dialog->findChild<QListWidget *>("listWidget")->setCurrentRow(answer);
        dialog->findChild<QPushButton *>("btnOk")->click();
        return qobject_cast<QDialog *>(dialog)->result();
    };
    QCOMPARE(HostDiscovery::chooseListenAddress(nullptr).toString(), expected);
    QCOMPARE(m_dialogs, dialogs);
}

void TestDiscovery::selectionDialogRows()
{
    DialogSelectLocalIp dialog({"10.0.0.2", "10.0.0.3"});
    auto *list = dialog.findChild<QListWidget *>("listWidget");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("10.0.0.3"));
    QCOMPARE(list->currentRow(), 0);
    // Row height is 40 scaled by the current DPI factor.
    QCOMPARE(list->item(0)->sizeHint().height(), int(40 * Scaling::current().dpi));
    QCOMPARE(dialog.findChild<QLabel *>("lab_Title")->text(), QStringLiteral("选择本地IP地址"));
    QVERIFY(dialog.findChild<QLabel *>("labelInfo")->text().contains('\n'));
    // OK without changing the selection accepts the preselected first row.
    dialog.findChild<QPushButton *>("btnOk")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedRow(), 0);
}

void TestDiscovery::datagramsBecomeRows()
{
    HostDiscovery discovery;
    if (!discovery.start(QHostAddress(QHostAddress::AnyIPv4)))
        QSKIP("this machine cannot join a multicast group (no route); the parser rows cover it");
    QSignalSpy found(&discovery, &HostDiscovery::hostFound);
    QUdpSocket device;
    const QHostAddress loopback(QHostAddress::LocalHost);
    auto send = [&](const QByteArray &bytes) {
        device.writeDatagram(bytes, loopback, discovery.boundPort());
    };
    const QByteArray reply(
        R"({"Command":"ResponseToFind","HostIp":"10.0.0.2","HostName":"Hall","HostPort":0})");
    // Of the five sends, the garbage and the own request are rejected and the second copy of the
    // reply is a duplicate, so only two rows are expected.
    send("not json at all");
    send(Discovery::buildFindRequest("10.0.0.1"));
    send(reply);
    send(reply);
    send(QByteArray(reply).replace("Hall", "Lobby"));
    QTRY_COMPARE_WITH_TIMEOUT(discovery.rows().size(), 2, kArrivalTimeoutMs);
    // A last datagram flushes anything still queued before the rows are checked.
    send(QByteArray(reply).replace("10.0.0.2", "10.0.0.9"));
    QTRY_COMPARE_WITH_TIMEOUT(discovery.rows().size(), 3, kArrivalTimeoutMs);
    QCOMPARE(discovery.rows(),
             QStringList({"10.0.0.2 80 Hall", "10.0.0.2 80 Lobby", "10.0.0.9 80 Hall"}));
    // hostFound fires once per new row, never for duplicates or rejects.
    QCOMPARE(found.count(), 3);
    // The first signal's first argument; HostPort 0 arrived as 80.
    const auto first = found.first().first().value<FoundHost>();
    QCOMPARE(first.port, 80);
    QCOMPARE(first.hostName, QStringLiteral("Hall"));
}

void TestDiscovery::socketReleasedWithOwner()
{
    // While the HostDiscovery lives, an exclusive bind to its port must fail; after the scope ends
    // it must succeed, showing that destroying the owner releases the socket.
    quint16 port = 0;
    {
        HostDiscovery discovery;
        discovery.start(QHostAddress(QHostAddress::AnyIPv4));
        port = discovery.boundPort();
        QVERIFY(port != 0);
        QUdpSocket exclusive;
        QVERIFY(!exclusive.bind(QHostAddress::AnyIPv4, port, QUdpSocket::DontShareAddress));
    }
    QUdpSocket exclusive;
    // QVERIFY2 prints the bind error if the port is still held.
    QVERIFY2(exclusive.bind(QHostAddress::AnyIPv4, port, QUdpSocket::DontShareAddress),
             qPrintable(exclusive.errorString()));
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared
// here.
QTEST_MAIN(TestDiscovery)
#include "tst_discovery.moc"
