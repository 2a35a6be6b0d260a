/*
 * Unit tests for ScreenWidget, the canvas that shows a wall of device pixels scaled into widget
 * pixels. Before each test, init builds a fresh, connected 960 × 540 canvas holding a 2 × 2 wall
 * of 1920 × 1080 screens, and cleanup destroys it afterwards. The tests drive the canvas with the
 * press, move, release and drop helpers and with direct calls. They then check emitted signals
 * through QSignalSpy, item geometry in canvas pixels, and data().rect in device pixels.
 */
#include "DeviceTypes.h"
#include "MouseHelpers.h"
#include "ScreenWidget.h"
#include "WallFixtures.h"
#include "WindowWidget.h"

#include <QRubberBand>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace MouseHelpers;
using namespace WallFixtures;

// Canvas of 960 x 540 widget pixels; walls of 1920 x 1080 screens map at a quarter or a half.
class TestScreenWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void installingAWallSelectsTheCellAtTenTen();
    void rubberBandNeedsMoreThan14Pixels_data();
    void rubberBandNeedsMoreThan14Pixels();
    void rubberBandNeedsAConnection();
    void backgroundDoubleClickDistance_data();
    void backgroundDoubleClickDistance();
    void dropOnFreeAreaFillsTheCell();
    void dropOnOverlapChangesTheUpperWindow();
    void dropOnFreeSizeReplacesTheWindow();
    void dropWithoutTextIsIgnored();
    void pressingAWindowSelectsAndRaisesIt();
    void dragSnapsAndReports();
    void draggingOffTheWallAsksToClose();
    void doubleClickFillsTheWallThenRestores();
    void enlargeAndRestoreHistory();
    void removingTheSelectedWindowSelectsTheTopOne();
    void identifiersAreUniqueOnTheCanvas();
    void windowsInCurrentCellIgnoreSlivers();
    void lowerWindowGoesToTheBottom();
    void advanceCellFillsCellByCell();
    void echoQueueKeepsThree();
    void echoIdleHidesTheOverlay();
    void wallLabels_data();
    void wallLabels();
    void zeroSizeWallDoesNotCrash();

private:
    // Owned canvas, rebuilt by init and destroyed by cleanup around every test.
    std::unique_ptr<ScreenWidget> m_canvas;
    // Replaces the canvas's wall with group under the given type; tests call it after init to
    // switch walls.
    void install(int type, const S_SCREEN_GROUP &group);
};

void TestScreenWidget::init()
{
    // Registered so QSignalSpy can record signal arguments of these types.
    qRegisterMetaType<S_WINDOW *>();
    qRegisterMetaType<RESIZE_DIR>();
    m_canvas = std::make_unique<ScreenWidget>();
    m_canvas->resize(960, 540);
    m_canvas->show();
    // Connected by default, because drawing a new window with the rubber band only works while
    // connected.
    m_canvas->setConnected(true);
    WindowWidget::resetRealtimeClock();
    install(3, uniform(2, 2, 1920, 1080));
}

void TestScreenWidget::cleanup()
{
    m_canvas.reset();
}

void TestScreenWidget::install(int type, const S_SCREEN_GROUP &group)
{
    m_canvas->setScreenGroup(type, 0, group);
}

// cellRect(true) is in device pixels and cellRect(false) in canvas pixels. The first screen, (0,
// 0, 1920, 1080), divided by four gives (0, 0, 480, 270). Cell (1, 1) is the bottom-right one.
void TestScreenWidget::installingAWallSelectsTheCellAtTenTen()
{
    QCOMPARE(m_canvas->wall().wallWidth, 3840);
    QCOMPARE(m_canvas->wall().wallHeight, 2160);
    QCOMPARE(m_canvas->cellRect(true), QRect(0, 0, 1920, 1080));
    QCOMPARE(m_canvas->cellRect(false), QRect(0, 0, 480, 270));
    QCOMPARE(m_canvas->cellRect(false, 1, 1), QRect(480, 270, 480, 270));
}

void TestScreenWidget::rubberBandNeedsMoreThan14Pixels_data()
{
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<bool>("created");
    // The press is at (100, 100). Each end differs from it by 14 or 15 on one axis, and the row
    // names count pixels inclusively. A window is made only when both differences exceed 14.
    QTest::newRow("15 x 100") << QPoint(114, 199) << false;
    QTest::newRow("16 x 100") << QPoint(115, 199) << true;
    QTest::newRow("100 x 15") << QPoint(199, 114) << false;
}

