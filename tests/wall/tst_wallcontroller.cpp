/*
 * End-to-end tests of WallController through WallRig, which joins the controller to a canvas,
 * tabs, spin boxes, buttons and an operator log, with the simulator in sim. Most tests call start,
 * which builds the rig for the default splicer4 profile, checks that the simulator runs and login
 * succeeded, then refreshes. Other tests build the rig directly to pick a profile or family. Each
 * test acts through controller slots, mouse helpers or drops. It then compares the last JSON body
 * posted for a command, the canvas items and the simulated device's windows.
 */
#include "MouseHelpers.h"
#include "WallRig.h"
#include "WindowWidget.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>

using namespace MouseHelpers;

// The window commands end to end: real HTTP and JSON against the simulated device, checking
// both what goes on the wire and what the device holds afterwards.
class TestWallController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void loadingFillsTabsCanvasAndNames();
    void familyOneReadsOneGroup();
    void customWidthCountMismatchIsReported();
    void loadingWindowsMirrorsTheDevice();
    void dropSendsNewWindow();
    void familyOneSendsWindowsOneByOne();
    void familyZeroSendsOneList();
    void moveWindowTakesTheDeviceRectangle();
    void pressSendsMoveTopAndDragSetsTopMost();
    void dockMakesEvenValues();
    void closeButtonClosesOnce();
    void clearAllAndClearSelectedScreen();
    void dropOnWindowChangesVideo();
    void enlargeAndRestoreSendMoveWindow();
    void drawnWindowTakesTheSelectedSource();
    void drawnWindowWithoutSourceDisappears();
    void doubleClickedSourcesFillCellByCell();
    void renamingAScreen();
    void tabsSwitchWalls();
    void tabsReactOnlyForFamiliesZeroAndTwo_data();
    void tabsReactOnlyForFamiliesZeroAndTwo();
    void matrixButtonSwapsViews();
    void zoomResizesTheCanvas();

private:
    // Rebuilt for each test; init releases the previous one first.
    std::unique_ptr<WallRig> rig;
    void start(const QString &profile = "splicer4", int family = 0, int type = 3,
               bool preview = false);
    // Returns the body of the most recent post for command, or an empty object if none was sent,
    // so a missing post fails the comparison instead of indexing an empty list.
    QJsonObject lastPost(const QString &command);
};

void TestWallController::initTestCase()
{
    qRegisterMetaType<S_WINDOW *>();
    qRegisterMetaType<RESIZE_DIR>();
}

void TestWallController::init()
{
    rig.reset();
    WindowWidget::resetRealtimeClock();
}

void TestWallController::start(const QString &profile, int family, int type, bool preview)
{
    rig = std::make_unique<WallRig>(profile, family, type, preview);
    QVERIFY(rig->sim.isRunning());
    QVERIFY(rig->loggedIn());
    rig->refresh();
}

QJsonObject TestWallController::lastPost(const QString &command)
{
    const QList<QJsonObject> posts = rig->sim.posts(command);
    return posts.isEmpty() ? QJsonObject() : posts.last();
}

void TestWallController::loadingFillsTabsCanvasAndNames()
{
    // Preview is enabled, so every group reports a preview change and group 2 carries its echo
    // URL.
    rig = std::make_unique<WallRig>("splicer4", 0, 3, true);
    QSignalSpy preview(&rig->controller, &WallController::previewChanged);
    rig->controller.loadScreenGroups();
    // Each of the four groups is read with one settings request and one output-list request.
    QCOMPARE(rig->sim.commands().count("GetScrGroupSettings"), 4);
    QCOMPARE(rig->sim.commands().count("GetZELVOList"), 4);
    QCOMPARE(preview.count(), 4);
    QCOMPARE(rig->controller.groups().size(), 4);
    QCOMPARE(rig->controller.group(2)->previewUrl, QStringLiteral("/echo/2.jpg"));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rig->tabs[i]->text(), rig->sim.device().state().walls.at(i).name);
        QVERIFY(rig->tabs[i]->isVisible());
        QCOMPARE(rig->tabs[i]->isChecked(), i == 0);
    }
    // Groups are numbered from 1; the first group is current and installed on the canvas.
    QCOMPARE(rig->controller.currentGroup(), 1);
    QCOMPARE(rig->canvas->wall().wallWidth, 3840);
    QCOMPARE(rig->canvas->wall().wallHeight, 2160);
    // outputNames is keyed by group number; group 2's first output is B1 with id 4.
    QCOMPARE(rig->controller.outputNames(2).value(0).name, QStringLiteral("B1"));
    QCOMPARE(rig->controller.outputNames(2).value(0).id, 4);
    QVERIFY(rig->operatorLog.messages.isEmpty());
}

