/*
 * Exercises WindowWidget, a child window on a shared parent, through its title buttons, mouse
 * drags, double clicks, pinch gestures, idle hiding and painting. Each test builds items with
 * makeItem on a fresh 1200x800 parent that init creates and cleanup deletes, and deleting the
 * parent takes every item made in the test with it. Input goes through the press, move and release
 * helpers, and signal spies record what each item reports. The realtime report clock and its
 * interval are static and shared by all items, so init resets the clock and cleanup restores the
 * default interval, and no test's throttling carries into the next.
 */
#include "MouseHelpers.h"
#include "WindowWidget.h"

#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace MouseHelpers;

class TestWindowWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttonsSitTopRightAndReport_data();
    void buttonsSitTopRightAndReport();
    void clickWithoutMoveRaisesOnly();
    void dragDeadZone_data();
    void dragDeadZone();
    void releaseAfterDragReportsMoveTopWhenNotSelected();
    void secondPressOfDoubleClickDoesNotDrag();
    void doubleClickWindowExpires();
    void realtimeReportsShareOneClock();
    void noRealtimeReportsOnType32();
    void fixedWindowTypeIgnoresTheMouse();
    void pinchGrowsAroundTheCentre();
    void echoIdleHidesFrameAndTitle();
    void titleTextStaysReadable_data();
    void titleTextStaysReadable();
    void paintsFrameAsATwoPixelPen_data();
    void paintsFrameAsATwoPixelPen();
    void buttonsPaintWhatTheirStyleDraws_data();
    void buttonsPaintWhatTheirStyleDraws();

private:
    // The defaults fix the coordinates the tests rely on: a type 3 item whose top-left starts at
    // (100, 100) and whose width of 400 places the title buttons.
    WindowWidget *makeItem(int deviceType = 3, const QRect &geometry = QRect(100, 100, 400, 300));
    QWidget *m_parent = nullptr;
};

void TestWindowWidget::init()
{
    m_parent = new QWidget;
    m_parent->resize(1200, 800);
    m_parent->show();
    // The clock is shared by every WindowWidget, so it is reset here and each test starts with no
    // earlier report counted against the interval.
    WindowWidget::resetRealtimeClock();
}

void TestWindowWidget::cleanup()
{
    // realtimeReportsShareOneClock raises the interval to a minute; restoring it here still
    // happens if that test fails before its own restore.
    WindowWidget::setRealtimeIntervalMs(WindowWidget::kRealtimeIntervalMs);
    // The items are children of the parent, so this deletes them too.
    delete m_parent;
    m_parent = nullptr;
}

WindowWidget *TestWindowWidget::makeItem(int deviceType, const QRect &geometry)
{
    // Static, so ids keep counting across tests and no two items in the run share one.
    static uint nextId = 1;
    auto *item = new WindowWidget(nextId++, deviceType, m_parent);
    item->setGeometry(geometry);
    item->show();
    return item;
}

void TestWindowWidget::buttonsSitTopRightAndReport_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("id");
    // Each button is 48x37 and they step 50 px leftwards from a 3 px right margin: close ends at x
    // 397 of the 400 px item, enlarge at 347, restore at 297. The last column is the button id
    // reported on click.
    QTest::newRow("close") << "closeButton" << QRect(QPoint(350, 3), QPoint(397, 39)) << 0;
    QTest::newRow("enlarge") << "enlargeButton" << QRect(QPoint(300, 3), QPoint(347, 39)) << 1;
    QTest::newRow("restore") << "restoreButton" << QRect(QPoint(250, 3), QPoint(297, 39)) << 2;
}

void TestWindowWidget::buttonsSitTopRightAndReport()
{
    QFETCH(QString, button);
    WindowWidget *item = makeItem();
    auto *b = item->findChild<QPushButton *>(button);
    QVERIFY(b);
    QTEST(b->geometry(), "geometry");
    QCOMPARE(b->styleSheet(), QStringLiteral("background:transparent;border:none;"));
    QSignalSpy spy(item, &WindowWidget::onWindowButtonClicked);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // The click report carries the item's window id first and the button id second.
    QCOMPARE(spy.at(0).at(0).toUInt(), item->windowId());
    QTEST(spy.at(0).at(1).toInt(), "id");
    // With all three buttons shown the reserved width is kButtonArea; the fixed type 41 has only
    // the close button and reserves kCloseOnlyButtonArea.
    QCOMPARE(item->buttonArea(), WindowWidget::kButtonArea);
}

