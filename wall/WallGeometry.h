#pragma once

#include "WallTypes.h"

#include <QRect>
#include <QSize>

// A cell of the wall's grid; column and row are -1 when no cell is selected.
struct WallCell
{
    int column = -1;
    int row = -1;
    QRect rect; // device pixels, inclusive

    bool isValid() const { return column >= 0 && row >= 0; }
};

// The geometry of the wall shown on one canvas, and the cuts into cells.
//
// A device may report widths or heights of 0, or more cells than pixels. Then there is no grid:
// cellWidth()/cellHeight() are 0, hasGrid() is false, and the canvas selects no cell, does not
// snap and does not enlarge, while it still draws what it can.
class WallGeometry
{
public:
    int deviceType = 0;
    int groupIndex = 0;
    int rows = 0;
    int columns = 0;
    int logicalRows = 1;
    int logicalColumns = 1;
    int displayMode = 0;
    QList<int> columnWidths;
    QList<int> rowHeights;
    int wallWidth = 0;
    int wallHeight = 0;
    WallCell current;

    static WallGeometry fromGroup(int deviceType, int groupIndex, const S_SCREEN_GROUP &group);

    bool isFreeSize() const;
    bool isUniformOverWall() const; // display mode 42
    bool hasWall() const { return wallWidth > 0 && wallHeight > 0; }
    // Columns and rows of the uniform grid (free-size walls use the screens instead).
    int gridColumns() const;
    int gridRows() const;
    int cellWidth() const;
    int cellHeight() const;
    bool hasGrid() const;
    QRect uniformCellRect(int column, int row) const;
    // Physical screen (row, column) in device pixels.
    QRect screenRect(int row, int column) const;
    int columnWidth(int column) const;
    int rowHeight(int row) const;
    QRect wallRect() const { return QRect(0, 0, wallWidth, wallHeight); }
};