void TestWallController::familyOneReadsOneGroup()
{
    rig = std::make_unique<WallRig>("decoder", 1, 0);
    rig->controller.loadScreenGroups();
    // Family 1 reads a single group, and only the first tab stays visible.
    QCOMPARE(rig->sim.commands().count("GetScrGroupSettings"), 1);
    QCOMPARE(rig->controller.groups().size(), 1);
    QVERIFY(rig->tabs[0]->isVisible());
    for (int i = 1; i < 4; ++i)
        QVERIFY(!rig->tabs[i]->isVisible() && !rig->tabs[i]->isChecked());
}

void TestWallController::customWidthCountMismatchIsReported()
{
    rig = std::make_unique<WallRig>("custom42", 0, 3);
    rig->sim.device().withState([](wallsim::DeviceState &s) {
        s.walls[0].customWidths = {1920, 1600};
    });
    rig->controller.loadScreenGroups();
    // This device has one wall; its three unused group slots read as disabled plain walls.
    QCOMPARE(rig->operatorLog.errors().count("CustomWidths 或者 CustomHeights 字段异常。"), 1);
    QCOMPARE(rig->controller.groups().size(), 4);
    for (int group = 2; group <= 4; ++group)
        QVERIFY(!rig->controller.group(group)->enabled);
    QCOMPARE(rig->controller.group(1)->columnWidths, (QList<int>{1920, 1600}));
    QCOMPARE(rig->canvas->wall().wallWidth, 3520);
}

void TestWallController::loadingWindowsMirrorsTheDevice()
{
    start();
    const auto device = rig->deviceWindows();
    const auto &items = rig->canvas->windows();
    // Items follow the device's order, so the canvas stacking matches the device.
    QCOMPARE(items.size(), device.size());
    for (int i = 0; i < device.size(); ++i) {
        QCOMPARE(items.at(i)->windowId(), device.at(i).id);
        QCOMPARE(items.at(i)->data().rect, device.at(i).rect);
        QCOMPARE(items.at(i)->data().name, device.at(i).name);
        QCOMPARE(items.at(i)->data().videoId, device.at(i).videoId);
    }
    // The corner points (0, 0) and (1919, 1079) make the 1920 × 1080 first screen.
    QCOMPARE(items.first()->data().rect, QRect(QPoint(0, 0), QPoint(1919, 1079)));
}

void TestWallController::dropSendsNewWindow()
{
    start();
    rig->controller.on_btnClearScr_clicked();
    // Clearing the screen closes every window with one CloseWindow whose WindowId is -1, for group
    // 1.
    QCOMPARE(lastPost("CloseWindow"),
             (QJsonObject{{"Command", "CloseWindow"}, {"WindowId", -1}, {"ScreenGroup", 1}}));
    QVERIFY(rig->deviceWindows().isEmpty());
    QVERIFY(rig->canvas->windows().isEmpty());

    drop(rig->canvas, QPoint(700, 400), "Camera 3", 3);
    QCOMPARE(rig->canvas->windows().size(), 1);
    const uint id = rig->canvas->windows().first()->windowId();
    // (700, 400) falls in the bottom-right screen, so the window takes that cell. WindowRect on
    // the wire is left, top, right, bottom, where right = left + width: (1920, 1080, 1920, 1080)
    // is sent as 1920, 1080, 3840, 2160.
    QCOMPARE(lastPost("NewWindow"), (QJsonObject{{"Command", "NewWindow"},
                                                 {"WindowId", qint64(id)},
                                                 {"WindowRect", QJsonArray{1920, 1080, 3840, 2160}},
                                                 {"Type", "LocalVideo"},
                                                 {"WindowName", "Camera 3"},
                                                 {"VideoId", 3},
                                                 {"ScreenGroup", 1}}));
    QCOMPARE(rig->deviceWindows().size(), 1);
    QCOMPARE(rig->deviceWindows().first().id, id);
    QCOMPARE(rig->deviceWindows().first().rect, QRect(1920, 1080, 1920, 1080));
    QVERIFY(rig->operatorLog.messages.isEmpty());
}

