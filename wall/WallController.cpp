/*
 * Turns the wall canvas's signals and the wall buttons into device window commands, each built by
 * WallRequests for the checked tab's group and sent through the CommandChannel. Canvas edits are
 * made locally first and then sent, except that moveWindow reads the device's reply and adopts any
 * rectangle it returns. The dock's four spin boxes mirror the selected window's rectangle through
 * refreshDock and feed edits back through on_btnChangeWindow_clicked. Every widget in m_w is
 * checked for null before use.
 */
#include "WallController.h"

#include "CommandChannel.h"
#include "DeviceTypes.h"
#include "Interaction.h"
#include "Scaling.h"
#include "ScreenWidget.h"
#include "WaitCursor.h"
#include "WallMath.h"
#include "WallRequests.h"
#include "WindowWidget.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QListWidgetItem>
#include <QSpinBox>
#include <QTreeWidgetItem>
#include <algorithm>

namespace {

// Reads the text rather than value(), so digits typed but not yet committed are used; a missing
// box or unparsable text yields 0.
int spinValue(const QSpinBox *spin)
{
    return spin ? spin->cleanText().toInt() : 0;
}

} // namespace

WallController::WallController(CommandChannel *channel, QObject *parent)
    : QObject(parent), m_channel(channel)
{
}

void WallController::setConnected(bool connected)
{
    // Several slots below send nothing while this is false, and the canvas is given the same flag.
    m_connected = connected;
    if (m_w.canvas)
        m_w.canvas->setConnected(connected);
}

void WallController::setFaultyPorts(const QList<int> &ports)
{
    if (m_w.canvas)
        m_w.canvas->setFaultyPorts(ports);
}

bool WallController::newWindow(const S_WINDOW &window)
{
    // The command targets the checked tab's group, which is 0 when no wall tab is checked.
    return m_channel->sendCommand(WallRequests::newWindow(window, currentGroup()),
                                  QStringLiteral("NewWindow"));
}

bool WallController::newWindowList(const QList<S_WINDOW> &windows)
{
    // Families 1 and 2 get one NewWindow command per window, and true is returned whatever each
    // send returned; other families send the whole list in one command.
    if (m_family == 1 || m_family == 2) {
        for (const S_WINDOW &w : windows)
            newWindow(w);
        return true;
    }
    return m_channel->sendCommand(WallRequests::newWindowList(windows, currentGroup()),
                                  QStringLiteral("NewWindowList"));
}

bool WallController::moveWindow(uint windowId, const QRect &rect, bool setTopMost)
{
    // After the call, object is searched for a WindowRect field, which is taken as the device's
    // answer.
    QJsonObject object = WallRequests::moveWindow(windowId, rect, setTopMost, currentGroup());
    if (!m_channel->sendCommandForReply(object, QStringLiteral("MoveWindow")))
        return false;
    QRect deviceRect;
    WindowWidget *window = m_w.canvas ? m_w.canvas->findWindow(windowId) : nullptr;
    // The local rectangle is overwritten only when the window is still on the canvas and a
    // WindowRect can be parsed; otherwise the canvas keeps what the user made and true is still
    // returned.
    if (window && object.contains(QStringLiteral("WindowRect")) &&
        WallRequests::fromWire(object.value(QStringLiteral("WindowRect")), &deviceRect)) {
        // The device has the last word on where the window is; no history entry for that.
        window->data().rect = deviceRect;
        // Relays out this window so its canvas geometry follows the device rectangle just stored.
        m_w.canvas->relayoutWindows(windowId);
        window->update();
    }
    return true;
}

bool WallController::setWindowPos(uint windowId, const QString &type)
{
    return m_channel->sendCommand(WallRequests::setWindowPos(windowId, type, currentGroup()),
                                  QStringLiteral("SetWindowPos"));
}

bool WallController::closeWindow(qint64 windowId)
{
    return m_channel->sendCommand(WallRequests::closeWindow(windowId, currentGroup()),
                                  QStringLiteral("CloseWindow"));
}

void WallController::refreshDock()
{
    const WindowWidget *window = m_w.canvas ? m_w.canvas->selectedWindow() : nullptr;
    if (!window)
        return;
    // Copies the selected window's device rectangle into the dock; setValue clamps each value to
    // the range set in setWidgets.
    const QRect &r = window->data().rect;
    if (m_w.spinXPosion)
        m_w.spinXPosion->setValue(r.left());
    if (m_w.spinYPosition)
        m_w.spinYPosition->setValue(r.top());
    if (m_w.spinWidth)
        m_w.spinWidth->setValue(r.width());
    if (m_w.spinHeight)
        m_w.spinHeight->setValue(r.height());
}