void TestScreenWidget::rubberBandNeedsMoreThan14Pixels()
{
    QFETCH(QPoint, end);
    QFETCH(bool, created);
    QSignalSpy spy(m_canvas.get(), &ScreenWidget::onNewWindow);
    press(m_canvas.get(), QPoint(100, 100));
    move(m_canvas.get(), end);
    release(m_canvas.get(), end);
    auto *band = m_canvas->findChild<QRubberBand *>();
    // A band exists after the drag but is hidden once the mouse is released, whether or not a
    // window was made.
    QVERIFY(band && !band->isVisible());
    QCOMPARE(spy.count(), created ? 1 : 0);
    QCOMPARE(m_canvas->windows().size(), created ? 1 : 0);
    if (!created)
        return;
    // The test takes ownership of the S_WINDOW pointer carried by the signal and deletes it at the
    // end of the scope.
    std::unique_ptr<S_WINDOW> w(spy.at(0).at(0).value<S_WINDOW *>());
    QCOMPARE(w->sourceKind, QStringLiteral("LocalVideo"));
    QCOMPARE(w->videoId, -1);
    QVERIFY(w->name.isEmpty());
    // The emitted window and the new canvas item share one identifier.
    QCOMPARE(w->windowId, m_canvas->windows().first()->windowId());
    // Drawn inside the first screen, then enlarged outward to its cell.
    QCOMPARE(w->rect, QRect(0, 0, 1920, 1080));
    QCOMPARE(m_canvas->windows().first()->data().rect, w->rect);
}

void TestScreenWidget::rubberBandNeedsAConnection()
{
    // Disconnected: the same drag that would make a window leaves no window, no signal and a
    // hidden band.
    m_canvas->setConnected(false);
    QSignalSpy spy(m_canvas.get(), &ScreenWidget::onNewWindow);
    press(m_canvas.get(), QPoint(100, 100));
    move(m_canvas.get(), QPoint(300, 300));
    release(m_canvas.get(), QPoint(300, 300));
    QCOMPARE(spy.count(), 0);
    QVERIFY(m_canvas->windows().isEmpty());
    QVERIFY(!m_canvas->findChild<QRubberBand *>()->isVisible());
}

void TestScreenWidget::backgroundDoubleClickDistance_data()
{
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<int>("index"); // -1: no double click
    // The first click at (500, 300) is device (2000, 1200), in the bottom-right screen, which is
    // index 3 of the 2 × 2 wall. Offsets of 10 or 19 on an axis still pair into a double click; 25
    // does not.
    QTest::newRow("10 pixels apart") << QPoint(510, 310) << 3;
    QTest::newRow("19 pixels apart") << QPoint(519, 281) << 3;
    QTest::newRow("25 pixels apart") << QPoint(525, 300) << -1;
}

void TestScreenWidget::backgroundDoubleClickDistance()
{
    QFETCH(QPoint, second);
    QFETCH(int, index);
    QSignalSpy spy(m_canvas.get(), &ScreenWidget::onScreenDblClicked);
    press(m_canvas.get(), QPoint(500, 300));
    release(m_canvas.get(), QPoint(500, 300));
    press(m_canvas.get(), second);
    release(m_canvas.get(), second);
    QCOMPARE(spy.count(), index < 0 ? 0 : 1);
    if (index >= 0) {
        QCOMPARE(spy.at(0).at(0).toInt(), index);
        return;
    }
    // The far press counts as a new first press.
    press(m_canvas.get(), second);
    QCOMPARE(spy.count(), 1);
    // Ends the double-click period, so the next press starts a new pair instead of completing one.
    m_canvas->slotTimerTimeOut();
    press(m_canvas.get(), second);
    QCOMPARE(spy.count(), 1); // the timer ran out in between
}