void TestWallController::familyOneSendsWindowsOneByOne()
{
    rig = std::make_unique<WallRig>("decoder", 1, 0);
    rig->controller.loadScreenGroups();
    rig->controller.on_btnClearScr_clicked();
    QList<S_WINDOW> list;
    for (int i = 0; i < 3; ++i) {
        S_WINDOW w;
        w.windowId = 500 + i;
        w.videoId = i + 1;
        w.rect = QRect(i * 960, 0, 960, 540);
        w.name = QString::number(i);
        list << w;
    }
    // Family 1 sends each window as its own NewWindow and no NewWindowList.
    QVERIFY(rig->controller.newWindowList(list));
    QCOMPARE(rig->sim.posts("NewWindow").size(), 3);
    QCOMPARE(rig->sim.posts("NewWindowList").size(), 0);
    QCOMPARE(rig->deviceWindows().size(), 3);
}

void TestWallController::familyZeroSendsOneList()
{
    start();
    rig->controller.on_btnClearScr_clicked();
    QList<S_WINDOW> list;
    for (int i = 0; i < 3; ++i) {
        S_WINDOW w;
        w.windowId = 500 + i;
        w.videoId = i + 1;
        w.rect = QRect(i * 960, 0, 960, 540);
        list << w;
    }
    QVERIFY(rig->controller.newWindowList(list));
    // Family 0 sends one NewWindowList. The third window, (1920, 0, 960, 540), goes out as 1920,
    // 0, 2880, 540.
    QCOMPARE(rig->sim.posts("NewWindow").size(), 0);
    const QJsonObject body = lastPost("NewWindowList");
    QCOMPARE(body.value("ScreenGroup").toInt(), 1);
    QCOMPARE(body.value("ScreenType").toInt(-1), 0);
    QCOMPARE(body.value("WindowList").toArray().at(2).toObject().value("WindowRect").toArray(),
             (QJsonArray{1920, 0, 2880, 540}));
    QCOMPARE(rig->deviceWindows().size(), 3);
}

void TestWallController::moveWindowTakesTheDeviceRectangle()
{
    start();
    WindowWidget *item = rig->canvas->findWindow(102);
    const int history = item->data().history.size();
    // Half of it hangs off the wall's right edge; the device keeps only what lies on the wall.
    QVERIFY(rig->controller.moveWindow(102, QRect(3000, 0, 1920, 1080), true));
    QCOMPARE(lastPost("MoveWindow"), (QJsonObject{{"Command", "MoveWindow"},
                                                  {"WindowId", 102},
                                                  {"WindowRect", QJsonArray{3000, 0, 4920, 1080}},
                                                  {"SetTopMost", true},
                                                  {"ScreenGroup", 1}}));
    // The stored rectangle is clipped to the wall: 3000 to 3839 is 840 wide, and a quarter of that
    // gives the canvas rectangle (750, 0, 210, 270). The move adds no history entry, and
    // SetTopMost puts 102 at the end of the device's list.
    QCOMPARE(item->data().rect, QRect(QPoint(3000, 0), QPoint(3839, 1079)));
    QCOMPARE(item->geometry(), QRect(750, 0, 210, 270));
    QCOMPARE(item->data().history.size(), history);
    QCOMPARE(rig->deviceWindows().last().id, 102u);
}

