/*
 * Qt Test suite for the connection dialog DialogConnect. Each test builds a dialog and reaches its
 * widgets by object name through child(). init gives every test, and every data row, a fresh
 * TestEnvironment and RecordingInteraction, sets the discovery port to 0 and installs an address
 * provider that returns an empty list; cleanup undoes these in reverse order. The tests cover the
 * fixed form texts, which start values win between constructor arguments and the stored last host,
 * the family-to-index choice, the getters after OK, what OK writes to the store, the close button,
 * and a discovery reply that becomes a list row and fills the fields when clicked.
 */
#include "DialogConnect.h"
#include "HostDiscovery.h"
#include "LocalStore.h"
#include "RecordingInteraction.h"
#include "TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QUdpSocket>
#include <QtTest>

namespace {
// How long a loopback datagram may take to show up as a list row before the check fails.
constexpr int kArrivalTimeoutMs = 3000;

// Looks a widget up by object name; qFatal aborts the whole run on a missing name, so a renamed
// widget fails loudly instead of crashing on a null pointer.
template <typename T> T *child(QWidget *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("missing widget %s", name);
    return widget;
}
} // namespace

class TestDialogConnect : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void form();
    void initialValues_data();
    void initialValues();
    void familyChoice_data();
    void familyChoice();
    void results_data();
    void results();
    void okWritesLastHost();
    void closeRejects();
    void foundHostRowAndClick();

private:
    QScopedPointer<TestEnvironment> m_env;
    QScopedPointer<RecordingInteraction> m_interaction;
};

void TestDialogConnect::init()
{
    m_env.reset(new TestEnvironment);
    m_interaction.reset(new RecordingInteraction);
    // With port 0, the test reads the real port back through boundPort() instead of using a fixed
    // one.
    HostDiscovery::setPort(0);
    // An empty address list means the dialog's search sees no local addresses to choose between.
    HostDiscovery::setAddressProvider([] { return QList<QHostAddress>(); });
}

void TestDialogConnect::cleanup()
{
    // The provider must be cleared and the default port restored, because both are static and
    // would otherwise leak into later tests.
    HostDiscovery::setAddressProvider(nullptr);
    HostDiscovery::setPort(HostDiscovery::kDefaultPort);
    m_interaction.reset();
    m_env.reset();
}

void TestDialogConnect::form()
{
    // Arguments are host IP, user name, host name, family and port, matching the calls below.
    DialogConnect dialog({}, {}, {}, 0, 80);
    QCOMPARE(child<QLabel>(&dialog, "lab_Title")->text(), QStringLiteral("连接主机"));
    QCOMPARE(child<QPushButton>(&dialog, "btnMenu_Close")->toolTip(), QStringLiteral("关闭"));
    QCOMPARE(child<QLineEdit>(&dialog, "editUserPwd")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QCheckBox>(&dialog, "checkAutoLogin")->text(), QStringLiteral("自动登录"));
    QVERIFY(!child<QCheckBox>(&dialog, "checkAutoLogin")->isChecked());
    QVERIFY(child<QLineEdit>(&dialog, "editUserPwd")->text().isEmpty());
    auto *combo = child<QComboBox>(&dialog, "comboBoxType");
    // qobject_cast gives null unless the combo's popup is a QListView.
    QVERIFY(qobject_cast<QListView *>(combo->view()));
    const QStringList names{"拼接处理器", "解码矩阵", "媒体展示系统", "嵌入式媒体展示系统",
                            "无缝矩阵"};
    QCOMPARE(combo->count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(combo->itemText(i), names.at(i));
        // Each item's data equals its index, so the family number and the combo index are the same
        // value.
        QCOMPARE(combo->itemData(i).toInt(), i);
    }
    // Texts are gathered from every QLabel, so the captions are checked by text whichever label
    // holds them.
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *text :
         {"主机IP地址：", "端口号：", "用户名：", "密码：", "主机名称：", "设备类型："})
        QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
}

