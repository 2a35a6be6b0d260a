/*
 * Builds the QMimeData objects that source drags carry, with the payload kept in dynamic
 * properties rather than MIME formats, and holds the two drag helpers: the start-distance test and
 * the default runner. Each builder returns a new object that the caller must hand to a QDrag or
 * delete.
 */
#include "DragPayload.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>

namespace DragPayload {

QMimeData *fromList(const QString &name, const QString &tooltip, int id, int mediaType)
{
    auto *mime = new QMimeData;
    mime->setText(name);
    mime->setProperty("vid", id);
    mime->setProperty("type", tooltip);
    mime->setProperty("source", QStringLiteral("list"));
    mime->setProperty("mediaType", mediaType);
    return mime;
}

QMimeData *fromTree(const QString &name, const QString &tooltip, int id, int port)
{
    auto *mime = new QMimeData;
    mime->setText(name);
    mime->setProperty("vid", id);
    mime->setProperty("name", name);
    mime->setProperty("type", tooltip);
    mime->setProperty("source", QStringLiteral("tree"));
    // The port number goes under "mediaType", so receivers read one key whichever source the drag
    // came from.
    mime->setProperty("mediaType", port);
    return mime;
}

bool beyondStartDistance(const QPoint &pressPos, const QPoint &pos)
{
    // Strictly greater, so with a start distance of 10 a move of dx 6 and dy 4 (sum 10) does not
    // start a drag.
    return (pos - pressPos).manhattanLength() > QApplication::startDragDistance();
}

void execDrag(QDrag *drag)
{
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}

} // namespace DragPayload
