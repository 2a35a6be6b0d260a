/*
 * Drives a HostController attached to a QToolButton and checks the host menu it builds from
 * HostStore, the enabled states of its actions, and the session calls it makes. The
 * HostSessionHooks built by hooks() append each logout, session and login call to m_calls and flip
 * m_connected, so each test reads the call order and arguments from one list. Connect dialogs are
 * answered through RecordingInteraction's dialog handler, which answerDialog installs before the
 * action that opens the dialog. init builds a fresh environment and discovery settings before
 * creating the controller, and cleanup tears them down in reverse order.
 */
#include "DialogConnect.h"
#include "HostController.h"
#include "HostDiscovery.h"
#include "LocalStore.h"
#include "RecordingInteraction.h"
#include "Scaling.h"
#include "TestEnvironment.h"
#include "ZelResources.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWidgetAction>
#include <QtTest>

namespace {
// One recorded hook invocation: the hook's name and its arguments as strings, so a whole sequence
// can be compared with a QStringList.
struct Call
{
    QString what;
    QStringList args;
};

// Returns nullptr when no line edit has that object name; every caller dereferences the result
// directly, so each named field must exist in the dialog.
QLineEdit *edit(QWidget *dialog, const char *name)
{
    return dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
}
} // namespace

class TestHostController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuFromStore();
    void enabledStates_data();
    void enabledStates();
    void rebuildKeepsState();
    void newHostFlow();
    void newHostCancelled();
    void sameAddressTwiceOneEntry();
    void rememberedWithAutoLogin();
    void rememberedThroughDialog();
    void rememberedCancelledAfterLogout();
    void hostNameWithBracket();
    void deleteConnectedHostKeepsConnection();

private:
    HostSessionHooks hooks();
    QList<QPushButton *> hostButtons() const;
    QStringList callNames() const;
    // Answers a connect dialog: the handler fills it, then OK; nullptr cancels.
    void answerDialog(std::function<void(QWidget *)> fill);

    // Each fixture is recreated by init for every test; m_button must outlive m_controller, which
    // is given the button's pointer.
    QScopedPointer<TestEnvironment> m_env;
    QScopedPointer<RecordingInteraction> m_interaction;
    QScopedPointer<QToolButton> m_button;
    QScopedPointer<HostController> m_controller;
    // Filled in call order by the hooks; tests compare the names through callNames() and the
    // arguments by index.
    QList<Call> m_calls;
    bool m_connected = false;
    // Counts every dialog the handler sees, including ones it rejects, so a cancelled flow still
    // shows one dialog.
    int m_dialogs = 0;
};

HostSessionHooks TestHostController::hooks()
{
    HostSessionHooks h;
    // Tests set m_connected directly to simulate an open session; only the logout and login hooks
    // change it from the controller's side.
    h.isConnected = [this] { return m_connected; };
    h.logout = [this] {
        m_calls.append(Call{"logout", {}});
        m_connected = false;
    };
    // Family and port are recorded as decimal text, so family 3 and port 8080 appear as "3" and
    // "8080".
    h.takeSessionValues = [this](const QString &host, const QString &user, int family, int port) {
        m_calls.append(
            Call{"session", {host, user, QString::number(family), QString::number(port)}});
    };
    h.login = [this](const QString &user, const QString &password) {
        m_calls.append(Call{"login", {user, password}});
        m_connected = true;
        // Login always succeeds, so every flow that reaches it ends connected.
        return true;
    };
    return h;
}

void TestHostController::init()
{
    m_env.reset(new TestEnvironment);
    m_interaction.reset(new RecordingInteraction);
    // Discovery is configured before the controller is constructed, so the controller is built
    // with port 0 and a provider that yields no addresses.
    HostDiscovery::setPort(0);
    HostDiscovery::setAddressProvider([] { return QList<QHostAddress>(); });
    m_calls.clear();
    m_connected = false;
    m_dialogs = 0;
    m_button.reset(new QToolButton);
    m_controller.reset(new HostController(m_button.data(), hooks()));
}

void TestHostController::cleanup()
{
    // The controller goes first because it holds the button's pointer; the discovery statics are
    // then put back to their defaults for the next test.
    m_controller.reset();
    m_button.reset();
    HostDiscovery::setAddressProvider(nullptr);
    HostDiscovery::setPort(HostDiscovery::kDefaultPort);
    m_interaction.reset();
    m_env.reset();
}