void TestDialogConnect::initialValues_data()
{
    QTest::addColumn<QString>("storedHostIp");   // empty: not stored
    QTest::addColumn<QString>("storedUserName"); // empty: not stored
    QTest::addColumn<QString>("hostIp");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("expectedHostIp");
    QTest::addColumn<QString>("expectedUserName");

    // Non-empty constructor arguments override the stored last host.
    QTest::newRow("passed values win") << "10.9.9.9"
                                       << "stored"
                                       << "10.0.0.5"
                                       << "op"
                                       << "10.0.0.5"
                                       << "op";
    // Empty arguments fall back to the stored HostIp and UserName.
    QTest::newRow("last host when empty") << "10.9.9.9"
                                          << "stored"
                                          << ""
                                          << ""
                                          << "10.9.9.9"
                                          << "stored";
    // With neither, the dialog uses the built-in defaults.
    QTest::newRow("defaults without a last host") << ""
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "192.168.1.250"
                                                  << "admin";
}

void TestDialogConnect::initialValues()
{
    QFETCH(QString, storedHostIp);
    QFETCH(QString, storedUserName);
    QFETCH(QString, hostIp);
    QFETCH(QString, userName);
    QFETCH(QString, expectedHostIp);
    QFETCH(QString, expectedUserName);
    {
        // The braces end this settings handle's lifetime before the dialog is constructed and
        // reads the store.
        auto key = LocalStore::lastHostSettings();
        // An empty column leaves the key unwritten rather than storing an empty string.
        if (!storedHostIp.isEmpty())
            key->setValue("HostIp", storedHostIp);
        if (!storedUserName.isEmpty())
            key->setValue("UserName", storedUserName);
    }
    // Port and host name are passed in every row, so they are checked against the arguments alone.
    DialogConnect dialog(hostIp, userName, QStringLiteral("Hall"), 0, 8080);
    QCOMPARE(child<QLineEdit>(&dialog, "editHostIp")->text(), expectedHostIp);
    QCOMPARE(child<QLineEdit>(&dialog, "editUsername")->text(), expectedUserName);
    QCOMPARE(child<QLineEdit>(&dialog, "editPortNo")->text(), QStringLiteral("8080"));
    QCOMPARE(child<QLineEdit>(&dialog, "editHostName")->text(), QStringLiteral("Hall"));
}

void TestDialogConnect::familyChoice_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("index");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("4") << 4 << 4;
    // There are only five items (indices 0 to 4), so family 9 matches none and the combo stays at
    // index 0.
    QTest::newRow("unknown keeps the first") << 9 << 0;
}

void TestDialogConnect::familyChoice()
{
    QFETCH(int, family);
    QFETCH(int, index);
    DialogConnect dialog({}, {}, {}, family, 80);
    QCOMPARE(child<QComboBox>(&dialog, "comboBoxType")->currentIndex(), index);
}

void TestDialogConnect::results_data()
{
    QTest::addColumn<QString>("portText");
    QTest::addColumn<int>("port");
    QTest::newRow("decimal") << "8080" << 8080;
    // Text that does not parse as an integer gives port 0, as an empty field does.
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestDialogConnect::results()
{
    QFETCH(QString, portText);
    QFETCH(int, port);
    DialogConnect dialog({}, {}, {}, 0, 80);
    child<QLineEdit>(&dialog, "editHostIp")->setText("10.0.0.7");
    child<QLineEdit>(&dialog, "editPortNo")->setText(portText);
    child<QLineEdit>(&dialog, "editUsername")->setText("op");
    child<QLineEdit>(&dialog, "editUserPwd")->setText("pw");
    child<QLineEdit>(&dialog, "editHostName")->setText("Hall");
    // Index 2 should come back from family(), since item data equals the index.
    child<QComboBox>(&dialog, "comboBoxType")->setCurrentIndex(2);
    child<QCheckBox>(&dialog, "checkAutoLogin")->setChecked(true);
    child<QPushButton>(&dialog, "btnOk")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.hostIp(), QStringLiteral("10.0.0.7"));
    QCOMPARE(dialog.port(), port);
    QCOMPARE(dialog.userName(), QStringLiteral("op"));
    QCOMPARE(dialog.password(), QStringLiteral("pw"));
    QCOMPARE(dialog.hostName(), QStringLiteral("Hall"));
    QCOMPARE(dialog.family(), 2);
    QVERIFY(dialog.autoLogin());
}

