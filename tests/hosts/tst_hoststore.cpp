/*
 * Checks how HostStore turns HostEntry values into an INI file and back, in a fresh
 * TestEnvironment per test. Entries are stored one group per address; some tests open the same
 * file with a raw QSettings to see exactly which keys were written. Data-driven rows cover round
 * trips and hand-written files whose values are mistyped or missing. The last test checks the
 * separate saveLastHost record.
 */
#include "HostStore.h"
#include "LocalStore.h"
#include "TestEnvironment.h"

#include <QSettings>
#include <QtTest>

// Registers HostEntry with the meta-type system so QTest::addColumn and QFETCH can carry it in
// data rows.
Q_DECLARE_METATYPE(HostEntry)

class TestHostStore : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts from its own environment, so readAll sees only what that test wrote.
    void init() { m_env.reset(new TestEnvironment); }
    void cleanup() { m_env.reset(); }

    void roundTrip_data();
    void roundTrip();
    void sameAddressKeepsOneGroupWithLatestValues();
    void passwordOnlyWithAutoLogin();
    void groupsSortedByName();
    void removeDropsOnlyThatGroup();
    void emptyAddressWritesNothing();
    void lenientValues_data();
    void lenientValues();
    void saveLastHostWritesKeyValues();

private:
    // Fetches HostStore::standard() again on each call; the tests rely on every instance working
    // on the same file.
    static HostStore store() { return HostStore::standard(); }
    QScopedPointer<TestEnvironment> m_env;
};

void TestHostStore::roundTrip_data()
{
    QTest::addColumn<HostEntry>("written");
    QTest::addColumn<HostEntry>("read");

    HostEntry plain{
        QStringLiteral("10.0.0.5"), QStringLiteral("admin"), QStringLiteral("Hall"), 2, 8080, false,
        QStringLiteral("secret")};
    // Auto-login is off, so the password is neither stored nor read and the expected entry has it
    // empty.
    HostEntry plainRead = plain;
    plainRead.password.clear();
    QTest::newRow("no auto-login: password neither written nor read") << plain << plainRead;

    HostEntry automatic{QStringLiteral("192.168.1.250"),
                        QStringLiteral("op"),
                        QString(),
                        4,
                        80,
                        true,
                        QStringLiteral("pw")};
    QTest::newRow("auto-login keeps the password") << automatic << automatic;

    // Non-ASCII names and a bracket survive the file, and auto-login with an empty password reads
    // back empty.
    HostEntry chinese{QStringLiteral("172.16.0.9"),
                      QStringLiteral("用户"),
                      QStringLiteral("大厅(一)"),
                      1,
                      81,
                      true,
                      QString()};
    QTest::newRow("non-ASCII names and a bracket") << chinese << chinese;
}

void TestHostStore::roundTrip()
{
    QFETCH(HostEntry, written);
    QFETCH(HostEntry, read);
    store().write(written);
    const QList<HostEntry> hosts = store().readAll();
    QCOMPARE(hosts.size(), 1);
    QCOMPARE(hosts.first(), read);
}

// A second write to the same address replaces every field of the one group instead of adding
// another.
void TestHostStore::sameAddressKeepsOneGroupWithLatestValues()
{
    store().write({QStringLiteral("10.0.0.5"), QStringLiteral("a"), QStringLiteral("old"), 0, 80,
                   false, QString()});
    HostEntry latest{
        QStringLiteral("10.0.0.5"), QStringLiteral("b"), QStringLiteral("new"), 3, 8000, true,
        QStringLiteral("p")};
    store().write(latest);
    const QList<HostEntry> hosts = store().readAll();
    QCOMPARE(hosts.size(), 1);
    QCOMPARE(hosts.first(), latest);
}

void TestHostStore::passwordOnlyWithAutoLogin()
{
    HostEntry entry{QStringLiteral("10.0.0.7"), QStringLiteral("u"), QString(), 0, 80, false,
                    QStringLiteral("first")};
    store().write(entry);
    // Keys are read as "<address>/Password", the group being the host's address.
    QSettings raw(LocalStore::hostStorePath(), QSettings::IniFormat);
    QVERIFY(!raw.contains(QStringLiteral("10.0.0.7/Password")));

    entry.autoLogin = true;
    store().write(entry);
    // sync() rereads the file so the raw view sees what the store wrote after it was opened.
    raw.sync();
    QCOMPARE(raw.value(QStringLiteral("10.0.0.7/Password")).toString(), QStringLiteral("first"));

    // Switching auto-login off keeps the old password in the file but it is no longer read.
    entry.autoLogin = false;
    entry.password = QStringLiteral("second");
    store().write(entry);
    raw.sync();
    // Writing with auto-login off neither updates nor removes the key, so "first" stays while
    // "second" is never written.
    QCOMPARE(raw.value(QStringLiteral("10.0.0.7/Password")).toString(), QStringLiteral("first"));
    QCOMPARE(store().readAll().first().password, QString());
}