void TestWindowWidget::clickWithoutMoveRaisesOnly()
{
    WindowWidget *item = makeItem();
    QSignalSpy raised(item, &WindowWidget::onWindowRaised);
    QSignalSpy resized(item, &WindowWidget::onWindowResize);
    // Press and release at the same point: the item reports a raise with global coordinates in
    // arguments 1 and 2, and with no movement there is no resize report.
    press(item, QPoint(50, 60));
    release(item, QPoint(50, 60));
    QCOMPARE(raised.count(), 1);
    const QPoint global = item->mapToGlobal(QPoint(50, 60));
    QCOMPARE(raised.at(0).at(1).toInt(), global.x());
    QCOMPARE(raised.at(0).at(2).toInt(), global.y());
    QCOMPARE(resized.count(), 0);
}

void TestWindowWidget::dragDeadZone_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("moves");
    // The row names give the offset's x plus y. Sums of 3 and 4 stay inside the dead zone; a sum
    // of 5 starts the drag.
    QTest::newRow("3 pixels") << QPoint(2, 1) << false;
    QTest::newRow("4 pixels") << QPoint(2, 2) << false;
    QTest::newRow("5 pixels") << QPoint(3, 2) << true;
}

void TestWindowWidget::dragDeadZone()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, moves);
    WindowWidget *item = makeItem();
    press(item, QPoint(50, 60));
    move(item, QPoint(50, 60) + offset);
    // Once dragging, the item shifts by the whole offset, not by the part beyond the dead zone.
    QCOMPARE(item->pos(), moves ? QPoint(100, 100) + offset : QPoint(100, 100));
}

void TestWindowWidget::releaseAfterDragReportsMoveTopWhenNotSelected()
{
    // Run once unselected and once selected, each on a fresh item.
    for (bool selected : {false, true}) {
        WindowWidget *item = makeItem();
        item->setSelected(selected);
        QSignalSpy resized(item, &WindowWidget::onWindowResize);
        press(item, QPoint(50, 60));
        move(item, QPoint(70, 90));
        // Resetting the clock and clearing the spy leaves only the release's own report to be
        // counted, not a realtime one from the move.
        WindowWidget::resetRealtimeClock();
        resized.clear();
        release(item, QPoint(20, 30)); // the item moved: same global point as the last move
        // The move from (50, 60) to (70, 90) carried the item 20 right and 30 down from (100,
        // 100).
        QCOMPARE(item->pos(), QPoint(120, 130));
        QCOMPARE(resized.count(), 1);
        QCOMPARE(resized.at(0).at(1).value<RESIZE_DIR>(), RESIZE_MOVE);
        // The third argument of the report is true only when the item is not selected.
        QCOMPARE(resized.at(0).at(2).toBool(), !selected);
    }
}

void TestWindowWidget::secondPressOfDoubleClickDoesNotDrag()
{
    WindowWidget *item = makeItem();
    QSignalSpy dbl(item, &WindowWidget::onWindowDblClicked);
    QSignalSpy resized(item, &WindowWidget::onWindowResize);
    press(item, QPoint(50, 60));
    release(item, QPoint(50, 60));
    press(item, QPoint(50, 60));
    // The double click is reported on the second press itself, before any release.
    QCOMPARE(dbl.count(), 1);
    move(item, QPoint(90, 100));
    release(item, QPoint(90, 100));
    // The drag that follows the second press is ignored: the item stays put and reports nothing.
    QCOMPARE(item->pos(), QPoint(100, 100));
    QCOMPARE(resized.count(), 0);
}

void TestWindowWidget::doubleClickWindowExpires()
{
    WindowWidget *item = makeItem();
    // A 10 ms click interval with a 30 ms wait puts the second press outside the window.
    item->setClickInterval(10);
    QSignalSpy dbl(item, &WindowWidget::onWindowDblClicked);
    press(item, QPoint(50, 60));
    release(item, QPoint(50, 60));
    QTest::qWait(30);
    press(item, QPoint(50, 60));
    QCOMPARE(dbl.count(), 0);
}