// Collects the "btnHost" button of each QWidgetAction row in menu order; plain actions such as
// connect, disconnect and the separator are skipped.
QList<QPushButton *> TestHostController::hostButtons() const
{
    QList<QPushButton *> buttons;
    for (QAction *action : m_controller->menu()->actions()) {
        if (auto *row = qobject_cast<QWidgetAction *>(action))
            buttons << row->defaultWidget()->findChild<QPushButton *>("btnHost");
    }
    return buttons;
}

QStringList TestHostController::callNames() const
{
    QStringList names;
    for (const Call &call : m_calls)
        names << call.what;
    return names;
}

void TestHostController::answerDialog(std::function<void(QWidget *)> fill)
{
    // Dialogs that are not DialogConnect, or any dialog when fill is null, are rejected without
    // being filled; otherwise clicking OK lets the dialog's own handling set the result returned
    // here.
    m_interaction->dialogHandler = [this, fill](QWidget *dialog) {
        ++m_dialogs;
        if (!fill || !qobject_cast<DialogConnect *>(dialog))
            return int(QDialog::Rejected);
        fill(dialog);
        dialog->findChild<QPushButton *>("btnOk")->click();
        return qobject_cast<QDialog *>(dialog)->result();
    };
}

void TestHostController::menuFromStore()
{
    // The two entries are written out of address order, and the auto-login-off entry carries a
    // password that must not reach its button.
    HostStore::standard().write({"10.0.0.9", "u9", "Nine", 1, 81, false, "hidden"});
    HostStore::standard().write({"10.0.0.1", "u1", "One", 4, 8080, true, "pw1"});
    m_controller->buildHostMenu();
    QMenu *menu = m_controller->menu();
    QCOMPARE(m_button->menu(), menu);
    const QList<QAction *> actions = menu->actions();
    // Five actions: connect, disconnect, a separator, then one widget row per stored host.
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("连接新主机"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("断开连接"));
    QVERIFY(actions.at(2)->isSeparator());
    // Resources are registered before the icon checks, which require non-null pixmaps.
    zelInitResources();
    QVERIFY(!actions.at(0)->icon().pixmap(16).isNull());
    QVERIFY(!actions.at(1)->icon().pixmap(16).isNull());
    QVERIFY(menu->styleSheet().contains(
        QStringLiteral("min-width:%1px").arg(Scaling::menuMinimumWidth())));

    const QList<QPushButton *> buttons = hostButtons();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("10.0.0.1(One)"));
    QCOMPARE(buttons.at(0)->property("UserName").toString(), QStringLiteral("u1"));
    QCOMPARE(buttons.at(0)->property("HostName").toString(), QStringLiteral("One"));
    QCOMPARE(buttons.at(0)->property("Family").toInt(), 4);
    QCOMPARE(buttons.at(0)->property("PortNo").toInt(), 8080);
    QCOMPARE(buttons.at(0)->property("AutoLogin").toInt(), 1);
    QCOMPARE(buttons.at(0)->property("Password").toString(), QStringLiteral("pw1"));
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("10.0.0.9(Nine)"));
    // The stored "hidden" password is not exposed because that entry has auto-login off.
    QCOMPARE(buttons.at(1)->property("Password").toString(), QString());
    QVERIFY(buttons.at(1)->isFlat());
    // The minimum width scales with dpi, e.g. a dpi of 1.5 gives 300; the maximum stays a fixed
    // 500.
    QCOMPARE(buttons.at(1)->minimumWidth(), int(200 * Scaling::current().dpi));
    QCOMPARE(buttons.at(1)->maximumWidth(), 500);

    auto *deleteButton = qobject_cast<QWidgetAction *>(actions.at(4))
                             ->defaultWidget()
                             ->findChild<QPushButton *>("btnDelHost");
    QVERIFY(deleteButton);
    QVERIFY(!deleteButton->icon().pixmap(16).isNull());
    QCOMPARE(deleteButton->property("HostIp").toString(), QStringLiteral("10.0.0.9"));
    // The delete button holds a pointer to its own row's action.
    QCOMPARE(deleteButton->property("ActionPtr").value<QObject *>(), actions.at(4));
    auto *layout = qobject_cast<QHBoxLayout *>(buttons.at(1)->parentWidget()->layout());
    QCOMPARE(layout->contentsMargins(), QMargins(8, 2, 8, 2));
    QCOMPARE(layout->spacing(), 4);
    QCOMPARE(layout->stretch(0), 9);
    QCOMPARE(layout->stretch(1), 2);
}

void TestHostController::enabledStates_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("disconnected") << false;
    QTest::newRow("connected") << true;
}

