/*
 * Headless input helpers: send builds a QMouseEvent in widget coordinates and delivers it
 * synchronously with QApplication::sendEvent, and press, move and release fill in button state as
 * a real gesture would, so a press, move, release sequence can drive drag code. drop sends a drag
 * enter, move and drop carrying the same MIME data.
 */
#pragma once

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

// Synthetic mouse and drop events with explicit button state, so drags work headless.
namespace MouseHelpers {

inline void send(QWidget *w, QEvent::Type type, const QPoint &pos,
                 Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void press(QWidget *w, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    // The pressed button is both the changing button and the only one held.
    send(w, QEvent::MouseButtonPress, pos, button, button);
}

inline void move(QWidget *w, const QPoint &pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // Moves change no button; buttons says what is still held, so a drag passes LeftButton.
    send(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

inline void release(QWidget *w, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    // After a release nothing is held.
    send(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

// A source drag as the source lists produce it: name as text, "vid" and "mediaType" properties.
inline void drop(QWidget *target, const QPoint &pos, const QString &name, uint vid,
                 int mediaType = 0)
{
    // The MIME data lives on the stack and is valid only during this call; sendEvent is
    // synchronous, so handlers must copy anything they keep.
    QMimeData mime;
    mime.setText(name);
    mime.setProperty("vid", vid);
    mime.setProperty("mediaType", mediaType);
    // Enter, move and drop go out in the order of a real drag, all at one point and proposing
    // MoveAction.
    QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent over(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &over);
    QDropEvent dropped(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

} // namespace MouseHelpers
