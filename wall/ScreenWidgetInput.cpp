/*
 * Turns mouse and drag-and-drop input on the wall canvas into cell selection, double clicks on a
 * screen and new or changed windows. A press selects a cell, counts clicks and starts a rubber
 * band. A move stretches the band, and a large enough release creates a window from it. A drop
 * with text creates, replaces or retargets a window depending on what lies under the drop point.
 * Every input resets the echo idle count.
 */
#include "ScreenWidget.h"

#include "WallMath.h"
#include "WindowWidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRubberBand>
#include <cmath>
#include <cstdlib>

namespace {

QPoint rounded(const QPointF &p)
{
    // Rounds to the nearest pixel.
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

} // namespace

void ScreenWidget::mousePressEvent(QMouseEvent *e)
{
    resetIdle();
    const QPoint point = rounded(e->localPos());
    // Restarted on each press. If it fires before the next press, the click count resets.
    m_clickTimer.start();
    selectCellAt(point.x(), point.y());
    // Other buttons leave the click count alone but still start a rubber band.
    if (e->button() == Qt::LeftButton) {
        ++m_clickCount;
        // A double click needs a second left press within the interval and within 19 pixels on
        // each axis of the previous press. m_pressPoint is not updated on this path.
        if (m_clickCount >= 2 && std::abs(point.x() - m_pressPoint.x()) <= kDoubleClickDistance &&
            std::abs(point.y() - m_pressPoint.y()) <= kDoubleClickDistance) {
            m_clickTimer.stop();
            m_clickCount = 0;
            if (m_wall.current.isValid())
                emit onScreenDblClicked(WallMath::screenIndexOfCell(m_wall, m_wall.current));
            return;
        }
        // A second press too far away starts a new double click instead of counting on.
        m_clickCount = 1;
    }
    m_pressPoint = point;
    if (!m_rubberBand)
        m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    // Starts an empty band anchored at the press point.
    m_rubberBand->setGeometry(QRect(point, QSize(-1, -1)));
    m_rubberBand->show();
}

void ScreenWidget::mouseMoveEvent(QMouseEvent *e)
{
    resetIdle();
    if (m_rubberBand)
        m_rubberBand->setGeometry(QRect(m_pressPoint, rounded(e->localPos())).normalized());
}

void ScreenWidget::mouseReleaseEvent(QMouseEvent *)
{
    resetIdle();
    if (!m_rubberBand)
        return;
    m_rubberBand->hide();
    const QRect band = m_rubberBand->geometry();
    // The band must span more than kMinBandSize (right minus left) on both axes. For example, a
    // band from x 10 to x 25 spans 15 and passes. The widget must also be connected and mappable.
    if (!m_connected || band.right() - band.left() <= kMinBandSize ||
        band.bottom() - band.top() <= kMinBandSize || !mappable())
        return;
    // A zero-sized band from a reused rubber band must not open a window twice.
    m_rubberBand->setGeometry(QRect(m_pressPoint, QSize(-1, -1)));
    const QRect device = WallMath::canvasToDevice(band, size(), m_wall);
    WindowWidget *window = addWindow(QString(), -1, -1, 0, device);
    // Enlarged before it is announced, so onNewWindow carries the enlarged rect.
    enlargeWindow(window->windowId());
    emitNewWindow(window, 0);
}

void ScreenWidget::emitNewWindow(const WindowWidget *window, int kind)
{
    // Allocated on the heap and passed through the signal. This code keeps and deletes nothing.
    auto *w = new S_WINDOW;
    w->sourceKind = QStringLiteral("LocalVideo");
    w->videoId = window->data().videoId;
    w->windowId = window->windowId();
    w->kind = kind;
    w->rect = window->data().rect;
    w->name = window->data().name;
    emit onNewWindow(w);
}

void ScreenWidget::dragEnterEvent(QDragEnterEvent *e)
{
    e->setDropAction(Qt::MoveAction);
    e->accept();
}

void ScreenWidget::dragMoveEvent(QDragMoveEvent *e)
{
    resetIdle();
    e->setDropAction(Qt::MoveAction);
    e->accept();
    selectCellAt(e->pos().x(), e->pos().y());
}

void ScreenWidget::dropEvent(QDropEvent *e)
{
    const QMimeData *mime = e->mimeData();
    const QString name = mime ? mime->text() : QString();
    if (name.isEmpty())
        return;
    // A missing vid or mediaType property reads as 0.
    const int id = int(mime->property("vid").toUInt());
    const int mediaType = mime->property("mediaType").toInt();
    const QPoint point = e->pos();

    WindowWidget *target = nullptr;
    // Searches from the top of the stacking order, so the topmost window under the point is the
    // target.
    for (int i = m_windows.size() - 1; i >= 0 && !target; --i)
        if (m_windows.at(i)->geometry().contains(point))
            target = m_windows.at(i);

    if (!target) {
        emitNewWindow(addWindow(name, id, -1, 0), mediaType);
    } else if (m_wall.isFreeSize()) {
        const uint windowId = target->windowId();
        const QRect rect = target->data().rect;
        emit onWindowButtonClicked(windowId, 0);
        // Nobody closed it (no controller listening): never keep two windows with one id.
        if (findWindow(windowId))
            removeWindow(windowId);
        // The replacement keeps the old id and device rect. The item's kind is 0, while the signal
        // carries mediaType.
        emitNewWindow(addWindow(name, id, windowId, 0, rect), mediaType);
    } else {
        // On other walls a drop onto a window changes its video in place. The signal goes out
        // before the item's name and video id are updated.
        emit onChangeVideo(target->windowId(), id, name);
        target->data().name = name;
        target->data().videoId = id;
        target->update();
        target->raise();
    }
    e->setDropAction(Qt::MoveAction);
    e->accept();
}
