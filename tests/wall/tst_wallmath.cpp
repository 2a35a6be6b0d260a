/*
 * Data-driven Qt tests pin the coordinate arithmetic of WallMath. They cover scaling rectangles
 * between wall device pixels and a smaller preview canvas, finding and stepping through grid
 * cells, snapping and enlarging dragged rectangles, and fitting the wall into a zoomed view. Each
 * *_data slot adds named rows of inputs and expected results, and the slot of the same name then
 * runs once per row, fetching that row and comparing the call's result. Walls are built with the
 * WallFixtures helpers geometry, uniform and custom, whose first argument is the device type. The
 * expected numbers double as worked examples of the truncation and rounding rules.
 */
#include "WallFixtures.h"
#include "WallMath.h"

#include <QTest>
#include <climits>

using namespace WallFixtures;

// Registering WallGeometry with the meta-type system is what lets addColumn<WallGeometry> and
// QFETCH use it as a column type in cellAt_data and snapRect_data.
Q_DECLARE_METATYPE(WallGeometry)

class TestWallMath : public QObject
{
    Q_OBJECT
private slots:
    void deviceToCanvas_data();
    void deviceToCanvas();
    void canvasToDevice_data();
    void canvasToDevice();
    void cellAt_data();
    void cellAt();
    void nextCellWrapsRowByRow();
    void screenIndexOfCell();
    void snapRect_data();
    void snapRect();
    void enlargeRect_data();
    void enlargeRect();
    void zoomRect_data();
    void zoomRect();
    void zoomFactor();
    void align32_data();
    void align32();
};

void TestWallMath::deviceToCanvas_data()
{
    QTest::addColumn<QRect>("device");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QSize>("wall");
    QTest::addColumn<QRect>("expected");
    // Scale is canvas over wall, 1600/7680 horizontally: x 1920 becomes 400 and width 1920 becomes
    // 400, while the height keeps its full 225 because 225/1080 times 1080 is 225.
    QTest::newRow("second screen of a 7680-wide wall")
        << QRect(1920, 0, 1920, 1080) << QSize(1600, 225) << QSize(7680, 1080)
        << QRect(400, 0, 400, 225);
    // 1920*1000/5760 is 333.3 and 540*300/1080 is exactly 150, so the fractional part is dropped
    // rather than rounded.
    QTest::newRow("truncated toward zero") << QRect(1920, 540, 1920, 540) << QSize(1000, 300)
                                           << QSize(5760, 1080) << QRect(333, 150, 333, 150);
    // -100*1000/5760 is -17.4, which becomes -17 (toward zero, not down to -18); the width
    // 200*1000/5760 = 34.7 becomes 34.
    QTest::newRow("negative left truncates toward zero")
        << QRect(-100, 0, 200, 1080) << QSize(1000, 300) << QSize(5760, 1080)
        << QRect(-17, 0, 34, 300);
    // The right edge INT_MAX-1 gives a width of INT_MAX at scale 1; the result must keep that
    // width instead of wrapping negative during the multiplication.
    QTest::newRow("huge rectangle is clamped, not overflowed")
        << QRect(QPoint(0, 0), QPoint(INT_MAX - 1, 1079)) << QSize(1920, 1080) << QSize(1920, 1080)
        << QRect(0, 0, INT_MAX, 1080);
    // A zero wall width would divide by zero, so the expected result is the null QRect.
    QTest::newRow("zero-size wall maps to nothing")
        << QRect(0, 0, 100, 100) << QSize(1920, 1080) << QSize(0, 1080) << QRect();
}

void TestWallMath::deviceToCanvas()
{
    QFETCH(QRect, device);
    QFETCH(QSize, canvas);
    QFETCH(QSize, wall);
    QFETCH(QRect, expected);
    // The wall size is passed as two ints, so the QSize column is split here.
    QCOMPARE(WallMath::deviceToCanvas(device, canvas, wall.width(), wall.height()), expected);
}