void TestWindowWidget::realtimeReportsShareOneClock()
{
    WindowWidget *a = makeItem();
    WindowWidget *b = makeItem(3, QRect(600, 100, 400, 300));
    QSignalSpy fromA(a, &WindowWidget::onWindowResize);
    QSignalSpy fromB(b, &WindowWidget::onWindowResize);
    // A minute-long interval makes every move below fall inside one interval.
    WindowWidget::setRealtimeIntervalMs(60000); // one burst, however slow the machine
    press(a, QPoint(50, 60));
    // The item follows the pointer 10 px per step, so each local point works out to (60, 60): for
    // i = 3 it is (80, 60) - (20, 0). Each step is thus 10 px further in global terms, and the
    // first already clears the dead zone.
    for (int i = 1; i <= 5; ++i)
        move(a, QPoint(50 + 10 * i, 60) - QPoint(10 * (i - 1), 0));
    press(b, QPoint(50, 60));
    move(b, QPoint(80, 60));
    // Six drag steps over two items give a single report, because one clock throttles all items
    // together.
    QCOMPARE(fromA.count() + fromB.count(), 1);
    // The one report came from a, which is not selected, so its third argument is true.
    QCOMPARE(fromA.at(0).at(2).toBool(), true);
    WindowWidget::setRealtimeIntervalMs(WindowWidget::kRealtimeIntervalMs);
    QTest::qWait(WindowWidget::kRealtimeIntervalMs + 5);
    // b has already moved 30 px; taking that off returns to the press point, and the added 40 puts
    // the pointer 40 px past the last move. With the interval elapsed, b reports once.
    move(b, QPoint(80, 60) - QPoint(30, 0) + QPoint(40, 0));
    QCOMPARE(fromB.count(), 1);
}

void TestWindowWidget::noRealtimeReportsOnType32()
{
    WindowWidget *item = makeItem(32);
    QSignalSpy resized(item, &WindowWidget::onWindowResize);
    press(item, QPoint(50, 60));
    move(item, QPoint(80, 60));
    // Type 32 still drags: the 30 px move takes the item from 100 to 130.
    QCOMPARE(item->pos(), QPoint(130, 100));
    QCOMPARE(resized.count(), 0);
    release(item, QPoint(50, 60));
    QCOMPARE(resized.count(), 1); // the release still reports
}

void TestWindowWidget::fixedWindowTypeIgnoresTheMouse()
{
    // Two press-move-release cycles, which on a movable type would drag and double click, neither
    // move type 41 nor emit a raise, resize or double click.
    WindowWidget *item = makeItem(41);
    QSignalSpy raised(item, &WindowWidget::onWindowRaised);
    QSignalSpy resized(item, &WindowWidget::onWindowResize);
    QSignalSpy dbl(item, &WindowWidget::onWindowDblClicked);
    for (int i = 0; i < 2; ++i) {
        press(item, QPoint(50, 60));
        move(item, QPoint(150, 160));
        release(item, QPoint(150, 160));
    }
    QCOMPARE(item->pos(), QPoint(100, 100));
    QCOMPARE(raised.count() + resized.count() + dbl.count(), 0);
    QVERIFY(item->closeButton()->isVisible());
    QVERIFY(!item->enlargeButton()->isVisible());
    QVERIFY(!item->restoreButton()->isVisible());
    QCOMPARE(item->buttonArea(), WindowWidget::kCloseOnlyButtonArea);
}

void TestWindowWidget::pinchGrowsAroundTheCentre()
{
    // A scale of 2 turns 100x60 into 200x120 around the centre (150, 130): left 150 - 100 = 50,
    // top 130 - 60 = 70, so the bottom-right is (249, 189).
    QCOMPARE(WindowWidget::pinchGeometry(QRect(100, 100, 100, 60), 2.0),
             QRect(QPoint(50, 70), QPoint(249, 189)));
    WindowWidget *item = makeItem(3, QRect(100, 100, 100, 60));
    QSignalSpy resized(item, &WindowWidget::onWindowResize);
    item->pinchStarted();
    item->pinchScaled(1.5);
    item->pinchScaled(2.0);
    // Scales are taken against the geometry at pinchStarted, not multiplied together: 1.5 followed
    // by 2.0 ends where 2.0 alone would.
    QCOMPARE(item->geometry(), QRect(QPoint(50, 70), QPoint(249, 189)));
    QCOMPARE(resized.count(), 0);
    item->pinchFinished();
    // The pinch reports nothing while it runs and once when it finishes, as RESIZE_ALL with true
    // in the third argument.
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized.at(0).at(1).value<RESIZE_DIR>(), RESIZE_ALL);
    QCOMPARE(resized.at(0).at(2).toBool(), true);
}

