#include "CommandChannel.h"
#include "HostController.h"
#include "HostStore.h"
#include "ImageWidget.h"
#include "LivenessPoll.h"
#include "LocalStore.h"
#include "MainWindow.h"
#include "QVunListWidget.h"
#include "RecordingInteraction.h"
#include "ScreenWidget.h"
#include "SessionCoordinator.h"
#include "SimFixture.h"
#include "TestEnvironment.h"
#include "WindowWidget.h"
#include "ZelResources.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
// Short waits so a silent device is noticed within seconds instead of twelve, with room for a
// loaded machine.
constexpr int kTestRequestTimeoutMs = 1500;
constexpr int kTestFirstTickMs = 50;
constexpr int kTestPollIntervalMs = 100;
constexpr int kNoticeTimeoutMs = 8000;

QStringList actionTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}
} // namespace

// A login through the main window against the simulated device: the refresh's requests in
// their order, the panels it sets up, the liveness poll and the two ways a session ends.
class TstSessionRefresh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zelInitResources(); }
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_interaction = std::make_unique<RecordingInteraction>();
        m_programFolder = std::make_unique<QTemporaryDir>();
        LocalStore::setProgramFolderForTesting(m_programFolder->path());
        auto settings = LocalStore::lastHostSettings();
        settings->setValue(QStringLiteral("Language"), 1);
    }
    void cleanup()
    {
        m_window.reset();
        m_sim.reset();
        LocalStore::setProgramFolderForTesting(QString());
        m_interaction.reset();
        m_env.reset();
    }

    void refreshRequestsInOrder();
    void refreshSetsUpTheInterface();
    void fixedWindowTypeHidesLayering();
    void loginItemsBothOffHideOthers();
    void roleOneSeesOnlyPasswordAndAbout();
    void unsupportedTypeRunsNoRefresh();
    void pollTicksAndNoticesSilentDevice();
    void logoutStopsThePollAtOnce();
    void connectDialogLogsInAndRemembersHost();
    void doubleClickedTileOpensInCurrentCell();
    void rubberBandWindowTakesSelectedTile();

private:
    MainWindow &start(const QString &profile = QStringLiteral("splicer4"))
    {
        m_sim = std::make_unique<SimFixture>(profile);
        m_window = std::make_unique<MainWindow>();
        m_window->session()->channel()->setTimeoutMs(kTestRequestTimeoutMs);
        m_window->session()->setPollIntervalsMs(kTestFirstTickMs, kTestPollIntervalMs);
        MainWindow::ConnectionTarget target;
        target.host = m_sim->host();
        target.port = m_sim->port();
        target.family = m_sim->device().family();
        m_window->setConnectionTarget(target);
        // Let the first layout and resize settle, so no resize (which refreshes the current
        // wall's scene list) lands in the middle of the refresh being checked.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("the main window was not exposed");
        QCoreApplication::processEvents();
        return *m_window;
    }
    bool login(const QString &user = QStringLiteral("admin"),
               const QString &password = QStringLiteral("admin"))
    {
        return m_window->login(user, password);
    }
    template <class T = QWidget> T *child(const char *name) const
    {
        T *widget = m_window->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QAbstractButton *button(const char *name) const { return child<QAbstractButton>(name); }
    QString connectionLabel() const { return child<QLabel>("labelConnect")->text(); }
    ScreenWidget *canvas() const { return child<ScreenWidget>("labelScreen"); }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<RecordingInteraction> m_interaction;
    std::unique_ptr<QTemporaryDir> m_programFolder;
    std::unique_ptr<SimFixture> m_sim;
    std::unique_ptr<MainWindow> m_window;
};

