/*
 * Converts rectangles between device pixels and canvas pixels and works out cells, snapping,
 * enlarging and zoom as free functions over a WallGeometry. Mapping scales by the ratio of canvas
 * size to wall size in float, and each conversion back to int goes through truncToInt, so NaN
 * becomes 0 and out-of-range values saturate. Intermediate edges are kept in qint64 and clamped
 * into int by fromEdges, so rectangles near the int limits do not wrap. The mapping functions
 * return an empty or unchanged rectangle when the canvas or the wall has no area.
 */
#include "WallMath.h"

#include "DeviceTypes.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace WallMath {
namespace {

bool canMap(const QSize &canvas, int wallWidth, int wallHeight)
{
    // Both sizes must be positive; this guards each division by canvas or wall size below.
    return canvas.width() > 0 && canvas.height() > 0 && wallWidth > 0 && wallHeight > 0;
}

int clampInt(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

// Inclusive rectangle from edges that may lie outside the int range.
QRect fromEdges(qint64 l, qint64 t, qint64 r, qint64 b)
{
    return QRect(QPoint(clampInt(l), clampInt(t)), QPoint(clampInt(r), clampInt(b)));
}

qint64 width64(const QRect &r)
{
    // Computed in 64 bits so a rectangle spanning the whole int range does not overflow; a default
    // QRect gives 0.
    return qint64(r.right()) - r.left() + 1;
}
qint64 height64(const QRect &r)
{
    return qint64(r.bottom()) - r.top() + 1;
}

// Walks the widths: the first boundary reached by v, with the boundary before it.
void walk(const QList<int> &sizes, int count, int v, int *index, int *start)
{
    // Column 0 covers values up to and including its width; later columns match once the running
    // sum reaches v. E.g. widths 1920, 1920, 1920 and v 2500: 1920 < 2500, then 3840 >= 2500,
    // giving index 1 starting at 1920. A v past every width gives index n, one past the last
    // column, starting at the total.
    qint64 sum = sizes.value(0, 0);
    if (v <= sum) {
        *index = 0;
        *start = 0;
        return;
    }
    const int n = std::min(count, int(sizes.size()));
    for (int j = 1; j < n; ++j) {
        const qint64 before = sum;
        sum += sizes.at(j);
        if (sum >= v) {
            *index = j;
            *start = clampInt(before);
            return;
        }
    }
    *index = n;
    *start = clampInt(sum);
}

} // namespace

int truncToInt(double value)
{
    // In range, the cast truncates toward zero, so -1.7 gives -1.
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

int align32(int v)
{
    // Rounds to the nearest multiple of the step, with an exact half going down; for a step of 32,
    // 47 becomes 32 and 49 becomes 64. A negative v has a remainder of 0 or less and always moves
    // toward zero, e.g. -49 becomes -32.
    const int m = v % WallDevice::kAlignStep;
    return m <= WallDevice::kAlignStep / 2 ? v - m
                                           : clampInt(qint64(v) - m + WallDevice::kAlignStep);
}

QRect deviceToCanvas(const QRect &device, const QSize &canvas, int wallWidth, int wallHeight)
{
    if (!canMap(canvas, wallWidth, wallHeight))
        return QRect();
    const float sx = float(canvas.width()) / float(wallWidth);
    const float sy = float(canvas.height()) / float(wallHeight);
    // Scales the left edge and the size separately: a 3840-wide wall on a 960-wide canvas gives sx
    // 0.25, so x 1000 with width 1920 lands at 250 with width 480.
    return QRect(truncToInt(float(device.left()) * sx), truncToInt(float(device.top()) * sy),
                 truncToInt(float(width64(device)) * sx), truncToInt(float(height64(device)) * sy));
}

QRect canvasToDevice(const QRect &band, const QSize &canvas, const WallGeometry &g)
{
    if (!canMap(canvas, g.wallWidth, g.wallHeight))
        return QRect();
    const float rx = float(g.wallWidth) / float(canvas.width());
    const float ry = float(g.wallHeight) / float(canvas.height());
    int x = truncToInt(float(band.left()) * rx);
    int w = truncToInt(float(width64(band)) * rx);
    const int y = truncToInt(float(band.top()) * ry);
    const int h = truncToInt(float(height64(band)) * ry);
    // On aligned device types x and width are rounded to the alignment step, so the device
    // receives aligned values however the band was drawn.
    if (WallDevice::isAligned(g.deviceType)) {
        x = align32(x);
        w = align32(w);
    }
    return QRect(x, y, w, h);
}

WallCell cellAt(const WallGeometry &g, const QSize &canvas, const QPoint &point)
{
    WallCell cell;
    if (!canMap(canvas, g.wallWidth, g.wallHeight))
        return cell;
    // The point is scaled into device pixels before any lookup.
    const float dx = float(g.wallWidth) / float(canvas.width()) * float(point.x());
    const float dy = float(g.wallHeight) / float(canvas.height()) * float(point.y());
    // On free-size walls the cells are the physical screens, found by walking their sizes; a point
    // past the last screen gets an index past the lists and an empty rectangle.
    if (g.isFreeSize()) {
        int left = 0, top = 0;
        walk(g.columnWidths, g.columns, truncToInt(dx), &cell.column, &left);
        walk(g.rowHeights, g.rows, truncToInt(dy), &cell.row, &top);
        cell.rect = QRect(QPoint(left, top), QPoint(left + g.columnWidth(cell.column) - 1,
                                                    top + g.rowHeight(cell.row) - 1));
        return cell;
    }
    if (!g.hasGrid())
        return cell;
    // Truncation toward zero puts points up to one cell left of or above the origin into cell 0;
    // only points further out give a negative index and an invalid cell.
    cell.column = truncToInt(dx / float(g.cellWidth()));
    cell.row = truncToInt(dy / float(g.cellHeight()));
    if (!cell.isValid())
        return WallCell();
    cell.rect = g.uniformCellRect(cell.column, cell.row);
    return cell;
}

WallCell nextCell(const WallGeometry &g, const WallCell &cell)
{
    if (!g.hasGrid())
        return cell;
    WallCell next;
    next.column = cell.column + 1;
    // Steps left to right, then top to bottom, wrapping from the last cell to (0, 0); an invalid
    // cell (-1, -1) becomes (0, 0). E.g. in a 3×2 grid, (2, 0) goes to (0, 1) and (2, 1) to (0,
    // 0).
    next.row = std::max(0, cell.row);
    if (next.column >= g.gridColumns()) {
        next.column = 0;
        ++next.row;
    }
    if (next.row >= g.gridRows())
        next.row = 0;
    next.rect = g.uniformCellRect(next.column, next.row);
    return next;
}

QRect cellRect(const WallGeometry &g, const QSize &canvas, bool device, int row, int column)
{
    // Row -1 returns the geometry's current cell instead of a screen; device chooses device or
    // canvas pixels.
    if (row == -1) {
        if (device)
            return g.current.rect;
        return deviceToCanvas(g.current.rect, canvas, g.wallWidth, g.wallHeight);
    }
    const QRect screen = g.screenRect(row, column);
    if (device)
        return screen;
    return deviceToCanvas(screen, canvas, g.wallWidth, g.wallHeight);
}

int screenIndexOfCell(const WallGeometry &g, const WallCell &cell)
{
    // Cells are grouped into physical screens row by row: with 2×2 logical cells per screen and 3
    // screen columns, cell (column 5, row 3) is screen 1 * 3 + 2 = 5.
    return (cell.row / g.logicalRows) * g.columns + cell.column / g.logicalColumns;
}

qint64 snapValue(qint64 v, qint64 step, qint64 threshold, bool *offGrid)
{
    // v is left unchanged when the step is not positive or v is on a multiple. Otherwise offGrid
    // is set and v moves down if the remainder is at most threshold, up if the distance to the
    // next multiple is below threshold, else stays. E.g. step 1920 and threshold 20: 1930 becomes
    // 1920, 3830 becomes 3840, and 2500 stays but is marked off-grid.
    if (step <= 0)
        return v;
    const qint64 m = v % step;
    if (m == 0)
        return v;
    if (offGrid)
        *offGrid = true;
    if (m <= threshold)
        return v - m;
    if (step - m < threshold)
        return v + (step - m);
    return v;
}

QRect snapRect(const WallGeometry &g, const QSize &canvas, const QRect &itemCanvas,
               const QRect &device, int dir)
{
    const int WW = g.wallWidth;
    const int WH = g.wallHeight;
    if (!canMap(canvas, WW, WH))
        return device;
    const float sx = float(canvas.width()) / float(WW);
    const float sy = float(canvas.height()) / float(WH);
    const qint64 l0 = device.left(), t0 = device.top(), r0 = device.right(), b0 = device.bottom();
    const qint64 dw = r0 - l0 + 1;
    const qint64 dh = b0 - t0 + 1;

    // The item's canvas edges are scaled back to device pixels; a move keeps the device size and
    // only takes left and top from the canvas, while a resize takes all four, with right and
    // bottom made exclusive by adding 1.
    qint64 L = truncToInt(float(itemCanvas.left()) / sx);
    qint64 T = truncToInt(float(itemCanvas.top()) / sy);
    qint64 R, B;
    if (dir == RESIZE_MOVE) {
        R = L + dw;
        B = T + dh;
    } else {
        R = truncToInt((float(itemCanvas.right()) + 1.0f) / sx);
        B = truncToInt((float(itemCanvas.bottom()) + 1.0f) / sy);
    }

    bool fL = false, fT = false, fR = false, fB = false;
    if (g.isFreeSize()) {
        // Free-size walls snap to multiples of the first screen's size, then clamp into the wall,
        // marking each clamped edge as off-grid.
        const qint64 sxStep = g.columnWidth(0), syStep = g.rowHeight(0);
        L = snapValue(L, sxStep, kFineSnapThreshold, &fL);
        R = snapValue(R, sxStep, kFineSnapThreshold, &fR);
        T = snapValue(T, syStep, kFineSnapThreshold, &fT);
        B = snapValue(B, syStep, kFineSnapThreshold, &fB);
        // B and R are exclusive: this device keeps the last pixel row and column uncovered.
        if (L < 0) {
            L = 0;
            fL = true;
        }
        if (T < 0) {
            T = 0;
            fT = true;
        }
        if (B >= WH) {
            B = WH - 1;
            fB = true;
        }
        if (R >= WW) {
            R = WW - 1;
            fR = true;
        }
    } else if (g.isUniformOverWall()) {
        // Uniform walls snap to the logical cell size across the whole wall, then pull right and
        // bottom onto the wall's edge when within the fine threshold.
        const qint64 sxStep = WW / g.logicalColumns, syStep = WH / g.logicalRows;
        L = snapValue(L, sxStep, kFineSnapThreshold, &fL);
        R = snapValue(R, sxStep, kFineSnapThreshold, &fR);
        T = snapValue(T, syStep, kFineSnapThreshold, &fT);
        B = snapValue(B, syStep, kFineSnapThreshold, &fB);
        R = snapValue(R, WW, kFineSnapThreshold);
        B = snapValue(B, WH, kFineSnapThreshold);
    } else {
        if (WallDevice::isAligned(g.deviceType)) {
            // Aligned types first round left and right to the alignment step, the flags recording
            // whether each was off it; snapValue below can only turn a flag on.
            fL = L % WallDevice::kAlignStep != 0;
            fR = R % WallDevice::kAlignStep != 0;
            L = align32(clampInt(L));
            R = align32(clampInt(R));
        }
        const qint64 sxStep = g.columnWidth(0) / g.logicalColumns;
        const qint64 syStep = g.rowHeight(0) / g.logicalRows;
        // Display modes 40 and 41 use the wide threshold, every other mode the normal one.
        const qint64 h =
            (g.displayMode == 40 || g.displayMode == 41) ? kWideSnapThreshold : kSnapThreshold;
        L = snapValue(L, sxStep, h, &fL);
        R = snapValue(R, sxStep, h, &fR);
        T = snapValue(T, syStep, h, &fT);
        B = snapValue(B, syStep, h, &fB);
    }

    switch (dir) {
    case RESIZE_MOVE: {
        // A move keeps the size dw×dh: an off-grid left edge makes the right follow from the left,
        // then an off-grid right makes the left follow from the right; top and bottom work alike.
        // E.g. dw 1000, L 1930 snapped to 1920 (fL) and R 2930 kept (fR): rx 2920, lx 1920, giving
        // 1920 to 2919.
        const qint64 rx = fL ? L + dw : R;
        const qint64 lx = fR ? rx - dw : L;
        const qint64 by = fT ? T + dh : B;
        const qint64 ty = fB ? by - dh : T;
        return fromEdges(lx, ty, rx - 1, by - 1);
    }
    case RESIZE_TOP:
        // Resizes keep the undragged edges from the original rectangle and take only the dragged
        // ones from the snapped values; R and B are exclusive, hence the - 1.
        return fromEdges(l0, T, r0, b0);
    case RESIZE_BOTTOM:
        return fromEdges(l0, t0, r0, B - 1);
    case RESIZE_LEFT:
        return fromEdges(L, t0, r0, b0);
    case RESIZE_LEFT | RESIZE_TOP:
        return fromEdges(L, T, r0, b0);
    case RESIZE_LEFT | RESIZE_BOTTOM:
        return fromEdges(L, t0, r0, B - 1);
    case RESIZE_RIGHT:
        return fromEdges(l0, t0, R - 1, b0);
    case RESIZE_RIGHT | RESIZE_TOP:
        return fromEdges(l0, T, R - 1, b0);
    case RESIZE_RIGHT | RESIZE_BOTTOM:
        return fromEdges(l0, t0, R - 1, B - 1);
    case RESIZE_ALL:
        return fromEdges(L, T, R - 1, B - 1);
    default:
        // An unknown direction leaves the rectangle as it was.
        return device;
    }
}

QRect enlargeRect(const WallGeometry &g, const QRect &device)
{
    const qint64 WW = g.wallWidth, WH = g.wallHeight;
    if (!g.hasWall())
        return device;
    // Each edge is pushed outward by kEnlargeReach before growing to the boundaries around it.
    const qint64 L0 = qint64(device.left()) - kEnlargeReach;
    const qint64 T0 = qint64(device.top()) - kEnlargeReach;
    const qint64 R0 = qint64(device.right()) + kEnlargeReach;
    const qint64 B0 = qint64(device.bottom()) + kEnlargeReach;
    qint64 left = 0, right = 0, top = 0, bottom = 0;
    if (g.isFreeSize()) {
        // left adds whole columns that end before L0, right adds columns until it reaches R0. E.g.
        // widths 1920 ×3, a window from 2000 to 2500 and a reach below 80: left becomes 1920 and
        // right 3840.
        for (int i = 0; i < g.columns && i < g.columnWidths.size(); ++i) {
            const qint64 w = g.columnWidths.at(i);
            if (left + w < L0)
                left += w;
            if (right < R0)
                right += w;
        }
        for (int i = 0; i < g.rows && i < g.rowHeights.size(); ++i) {
            const qint64 h = g.rowHeights.at(i);
            if (top + h < T0)
                top += h;
            if (bottom < B0)
                bottom += h;
        }
    } else {
        if (!g.hasGrid())
            return device;
        const qint64 cw = g.cellWidth(), ch = g.cellHeight();
        // Left and top round down to a cell boundary, right and bottom up to the next one (a full
        // cell further when already on one); left and right are made even, and right and bottom
        // pull onto the wall edge when within the fine threshold.
        left = L0 - L0 % cw;
        left -= left % 2;
        right = R0 + cw - R0 % cw;
        right -= right % 2;
        right = snapValue(right, WW, kFineSnapThreshold);
        top = T0 - T0 % ch;
        bottom = B0 + ch - B0 % ch;
        bottom = snapValue(bottom, WH, kFineSnapThreshold);
    }
    left = std::max<qint64>(left, 0);
    top = std::max<qint64>(top, 0);
    // Edges are clamped into the wall and turned back into an inclusive rectangle.
    return fromEdges(left, top, std::min(WW, right) - 1, std::min(WH, bottom) - 1);
}

double zoomFactor(int sliderValue)
{
    // Slider 1 gives 1.0 and each step adds 0.5, so 10 gives 5.5.
    return (sliderValue - 1) * 0.5 + 1.0;
}

QRect zoomRect(double zoom, const QSize &area, int wallWidth, int wallHeight)
{
    const double aw = area.width(), ah = area.height();
    if (!canMap(area, wallWidth, wallHeight))
        return QRect(0, 0, std::max(0, truncToInt(zoom * aw)), std::max(0, truncToInt(zoom * ah)));
    const double WW = wallWidth, WH = wallHeight;
    int w, h;
    // Keeps the wall's aspect ratio at the largest size fitting the area, times zoom, centred in
    // the zoomed area. E.g. a 3840×1080 wall in an 800×600 area at zoom 1 is wider than the area,
    // so w 800, h 225, placed at (0, 187).
    if (WW / WH > aw / ah) {
        w = truncToInt(zoom * aw);
        h = truncToInt(WH * aw / WW * zoom);
    } else {
        h = truncToInt(zoom * ah);
        w = truncToInt(zoom * (WW * ah / WH));
    }
    return QRect(truncToInt((zoom * aw - w) / 2), truncToInt((zoom * ah - h) / 2), w, h);
}

int evenDown(int v)
{
    // Rounds toward zero to an even number: 7 becomes 6, -7 becomes -6.
    return v - v % 2;
}

bool overlaps(const QRect &a, const QRect &b)
{
    // True when the rectangles share a pixel, compared in 64 bits; a rectangle with right < left
    // or bottom < top never overlaps, so a default QRect gives false.
    return qint64(a.left()) <= b.right() && qint64(b.left()) <= a.right() &&
           qint64(a.top()) <= b.bottom() && qint64(b.top()) <= a.bottom() &&
           a.left() <= a.right() && a.top() <= a.bottom() && b.left() <= b.right() &&
           b.top() <= b.bottom();
}

} // namespace WallMath