void TestWindowWidget::echoIdleHidesFrameAndTitle()
{
    WindowWidget *item = makeItem();
    item->data().name = QStringLiteral("Cam");
    // True when any pixel in the left 200 px has alpha above 1. That half lies clear of the title
    // buttons, which start at x 250.
    auto leftHalfDrawn = [item] {
        const QImage image = item->grab(QRect(0, 0, 200, 300)).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 1)
                    return true;
        return false;
    };
    QVERIFY(leftHalfDrawn());
    item->setEchoOn(true);
    // With echo on, three idle timer ticks leave idleTicks at 3, and the left half comes out
    // blank: frame, body and title are all hidden.
    for (int i = 0; i < 3; ++i)
        item->slotNoMoveTimerTimeOut();
    QCOMPARE(item->idleTicks(), 3);
    QVERIFY(!leftHalfDrawn());
    QSignalSpy activity(item, &WindowWidget::activity);
    // A move with no button held counts as activity: the idle count returns to 0, activity is
    // emitted once, and the frame is drawn again.
    move(item, QPoint(10, 10), Qt::NoButton);
    QCOMPARE(item->idleTicks(), 0);
    QCOMPARE(activity.count(), 1);
    QVERIFY(leftHalfDrawn());
}

void TestWindowWidget::titleTextStaysReadable_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("selected") << true;
    QTest::newRow("not selected") << false;
}

// Selected or not, the name and geometry stand out from the title band they are drawn on.
void TestWindowWidget::titleTextStaysReadable()
{
    QFETCH(bool, selected);
    WindowWidget *item = makeItem(3, QRect(0, 0, 400, 120));
    item->data().name = QStringLiteral("Camera 1");
    item->setSelected(selected);
    // Converting to ARGB32 makes pixel() return values that qGray can read directly.
    const QImage shot = item->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int brightest = 0;
    // The scan covers the title band below a 2 px top edge, from x 15 to the start of the button
    // area less its 3 px margin, which is where the name and geometry are drawn.
    for (int y = 2; y < WindowWidget::kTitleHeight; ++y)
        for (int x = 15; x < 400 - 3 - item->buttonArea(); ++x)
            brightest = qMax(brightest, qGray(shot.pixel(x, y)));
    // (5, 20) lies left of the text, so it samples the bare title band.
    const int band = qGray(shot.pixel(5, 20));
    // The brightest text pixel must be more than 80 grey levels above the band.
    QVERIFY2(brightest - band > 80,
             qPrintable(QStringLiteral("text %1 on band %2").arg(brightest).arg(band)));
}

void TestWindowWidget::paintsFrameAsATwoPixelPen_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("frame");
    QTest::addColumn<QColor>("title");
    QTest::newRow("selected") << true << QColor(85, 160, 221) << QColor(85, 160, 221, 192);
    QTest::newRow("not selected") << false << QColor(96, 96, 96) << QColor(128, 128, 128, 192);
}