void TestScreenWidget::dropOnFreeAreaFillsTheCell()
{
    QSignalSpy spy(m_canvas.get(), &ScreenWidget::onNewWindow);
    // (700, 100) is device (2800, 400), inside the top-right screen. The new window takes that
    // whole cell: device (1920, 0, 1920, 1080), canvas (480, 0, 480, 270).
    drop(m_canvas.get(), QPoint(700, 100), QStringLiteral("Cam 1"), 12, 1);
    QCOMPARE(spy.count(), 1);
    std::unique_ptr<S_WINDOW> w(spy.at(0).at(0).value<S_WINDOW *>());
    QCOMPARE(w->videoId, 12);
    QCOMPARE(w->kind, 1);
    QCOMPARE(w->name, QStringLiteral("Cam 1"));
    QCOMPARE(w->rect, QRect(1920, 0, 1920, 1080));
    QCOMPARE(m_canvas->windows().size(), 1);
    QCOMPARE(m_canvas->windows().first()->geometry(), QRect(480, 0, 480, 270));
    // The canvas item keeps kind 0, while the emitted window carries the dropped kind 1.
    QCOMPARE(m_canvas->windows().first()->data().kind, 0);
}

void TestScreenWidget::dropOnOverlapChangesTheUpperWindow()
{
    WindowWidget *lower = m_canvas->addWindow("A", 1, 10, 0, QRect(0, 0, 1920, 1080));
    WindowWidget *upper = m_canvas->addWindow("B", 2, 11, 0, QRect(960, 540, 1920, 1080));
    QSignalSpy change(m_canvas.get(), &ScreenWidget::onChangeVideo);
    QSignalSpy created(m_canvas.get(), &ScreenWidget::onNewWindow);
    // (400, 200) is device (1600, 800), inside both windows. Only the one added later, which is on
    // top, changes, and no window is created.
    drop(m_canvas.get(), QPoint(400, 200), QStringLiteral("C"), 7);
    QCOMPARE(change.count(), 1);
    QCOMPARE(change.at(0).at(0).toUInt(), 11u);
    QCOMPARE(change.at(0).at(1).toInt(), 7);
    QCOMPARE(change.at(0).at(2).toString(), QStringLiteral("C"));
    QCOMPARE(upper->data().name, QStringLiteral("C"));
    QCOMPARE(upper->data().videoId, 7);
    QCOMPARE(lower->data().name, QStringLiteral("A"));
    QCOMPARE(created.count(), 0);
}

void TestScreenWidget::dropOnFreeSizeReplacesTheWindow()
{
    install(200, custom({1920, 1280}, {1080}, 1, 1, 0));
    m_canvas->addWindow("A", 1, 10, 0, QRect(0, 0, 1920, 1080));
    QSignalSpy buttons(m_canvas.get(), &ScreenWidget::onWindowButtonClicked);
    QSignalSpy created(m_canvas.get(), &ScreenWidget::onNewWindow);
    QSignalSpy change(m_canvas.get(), &ScreenWidget::onChangeVideo);
    // On this wall, dropping onto a window replaces it. The canvas emits a button-0 signal for
    // identifier 10, then a new window that reuses identifier 10 and its rectangle, and no video
    // change.
    drop(m_canvas.get(), QPoint(100, 100), QStringLiteral("C"), 7);
    QCOMPARE(buttons.count(), 1);
    QCOMPARE(buttons.at(0).at(0).toUInt(), 10u);
    QCOMPARE(buttons.at(0).at(1).toInt(), 0);
    QCOMPARE(change.count(), 0);
    QCOMPARE(created.count(), 1);
    std::unique_ptr<S_WINDOW> w(created.at(0).at(0).value<S_WINDOW *>());
    QCOMPARE(w->windowId, 10u);
    QCOMPARE(w->rect, QRect(0, 0, 1920, 1080));
    QCOMPARE(w->videoId, 7);
    QCOMPARE(m_canvas->windows().size(), 1);
    QCOMPARE(m_canvas->windows().first()->data().name, QStringLiteral("C"));
}

void TestScreenWidget::dropWithoutTextIsIgnored()
{
    QSignalSpy created(m_canvas.get(), &ScreenWidget::onNewWindow);
    drop(m_canvas.get(), QPoint(100, 100), QString(), 7);
    QCOMPARE(created.count(), 0);
    QVERIFY(m_canvas->windows().isEmpty());
}