// The canvas used by canvasToDevice is 960x540 over a 1920x1080 wall, so each value doubles before
// any alignment.
void TestWallMath::canvasToDevice_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QRect>("band");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("plain type") << 3 << QRect(0, 0, 100, 50) << QRect(0, 0, 200, 100);
    // x 10 doubles to 20, whose remainder 20 exceeds 16 and rounds up to 32; width 200 has
    // remainder 8 and rounds down to 192. Height is not aligned.
    QTest::newRow("aligned type rounds x and width to 32")
        << 2 << QRect(10, 0, 100, 50) << QRect(32, 0, 192, 100);
    // x 8 doubles to 16, exactly half of 32, which rounds down to 0, matching the align32 rows at
    // the end.
    QTest::newRow("aligned type, remainder 16 rounds down")
        << 2 << QRect(8, 0, 100, 50) << QRect(0, 0, 192, 100);
}

void TestWallMath::canvasToDevice()
{
    QFETCH(int, deviceType);
    QFETCH(QRect, band);
    QFETCH(QRect, expected);
    // A single 1920x1080 screen, so the only difference between the rows is the device type.
    const WallGeometry g = geometry(deviceType, uniform(1, 1, 1920, 1080));
    QCOMPARE(WallMath::canvasToDevice(band, QSize(960, 540), g), expected);
}

// Each row maps a canvas point to a wall cell, reporting its column, its row and its device
// rectangle; -1 and a null rectangle mean no cell.
void TestWallMath::cellAt_data()
{
    QTest::addColumn<WallGeometry>("wall");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QRect>("rect");
    // Two by two screens make a 3840x2160 wall; with the 960x540 canvas one canvas pixel is four
    // device pixels.
    const WallGeometry twoByTwo = geometry(3, uniform(2, 2, 1920, 1080));
    QTest::newRow("uniform, first cell")
        << twoByTwo << QSize(960, 540) << QPoint(10, 10) << 0 << 0 << QRect(0, 0, 1920, 1080);
    // (500, 300) scales to (2000, 1200), past both 1920 and 1080, so the second column and row.
    QTest::newRow("uniform, last cell") << twoByTwo << QSize(960, 540) << QPoint(500, 300) << 1 << 1
                                        << QRect(1920, 1080, 1920, 1080);
    // Wall 3840x1080 over a 384x108 canvas is scale 10; each screen split 2x2 gives 960x540 cells,
    // and (3000, 600) lands in column 3000/960 = 3 and row 600/540 = 1.
    QTest::newRow("logical split of each screen")
        << geometry(3, uniform(2, 1, 1920, 1080, 2, 2)) << QSize(384, 108) << QPoint(300, 60) << 3
        << 1 << QRect(2880, 540, 960, 540);
    // Widths 1000+2000 and heights 600+600 make a 3000x1200 wall cut into 3 by 2 equal cells of
    // 1000x600, ignoring the custom widths; (150, 70) at scale 10 is (1500, 700), so column 1 and
    // row 1.
    QTest::newRow("display mode 42 grid over the whole wall")
        << geometry(3, custom({1000, 2000}, {600, 600}, 3, 2)) << QSize(300, 120) << QPoint(150, 70)
        << 1 << 1 << QRect(1000, 600, 1000, 600);
    const WallGeometry freeSize = geometry(200, custom({1920, 1280, 1920}, {1080, 720}, 1, 1, 0));
    // At scale 10, (200, 120) becomes (2000, 1200); walking the widths 1920 then 1280 and heights
    // 1080 then 720 puts it in the second column and row.
    QTest::newRow("free size walks the widths") << freeSize << QSize(512, 180) << QPoint(200, 120)
                                                << 1 << 1 << QRect(1920, 1080, 1280, 720);
    // (192, 0) scales to exactly 1920, the shared edge, which still counts as the first screen.
    QTest::newRow("free size, a boundary belongs to the left screen")
        << freeSize << QSize(512, 180) << QPoint(192, 0) << 0 << 0 << QRect(0, 0, 1920, 1080);
    QTest::newRow("zero-size screens select nothing")
        << geometry(3, uniform(2, 2, 0, 0)) << QSize(960, 540) << QPoint(10, 10) << -1 << -1
        << QRect();
    // A 2x2 pixel screen split 4 by 4 would need half-pixel cells, so no cell is returned.
    QTest::newRow("more cells than pixels select nothing")
        << geometry(3, uniform(1, 1, 2, 2, 4, 4)) << QSize(960, 540) << QPoint(10, 10) << -1 << -1
        << QRect();
}

