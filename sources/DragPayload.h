#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QDrag;
class QMimeData;

// What a source drag carries. Receivers (the wall canvas, the matrix view) read the text and
// dynamic properties of the QMimeData object, not MIME formats.
namespace DragPayload {

// From the video list: "vid" id, "type" tooltip, "source" "list", "mediaType"; no "name".
QMimeData *fromList(const QString &name, const QString &tooltip, int id, int mediaType);
// From the source tree: "vid" port ID, "name", "type" tooltip, "source" "tree", "mediaType" the
// port number.
QMimeData *fromTree(const QString &name, const QString &tooltip, int id, int port);

// A drag starts only once the pointer has moved strictly further than the platform's start-drag
// distance, measured as |dx| + |dy|.
bool beyondStartDistance(const QPoint &pressPos, const QPoint &pos);

// Runs a prepared drag and disposes of it; production runs QDrag::exec with copy and move
// allowed, after which Qt releases the drag. Tests replace it so no drag loop ever blocks.
using Runner = std::function<void(QDrag *)>;
void execDrag(QDrag *drag);

} // namespace DragPayload