void TstSessionRefresh::refreshRequestsInOrder()
{
    start();
    QVERIFY(login());

    // The waiting reads, as the device saw them; the chain and the poll follow on their own.
    QStringList seen;
    for (const SimFixture::Request &r : m_sim->requests()) {
        QString text = r.command;
        for (auto it = r.params.cbegin(); it != r.params.cend(); ++it)
            text += QLatin1Char('&') + it.key() + QLatin1Char('=') + it.value();
        seen << text;
    }
    const QStringList refresh{
        "Login",
        "GetVersion",
        "GetLanguage",
        "GetScrGroupSettings&GroupId=1",
        "GetPreviewURL&ScreenGroup=1",
        "GetZELVOList&ScrGroup=1",
        "GetScrGroupSettings&GroupId=2",
        "GetPreviewURL&ScreenGroup=2",
        "GetZELVOList&ScrGroup=2",
        "GetScrGroupSettings&GroupId=3",
        "GetPreviewURL&ScreenGroup=3",
        "GetZELVOList&ScrGroup=3",
        "GetScrGroupSettings&GroupId=4",
        "GetPreviewURL&ScreenGroup=4",
        "GetZELVOList&ScrGroup=4",
        "GetErrorPortList",
        "GetMatrixPortList",
        "GetScrControl",
        "GetCurrentModal&ScreenGroup=1",
        "GetAllModal&ScreenGroup=1",
        "GetPreviewURL&ScreenGroup=1",
        "GetZELOSD",
        "GetQuickSwitch",
    };
    // The poll's first tick and the asynchronous chain may come between the waiting reads, and
    // "SetLanguage" goes out only when the device's language differs.
    QStringList waited;
    for (const QString &request : seen) {
        // "GetCurrentModal" without a wall starts the chain without waiting, so the device may
        // see it after the next waiting read, which travels on another connection.
        static const QStringList others{"SetLanguage",     "GetZelActiveVideo", "GetVideoState",
                                        "GetCurrentModal", "GetAudioChn",       "GetAllModal",
                                        "GetIpAddr"};
        if (!others.contains(request))
            waited << request;
    }
    if (waited.mid(0, refresh.size()) != refresh)
        qWarning().noquote() << "requests seen:" << waited.join(QLatin1Char(' '));
    QCOMPARE(waited.mid(0, refresh.size()), refresh);
    QVERIFY(seen.indexOf(QStringLiteral("GetCurrentModal")) >
            seen.indexOf(QStringLiteral("GetQuickSwitch")));
    QVERIFY(seen.contains(QStringLiteral("IsShowDisplay")));

    // The chain: each next request goes out before the current reply is checked.
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->commands().contains(QStringLiteral("GetIpAddr")),
                             kNoticeTimeoutMs);
    const QStringList commands = m_sim->commands();
    const int modal = commands.lastIndexOf(QStringLiteral("GetCurrentModal"));
    const int audio = commands.indexOf(QStringLiteral("GetAudioChn"), modal);
    const int scenes = commands.indexOf(QStringLiteral("GetAllModal"), audio);
    const int network = commands.indexOf(QStringLiteral("GetIpAddr"), scenes);
    QVERIFY(modal >= 0 && audio > modal && scenes > audio && network > scenes);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->session()->values().network.ip.isEmpty(), false,
                              kNoticeTimeoutMs);
    QVERIFY(m_interaction->errors().isEmpty());
}

void TstSessionRefresh::refreshSetsUpTheInterface()
{
    start();
    QVERIFY(login());
    QVERIFY(m_window->isConnected());
    QCOMPARE(connectionLabel(), QStringLiteral("admin@127.0.0.1"));
    for (QWidget *w :
         QList<QWidget *>{button("btnSettings"), button("btnClearScr"), button("btnUpdateScreen"),
                          child("sliderZoom"), button("btnSaveModal"), button("btnScreen")})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    // Four enabled walls with their names; wall 1 checked with the device's windows on it.
    QVERIFY(button("btnMultiScreen1")->isChecked());
    QVERIFY(!button("btnMultiScreen4")->isHidden());
    QCOMPARE(canvas()->windows().size(), m_sim->device().windows(1).size());
    QVERIFY(!button("btnMatrixScreen")->isHidden()); // the profile has matrix ports
    // Administrator's settings menu.
    const QStringList settings = actionTexts(child<QToolButton>("btnSettings")->menu());
    QVERIFY(settings.contains(QStringLiteral("屏幕设置")));
    QVERIFY(settings.contains(QStringLiteral("用户管理")));
    QVERIFY(button("modalListButton")->isChecked());
}

void TstSessionRefresh::fixedWindowTypeHidesLayering()
{
    start();
    m_sim->device().setDeviceType(41);
    QVERIFY(login());
    QVERIFY(button("btnMoveBottom")->isHidden());
    QVERIFY(button("btnWindowPos")->isHidden());
}