void TestWallController::pressSendsMoveTopAndDragSetsTopMost()
{
    start();
    WindowWidget *item = rig->canvas->findWindow(101);
    // A press alone asks the device to move 101 to the top.
    press(item, QPoint(100, 100));
    QCOMPARE(lastPost("SetWindowPos"), (QJsonObject{{"Command", "SetWindowPos"},
                                                    {"WindowId", 101},
                                                    {"Type", "MoveTop"},
                                                    {"ScreenGroup", 1}}));
    QCOMPARE(rig->deviceWindows().last().id, 101u);
    // The first drag of an unselected item sets TopMost. After the double-click period ends,
    // dragging the now selected item does not.
    move(item, QPoint(300, 100));
    release(item, QPoint(100, 100));
    QCOMPARE(lastPost("MoveWindow").value("SetTopMost").toBool(), true);
    item->slotTimerTimeOut();
    press(item, QPoint(100, 100));
    move(item, QPoint(150, 100));
    release(item, QPoint(100, 100));
    QCOMPARE(lastPost("MoveWindow").value("SetTopMost").toBool(), false);
    QCOMPARE(rig->deviceWindows().last().rect, item->data().rect);
}

void TestWallController::dockMakesEvenValues()
{
    start();
    rig->canvas->selectWindow(104);
    // The spin boxes hold x, y, width and height. Applying turns x 33 and width 101 into 32 and
    // 100, so the MoveWindow body is 32, 10, 132, 60.
    rig->spins[0]->setValue(33);
    rig->spins[1]->setValue(10);
    rig->spins[2]->setValue(101);
    rig->spins[3]->setValue(50);
    rig->controller.on_btnChangeWindow_clicked();
    QCOMPARE(rig->spins[0]->value(), 32);
    QCOMPARE(rig->spins[2]->value(), 100);
    QCOMPARE(lastPost("MoveWindow").value("WindowRect").toArray(), (QJsonArray{32, 10, 132, 60}));
    QCOMPARE(lastPost("MoveWindow").value("SetTopMost").toBool(), false);
    QCOMPARE(rig->canvas->findWindow(104)->data().rect, QRect(32, 10, 100, 50));
    // After applying, the limits read: width at least 32, x stepping by 32, height at most 32768.
    QCOMPARE(rig->spins[2]->minimum(), 32);
    QCOMPARE(rig->spins[0]->singleStep(), 32);
    QCOMPARE(rig->spins[3]->maximum(), 32768);

    // The position button shows the dock and flips its own check state; QTRY waits for that state
    // through the event loop.
    rig->controller.on_btnWindowPos_clicked();
    QVERIFY(rig->dock->isVisible());
    QTRY_VERIFY(rig->btnWindowPos->isChecked());
    QCOMPARE(rig->spins[0]->value(), 32);
    rig->controller.on_btnWindowPos_clicked();
    QTRY_VERIFY(!rig->btnWindowPos->isChecked());
}

void TestWallController::closeButtonClosesOnce()
{
    start();
    // Clicking the item's close button posts one CloseWindow. The item disappears and the device
    // keeps its other three windows.
    QTest::mouseClick(rig->canvas->findWindow(101)->closeButton(), Qt::LeftButton);
    QCOMPARE(lastPost("CloseWindow"),
             (QJsonObject{{"Command", "CloseWindow"}, {"WindowId", 101}, {"ScreenGroup", 1}}));
    QVERIFY(!rig->canvas->findWindow(101));
    QCOMPARE(rig->deviceWindows().size(), 3);
    // A second close for the removed identifier sends nothing.
    rig->controller.on_windowButton_clicked(101, 0);
    QCOMPARE(rig->sim.posts("CloseWindow").size(), 1);
}

void TestWallController::clearAllAndClearSelectedScreen()
{
    start();
    // The current cell is the first screen: 101 fills it, 104 reaches into it; 102 and 103 not.
    rig->controller.on_clearSingleScr();
    QCOMPARE(rig->sim.posts("CloseWindow").size(), 2);
    QCOMPARE(rig->canvas->windows().size(), 2);
    QCOMPARE(rig->deviceWindows().size(), 2);
    QCOMPARE(rig->deviceWindows().first().id, 102u);
}