void TestWindowWidget::paintsFrameAsATwoPixelPen()
{
    QFETCH(bool, selected);
    QFETCH(QColor, frame);
    QFETCH(QColor, title);
    WindowWidget *item = makeItem(3, QRect(0, 0, 300, 120));
    item->setSelected(selected);
    const QImage shot = item->grab().toImage().convertToFormat(QImage::Format_ARGB32);

    // Reference: the body and frame as one rectangle drawn with the 2-pixel square-cap pen.
    QImage reference(300, 120, QImage::Format_ARGB32);
    reference.fill(Qt::transparent);
    {
        QPainter p(&reference);
        p.setPen(QPen(frame, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.setBrush(QColor(0, 0, 0, 192));
        // The corners (0, 0) and (297, 117) are those the reference draws with; the compare below
        // checks every pixel of the item against it.
        p.drawRect(QRect(QPoint(0, 0), QPoint(297, 117)));
    }
    // Only the rows under the title band are compared, since the band itself carries text and
    // buttons.
    for (int y = WindowWidget::kTitleHeight + 1; y < 120; ++y)
        for (int x = 0; x < 300; ++x)
            QCOMPARE(shot.pixel(x, y), reference.pixel(x, y));
    // The top-left pixel belongs to the frame pen.
    QCOMPARE(QColor(shot.pixel(0, 0)), frame);
    // The title band lies over the body.
    QImage band(1, 1, QImage::Format_ARGB32);
    // The body colour is painted first and the title colour drawn over it with the default
    // source-over blend; the band pixel at (5, 20) must equal the result.
    band.fill(QColor(0, 0, 0, 192));
    {
        QPainter p(&band);
        p.fillRect(0, 0, 1, 1, title);
    }
    QCOMPARE(shot.pixel(5, 20), band.pixel(0, 0));
}

void TestWindowWidget::buttonsPaintWhatTheirStyleDraws_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("at rest") << "";
    QTest::newRow("pressed") << "pressed";
    QTest::newRow("disabled") << "disabled";
    QTest::newRow("checked") << "checked";
    QTest::newRow("another icon") << "icon";
    QTest::newRow("larger") << "resize";
    QTest::newRow("rule from the parent") << "parent sheet";
    QTest::newRow("rule from the application") << "application sheet";
}

// The title buttons keep their last look between paints; each change must still show exactly
// what a plain push button with the same name, sheet and icon shows.
void TestWindowWidget::buttonsPaintWhatTheirStyleDraws()
{
    QFETCH(QString, change);
    WindowWidget *item = makeItem();
    QPushButton *button = item->closeButton();
    // The plain button copies name, sheet, icon, focus policy and geometry, and shares the parent,
    // so any rule that matches one matches the other.
    auto *plain = new QPushButton(item);
    plain->setObjectName(button->objectName());
    plain->setStyleSheet(button->styleSheet());
    plain->setIcon(button->icon());
    plain->setFocusPolicy(button->focusPolicy());
    plain->setGeometry(button->geometry());
    plain->show();
    const QImage rest = button->grab().toImage();
    // At rest both buttons already draw alike.
    QCOMPARE(rest, plain->grab().toImage());
    // An image filled with the corner colour only; differing from it shows the icon was drawn.
    const QImage blank = [&] {
        QImage image(rest.size(), rest.format());
        image.fill(rest.pixelColor(0, 0));
        return image;
    }();
    QVERIFY(rest != blank); // the icon is there

    // The application sheet is saved here and put back before the compare, since a failing
    // QCOMPARE returns at once and would otherwise leave the sheet set for later rows.
    const QString appSheet = qApp->styleSheet();
    // Each per-button change goes to both buttons, so only the widget's cached look can make them
    // differ.
    for (QPushButton *b : {button, plain}) {
        if (change == QLatin1String("pressed"))
            b->setDown(true);
        if (change == QLatin1String("disabled"))
            b->setEnabled(false);
        if (change == QLatin1String("checked")) {
            b->setCheckable(true);
            b->setChecked(true);
        }
        if (change == QLatin1String("icon"))
            b->setIcon(item->restoreButton()->icon());
        if (change == QLatin1String("resize"))
            b->resize(64, 48);
    }
    // The parent sheet selects by object name, which both buttons share.
    if (change == QLatin1String("parent sheet"))
        item->setStyleSheet(QStringLiteral("QPushButton#closeButton { icon-size: 8px; }"));
    if (change == QLatin1String("application sheet"))
        qApp->setStyleSheet(QStringLiteral("QPushButton { icon-size: 24px; padding: 9px; }"));
    const QImage after = button->grab().toImage();
    const QImage expected = plain->grab().toImage();
    qApp->setStyleSheet(appSheet);
    QCOMPARE(after, expected);
    // For these rows the look must also differ from the resting image; the other rows need only
    // match the plain button.
    if (change == QLatin1String("disabled") || change == QLatin1String("icon") ||
        change.endsWith(QLatin1String("sheet")))
        QVERIFY(after != rest); // the row really changes the look
}

QTEST_MAIN(TestWindowWidget)
#include "tst_windowwidget.moc"