void TestWallMath::cellAt()
{
    QFETCH(WallGeometry, wall);
    QFETCH(QSize, canvas);
    QFETCH(QPoint, point);
    const WallCell cell = WallMath::cellAt(wall, canvas, point);
    // QTEST compares against the current row's column of that name, so no separate QFETCH is
    // needed.
    QTEST(cell.column, "column");
    QTEST(cell.row, "row");
    QTEST(cell.rect, "rect");
}

// Starting from the first cell of a 2x2 wall, nextCell moves right, then to the start of the next
// row, and after the last cell wraps to the first with its rectangle recomputed.
void TestWallMath::nextCellWrapsRowByRow()
{
    const WallGeometry g = geometry(3, uniform(2, 2, 1920, 1080));
    WallCell cell = WallMath::cellAt(g, QSize(960, 540), QPoint(10, 10));
    const QList<QPoint> expected = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
    for (const QPoint &p : expected) {
        cell = WallMath::nextCell(g, cell);
        QCOMPARE(QPoint(cell.column, cell.row), p);
    }
    QCOMPARE(cell.rect, QRect(0, 0, 1920, 1080));
}

// Two by two screens each split 2 by 2 give cell columns and rows 0 to 3. Column 3 and row 1 sit
// on screen column 1 and row 0, index 0*2+1 = 1; row 2 moves to screen row 1, index 1*2+1 = 3, so
// screens are numbered row by row.
void TestWallMath::screenIndexOfCell()
{
    const WallGeometry g = geometry(3, uniform(2, 2, 1920, 1080, 2, 2));
    WallCell cell;
    cell.column = 3;
    cell.row = 1;
    QCOMPARE(WallMath::screenIndexOfCell(g, cell), 1);
    cell.row = 2;
    QCOMPARE(WallMath::screenIndexOfCell(g, cell), 3);
}