void TestWallController::dropOnWindowChangesVideo()
{
    start();
    // (100, 100) lies over window 101, so the drop changes its video instead of opening a window.
    drop(rig->canvas, QPoint(100, 100), "Satellite", 6);
    QCOMPARE(lastPost("ChangeVideo"), (QJsonObject{{"Command", "ChangeVideo"},
                                                   {"ScreenGroup", 1},
                                                   {"IsCloudScreen", 0},
                                                   {"WindowId", 101},
                                                   {"VideoId", 6},
                                                   {"VideoName", "Satellite"},
                                                   {"Type", "LocalWindow"}}));
    QCOMPARE(rig->deviceWindows().first().videoId, 6);
    QCOMPARE(rig->canvas->findWindow(101)->data().name, QStringLiteral("Satellite"));
    // While disconnected, a drop posts nothing.
    rig->controller.setConnected(false);
    drop(rig->canvas, QPoint(100, 100), "Camera 1", 1);
    QCOMPARE(rig->sim.posts("ChangeVideo").size(), 1);
}

void TestWallController::enlargeAndRestoreSendMoveWindow()
{
    start();
    // Button 1 enlarges 104 to the whole wall, and button 2 restores its earlier rectangle, 1440,
    // 540 to 2400, 1620.
    rig->controller.on_windowButton_clicked(104, 1);
    QCOMPARE(lastPost("MoveWindow").value("WindowRect").toArray(), (QJsonArray{0, 0, 3840, 2160}));
    rig->controller.on_windowButton_clicked(104, 2);
    QCOMPARE(lastPost("MoveWindow").value("WindowRect").toArray(),
             (QJsonArray{1440, 540, 2400, 1620}));
    rig->controller.on_windowButton_clicked(104, 2); // back at the null rectangle: nothing
    QCOMPARE(rig->sim.posts("MoveWindow").size(), 2);
    // Code 7 sends nothing.
    rig->controller.on_windowButton_clicked(101, 7);
    QCOMPARE(rig->sim.posts("MoveWindow").size(), 2);
}

void TestWallController::drawnWindowTakesTheSelectedSource()
{
    start();
    rig->controller.on_btnClearScr_clicked();
    // The provider fills in the source for a drawn window and returns true to accept it.
    rig->controller.setSourceProvider([](int *id, int *kind, QString *name) {
        *id = 5;
        *kind = 0;
        *name = QStringLiteral("PC-Control");
        return true;
    });
    // The band from (500, 300) to (600, 400) lies in the bottom-right screen and is enlarged to
    // that cell.
    press(rig->canvas, QPoint(500, 300));
    move(rig->canvas, QPoint(600, 400));
    release(rig->canvas, QPoint(600, 400));
    const QJsonObject body = lastPost("NewWindow");
    QCOMPARE(body.value("VideoId").toInt(), 5);
    QCOMPARE(body.value("WindowName").toString(), QStringLiteral("PC-Control"));
    QCOMPARE(body.value("WindowRect").toArray(), (QJsonArray{1920, 1080, 3840, 2160}));
    QCOMPARE(rig->canvas->windows().first()->data().name, QStringLiteral("PC-Control"));
    QCOMPARE(rig->deviceWindows().size(), 1);
}

void TestWallController::drawnWindowWithoutSourceDisappears()
{
    start();
    rig->controller.on_btnClearScr_clicked();
    // Without a provider, the drawn window is removed, and nothing is posted or logged.
    press(rig->canvas, QPoint(500, 300));
    move(rig->canvas, QPoint(600, 400));
    release(rig->canvas, QPoint(600, 400));
    QVERIFY(rig->canvas->windows().isEmpty());
    QCOMPARE(rig->sim.posts("NewWindow").size(), 0);
    QVERIFY(rig->operatorLog.messages.isEmpty());
}

