/*
 * Paints a scaled picture of a wall for the echo view and encodes it as JPEG. render scales wall
 * coordinates by separate x and y factors into the size from echoPictureSize and fills each screen
 * cell. It then draws every window in list order, so later windows cover earlier ones, and finally
 * draws the inner bezel lines on top. Labels are drawn only when a QGuiApplication exists.
 */
#include "EchoRenderer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>

namespace wallsim {
namespace {

const QColor kBarColours[] = {Qt::white,   Qt::yellow, Qt::cyan, Qt::green,
                              Qt::magenta, Qt::red,    Qt::blue, Qt::black};

void drawPattern(QPainter &p, const QRect &r, int seed)
{
    const int bars = 8;
    for (int i = 0; i < bars; ++i) {
        // Bar edges come from integer division, so a 100-pixel-wide window gets edges at 0, 12,
        // 25, 37, 50, 62, 75, 87 and 100, and the last bar ends exactly at the window's right
        // edge.
        const int x0 = r.left() + r.width() * i / bars;
        const int x1 = r.left() + r.width() * (i + 1) / bars;
        // The seed rotates the colour order, so windows showing different sources start with
        // different bars.
        QColor c = kBarColours[(i + seed) % bars];
        p.fillRect(QRect(x0, r.top(), x1 - x0, r.height()), c.darker(130));
    }
}

} // namespace

QImage EchoRenderer::render(const Wall &wall, const QList<Source> &sources)
{
    const QSize size = echoPictureSize(wall);
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(20, 24, 32));
    const double sx = double(size.width()) / qMax(1, wall.width());
    const double sy = double(size.height()) / qMax(1, wall.height());
    // Scaling the exclusive edges and then subtracting one keeps neighbours from overlapping. With
    // sx 0.5, columns 0 to 1919 and 1920 to 3839 map to 0 to 959 and 960 to 1919.
    const auto scaled = [&](const QRect &r) {
        return QRect(QPoint(int(r.left() * sx), int(r.top() * sy)),
                     QPoint(int((r.right() + 1) * sx) - 1, int((r.bottom() + 1) * sy) - 1));
    };
    // Text needs the font database of a GUI application; without one the picture has none.
    const bool canDrawText = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    QPainter p(&image);
    const QList<int> widths = wall.columnWidths();
    const QList<int> heights = wall.rowHeights();
    int top = 0;
    for (int h : heights) {
        int left = 0;
        for (int w : widths) {
            const QRect screen = scaled(QRect(left, top, w, h));
            p.fillRect(screen, QColor(36, 42, 56));
            p.setPen(QPen(QColor(90, 100, 120), 2));
            p.drawRect(screen.adjusted(1, 1, -1, -1));
            left += w;
        }
        top += h;
    }
    for (const Window &win : wall.windows) {
        const QRect r = scaled(win.rect);
        drawPattern(p, r, win.videoId);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (!canDrawText)
            continue;
        QString label = win.name;
        for (const Source &s : sources) {
            // The window's own name wins; the source name is used only when that name is empty.
            if (s.id == win.videoId && label.isEmpty())
                label = s.name;
        }
        QFont font = p.font();
        // Text is an eighth of the window height, kept between 10 and 40 pixels; a 240-pixel-tall
        // window gets 30-pixel text.
        font.setPixelSize(qBound(10, r.height() / 8, 40));
        p.setFont(font);
        const QRect band(r.left(), r.center().y() - font.pixelSize(), r.width(),
                         font.pixelSize() * 2);
        p.fillRect(band, QColor(0, 0, 0, 160));
        p.setPen(Qt::white);
        p.drawText(band, Qt::AlignCenter, label);
    }
    // The bezels stay visible over the windows, as on a real wall.
    p.setPen(QPen(QColor(10, 10, 12), 2));
    int edge = 0;
    // Only inner edges are drawn, so n columns give n - 1 lines.
    for (int i = 0; i + 1 < widths.size(); ++i) {
        edge += widths.at(i);
        p.drawLine(int(edge * sx), 0, int(edge * sx), size.height());
    }
    edge = 0;
    for (int i = 0; i + 1 < heights.size(); ++i) {
        edge += heights.at(i);
        p.drawLine(0, int(edge * sy), size.width(), int(edge * sy));
    }
    p.end();
    return image;
}

QByteArray EchoRenderer::renderJpeg(const Wall &wall, const QList<Source> &sources)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    render(wall, sources).save(&buffer, "JPG", kJpegQuality);
    return bytes;
}

} // namespace wallsim