void TestScreenWidget::pressingAWindowSelectsAndRaisesIt()
{
    WindowWidget *a = m_canvas->addWindow("A", 1, 10, 0, QRect(1920, 1080, 1920, 1080));
    m_canvas->addWindow("B", 2, 11, 0, QRect(0, 0, 960, 540));
    QSignalSpy raised(m_canvas.get(), &ScreenWidget::onWindowRaised);
    QSignalSpy resized(m_canvas.get(), &ScreenWidget::onWindowResize);
    // Pressing a raises it once without a resize report, moves it to the end of windows() (the top
    // of the stack) and makes its cell current.
    press(a, QPoint(20, 20));
    release(a, QPoint(20, 20));
    QCOMPARE(raised.count(), 1);
    QCOMPARE(raised.at(0).at(0).toUInt(), 10u);
    QCOMPARE(resized.count(), 0);
    QCOMPARE(m_canvas->selectedWindow(), a);
    QCOMPARE(m_canvas->windows().last(), a);
    QCOMPARE(m_canvas->cellRect(true), QRect(1920, 1080, 1920, 1080));
}

void TestScreenWidget::dragSnapsAndReports()
{
    WindowWidget *a = m_canvas->addWindow("A", 1, 10, 0, QRect(0, 0, 1920, 1080));
    QSignalSpy resized(m_canvas.get(), &ScreenWidget::onWindowResize);
    press(a, QPoint(20, 50));
    move(a, QPoint(30, 50)); // 10 canvas = 40 device pixels: within 48 of the boundary
    // The real-time report has snapped the item back under the pointer.
    QCOMPARE(a->geometry(), QRect(0, 0, 480, 270));
    release(a, QPoint(30, 50));
    QVERIFY(resized.count() >= 1);
    // The last report carries the device rectangle and then whether the window goes to the top.
    const QList<QVariant> last = resized.last();
    QCOMPARE(last.at(1).toRect(), QRect(0, 0, 1920, 1080));
    QCOMPARE(last.at(2).toBool(), true); // not selected before the press: to the top
    QCOMPARE(m_canvas->selectedWindow(), a);
    const int reports = resized.count();
    resized.clear();
    a->slotTimerTimeOut(); // the double-click window has passed
    press(a, QPoint(20, 50));
    move(a, QPoint(30, 50));
    release(a, QPoint(30, 50));
    QCOMPARE(resized.last().at(2).toBool(), false); // already selected
    QCOMPARE(a->geometry(), QRect(0, 0, 480, 270));
    // The history holds one earlier entry plus one per resize report across both drags.
    QCOMPARE(a->data().history.size(), 1 + reports + resized.count());
}

void TestScreenWidget::draggingOffTheWallAsksToClose()
{
    WindowWidget *a = m_canvas->addWindow("A", 1, 10, 0, QRect(0, 0, 1920, 1080));
    QSignalSpy resized(m_canvas.get(), &ScreenWidget::onWindowResize);
    QSignalSpy buttons(m_canvas.get(), &ScreenWidget::onWindowButtonClicked);
    WindowWidget::resetRealtimeClock();
    press(a, QPoint(20, 50));
    // Moving the pointer 600 canvas pixels left takes the 480-wide item wholly off the wall. This
    // yields a close request (button 0) instead of any resize report.
    move(a, QPoint(-580, 50));
    release(a, QPoint(20, 50));
    QCOMPARE(resized.count(), 0);
    QVERIFY(buttons.count() >= 1);
    QCOMPARE(buttons.last().at(0).toUInt(), 10u);
    QCOMPARE(buttons.last().at(1).toInt(), 0);
}

void TestScreenWidget::doubleClickFillsTheWallThenRestores()
{
    WindowWidget *a = m_canvas->addWindow("A", 1, 10, 0, QRect(0, 0, 1920, 1080));
    QSignalSpy resized(m_canvas.get(), &ScreenWidget::onWindowResize);
    QSignalSpy buttons(m_canvas.get(), &ScreenWidget::onWindowButtonClicked);
    // Two press-release pairs within the double-click period make the window fill the whole wall,
    // (0, 0, 3840, 2160), which is the full 960 × 540 canvas.
    for (int i = 0; i < 2; ++i) {
        press(a, QPoint(20, 50));
        release(a, QPoint(20, 50));
    }
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized.at(0).at(1).toRect(), QRect(0, 0, 3840, 2160));
    QCOMPARE(resized.at(0).at(2).toBool(), true);
    QCOMPARE(a->geometry(), QRect(0, 0, 960, 540));
    for (int i = 0; i < 2; ++i) {
        press(a, QPoint(20, 50));
        release(a, QPoint(20, 50));
    }
    // The second double click sends no resize; it emits button code 2 instead.
    QCOMPARE(resized.count(), 1);
    QCOMPARE(buttons.count(), 1);
    QCOMPARE(buttons.at(0).at(1).toInt(), 2);
}