void TestWallController::doubleClickedSourcesFillCellByCell()
{
    start();
    rig->controller.on_btnClearScr_clicked();
    // openSource fills cells in order and advances the current cell, ending on the fourth.
    for (int i = 1; i <= 3; ++i)
        rig->controller.openSource(QStringLiteral("Camera %1").arg(i), i, 0);
    const QList<QJsonObject> posts = rig->sim.posts("NewWindow");
    QCOMPARE(posts.size(), 3);
    QCOMPARE(posts.at(0).value("WindowRect").toArray(), (QJsonArray{0, 0, 1920, 1080}));
    QCOMPARE(posts.at(1).value("WindowRect").toArray(), (QJsonArray{1920, 0, 3840, 1080}));
    QCOMPARE(posts.at(2).value("WindowRect").toArray(), (QJsonArray{0, 1080, 1920, 2160}));
    QCOMPARE(rig->canvas->cellRect(true), QRect(1920, 1080, 1920, 1080));
    QCOMPARE(rig->deviceWindows().size(), 3);

    // A tree item whose UserRole value is -1 opens nothing. The port item opens nothing while its
    // UserRole + 2 value is 44, and opens into the fourth cell once that value is 43.
    QTreeWidgetItem group;
    group.setText(0, "Card");
    group.setData(0, Qt::UserRole, -1);
    rig->controller.openTreeSource(&group);
    QTreeWidgetItem port;
    port.setText(0, "Camera 4");
    port.setData(0, Qt::UserRole, 4);
    port.setData(0, Qt::UserRole + 2, 44);
    rig->controller.openTreeSource(&port);
    QCOMPARE(rig->sim.posts("NewWindow").size(), 3);
    port.setData(0, Qt::UserRole + 2, 43);
    rig->controller.openTreeSource(&port);
    QCOMPARE(lastPost("NewWindow").value("WindowRect").toArray(),
             (QJsonArray{1920, 1080, 3840, 2160}));
}

void TestWallController::renamingAScreen()
{
    start();
    // Queued answer for the operator's text prompt; prompts records each question asked.
    rig->operatorLog.textAnswers = QStringList{"Left"};
    rig->controller.on_screenDblClicked(0);
    QCOMPARE(rig->operatorLog.prompts, QStringList{"请输入屏幕名称："});
    // The answer is posted as SetVOName for output ID 0. Both the device and the controller's
    // names for group 1 change.
    QCOMPARE(lastPost("SetVOName"),
             (QJsonObject{{"Command", "SetVOName"}, {"Name", "Left"}, {"ID", 0}}));
    QCOMPARE(rig->sim.device().state().walls.at(0).outputs.at(0).name, QStringLiteral("Left"));
    QCOMPARE(rig->controller.outputNames(1).at(0).name, QStringLiteral("Left"));
    rig->controller.on_screenDblClicked(4); // no such output
    rig->controller.on_screenDblClicked(1); // cancelled: empty answer
    // Screen 4 has no output, so it gets no prompt. Screen 1 is prompted, but no answers are left
    // and the empty reply cancels. That gives one rename and two prompts.
    QCOMPARE(rig->sim.posts("SetVOName").size(), 1);
    QCOMPARE(rig->operatorLog.prompts.size(), 2);
}

void TestWallController::tabsSwitchWalls()
{
    start();
    QSignalSpy scenes(&rig->controller, &WallController::sceneListRequested);
    // Clicking the second tab switches to group 2, reads its windows with GetCurrentModal (201 and
    // 202) and requests its scene list once.
    QTest::mouseClick(rig->tabs[1], Qt::LeftButton);
    QVERIFY(rig->tabs[1]->isChecked() && !rig->tabs[0]->isChecked());
    QCOMPARE(rig->controller.currentGroup(), 2);
    QVERIFY(rig->sim.commands().contains("GetCurrentModal"));
    QCOMPARE(rig->canvas->windows().size(), 2);
    QCOMPARE(rig->canvas->windows().first()->windowId(), 201u);
    QCOMPARE(scenes.count(), 1);
    QCOMPARE(scenes.at(0).at(0).toInt(), 2);
    // Closing 202 on the device directly and then refreshing leaves one item.
    rig->sim.device().command("CloseWindow", {{"WindowId", 202}, {"ScreenGroup", 2}});
    rig->controller.on_btnUpdateScreen_clicked();
    QCOMPARE(rig->canvas->windows().size(), 1);
}