// In both states every action stays visible; connect and the host row at index 3 are enabled only
// while disconnected, disconnect only while connected.
void TestHostController::enabledStates()
{
    QFETCH(bool, connected);
    HostStore::standard().write({"10.0.0.1", "u", "", 0, 80, false, ""});
    m_controller->buildHostMenu();
    m_controller->setConnected(connected);
    const QList<QAction *> actions = m_controller->menu()->actions();
    QCOMPARE(actions.at(0)->isEnabled(), !connected);
    QCOMPARE(actions.at(1)->isEnabled(), connected);
    QCOMPARE(actions.at(3)->isEnabled(), !connected);
    for (QAction *action : actions)
        QVERIFY(action->isVisible());
}

// Run with an empty store; rebuilding the menu after setConnected(true) must keep the connected
// enable states rather than reset them.
void TestHostController::rebuildKeepsState()
{
    m_controller->buildHostMenu();
    m_controller->setConnected(true);
    m_controller->buildHostMenu();
    QVERIFY(!m_controller->connectAction()->isEnabled());
    QVERIFY(m_controller->disconnectAction()->isEnabled());
}

// Because the session is already connected, a new connection logs out first, giving the order
// logout, session, login; the port field starts at "80" and a new host's family is sent as "0".
void TestHostController::newHostFlow()
{
    m_controller->buildHostMenu();
    m_connected = true;
    answerDialog([](QWidget *dialog) {
        QCOMPARE(edit(dialog, "editPortNo")->text(), QStringLiteral("80"));
        edit(dialog, "editHostIp")->setText("10.0.0.5");
        edit(dialog, "editPortNo")->setText("8080");
        edit(dialog, "editUsername")->setText("op");
        edit(dialog, "editUserPwd")->setText("pw");
        edit(dialog, "editHostName")->setText("Hall");
        dialog->findChild<QCheckBox *>("checkAutoLogin")->setChecked(true);
    });
    m_controller->connectAction()->trigger();
    QCOMPARE(callNames(), QStringList({"logout", "session", "login"}));
    QCOMPARE(m_calls.at(1).args, QStringList({"10.0.0.5", "op", "0", "8080"}));
    QCOMPARE(m_calls.at(2).args, QStringList({"op", "pw"}));
    const QList<HostEntry> hosts = HostStore::standard().readAll();
    QCOMPARE(hosts.size(), 1);
    // Auto-login was checked, so the password is kept both in the host store and in the last-host
    // settings.
    QCOMPARE(hosts.first(), (HostEntry{"10.0.0.5", "op", "Hall", 0, 8080, true, "pw"}));
    auto key = LocalStore::lastHostSettings();
    QCOMPARE(key->value("Password").toString(), QStringLiteral("pw"));
    QCOMPARE(key->value("AutoLogin").toInt(), 1);
    // The menu is rebuilt after the connection, so the new host appears as the only row.
    QCOMPARE(hostButtons().size(), 1);
    QCOMPARE(hostButtons().first()->text(), QStringLiteral("10.0.0.5(Hall)"));
}

// Unlike a remembered host, the new-host path opens the dialog before logging out, so a cancel
// leaves no calls at all even while connected.
void TestHostController::newHostCancelled()
{
    m_connected = true;
    answerDialog(nullptr);
    m_controller->on_connectButton_clicked();
    QCOMPARE(m_dialogs, 1);
    QVERIFY(m_calls.isEmpty());
    QVERIFY(HostStore::standard().readAll().isEmpty());
}

// Two connections to the same address with different names leave one entry and one row, carrying
// the latest name.
void TestHostController::sameAddressTwiceOneEntry()
{
    m_controller->buildHostMenu();
    for (const char *name : {"First", "Second"}) {
        answerDialog([name](QWidget *dialog) {
            edit(dialog, "editHostIp")->setText("10.0.0.5");
            edit(dialog, "editHostName")->setText(QString::fromLatin1(name));
        });
        m_controller->on_connectButton_clicked();
    }
    QCOMPARE(HostStore::standard().readAll().size(), 1);
    QCOMPARE(hostButtons().size(), 1);
    QCOMPARE(hostButtons().first()->text(), QStringLiteral("10.0.0.5(Second)"));
}

// With auto-login and a stored password no dialog opens; the handler fails the test if one does.
void TestHostController::rememberedWithAutoLogin()
{
    HostStore::standard().write({"10.0.0.1", "u1", "One", 3, 8080, true, "stored"});
    m_controller->buildHostMenu();
    m_connected = true;
    answerDialog([](QWidget *) { QFAIL("no dialog expected"); });
    hostButtons().first()->click();
    QCOMPARE(m_dialogs, 0);
    QCOMPARE(callNames(), QStringList({"logout", "session", "login"}));
    QCOMPARE(m_calls.at(1).args, QStringList({"10.0.0.1", "u1", "3", "8080"}));
    QCOMPARE(m_calls.at(2).args, QStringList({"u1", "stored"}));
    auto key = LocalStore::lastHostSettings();
    QCOMPARE(key->value("HostIp").toString(), QStringLiteral("10.0.0.1"));
    QCOMPARE(key->value("Password").toString(), QStringLiteral("stored"));
}