void TestDialogConnect::okWritesLastHost()
{
    // A known old password lets the test see whether OK overwrote it.
    LocalStore::lastHostSettings()->setValue("Password", "old");
    // Family 1 and port 81 come only from the constructor, so the stored values prove that
    // untouched fields are saved too.
    DialogConnect dialog(QStringLiteral("10.0.0.7"), QStringLiteral("op"), QStringLiteral("Hall"),
                         1, 81);
    child<QLineEdit>(&dialog, "editUserPwd")->setText("new");
    child<QPushButton>(&dialog, "btnOk")->click();
    auto key = LocalStore::lastHostSettings();
    QCOMPARE(key->value("HostIp").toString(), QStringLiteral("10.0.0.7"));
    QCOMPARE(key->value("UserName").toString(), QStringLiteral("op"));
    QCOMPARE(key->value("Family").toInt(), 1);
    QCOMPARE(key->value("PortNo").toInt(), 81);
    QCOMPARE(key->value("HostName").toString(), QStringLiteral("Hall"));
    // Auto-login starts unchecked and is not changed here, so 0 is stored.
    QCOMPARE(key->value("AutoLogin").toInt(), 0);
    // Without auto-login the password is not written.
    QCOMPARE(key->value("Password").toString(), QStringLiteral("old"));
}

void TestDialogConnect::closeRejects()
{
    DialogConnect dialog({}, {}, {}, 0, 80);
    // Setting Accepted first proves that the close button itself sets Rejected, rather than a
    // default result passing.
    dialog.setResult(QDialog::Accepted);
    child<QPushButton>(&dialog, "btnMenu_Close")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestDialogConnect::foundHostRowAndClick()
{
    // Host name "Mine" differs from the reply's "Hall", so the click is shown to leave the name
    // field alone.
    DialogConnect dialog({}, {}, QStringLiteral("Mine"), 0, 80);
    if (!dialog.discovery()->isListening())
        QSKIP("this machine cannot join a multicast group (no route); the parser rows cover it");
    QUdpSocket device;
    // Plays a device by sending a reply to the dialog's bound port on loopback.
    device.writeDatagram(
        R"({"Command":"ResponseToFind","HostIp":"10.0.0.2","HostName":"Hall","HostPort":8080})",
        QHostAddress(QHostAddress::LocalHost), dialog.discovery()->boundPort());
    auto *list = child<QListWidget>(&dialog, "listHosts");
    // QTRY keeps processing events until the row appears or the timeout passes.
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 1, kArrivalTimeoutMs);
    QListWidgetItem *item = list->item(0);
    QCOMPARE(item->text(), QStringLiteral("10.0.0.2 8080 Hall"));
    // The row carries the port in Qt::UserRole and the reply's host name in Qt::UserRole + 1.
    QCOMPARE(item->data(Qt::UserRole).toInt(), 8080);
    QCOMPARE(item->data(Qt::UserRole + 1).toString(), QStringLiteral("Hall"));

    // Emitting the signal directly acts as a click without needing mouse events on a shown widget.
    emit list->itemClicked(item);
    QCOMPARE(child<QLineEdit>(&dialog, "editHostIp")->text(), QStringLiteral("10.0.0.2"));
    QCOMPARE(child<QLineEdit>(&dialog, "editPortNo")->text(), QStringLiteral("8080"));
    QCOMPARE(child<QLineEdit>(&dialog, "editHostName")->text(), QStringLiteral("Mine"));
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestDialogConnect)
#include "tst_dialogconnect.moc"
