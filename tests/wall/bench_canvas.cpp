// Painting and dragging on a large wall: prints milliseconds per paint and per drag step, and
// leaves a picture of a small wall with overlapping windows for a look by eye.
#include "ScreenWidget.h"
#include "WallFixtures.h"
#include "WindowWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>

namespace {

// Empties the canvas and refills it with count windows. The x and y steps of 997 and 613 wrap
// modulo the wall size less 2400 and 1400, which are the largest width (1920 + 2 × 240) and height
// (1080 + 270) the loop makes, so no window crosses the right or bottom edge. Window i gets
// identifier i + 1.
void fill(ScreenWidget &canvas, int count)
{
    canvas.removeAllWindows();
    // Delivers pending deferred deletions now, so widgets queued for deletion are destroyed here
    // and not inside a timed paint.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int WW = canvas.wall().wallWidth, WH = canvas.wall().wallHeight;
    for (int i = 0; i < count; ++i) {
        const int x = (i * 997) % (WW - 2400);
        const int y = (i * 613) % (WH - 1400);
        canvas.addWindow(QStringLiteral("Camera %1").arg(i + 1), i + 1, i + 1, 0,
                         QRect(x, y, 1920 + (i % 3) * 240, 1080 + (i % 2) * 270));
    }
    // Identifiers run from 1 to count, so this selects the window added last.
    canvas.selectWindow(uint(count));
}

// Returns the median time in milliseconds over rounds full renders into an offscreen image. The
// white fill happens before the timer starts, so only the render is measured.
double paintMs(ScreenWidget &canvas, int rounds)
{
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        image.fill(Qt::white);
        QElapsedTimer t;
        t.start();
        canvas.render(&image);
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    // For 30 rounds this is index 15, the upper of the two middle values.
    return times.at(times.size() / 2);
}

// Moves the middle window through a repeating pattern of offsets (x cycles every 200 steps, y
// moves in steps of 3 within 120) and reports each move to the canvas as a RESIZE_MOVE. Returns
// the mean milliseconds per step.
double dragStepMs(ScreenWidget &canvas, int steps)
{
    WindowWidget *item = canvas.windows().at(canvas.windows().size() / 2);
    const QPoint start = item->pos();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < steps; ++i) {
        item->move(start + QPoint(i % 200, (i * 3) % 120));
        canvas.on_windowResize(item->windowId(), RESIZE_MOVE, true);
    }
    return t.nsecsElapsed() / 1e6 / steps;
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, because the platform plugin is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScreenWidget canvas;
    canvas.resize(1920, 1080);
    canvas.setScreenGroup(3, 0, WallFixtures::uniform(4, 4, 3840, 2160));
    canvas.show();
    for (int n : {16, 64, 256}) {
        fill(canvas, n);
        paintMs(canvas, 3); // warm caches
        std::printf("paint  %3d windows: %7.3f ms (median of 30)\n", n, paintMs(canvas, 30));
    }
    // Runs on the 256 windows left by the last fill.
    std::printf("drag step 256 windows: %7.4f ms (mean of 2000)\n", dragStepMs(canvas, 2000));

    // A small wall for the eye.
    ScreenWidget shot;
    shot.resize(960, 540);
    shot.setScreenGroup(3, 0, WallFixtures::uniform(2, 2, 1920, 1080, 2, 1));
    shot.show();
    shot.addWindow(QStringLiteral("Camera 1"), 1, 1, 0, QRect(0, 0, 1920, 1080));
    shot.addWindow(QStringLiteral("Weather Radar"), 2, 2, 0, QRect(1440, 540, 1600, 900));
    shot.addWindow(QStringLiteral("PC-Control"), 3, 3, 0, QRect(1920, 1080, 1920, 1080));
    WindowWidget *media =
        shot.addWindow(QStringLiteral("Signage"), 4, 4, 0, QRect(200, 1200, 1400, 800));
    media->data().resourceNames =
        QStringList{QStringLiteral("intro.mp4"), QStringLiteral("menu.jpg")};
    shot.selectWindow(2);
    shot.raiseToTop(2);
    shot.selectCellAt(700, 100);
    const QString path = QStringLiteral("/tmp/zel_wall_canvas.png");
    QImage picture(shot.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(32, 36, 44));
    shot.render(&picture);
    picture.save(path);
    std::printf("screenshot: %s\n", qPrintable(path));
    return 0;
}
