#pragma once

#include "DragPayload.h"

#include <QListWidget>
#include <QPoint>
#include <QPointer>

class QDrag;

// The tile list inside an image list panel: one horizontal row of icons, flicked sideways with
// the left mouse button, and the drag side of drag and drop for the video list.
class QVunListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit QVunListWidget(QWidget *parent = nullptr);

    // Our own drag flag (set by default); the audio and scene lists clear it. Qt's item-view
    // drag stays off because the payload is ours.
    void setTileDragEnabled(bool enabled) { m_tileDragEnabled = enabled; }
    bool tileDragEnabled() const { return m_tileDragEnabled; }

    // Model index and tile of each other, for persistent references to tiles.
    QModelIndex indexOfTile(const QListWidgetItem *tile) const { return indexFromItem(tile); }
    QListWidgetItem *tileOfIndex(const QModelIndex &index) const { return itemFromIndex(index); }

    // Whether a left-button move to pos would start a drag from the tile pressed last.
    bool wouldStartDrag(const QPoint &pos) const;
    // The drag for the tile pressed last (nullptr when none): payload plus its icon at
    // 100 x 100, hot spot in the middle.
    QDrag *makeDrag();
    void setDragRunner(DragPayload::Runner runner) { m_runner = std::move(runner); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_tileDragEnabled = true;
    DragPayload::Runner m_runner = DragPayload::execDrag;
    QPoint m_pressPos;
    bool m_pressedTile = false;
    QIcon m_pressedIcon;
    QString m_pressedName;
    QString m_pressedTooltip;
    int m_pressedId = 0;
    int m_pressedMediaType = 0;
};
