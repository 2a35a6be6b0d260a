/*
 * Builds a wall's geometry from a screen-group record and derives the cell grid and the physical
 * screen rectangles from it, all in device pixels. fromGroup copies the record and sums the first
 * rows and columns sizes into the wall size; every other method computes on demand from the public
 * fields, so changing a field later changes each derived value.
 */
#include "WallGeometry.h"

#include "DeviceTypes.h"

#include <algorithm>
#include <climits>

namespace {

// Sums at most count entries in 64 bits and clamps into int, so large sizes saturate instead of
// wrapping; a count of 0 or less gives 0.
int clampedSum(const QList<int> &values, int count)
{
    qint64 sum = 0;
    for (int i = 0; i < count && i < values.size(); ++i)
        sum += values.at(i);
    return int(std::clamp<qint64>(sum, INT_MIN, INT_MAX));
}

} // namespace

WallGeometry WallGeometry::fromGroup(int deviceType, int groupIndex, const S_SCREEN_GROUP &group)
{
    WallGeometry g;
    g.deviceType = deviceType;
    g.groupIndex = groupIndex;
    g.rows = group.rows;
    g.columns = group.columns;
    // Forced to at least 1 so gridColumns and gridRows stay at least 1 and cellWidth and
    // cellHeight can divide by them.
    g.logicalRows = std::max(1, group.logicalRows);
    g.logicalColumns = std::max(1, group.logicalColumns);
    g.displayMode = group.displayMode;
    g.columnWidths = group.columnWidths;
    g.rowHeights = group.rowHeights;
    g.wallWidth = clampedSum(group.columnWidths, group.columns);
    g.wallHeight = clampedSum(group.rowHeights, group.rows);
    return g;
}

bool WallGeometry::isFreeSize() const
{
    return WallDevice::isFreeSize(deviceType);
}

bool WallGeometry::isUniformOverWall() const
{
    return displayMode == WallDevice::kUniformGridDisplayMode;
}

int WallGeometry::gridColumns() const
{
    // Uniform mode cuts the whole wall by the logical counts; otherwise each screen is cut, e.g. 2
    // logical columns over 3 screens give 6 grid columns.
    return isUniformOverWall() ? logicalColumns : logicalColumns * std::max(1, columns);
}

int WallGeometry::gridRows() const
{
    return isUniformOverWall() ? logicalRows : logicalRows * std::max(1, rows);
}

int WallGeometry::cellWidth() const
{
    // Integer division: a 1920-wide wall in 7 grid columns gives cells of 274, leaving 2 pixels
    // past the last cell.
    return wallWidth > 0 ? wallWidth / gridColumns() : 0;
}

int WallGeometry::cellHeight() const
{
    return wallHeight > 0 ? wallHeight / gridRows() : 0;
}

bool WallGeometry::hasGrid() const
{
    return cellWidth() > 0 && cellHeight() > 0;
}

QRect WallGeometry::uniformCellRect(int column, int row) const
{
    const int cw = cellWidth();
    const int ch = cellHeight();
    // Inclusive corners, so with 274-wide cells column 1 spans 274 to 547.
    return QRect(QPoint(column * cw, row * ch), QPoint(column * cw + cw - 1, row * ch + ch - 1));
}

int WallGeometry::columnWidth(int column) const
{
    return columnWidths.value(column, 0);
}

int WallGeometry::rowHeight(int row) const
{
    return rowHeights.value(row, 0);
}

QRect WallGeometry::screenRect(int row, int column) const
{
    // The origin is the sum of the sizes before it; an index past the lists gives the full sum and
    // a size of 0.
    const int left = clampedSum(columnWidths, column);
    const int top = clampedSum(rowHeights, row);
    return QRect(left, top, columnWidth(column), rowHeight(row));
}