void WallController::on_newWindow(S_WINDOW *pWindow)
{
    if (!pWindow)
        return;
    S_WINDOW &w = *pWindow;
    // Every command sent from this slot carries kind 0; in the no-video branch only the canvas
    // window takes the provider's kind.
    w.kind = 0;
    WindowWidget *window = m_w.canvas ? m_w.canvas->findWindow(w.windowId) : nullptr;
    // A window that already has a video is sent as is; for family 2 the canvas window also takes
    // the currently ticked resource names.
    if (w.videoId != -1) {
        if (window) {
            window->data().kind = 0;
            if (m_family == 2 && m_resources) {
                const QStringList names = m_resources();
                if (names != window->data().resourceNames)
                    window->data().resourceNames = names;
            }
            window->update();
        }
        newWindow(w);
    } else {
        // A window drawn without a video takes the source panels' current selection; with no
        // provider, no selection, an empty name or no matching canvas window, the drawn window is
        // removed and nothing is sent.
        int videoId = -1, kind = 0;
        QString name;
        const bool found = m_sourceProvider && m_sourceProvider(&videoId, &kind, &name);
        if (found && !name.isEmpty() && window) {
            w.videoId = videoId;
            w.name = name;
            window->data().videoId = videoId;
            window->data().kind = kind;
            window->data().name = name;
            window->update();
            newWindow(w);
        } else if (m_w.canvas) {
            m_w.canvas->removeWindow(w.windowId);
        }
    }
    // Freed on every path past the null check, so the emitter must hand over a heap object it no
    // longer uses.
    delete pWindow;
}

void WallController::on_windowResize(uint windowId, QRect rect, bool moveTop)
{
    // The dock is refreshed before the move is sent, so it shows the canvas's rectangle even if
    // the device answers with another.
    refreshDock();
    moveWindow(windowId, rect, moveTop);
}

void WallController::on_windowRaised(uint windowId)
{
    // Raises while disconnected send nothing.
    if (!m_connected)
        return;
    refreshDock();
    setWindowPos(windowId, QStringLiteral("MoveTop"));
    if (m_w.dockWidget && m_w.dockWidget->isVisible())
        refreshDock();
}

void WallController::on_windowButton_clicked(uint windowId, int btnId)
{
    if (!m_w.canvas)
        return;
    QRect rect;
    // Button 0 closes, 1 enlarges, 2 restores, any other id does nothing; CloseWindow is sent only
    // if the canvas removed the window.
    switch (btnId) {
    case 0:
        if (m_w.canvas->removeWindow(windowId))
            closeWindow(windowId);
        return;
    case 1:
        rect = m_w.canvas->enlargeWindow(windowId);
        break;
    case 2:
        rect = m_w.canvas->restoreWindow(windowId);
        break;
    default:
        return;
    }
    // A rectangle with right < left, such as a default QRect (left 0, right -1), is taken as no
    // result and sends no move.
    if (rect.right() >= rect.left())
        moveWindow(windowId, rect, true);
}

void WallController::on_changeVideo(uint windowId, int videoId, QString videoName)
{
    if (!m_connected)
        return;
    m_channel->sendCommand(WallRequests::changeVideo(currentGroup(), windowId, videoId, videoName),
                           QStringLiteral("ChangeVideo"));
}

void WallController::on_screenDblClicked(int idx)
{
    const int group = currentGroup();
    // Screen names exist only for versions that hasOutputNames accepts and only while a wall tab
    // is checked; group n uses m_outputNames[n - 1].
    if (!m_connected || !WallDevice::hasOutputNames(m_version) || group < 1)
        return;
    QList<S_VO_NAME> &names = m_outputNames[group - 1];
    if (idx < 0 || idx >= names.size())
        return;
    // Prefilled with the current name; an empty answer leaves the name unchanged.
    const QString answer = askText(tr("请输入屏幕名称："), names.at(idx).name);
    if (answer.isEmpty())
        return;
    // The local name is updated whatever the send returns, and the canvas then redraws from the
    // updated list.
    names[idx].name = answer;
    m_channel->sendCommand(WallRequests::setVoName(answer, names.at(idx).id),
                           QStringLiteral("SetVOName"));
    if (m_w.canvas)
        m_w.canvas->setOutputNames(names);
}