void TestScreenWidget::enlargeAndRestoreHistory()
{
    // A 2 × 1 wall is 3840 × 1080 on the 960 × 540 canvas: scaled by a quarter across and a half
    // down.
    install(3, uniform(2, 1, 1920, 1080));
    // The corner points (100, 100) and (800, 500) make a 701 × 401 rectangle.
    WindowWidget *a = m_canvas->addWindow("A", 1, 10, 0, QRect(QPoint(100, 100), QPoint(800, 500)));
    // Each enlarge steps out one level, first to the cell and then to the whole wall, and records
    // the previous rectangle.
    QCOMPARE(m_canvas->enlargeWindow(10), QRect(0, 0, 1920, 1080));
    QCOMPARE(m_canvas->enlargeWindow(10), QRect(0, 0, 3840, 1080));
    QCOMPARE(a->geometry(), QRect(0, 0, 960, 540));
    QCOMPARE(m_canvas->enlargeWindow(10), QRect(0, 0, 3840, 1080)); // unchanged: no history
    // Restores step back in reverse. First comes the cell (0, 0, 1920, 1080), which is 480 × 540
    // on this canvas, then the original rectangle. A third restore finds nothing and returns a
    // null rectangle.
    QCOMPARE(m_canvas->restoreWindow(10), QRect(0, 0, 1920, 1080));
    QCOMPARE(a->geometry(), QRect(0, 0, 480, 540));
    QCOMPARE(m_canvas->restoreWindow(10), QRect(QPoint(100, 100), QPoint(800, 500)));
    QVERIFY(m_canvas->restoreWindow(10).isNull());
    QCOMPARE(a->data().rect, QRect(QPoint(100, 100), QPoint(800, 500)));
    // Unknown identifiers give null rectangles from both calls.
    QVERIFY(m_canvas->enlargeWindow(99).isNull());
    QVERIFY(m_canvas->restoreWindow(99).isNull());
}

void TestScreenWidget::removingTheSelectedWindowSelectsTheTopOne()
{
    m_canvas->addWindow("A", 1, 10, 0, QRect(0, 0, 100, 100));
    m_canvas->addWindow("B", 1, 11, 0, QRect(0, 0, 100, 100));
    m_canvas->addWindow("C", 1, 12, 0, QRect(0, 0, 100, 100));
    m_canvas->selectWindow(12);
    QSignalSpy raised(m_canvas.get(), &ScreenWidget::onWindowRaised);
    // Removing the selected window selects the top remaining one, 11, and reports it raised once.
    // Removing 12 again fails, and removing the unselected 10 raises nothing.
    QVERIFY(m_canvas->removeWindow(12));
    QCOMPARE(m_canvas->selectedWindow()->windowId(), 11u);
    QCOMPARE(raised.count(), 1);
    QCOMPARE(raised.at(0).at(0).toUInt(), 11u);
    QVERIFY(!m_canvas->removeWindow(12));
    QVERIFY(m_canvas->removeWindow(10)); // not selected: nothing is raised
    QCOMPARE(raised.count(), 1);
}

void TestScreenWidget::identifiersAreUniqueOnTheCanvas()
{
    m_canvas->addWindow("A", 1, 5, 0);
    QList<uint> script = {5, 5, 6};
    // The scripted source yields 5, 5, 6. Identifier 5 is already taken, so the canvas keeps
    // drawing until it gets 6; passing -1 as the identifier asks for a generated one.
    m_canvas->idGenerator().setSource([&script] { return script.takeFirst(); });
    QCOMPARE(m_canvas->addWindow("B", 1, -1, 0)->windowId(), 6u);
}