void TestHostStore::groupsSortedByName()
{
    for (const char *address : {"192.168.1.9", "10.0.0.1", "172.16.0.1"})
        store().write({QString::fromLatin1(address), {}, {}, 0, 80, false, {}});
    QStringList order;
    for (const HostEntry &entry : store().readAll())
        order << entry.address;
    QCOMPARE(order, QStringList({"10.0.0.1", "172.16.0.1", "192.168.1.9"}));
}

void TestHostStore::removeDropsOnlyThatGroup()
{
    store().write({QStringLiteral("10.0.0.1"), {}, {}, 0, 80, false, {}});
    store().write({QStringLiteral("10.0.0.2"), {}, {}, 0, 80, false, {}});
    store().remove(QStringLiteral("10.0.0.1"));
    const QList<HostEntry> hosts = store().readAll();
    QCOMPARE(hosts.size(), 1);
    QCOMPARE(hosts.first().address, QStringLiteral("10.0.0.2"));
}

void TestHostStore::emptyAddressWritesNothing()
{
    // An entry with an empty address leaves the file without any key, not even the user name.
    store().write({QString(), QStringLiteral("admin"), {}, 0, 80, false, {}});
    QSettings raw(LocalStore::hostStorePath(), QSettings::IniFormat);
    QVERIFY(raw.allKeys().isEmpty());
    QVERIFY(store().readAll().isEmpty());
}

void TestHostStore::lenientValues_data()
{
    QTest::addColumn<QByteArray>("fileText");
    QTest::addColumn<HostEntry>("expected");
    const QString host = QStringLiteral("10.1.1.1");

    // A group with only an unknown key still yields an entry, with family 0, port 80 and
    // auto-login off.
    QTest::newRow("empty group: every default")
        << QByteArray("[10.1.1.1]\nOther=1\n") << HostEntry{host, {}, {}, 0, 80, false, {}};
    // Non-numeric values fall back to those defaults, and with auto-login read as false the
    // written password is dropped.
    QTest::newRow("mistyped numbers fall back")
        << QByteArray("[10.1.1.1]\nFamily=abc\nPortNo=eighty\nAutoLogin=maybe\nPassword=p\n")
        << HostEntry{host, {}, {}, 0, 80, false, {}};
    // The word "true" counts as auto-login on, so the password is kept; PortNo 90 is read as
    // given.
    QTest::newRow("auto-login written as a word")
        << QByteArray("[10.1.1.1]\nAutoLogin=true\nPassword=p\nPortNo=90\n")
        << HostEntry{host, {}, {}, 0, 90, true, QStringLiteral("p")};
    QTest::newRow("auto-login 0 hides the password")
        << QByteArray("[10.1.1.1]\nUserName=u\nAutoLogin=0\nPassword=p\nFamily=2\n")
        << HostEntry{host, QStringLiteral("u"), {}, 2, 80, false, {}};
}

void TestHostStore::lenientValues()
{
    QFETCH(QByteArray, fileText);
    QFETCH(HostEntry, expected);
    // The root directory may not exist yet in a fresh environment, so it is created before writing
    // the file by hand.
    QDir().mkpath(LocalStore::rootPath());
    QFile file(LocalStore::hostStorePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fileText);
    file.close();
    const QList<HostEntry> hosts = store().readAll();
    QCOMPARE(hosts.size(), 1);
    QCOMPARE(hosts.first(), expected);
}

void TestHostStore::saveLastHostWritesKeyValues()
{
    // Writes a separate last-host record: address, user, password, auto-login stored as 1, and
    // family, with no port key.
    saveLastHost(QStringLiteral("10.2.2.2"), QStringLiteral("op"), QStringLiteral("pw"), 3, true);
    auto key = LocalStore::lastHostSettings();
    QCOMPARE(key->value("HostIp").toString(), QStringLiteral("10.2.2.2"));
    QCOMPARE(key->value("UserName").toString(), QStringLiteral("op"));
    QCOMPARE(key->value("Password").toString(), QStringLiteral("pw"));
    QCOMPARE(key->value("AutoLogin").toInt(), 1);
    QCOMPARE(key->value("Family").toInt(), 3);
    QVERIFY(!key->contains("PortNo"));
}

QTEST_GUILESS_MAIN(TestHostStore)
#include "tst_hoststore.moc"