void TstSessionRefresh::loginItemsBothOffHideOthers()
{
    start();
    m_sim->device().setLoginFlag(QStringLiteral("ShowBgItem"), 0);
    m_sim->device().setLoginFlag(QStringLiteral("ShowOsdItem"), 0);
    QVERIFY(login());
    QVERIFY(button("captionButton")->isHidden());
    QCOMPARE(m_window->session()->values().hasCaptionItem, true);
}

void TstSessionRefresh::roleOneSeesOnlyPasswordAndAbout()
{
    start();
    m_sim->device().addAccount(QStringLiteral("operator"), QStringLiteral("op"), 1);
    QVERIFY(login(QStringLiteral("operator"), QStringLiteral("op")));
    QCOMPARE(m_window->session()->values().role, 1);
    QCOMPARE(actionTexts(child<QToolButton>("btnSettings")->menu()).size(), 2);
}

void TstSessionRefresh::unsupportedTypeRunsNoRefresh()
{
    start();
    m_sim->device().setDeviceType(44);
    QVERIFY(!login());
    QVERIFY(!m_window->isConnected());
    QCOMPARE(m_interaction->errors(), QStringList{m_window->tr("当前版本不支持该设备型号！")});
    QCOMPARE(m_sim->commands(), QStringList{QStringLiteral("Login")});
    QCOMPARE(connectionLabel(), m_window->tr("无连接"));
}

void TstSessionRefresh::pollTicksAndNoticesSilentDevice()
{
    start();
    QVERIFY(login());
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->commands().count(QStringLiteral("GetVideoState")) >= 2,
                             kNoticeTimeoutMs);
    // Each tick reads the active sources, then their states; the chain may come in between.
    QStringList ticks;
    for (const QString &command : m_sim->commands())
        if (command == QLatin1String("GetZelActiveVideo") ||
            command == QLatin1String("GetVideoState"))
            ticks << command;
    QCOMPARE(ticks.mid(0, 4), (QStringList{"GetZelActiveVideo", "GetVideoState",
                                           "GetZelActiveVideo", "GetVideoState"}));

    // The message comes after the interface went back to its disconnected state: note what
    // the operator sees behind the box at the moment it opens.
    QStringList stateBehindBox;
    m_interaction->onMessage = [&] {
        stateBehindBox << connectionLabel() << QString::number(canvas()->windows().size());
    };
    m_sim->device().setStopAnswering(true);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isConnected(), kNoticeTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_interaction->errors(),
                              QStringList{m_window->tr("网络异常，已跟设备断开连接！")},
                              kNoticeTimeoutMs);
    QCOMPARE(stateBehindBox, (QStringList{m_window->tr("无连接"), QStringLiteral("0")}));
    QCOMPARE(connectionLabel(), m_window->tr("无连接"));
    QVERIFY(!button("btnSettings")->isEnabled());
    QVERIFY(canvas()->windows().isEmpty());
    QVERIFY(!m_window->session()->poll()->isRunning());
}

void TstSessionRefresh::logoutStopsThePollAtOnce()
{
    start();
    QVERIFY(login());
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->commands().contains(QStringLiteral("GetZelActiveVideo")),
                             kNoticeTimeoutMs);
    m_window->session()->on_disconnectButton_clicked();
    QVERIFY(!m_window->session()->poll()->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->commands().contains(QStringLiteral("Logout")),
                             kNoticeTimeoutMs);
    m_sim->clearLog();
    QTest::qWait(3 * kTestPollIntervalMs);
    QVERIFY(!m_sim->commands().contains(QStringLiteral("GetZelActiveVideo")));
    QVERIFY(!m_window->isConnected());
    QCOMPARE(connectionLabel(), m_window->tr("无连接"));
}

