/*
 * Paints the wall canvas in layers. First comes the latest echo picture, then the physical screen
 * grid and its dashed logical subdivisions, then a red frame on the current cell, then slot or
 * output labels on each screen. Pens and the label font are built once and reused. Label numbering
 * for groups after the first continues from where this widget's paint of the previous group
 * stopped.
 */
#include "ScreenWidget.h"

#include "DeviceTypes.h"
#include "Scaling.h"
#include "WallMath.h"

#include <QPainter>

namespace {

const QColor kGridColour(1, 197, 246);
const QColor kLogicalColour(128, 128, 128);
const QColor kCellColour(255, 0, 0);

const QPen &gridPen()
{
    static const QPen pen(kGridColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

const QPen &logicalPen()
{
    static const QPen pen(kLogicalColour, 1, Qt::DashDotLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

// Label fonts are rebuilt only when the screen size on the canvas changes.
const QFont &labelFont(int pointSize)
{
    // Function-static, so all widgets share one font, rebuilt whenever a different point size is
    // asked for.
    static QFont font;
    static int cached = -1;
    if (cached != pointSize) {
        font = QFont(QStringLiteral("Arial Black"));
        font.setWeight(75);
        font.setBold(true);
        font.setItalic(true);
        font.setPointSize(pointSize);
        cached = pointSize;
    }
    return font;
}

} // namespace

void ScreenWidget::paintEvent(QPaintEvent *)
{
    // A wall with no rows or columns paints nothing, not even the echo.
    if (m_wall.columns <= 0 || m_wall.rows <= 0)
        return;
    QPainter p(this);
    if (m_echoOn) {
        // Only the latest non-null queued picture is kept. It stays shown across paints until echo
        // is turned off.
        for (const QPixmap &picture : qAsConst(m_echoQueue))
            if (!picture.isNull())
                m_echoPicture = picture;
        m_echoQueue.clear();
        if (!m_echoPicture.isNull())
            p.drawPixmap(rect(), m_echoPicture);
    }
    p.setPen(gridPen());
    p.setBrush(Qt::transparent);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (!mappable())
        return; // nothing to scale against: a wall of size 0 shows only its echo
    // Once the echo has been idle too long, only the picture remains.
    if (m_echoOn && m_idleTicks > kIdleHideTicks)
        return;
    paintGrid(p);
    p.setPen(QPen(kCellColour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::transparent);
    if (m_wall.current.isValid())
        p.drawRect(cellRect(false).adjusted(2, 2, -2, -2));
    if (!m_echoOn && WallDevice::showsScreenLabels(m_wall.deviceType))
        paintLabels(p);
}

void ScreenWidget::paintGrid(QPainter &p)
{
    const int W = width(), H = height();
    // Canvas pixels per device pixel on each axis.
    const float sx = float(W) / float(m_wall.wallWidth);
    const float sy = float(H) / float(m_wall.wallHeight);
    const int logRows = m_wall.logicalRows, logCols = m_wall.logicalColumns;
    if (m_wall.isUniformOverWall()) {
        p.setPen(logicalPen());
        for (int k = 1; k < logRows; ++k) {
            // The uniform grid steps by the integer quotient of the wall size. For example, wall
            // width 3840 and 3 logical columns give lines at 1280 and 2560. On a 960-pixel canvas
            // (sx 0.25) those land at x 320 and 640.
            const int y =
                WallMath::truncToInt(float(qint64(k) * (m_wall.wallHeight / logRows)) * sy);
            p.drawLine(0, y, W, y);
        }
        for (int k = 1; k < logCols; ++k) {
            const int x =
                WallMath::truncToInt(float(qint64(k) * (m_wall.wallWidth / logCols)) * sx);
            p.drawLine(x, 0, x, H);
        }
        return;
    }
    qint64 sum = 0;
    // Running sums of row heights place lines only between rows, never on the outer edge.
    for (int r = 0; r + 1 < m_wall.rows; ++r) {
        sum += m_wall.rowHeight(r);
        const int y = WallMath::truncToInt(float(sum) * sy);
        p.drawLine(0, y, W, y);
    }
    sum = 0;
    for (int c = 0; c + 1 < m_wall.columns; ++c) {
        sum += m_wall.columnWidth(c);
        const int x = WallMath::truncToInt(float(sum) * sx);
        p.drawLine(x, 0, x, H);
    }
    p.setPen(logicalPen());
    sum = 0;
    for (int r = 0; r < m_wall.rows; ++r) {
        // Each row is split into logRows equal parts, offset by that row's start. Any remainder of
        // the division falls into the row's last part.
        const int step = m_wall.rowHeight(r) / logRows;
        for (int k = 1; k < logRows; ++k) {
            const int y = WallMath::truncToInt(float(sum + qint64(k) * step) * sy);
            p.drawLine(0, y, W, y);
        }
        sum += m_wall.rowHeight(r);
    }
    sum = 0;
    for (int c = 0; c < m_wall.columns; ++c) {
        const int step = m_wall.columnWidth(c) / logCols;
        for (int k = 1; k < logCols; ++k) {
            const int x = WallMath::truncToInt(float(sum + qint64(k) * step) * sx);
            p.drawLine(x, 0, x, H);
        }
        sum += m_wall.columnWidth(c);
    }
}

void ScreenWidget::paintLabels(QPainter &p)
{
    const int screenWidth = cellRect(false, 0, 0).width();
    // Integer arithmetic first: a 384-pixel screen width gives 25 before the division by dpi.
    const int pointSize = int((screenWidth * 25 / 384) / Scaling::current().dpi);
    if (pointSize <= 0)
        return; // screens too small on the canvas to carry a label
    p.setFont(labelFont(pointSize));
    p.setPen(Qt::darkGray);
    // Clamped to 0–3 so that group + 1 stays within m_labelStart.
    const int group = qBound(0, m_wall.groupIndex, 3);
    int next = 0;
    const QStringList texts = WallDevice::wallLabels(
        m_wall.deviceType, m_wall.rows * m_wall.columns, group == 0 ? 0 : m_labelStart[group],
        m_faultyPorts, m_outputNames, &next);
    // With output names, next only echoes the start, so it is not stored.
    if (m_outputNames.isEmpty())
        m_labelStart[group + 1] = next;
    // Labels fill cells row by row. Cells beyond the label count stay blank.
    for (int k = 0; k < texts.size(); ++k)
        p.drawText(cellRect(false, k / m_wall.columns, k % m_wall.columns), Qt::AlignCenter,
                   texts.at(k));
}