// The canvas equals the wall in size, so item coordinates are device coordinates at scale 1; dir
// selects which edges the drag moved.
void TestWallMath::snapRect_data()
{
    QTest::addColumn<WallGeometry>("wall");
    QTest::addColumn<QRect>("item"); // canvas geometry; the canvas is as large as the wall
    QTest::addColumn<QRect>("device");
    QTest::addColumn<int>("dir");
    QTest::addColumn<QRect>("expected");
    const WallGeometry plain = geometry(3, uniform(1, 1, 1920, 1080));
    const QRect half(0, 0, 960, 540);
    // A left edge 20 pixels from the screen edge at 0 is inside the 48 pixel threshold, so the
    // rectangle moves back to 0.
    QTest::newRow("20 off the boundary snaps back (48)")
        << plain << QRect(20, 0, 960, 540) << half << int(RESIZE_MOVE) << half;
    QTest::newRow("60 off the boundary stays")
        << plain << QRect(60, 0, 960, 540) << half << int(RESIZE_MOVE) << QRect(60, 0, 960, 540);
    QTest::newRow("display mode 40 widens the threshold to 96")
        << geometry(3, uniform(1, 1, 1920, 1080, 1, 1, 40)) << QRect(60, 0, 960, 540) << half
        << int(RESIZE_MOVE) << half;
    // The right edge 1889 lies within 48 of 1920, but the left edge 930 is far from any boundary,
    // and the rectangle stays where it was dropped.
    QTest::newRow("an off-grid left edge wins over a snapped right edge")
        << plain << QRect(930, 0, 960, 540) << half << int(RESIZE_MOVE) << QRect(930, 0, 960, 540);
    // Right and bottom edges are 20 short of 1920 and 1080, so both snap out to the full screen.
    QTest::newRow("bottom-right resize snaps both edges")
        << plain << QRect(QPoint(0, 0), QPoint(1899, 1059)) << half << 10
        << QRect(0, 0, 1920, 1080);
    // The result here is the device argument, not the item rectangle.
    QTest::newRow("unknown direction leaves the rectangle")
        << plain << QRect(100, 100, 300, 300) << half << 99 << half;
    const WallGeometry mode42 = geometry(3, custom({1920, 1920}, {1080}, 7, 7));
    // Wall 3840x1080; the right edge 3819 is 20 short of the last pixel 3839, so it moves there
    // while the item's top-left is kept.
    QTest::newRow("mode 42: right edge within 32 of the wall ends at the wall")
        << mode42 << QRect(QPoint(100, 100), QPoint(3819, 599))
        << QRect(QPoint(100, 100), QPoint(1099, 599)) << int(RESIZE_RIGHT)
        << QRect(QPoint(100, 100), QPoint(3839, 599));
    QTest::newRow("mode 42: bottom edge within 32 of the wall ends at the wall")
        << mode42 << QRect(QPoint(100, 100), QPoint(1099, 1069))
        << QRect(QPoint(100, 100), QPoint(1099, 599)) << int(RESIZE_BOTTOM)
        << QRect(QPoint(100, 100), QPoint(1099, 1079));
    const WallGeometry freeSize = geometry(200, custom({1920, 1280}, {1080}, 1, 1, 0));
    // The wall is 3200x1080; the negative corner snaps to 0 and the far corner is limited to 3198
    // and 1078, one short of the wall's last pixel.
    QTest::newRow("free size: snaps at 32 and clamps to the wall, last pixel uncovered")
        << freeSize << QRect(QPoint(-10, -10), QPoint(3300, 1200)) << QRect(0, 0, 1000, 500)
        << int(RESIZE_ALL) << QRect(QPoint(0, 0), QPoint(3198, 1078));
    QTest::newRow("free size: negative left snaps to 0")
        << freeSize << QRect(-50, -40, 1000, 500) << QRect(0, 0, 1000, 500) << int(RESIZE_MOVE)
        << QRect(0, 0, 1000, 500);
    // x 100 has remainder 4 and aligns down to 96, which is farther than 48 from 0, so no snap
    // follows.
    QTest::newRow("aligned type: left and right on 32 first")
        << geometry(2, uniform(2, 2, 1920, 1080)) << QRect(100, 0, 960, 540) << half
        << int(RESIZE_MOVE) << QRect(96, 0, 960, 540);
    // Splitting a 1920 wide screen into 4000 columns leaves no usable grid, so the 20 pixel offset
    // that snaps in the first row stays.
    QTest::newRow("no grid: moves without snapping")
        << geometry(3, uniform(1, 1, 1920, 1080, 4000, 1)) << QRect(20, 0, 960, 540) << half
        << int(RESIZE_MOVE) << QRect(20, 0, 960, 540);
}

void TestWallMath::snapRect()
{
    QFETCH(WallGeometry, wall);
    QFETCH(QRect, item);
    QFETCH(QRect, device);
    QFETCH(int, dir);
    // Using the wall size as canvas size keeps the item coordinates unscaled.
    const QSize canvas(wall.wallWidth, wall.wallHeight);
    QTEST(WallMath::snapRect(wall, canvas, item, device, dir), "expected");
}