void WallController::openSource(const QString &name, int videoId, int kind)
{
    if (name.isEmpty() || !m_w.canvas)
        return;
    // With the matrix button checked, the source goes to the matrix view instead of the canvas.
    if (m_w.btnMatrixScreen && m_w.btnMatrixScreen->isChecked()) {
        emit matrixSourceRequested(name, videoId);
        return;
    }
    // Held until the call returns, covering the window creation and the NewWindow send.
    WaitCursor busy;
    // Passes -1 as the id, unlike applyWindowList which passes the device's id; the id sent is
    // read back from the widget.
    WindowWidget *window = m_w.canvas->addWindow(name, videoId, -1, kind);
    m_w.canvas->advanceCell();
    S_WINDOW w;
    w.videoId = videoId;
    w.windowId = window->windowId();
    w.kind = kind;
    w.rect = window->data().rect;
    w.name = name;
    newWindow(w);
}

void WallController::on_videoListItem_dblclicked(QListWidgetItem *, QString name, uint id)
{
    // Only family 2 asks the active list for its kind; other families, or no provider, open with
    // kind 0.
    const int kind = (m_family == 2 && m_listKind) ? m_listKind() : 0;
    openSource(name, int(id), kind);
}

void WallController::openTreeSource(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString name = item->text(0);
    // The video id is held in UserRole and a category in UserRole + 2; negative ids, categories
    // above kMaxCategory and unnamed items are not opened.
    const int id = item->data(0, Qt::UserRole).toInt();
    const int category = item->data(0, Qt::UserRole + 2).toInt();
    if (id < 0 || category > kMaxCategory || name.isEmpty())
        return;
    openSource(name, id, 0);
}

void WallController::on_treeWidget_itemDoubleClicked(QTreeWidgetItem *item, int)
{
    openTreeSource(item);
}

void WallController::on_btnMoveBottom_clicked()
{
    WindowWidget *window = m_w.canvas ? m_w.canvas->selectedWindow() : nullptr;
    if (!window)
        return;
    const uint id = window->windowId();
    // Lowered on the canvas first, then MoveBottom is sent without checking the connection.
    m_w.canvas->lowerWindow(id);
    setWindowPos(id, QStringLiteral("MoveBottom"));
}

void WallController::on_btnClearScr_clicked()
{
    WaitCursor busy;
    // A single CloseWindow with id -1 is sent, then the canvas is emptied locally whatever the
    // send returned.
    closeWindow(-1);
    if (m_w.canvas)
        m_w.canvas->removeAllWindows();
}

void WallController::on_clearSingleScr()
{
    if (!m_w.canvas)
        return;
    // ids is a copy, so removing windows inside the loop does not disturb the list being walked;
    // each window gets its own CloseWindow.
    const QList<uint> ids = m_w.canvas->windowsInCurrentCell();
    for (uint id : ids) {
        closeWindow(id);
        m_w.canvas->removeWindow(id);
    }
}

void WallController::on_btnWindowPos_clicked()
{
    if (!m_w.dockWidget)
        return;
    if (m_w.dockWidget->isVisible()) {
        m_w.dockWidget->hide();
        return;
    }
    // The design width is multiplied by the current dpi value and capped: with 1.5 it is 345, with
    // 2.5 the 575 is capped to 500.
    const int width = int(kDockDesignWidth * Scaling::current().dpi);
    m_w.dockWidget->setFixedWidth(std::min(width, kDockMaxWidth));
    m_w.dockWidget->show();
    // The dock was hidden, so its boxes may hold old values; they are refilled from the selected
    // window.
    refreshDock();
}

void WallController::on_dockWidget_visibilityChanged(bool visible)
{
    if (m_w.btnWindowPos)
        m_w.btnWindowPos->setChecked(visible);
}

void WallController::on_btnChangeWindow_clicked()
{
    // X and width are rounded down to even numbers, e.g. 101 becomes 100, while Y and height are
    // used as typed; only the X and width boxes are written back, even when no window is selected.
    const int x = WallMath::evenDown(spinValue(m_w.spinXPosion));
    const int y = spinValue(m_w.spinYPosition);
    const int width = WallMath::evenDown(spinValue(m_w.spinWidth));
    const int height = spinValue(m_w.spinHeight);
    if (m_w.spinXPosion)
        m_w.spinXPosion->setValue(x);
    if (m_w.spinWidth)
        m_w.spinWidth->setValue(width);
    WindowWidget *window = m_w.canvas ? m_w.canvas->selectedWindow() : nullptr;
    if (!window)
        return;
    // The canvas is updated first, then the move is sent with setTopMost false.
    const QRect rect(x, y, width, height);
    m_w.canvas->setWindowRect(window, rect);
    moveWindow(window->windowId(), rect, false);
}