void TestScreenWidget::windowsInCurrentCellIgnoreSlivers()
{
    // The current cell is (0, 0, 480, 270) on the canvas.
    m_canvas->addWindow("in", 1, 10, 0, QRect(1000, 1000, 1000, 1000));
    // In device pixels the sliver overlaps the cell by 12 × 12 and the edge by 16 × 1000. Divided
    // by four, these are 3 × 3 and 4 × 250 canvas pixels, and only the second counts.
    m_canvas->addWindow("sliver", 1, 11, 0, QRect(1908, 1068, 1000, 1000)); // 3 x 3 overlap
    m_canvas->addWindow("edge", 1, 12, 0, QRect(1904, 0, 1000, 1000));      // 4 wide
    m_canvas->addWindow("out", 1, 13, 0, QRect(1920, 1080, 100, 100));
    QCOMPARE(m_canvas->windowsInCurrentCell(), (QList<uint>{10, 12}));
}

void TestScreenWidget::lowerWindowGoesToTheBottom()
{
    m_canvas->addWindow("A", 1, 10, 0);
    m_canvas->addWindow("B", 1, 11, 0);
    // windows() lists windows from bottom to top, so the lowered window becomes the first entry.
    m_canvas->lowerWindow(11);
    QCOMPARE(m_canvas->windows().first()->windowId(), 11u);
}

void TestScreenWidget::advanceCellFillsCellByCell()
{
    // With no rectangle given, each new window fills the current cell. advanceCell steps across a
    // row and then down: (0, 0), (1920, 0), (0, 1080), ending on the fourth cell.
    for (int i = 0; i < 3; ++i) {
        m_canvas->addWindow(QString::number(i), i, -1, 0);
        m_canvas->advanceCell();
    }
    QCOMPARE(m_canvas->windows().at(0)->data().rect, QRect(0, 0, 1920, 1080));
    QCOMPARE(m_canvas->windows().at(1)->data().rect, QRect(1920, 0, 1920, 1080));
    QCOMPARE(m_canvas->windows().at(2)->data().rect, QRect(0, 1080, 1920, 1080));
    QCOMPARE(m_canvas->cellRect(true), QRect(1920, 1080, 1920, 1080));
}

void TestScreenWidget::echoQueueKeepsThree()
{
    m_canvas->addWindow("A", 1, 10, 0);
    // toggleEcho returns the new state and sets the item's echo flag to match.
    QVERIFY(m_canvas->toggleEcho());
    QVERIFY(m_canvas->windows().first()->echoOn());
    QPixmap red(64, 36);
    red.fill(Qt::red);
    // Four pictures are pushed but at most three stay pending; painting consumes them all.
    for (int i = 0; i < 4; ++i)
        m_canvas->pushPicture(red);
    QCOMPARE(m_canvas->pendingPictures(), 3);
    const QImage shot = m_canvas->grab().toImage();
    QCOMPARE(m_canvas->pendingPictures(), 0);
    QCOMPARE(QColor(shot.pixel(900, 500)), QColor(Qt::red));
    QVERIFY(!m_canvas->toggleEcho());
    QVERIFY(!m_canvas->windows().first()->echoOn());
    QVERIFY(QColor(m_canvas->grab().toImage().pixel(900, 500)) != QColor(Qt::red));
}

void TestScreenWidget::echoIdleHidesTheOverlay()
{
    m_canvas->setEcho(true);
    QPixmap black(64, 36);
    black.fill(Qt::black);
    m_canvas->pushPicture(black);
    // Samples (480, 400), on the line between the two screen columns, over a black echo picture.
    auto gridDrawn = [this] {
        const QImage shot = m_canvas->grab().toImage();
        return QColor(shot.pixel(480, 400)) != QColor(Qt::black); // the inner column line
    };
    QVERIFY(gridDrawn());
    // Six no-move ticks hide the overlay; a click then resets the idle count and brings the
    // overlay back.
    for (int i = 0; i < 6; ++i)
        m_canvas->slotNoMoveTimerTimeOut();
    QCOMPARE(m_canvas->idleTicks(), 6);
    QVERIFY(!gridDrawn());
    press(m_canvas.get(), QPoint(10, 10));
    release(m_canvas.get(), QPoint(10, 10));
    QCOMPARE(m_canvas->idleTicks(), 0);
    QVERIFY(gridDrawn());
}