void TestWallController::tabsReactOnlyForFamiliesZeroAndTwo_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("installs");
    QTest::addColumn<bool>("loadsWindows");
    QTest::newRow("family 0") << "splicer4" << 0 << true << true << true;
    QTest::newRow("family 2 installs without windows") << "splicer4" << 2 << true << true << false;
    QTest::newRow("family 3") << "splicer4" << 3 << true << false << false;
    QTest::newRow("family 4") << "splicer4" << 4 << true << false << false;
    QTest::newRow("disconnected") << "splicer4" << 0 << false << false << false;
}

void TestWallController::tabsReactOnlyForFamiliesZeroAndTwo()
{
    QFETCH(QString, profile);
    QFETCH(int, family);
    QFETCH(bool, connected);
    QFETCH(bool, installs);
    QFETCH(bool, loadsWindows);
    // The rig is built in family 0 so the groups load. Family and connection change afterwards,
    // and the log is cleared so only the button's commands are checked.
    rig = std::make_unique<WallRig>(profile, 0, 3);
    rig->controller.loadScreenGroups();
    rig->controller.setFamily(family);
    rig->controller.setConnected(connected);
    rig->sim.clearLog();
    rig->controller.on_btnMultiScreen3_clicked();
    // Group numbers start at 1 and groupIndex starts at 0: button 3 gives group 3 and index 2,
    // otherwise group 1 and index 0 remain.
    QCOMPARE(rig->controller.currentGroup(), installs ? 3 : 1);
    QCOMPARE(rig->canvas->wall().groupIndex, installs ? 2 : 0);
    QCOMPARE(rig->sim.commands().contains("GetCurrentModal"), loadsWindows);
}

void TestWallController::matrixButtonSwapsViews()
{
    start();
    QSignalSpy matrix(&rig->controller, &WallController::matrixViewRequested);
    // The matrix view is group 0. The matrix view shows, the scroll area hides, and openSource
    // then emits matrixSourceRequested.
    rig->controller.on_btnMatrixScreen_clicked();
    QVERIFY(rig->btnMatrixScreen->isChecked());
    QCOMPARE(rig->controller.currentGroup(), 0);
    QVERIFY(rig->matrixView->isVisible());
    QVERIFY(!rig->scrollArea->isVisible());
    QCOMPARE(matrix.count(), 1);
    QSignalSpy toMatrix(&rig->controller, &WallController::matrixSourceRequested);
    rig->controller.openSource("Camera 1", 1, 0);
    QCOMPARE(toMatrix.count(), 1);
    rig->controller.on_btnMultiScreen1_clicked();
    QVERIFY(!rig->btnMatrixScreen->isChecked());
    QVERIFY(!rig->matrixView->isVisible());
    QVERIFY(rig->scrollArea->isVisible() && rig->canvas->isVisible());
}

void TestWallController::zoomResizesTheCanvas()
{
    start();
    // The area loses a 6-pixel margin on every side, so 1612 × 912 leaves 1600 × 900 at (6, 6).
    // Window 101, 1920 × 1080 on a 3840-wide wall, becomes 800 × 450.
    rig->controller.resizeCanvasArea(QRect(0, 0, 1612, 912));
    QCOMPARE(rig->controller.canvasArea(), QRect(6, 6, 1600, 900));
    QCOMPARE(rig->canvas->geometry(), QRect(6, 6, 1600, 900));
    QCOMPARE(rig->canvas->findWindow(101)->geometry(), QRect(0, 0, 800, 450));
    // Slider value 10 scales the canvas 5.5 times, to 8800 × 4950, with the item at 4400 × 2475.
    rig->slider->setValue(10);
    QCOMPARE(rig->canvas->size(), QSize(8800, 4950));
    QCOMPARE(rig->canvas->findWindow(101)->geometry(), QRect(0, 0, 4400, 2475));
    // Switching to wall 2 resets the slider to 1 and the canvas to the area size.
    rig->controller.on_btnMultiScreen2_clicked();
    QCOMPARE(rig->slider->value(), 1);
    QCOMPARE(rig->canvas->size(), QSize(1600, 900));
}

QTEST_MAIN(TestWallController)
#include "tst_wallcontroller.moc"
