/*
 * Sets up a single non-wrapping row of icon tiles that scrolls by left-button flicks and runs its
 * own drag from a pressed tile. A left press records the press point and copies the tile's icon,
 * text, tooltip and two user-role values. A later left-button move past DragPayload's start
 * distance builds the drag from those copies and hands it to the runner. Because the data is
 * copied at press time, the drag never reads the tile again.
 */
#include "QVunListWidget.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScroller>

QVunListWidget::QVunListWidget(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSpacing(8);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With both scroll bars off, the kinetic scroller on the viewport is the only way to scroll
    // the row.
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
}

bool QVunListWidget::wouldStartDrag(const QPoint &pos) const
{
    // A tile must be under the last press, the tile-drag flag must be set, and the pointer must be
    // past the start distance from the press point.
    return m_pressedTile && m_tileDragEnabled && DragPayload::beyondStartDistance(m_pressPos, pos);
}

QDrag *QVunListWidget::makeDrag()
{
    if (!m_pressedTile)
        return nullptr;
    auto *drag = new QDrag(this);
    drag->setMimeData(
        DragPayload::fromList(m_pressedName, m_pressedTooltip, m_pressedId, m_pressedMediaType));
    const QPixmap pixmap = m_pressedIcon.pixmap(QSize(100, 100), QIcon::Normal, QIcon::Off);
    drag->setPixmap(pixmap);
    // The hot spot uses the pixmap's real size, which QIcon may return smaller than 100 x 100. A
    // 100 x 100 pixmap puts the pointer at (50, 50).
    drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
    return drag;
}

void QVunListWidget::mousePressEvent(QMouseEvent *event)
{
    // The press is ignored and not passed to the base class, so Qt hands it on to the parent
    // widget.
    if (count() == 0) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->pos();
        const QListWidgetItem *tile = itemAt(event->pos());
        // A press on empty space clears the flag, so a tile from an earlier press cannot be
        // dragged.
        m_pressedTile = tile != nullptr;
        if (tile) {
            m_pressedIcon = tile->icon();
            m_pressedName = tile->text();
            m_pressedTooltip = tile->toolTip();
            m_pressedId = tile->data(Qt::UserRole).toInt();
            m_pressedMediaType = tile->data(Qt::UserRole + 1).toInt();
        }
    }
    // Selection and the scroller still get every press.
    QListWidget::mousePressEvent(event);
}

void QVunListWidget::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && wouldStartDrag(event->pos())) {
        // One press starts one drag, however many moves follow.
        QDrag *drag = makeDrag();
        m_pressedTile = false;
        // makeDrag cannot return nullptr here, because wouldStartDrag needed a pressed tile.
        m_runner(drag);
    }
    QListWidget::mouseMoveEvent(event);
}