// The connection menu's new-host flow reaches the session: the dialog's device is logged in to
// and remembered, and the menu then offers only "断开连接".
void TstSessionRefresh::connectDialogLogsInAndRemembersHost()
{
    start();
    m_interaction->dialogHandler = [this](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("editHostIp"))->setText(m_sim->host());
        dialog->findChild<QLineEdit *>(QStringLiteral("editPortNo"))
            ->setText(QString::number(m_sim->port()));
        dialog->findChild<QLineEdit *>(QStringLiteral("editUsername"))->setText("admin");
        dialog->findChild<QLineEdit *>(QStringLiteral("editUserPwd"))->setText("admin");
        dialog->findChild<QLineEdit *>(QStringLiteral("editHostName"))->setText("Lobby wall");
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return int(QDialog::Accepted);
    };
    m_window->hosts()->on_connectButton_clicked();
    QVERIFY(m_window->isConnected());
    QCOMPARE(connectionLabel(), QStringLiteral("admin@127.0.0.1"));
    const QList<HostEntry> hosts = HostStore::standard().readAll();
    QCOMPARE(hosts.size(), 1);
    QCOMPARE(hosts.constFirst().address, m_sim->host());
    QCOMPARE(hosts.constFirst().hostName, QStringLiteral("Lobby wall"));
    QVERIFY(m_window->hosts()->disconnectAction()->isEnabled());
    QVERIFY(!m_window->hosts()->connectAction()->isEnabled());

    m_window->hosts()->disconnectAction()->trigger();
    QVERIFY(!m_window->isConnected());
    QVERIFY(m_window->hosts()->connectAction()->isEnabled());
}

// The lists, the canvas and the wall commands meet in the main window: a double-clicked tile
// opens its source in the current cell and the device holds the new window.
void TstSessionRefresh::doubleClickedTileOpensInCurrentCell()
{
    start();
    QVERIFY(login());
    auto *videoList = child<ImageWidget>("videoList");
    QTRY_VERIFY_WITH_TIMEOUT(videoList->count() > 0, kNoticeTimeoutMs);
    QListWidgetItem *tile = videoList->item(1);
    const uint id = tile->data(Qt::UserRole).toUInt();
    const int before = m_sim->device().windows(1).size();

    emit videoList->onItemDblClicked(tile, tile->text(), id);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->posts(QStringLiteral("NewWindow")).size(), 1,
                              kNoticeTimeoutMs);
    const QJsonObject body = m_sim->posts(QStringLiteral("NewWindow")).constFirst();
    QCOMPARE(body.value(QStringLiteral("VideoId")).toInt(), int(id));
    QCOMPARE(body.value(QStringLiteral("WindowName")).toString(), tile->text());
    QCOMPARE(body.value(QStringLiteral("ScreenGroup")).toInt(), 1);
    QCOMPARE(m_sim->device().windows(1).size(), before + 1);
    QCOMPARE(canvas()->windows().constLast()->data().videoId, int(id));
}

void TstSessionRefresh::rubberBandWindowTakesSelectedTile()
{
    start();
    QVERIFY(login());
    m_window->resize(1200, 800);
    // Wall 3 starts empty, so the band is drawn on free wall area.
    button("btnMultiScreen3")->click();
    QVERIFY(canvas()->windows().isEmpty());
    button("videoListButton")->click();
    auto *videoList = child<ImageWidget>("videoList");
    QTRY_VERIFY_WITH_TIMEOUT(videoList->count() > 2, kNoticeTimeoutMs);
    QListWidgetItem *tile = videoList->item(2);
    videoList->listWidget()->setCurrentItem(tile);
    tile->setSelected(true);
    emit videoList->onItemClicked(tile); // the delayed single click makes the list the focus
    QCoreApplication::processEvents();

    QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // QTest::mouseMove only moves the cursor; the canvas needs the event with the button held.
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 90), canvas()->mapToGlobal(QPoint(120, 90)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &move);
    QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 90));
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->posts(QStringLiteral("NewWindow")).size(), 1,
                              kNoticeTimeoutMs);
    const QJsonObject body = m_sim->posts(QStringLiteral("NewWindow")).constFirst();
    QCOMPARE(body.value(QStringLiteral("VideoId")).toInt(), tile->data(Qt::UserRole).toInt());
    QCOMPARE(body.value(QStringLiteral("ScreenGroup")).toInt(), 3);
    QCOMPARE(m_sim->device().windows(3).size(), 1);
}

QTEST_MAIN(TstSessionRefresh)
#include "tst_session_refresh.moc"
