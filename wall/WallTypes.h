#pragma once

#include <QList>
#include <QMetaType>
#include <QRect>
#include <QString>
#include <QStringList>

// One wall (screen group) as the device describes it. Counts are never below 1 once read.
struct S_SCREEN_GROUP
{
    bool enabled = false;
    int displayMode = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int columns = 1;
    int rows = 1;
    int logicalRows = 1;
    int logicalColumns = 1;
    QString name;
    QList<int> columnWidths;
    QList<int> rowHeights;
    QString previewUrl;
    QRect previewRect; // null (0, 0, -1, -1) until read
};

// One output of a wall with the name the operator gave it.
struct S_VO_NAME
{
    QString name;
    int id = 0;
};

// A window to be opened, handed from the canvas to the controller (which deletes it).
struct S_WINDOW
{
    QString sourceKind = QStringLiteral("LocalVideo");
    int videoId = -1;
    uint windowId = 0;
    int kind = 0;
    QRect rect; // inclusive device rectangle
    QString name;
    QStringList resourceNames;
};

// Which edges of a window follow the item after a drag or pinch. Combinations are the sums.
enum RESIZE_DIR {
    RESIZE_MOVE = 0,
    RESIZE_TOP = 1,
    RESIZE_BOTTOM = 2,
    RESIZE_LEFT = 4,
    RESIZE_RIGHT = 8,
    RESIZE_ALL = 16
};

Q_DECLARE_METATYPE(RESIZE_DIR)
Q_DECLARE_METATYPE(S_WINDOW *)