// enlargeRect grows a device rectangle to the cell that holds it, then to neighbouring cells, and
// stops at the wall.
void TestWallMath::enlargeRect_data()
{
    QTest::addColumn<WallGeometry>("wall");
    QTest::addColumn<QRect>("device");
    QTest::addColumn<QRect>("expected");
    const WallGeometry two = geometry(3, uniform(2, 1, 1920, 1080));
    QTest::newRow("inside one screen grows to the screen")
        << two << QRect(QPoint(100, 100), QPoint(800, 500)) << QRect(0, 0, 1920, 1080);
    QTest::newRow("a whole screen grows by the next cell")
        << two << QRect(0, 0, 1920, 1080) << QRect(0, 0, 3840, 1080);
    QTest::newRow("the whole wall stays")
        << two << QRect(0, 0, 3840, 1080) << QRect(0, 0, 3840, 1080);
    // The middle screen of three grows on both sides at once and covers the whole row.
    QTest::newRow("middle of three becomes the row")
        << geometry(3, uniform(3, 1, 1920, 1080)) << QRect(1920, 0, 1920, 1080)
        << QRect(0, 0, 5760, 1080);
    // Both corners fall in the 1280 wide second column and the 720 high second row, so the result
    // is exactly that cell, 1920..3199 by 1080..1799.
    QTest::newRow("free size walks the widths")
        << geometry(200, custom({1920, 1280, 1920}, {1080, 720}, 1, 1, 0))
        << QRect(QPoint(2000, 1100), QPoint(2500, 1500))
        << QRect(QPoint(1920, 1080), QPoint(3199, 1799));
    // A zero screen width leaves no grid and the rectangle comes back untouched.
    QTest::newRow("no grid: unchanged") << geometry(3, uniform(2, 1, 0, 1080))
                                        << QRect(10, 10, 100, 100) << QRect(10, 10, 100, 100);
}

void TestWallMath::enlargeRect()
{
    QFETCH(WallGeometry, wall);
    QFETCH(QRect, device);
    QTEST(WallMath::enlargeRect(wall, device), "expected");
}

// zoomRect fits the wall into the area keeping its aspect, scales by the zoom and centres it.
void TestWallMath::zoomRect_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("wall");
    QTest::addColumn<QRect>("expected");
    // 1600/7680 gives a height of 225; (900-225)/2 = 337.5 truncates to 337.
    QTest::newRow("wide wall letterboxed")
        << 1.0 << QSize(1600, 900) << QSize(7680, 1080) << QRect(0, 337, 1600, 225);
    // Area 8800x4950 at 5.5 times; height 225*5.5 = 1237.5 becomes 1237 and y = (4950-1237)/2 =
    // 1856.5 becomes 1856.
    QTest::newRow("value 10 is 5.5 times, centred")
        << 5.5 << QSize(1600, 900) << QSize(7680, 1080) << QRect(0, 1856, 8800, 1237);
    // Height limits: 1920*900/2160 = 800 wide, centred at (1600-800)/2 = 400.
    QTest::newRow("tall wall pillarboxed")
        << 1.0 << QSize(1600, 900) << QSize(1920, 2160) << QRect(400, 0, 800, 900);
    QTest::newRow("no wall fills the area")
        << 1.0 << QSize(1600, 900) << QSize(0, 0) << QRect(0, 0, 1600, 900);
}

void TestWallMath::zoomRect()
{
    QFETCH(double, zoom);
    QFETCH(QSize, area);
    QFETCH(QSize, wall);
    QTEST(WallMath::zoomRect(zoom, area, wall.width(), wall.height()), "expected");
}

// The values fit 1 + (v-1)/2: 2 gives 1.5 and 10 gives 5.5.
void TestWallMath::zoomFactor()
{
    QCOMPARE(WallMath::zoomFactor(1), 1.0);
    QCOMPARE(WallMath::zoomFactor(2), 1.5);
    QCOMPARE(WallMath::zoomFactor(10), 5.5);
}

// align32 rounds to the nearest multiple of 32, a remainder of exactly 16 going down.
void TestWallMath::align32_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("on grid") << 64 << 64;
    QTest::newRow("16 rounds down") << 80 << 64;
    QTest::newRow("17 rounds up") << 81 << 96;
    // -40 % 32 is -8 in C++, a magnitude under 16, so the value drops to -32.
    QTest::newRow("negative keeps the sign of the remainder") << -40 << -32;
}

void TestWallMath::align32()
{
    QFETCH(int, value);
    QTEST(WallMath::align32(value), "expected");
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp; the main needs no
// GUI.
QTEST_GUILESS_MAIN(TestWallMath)
#include "tst_wallmath.moc"
