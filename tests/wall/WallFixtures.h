/*
 * Builders for S_SCREEN_GROUP walls: uniform repeats one screen size across every column and row,
 * custom takes per-column widths and per-row heights, and geometry turns a group into a
 * WallGeometry for a device type.
 */
#pragma once

#include "WallGeometry.h"
#include "WallTypes.h"

// Walls used across the wall tests.
namespace WallFixtures {

// rows x cols screens of w x h, display mode 0 unless given.
inline S_SCREEN_GROUP uniform(int cols, int rows, int w, int h, int logCols = 1, int logRows = 1,
                              int displayMode = 0)
{
    // Example: uniform(4, 2, 1920, 1080) gives 4 columns of width 1920 and 2 rows of height 1080,
    // so the lists match the counts; the argument order is columns first, then rows.
    S_SCREEN_GROUP g;
    g.enabled = true;
    g.columns = cols;
    g.rows = rows;
    g.screenWidth = w;
    g.screenHeight = h;
    g.logicalColumns = logCols;
    g.logicalRows = logRows;
    g.displayMode = displayMode;
    for (int i = 0; i < cols; ++i)
        g.columnWidths << w;
    for (int i = 0; i < rows; ++i)
        g.rowHeights << h;
    return g;
}

inline S_SCREEN_GROUP custom(const QList<int> &widths, const QList<int> &heights, int logCols = 1,
                             int logRows = 1, int displayMode = 42)
{
    S_SCREEN_GROUP g;
    g.enabled = true;
    // Counts follow the list lengths, so custom({1920, 1280}, {1080}) is 2 columns by 1 row.
    g.columns = widths.size();
    g.rows = heights.size();
    g.columnWidths = widths;
    g.rowHeights = heights;
    g.logicalColumns = logCols;
    g.logicalRows = logRows;
    g.displayMode = displayMode;
    return g;
}

inline WallGeometry geometry(int deviceType, const S_SCREEN_GROUP &g)
{
    return WallGeometry::fromGroup(deviceType, 0, g);
}

} // namespace WallFixtures