// Not connected, so there is no logout; the dialog is pre-filled from the stored entry and its
// edits are saved back.
void TestHostController::rememberedThroughDialog()
{
    HostStore::standard().write({"10.0.0.1", "u1", "One", 2, 8080, false, ""});
    m_controller->buildHostMenu();
    answerDialog([](QWidget *dialog) {
        QCOMPARE(edit(dialog, "editHostIp")->text(), QStringLiteral("10.0.0.1"));
        QCOMPARE(edit(dialog, "editUsername")->text(), QStringLiteral("u1"));
        QCOMPARE(edit(dialog, "editHostName")->text(), QStringLiteral("One"));
        QCOMPARE(edit(dialog, "editPortNo")->text(), QStringLiteral("8080"));
        edit(dialog, "editUserPwd")->setText("typed");
        edit(dialog, "editHostName")->setText("Renamed");
        dialog->findChild<QCheckBox *>("checkAutoLogin")->setChecked(true);
    });
    // The pointer is taken before the click and read afterwards, so this test needs the same
    // button to survive the click and carry the new text and password.
    QPushButton *button = hostButtons().first();
    button->click();
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(callNames(), QStringList({"session", "login"}));
    QCOMPARE(m_calls.at(0).args, QStringList({"10.0.0.1", "u1", "2", "8080"}));
    QCOMPARE(m_calls.at(1).args, QStringList({"u1", "typed"}));
    QCOMPARE(button->text(), QStringLiteral("10.0.0.1(Renamed)"));
    QCOMPARE(button->property("Password").toString(), QStringLiteral("typed"));
    QCOMPARE(HostStore::standard().readAll().first(),
             (HostEntry{"10.0.0.1", "u1", "Renamed", 2, 8080, true, "typed"}));
}

// For a remembered host the logout happens before the dialog, so cancelling still leaves that one
// logout recorded.
void TestHostController::rememberedCancelledAfterLogout()
{
    HostStore::standard().write({"10.0.0.1", "u1", "One", 0, 80, false, ""});
    m_controller->buildHostMenu();
    m_connected = true;
    answerDialog(nullptr);
    hostButtons().first()->click();
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(callNames(), QStringList({"logout"}));
}

void TestHostController::hostNameWithBracket()
{
    HostStore::standard().write({"10.0.0.1", "u1", "Hall (east)", 0, 80, true, "p"});
    m_controller->buildHostMenu();
    QCOMPARE(hostButtons().first()->text(), QStringLiteral("10.0.0.1(Hall (east))"));
    hostButtons().first()->click();
    QCOMPARE(m_calls.first().args.first(), QStringLiteral("10.0.0.1"));
    QCOMPARE(HostStore::standard().readAll().size(), 1);
}

void TestHostController::deleteConnectedHostKeepsConnection()
{
    HostStore::standard().write({"10.0.0.1", "u1", "One", 0, 80, false, ""});
    HostStore::standard().write({"10.0.0.2", "u2", "Two", 0, 80, false, ""});
    m_controller->buildHostMenu();
    // The session is connected; the menu rows themselves are only enabled while disconnected,
    // so the deletion runs through the slot as a stale open menu would.
    m_connected = true;
    QAction *row = m_controller->menu()->actions().at(3);
    QPointer<QAction> guard(row);
    qobject_cast<QWidgetAction *>(row)
        ->defaultWidget()
        ->findChild<QPushButton *>("btnDelHost")
        ->click();
    // Deleting a host makes no session calls, so the connection stays up, and only that row and
    // entry go away.
    QVERIFY(m_calls.isEmpty());
    QVERIFY(m_connected);
    QCOMPARE(m_controller->menu()->actions().size(), 4);
    QCOMPARE(HostStore::standard().readAll().size(), 1);
    QCOMPARE(HostStore::standard().readAll().first().address, QStringLiteral("10.0.0.2"));
    // The row's action is deleted later rather than at once; QTRY_VERIFY spins the event loop
    // until the QPointer reads null.
    QTRY_VERIFY(guard.isNull());
}

QTEST_MAIN(TestHostController)
#include "tst_hostcontroller.moc"
