#pragma once

#include "WallGeometry.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// The arithmetic that ties device pixels to canvas pixels and to the cell grid. Scale factors
// are single-precision floats and results are truncated toward zero, so the canvas lands on
// exactly the pixels the device expects. Values from the device are used as given; products are
// clamped to the int range instead of overflowing. A wall or canvas of size 0 maps to nothing.
namespace WallMath {

constexpr int kSnapThreshold = 48;     // ordinary walls
constexpr int kWideSnapThreshold = 96; // display modes 40 and 41
constexpr int kFineSnapThreshold = 32; // free-size walls, display mode 42, wall edges
constexpr int kEnlargeReach = 16;      // enlarge looks this far beyond each edge
constexpr int kRestoreHistoryLimit = 10;

// trunc(value) clamped into the int range.
int truncToInt(double value);

// Rounds v to the multiple of 32 nearest to it, halves (16) downwards; remainder keeps v's sign.
int align32(int v);

QRect deviceToCanvas(const QRect &device, const QSize &canvas, int wallWidth, int wallHeight);
// A canvas rectangle (the rubber band) in device pixels; aligned types align x and width.
QRect canvasToDevice(const QRect &band, const QSize &canvas, const WallGeometry &g);

// The cell under a canvas point; invalid when the wall has no grid.
WallCell cellAt(const WallGeometry &g, const QSize &canvas, const QPoint &point);
// The next cell in reading order, wrapping; free-size walls are treated as their uniform grid.
WallCell nextCell(const WallGeometry &g, const WallCell &cell);
// With row -1 the current cell, else physical screen (row, column); device or canvas pixels.
QRect cellRect(const WallGeometry &g, const QSize &canvas, bool device, int row, int column);
// Physical screen index, in reading order, of the current cell.
int screenIndexOfCell(const WallGeometry &g, const WallCell &cell);

// Snaps one value to a grid of step s: remainders up to h move down, gaps below h move up.
// Sets *offGrid when v was not on the grid. A step of 0 or less leaves v alone.
qint64 snapValue(qint64 v, qint64 step, qint64 threshold, bool *offGrid = nullptr);

// The device rectangle for a window whose item now covers itemCanvas on the canvas, after a
// move (RESIZE_MOVE keeps the size) or edge drag, snapped to the wall's grid.
QRect snapRect(const WallGeometry &g, const QSize &canvas, const QRect &itemCanvas,
               const QRect &device, int dir);

// The window grown outward to the next cell boundaries at least 16 pixels beyond each edge,
// clamped to the wall. Unchanged when the wall has no grid.
QRect enlargeRect(const WallGeometry &g, const QRect &device);

// Canvas rectangle for slider value v in an area of aw x ah (relative to the area's origin).
double zoomFactor(int sliderValue);
QRect zoomRect(double zoom, const QSize &area, int wallWidth, int wallHeight);

// Dock values: odd values lose 1.
int evenDown(int v);

// Whether the two inclusive rectangles share a pixel; degenerate rectangles never do.
bool overlaps(const QRect &a, const QRect &b);

} // namespace WallMath