void TestScreenWidget::wallLabels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("screens");
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("faulty");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("next");
    // Type 8 with two screens starting at output 0 gives two slot C labels, and next becomes 2,
    // the output after the last one used.
    QTest::newRow("type 8 first wall") << 8 << 2 << 0 << QList<int>() << QStringList()
                                       << QStringList{"SLOT C : 1", "SLOT C : 2"} << 2;
    // Output 1 is faulty and skipped, so four screens take outputs 0, 2, 3 and 4. Output 4 is the
    // first of slot D, and next becomes 5.
    QTest::newRow("faulty outputs are skipped")
        << 8 << 4 << 0 << QList<int>{1} << QStringList()
        << QStringList{"SLOT C : 1", "SLOT C : 3", "SLOT C : 4", "SLOT D : 1"} << 5;
    // Starting at output 8 on type 3 gives slot B labels, and next becomes 10.
    QTest::newRow("the second wall goes on where the first stopped")
        << 3 << 2 << 8 << QList<int>() << QStringList() << QStringList{"SLOT B : 1", "SLOT B : 2"}
        << 10;
    // Type 0 with output 0 faulty gives only three labels for four screens, C 2 to C 4, and next
    // becomes 4.
    QTest::newRow("labels stop with the outputs")
        << 0 << 4 << 0 << QList<int>{0} << QStringList()
        << QStringList{"SLOT C : 2", "SLOT C : 3", "SLOT C : 4"} << 4;
    // Given names replace the slot labels, one per screen, and the labels end after the two names;
    // next becomes 0.
    QTest::newRow("output names win and stop when they run out")
        << 8 << 4 << 0 << QList<int>{0} << QStringList{"Left", "Right"}
        << QStringList{"Left", "Right"} << 0;
    QTest::newRow("type outside the table has no labels")
        << 40 << 4 << 0 << QList<int>() << QStringList() << QStringList() << 0;
}

void TestScreenWidget::wallLabels()
{
    QFETCH(int, type);
    QFETCH(int, screens);
    QFETCH(int, first);
    QFETCH(QList<int>, faulty);
    QFETCH(QStringList, names);
    QList<S_VO_NAME> outputNames;
    for (const QString &n : names)
        outputNames << S_VO_NAME{n, 0};
    // Preset to -1 so that each row shows wallLabels writes it.
    int next = -1;
    QTEST(WallDevice::wallLabels(type, screens, first, faulty, outputNames, &next), "expected");
    QTEST(next, "next");
}

void TestScreenWidget::zeroSizeWallDoesNotCrash()
{
    // A zero-size wall, a zero-height wall, and a tiny wall built with extra arguments. For each
    // one, the current cell is invalid and every interaction below has to run without crashing.
    for (const S_SCREEN_GROUP &g :
         {uniform(2, 2, 0, 0), uniform(2, 2, 1920, 0), uniform(1, 1, 2, 2, 8, 8)}) {
        install(3, g);
        QVERIFY(!m_canvas->wall().current.isValid());
        WindowWidget *a = m_canvas->addWindow("A", 1, -1, 0, QRect(-5, -5, 100, 100));
        m_canvas->grab();
        press(a, QPoint(5, 5));
        move(a, QPoint(40, 40));
        release(a, QPoint(40, 40));
        press(m_canvas.get(), QPoint(100, 100));
        move(m_canvas.get(), QPoint(300, 300));
        release(m_canvas.get(), QPoint(300, 300));
        drop(m_canvas.get(), QPoint(700, 400), QStringLiteral("C"), 7);
        // With no usable cell, enlarging leaves the rectangle as it was.
        QCOMPARE(m_canvas->enlargeWindow(a->windowId()), a->data().rect);
        m_canvas->advanceCell();
        m_canvas->on_windowDblClicked(a->windowId());
        m_canvas->removeAllWindows();
    }
    // A zero-size canvas holding a normal wall has to lay out and paint too.
    m_canvas->resize(0, 0);
    install(3, uniform(2, 2, 1920, 1080));
    m_canvas->addWindow("A", 1, -1, 0, QRect(0, 0, 100, 100));
    m_canvas->relayoutWindows();
    m_canvas->grab();
}

QTEST_MAIN(TestScreenWidget)
#include "tst_screenwidget.moc"
