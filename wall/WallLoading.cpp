// Reading the walls from the device, the wall tabs and the zoom.
#include "WallController.h"

#include "CommandChannel.h"
#include "DeviceTypes.h"
#include "Interaction.h"
#include "ScreenWidget.h"
#include "WallMath.h"
#include "WallRequests.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

void WallController::setWidgets(const WallWidgets &widgets)
{
    m_w = widgets;
    auto spin = [](QSpinBox *s, int minimum, int step, int value) {
        if (!s)
            return;
        // All four boxes share the 32768 upper bound; X and width step by 32, Y and height by 1,
        // and the size boxes start at their minimum of 32.
        s->setRange(minimum, 32768);
        s->setSingleStep(step);
        s->setValue(value);
        s->setAlignment(Qt::AlignCenter);
    };
    spin(m_w.spinXPosion, 0, 32, 0);
    spin(m_w.spinYPosition, 0, 1, 0);
    spin(m_w.spinWidth, 32, 32, 32);
    spin(m_w.spinHeight, 32, 1, 32);
    if (ScreenWidget *c = m_w.canvas) {
        // The canvas gets the current connection state at once, since setConnected only reaches a
        // canvas that is already installed.
        c->setConnected(m_connected);
        connect(c, &ScreenWidget::onNewWindow, this, &WallController::on_newWindow);
        connect(c, &ScreenWidget::onWindowResize, this, &WallController::on_windowResize);
        connect(c, &ScreenWidget::onWindowRaised, this, &WallController::on_windowRaised);
        connect(c, &ScreenWidget::onWindowButtonClicked, this,
                &WallController::on_windowButton_clicked);
        connect(c, &ScreenWidget::onChangeVideo, this, &WallController::on_changeVideo);
        connect(c, &ScreenWidget::onScreenDblClicked, this, &WallController::on_screenDblClicked);
    }
    if (m_w.dockWidget) {
        // Starts hidden; on_btnWindowPos_clicked shows and hides it, and visibilityChanged keeps
        // the toggle button's check state in step.
        m_w.dockWidget->hide();
        connect(m_w.dockWidget, &QDockWidget::visibilityChanged, this,
                &WallController::on_dockWidget_visibilityChanged);
    }
    // Connects clicked only when the button exists, so absent widgets are left unwired.
    auto onClick = [this](QAbstractButton *b, void (WallController::*slot)()) {
        if (b)
            connect(b, &QAbstractButton::clicked, this, slot);
    };
    onClick(m_w.btnChangeWindow, &WallController::on_btnChangeWindow_clicked);
    onClick(m_w.btnWindowPos, &WallController::on_btnWindowPos_clicked);
    onClick(m_w.btnMoveBottom, &WallController::on_btnMoveBottom_clicked);
    onClick(m_w.btnClearScr, &WallController::on_btnClearScr_clicked);
    onClick(m_w.btnUpdateScreen, &WallController::on_btnUpdateScreen_clicked);
    onClick(m_w.btnMatrixScreen, &WallController::on_btnMatrixScreen_clicked);
    onClick(m_w.btnMultiScreen[0], &WallController::on_btnMultiScreen1_clicked);
    onClick(m_w.btnMultiScreen[1], &WallController::on_btnMultiScreen2_clicked);
    onClick(m_w.btnMultiScreen[2], &WallController::on_btnMultiScreen3_clicked);
    onClick(m_w.btnMultiScreen[3], &WallController::on_btnMultiScreen4_clicked);
    if (m_w.sliderZoom) {
        // Slider positions 1 to 10 map through zoomFactor to zoom 1.0 to 5.5.
        m_w.sliderZoom->setRange(1, 10);
        m_w.sliderZoom->setPageStep(2);
        m_w.sliderZoom->setValue(1);
        connect(m_w.sliderZoom, &QSlider::valueChanged, this,
                qOverload<int>(&WallController::on_sliderZoom_valueChanged));
        connect(m_w.sliderZoom, &QSlider::sliderPressed, this,
                &WallController::on_sliderZoom_sliderPressed);
    }
}

const S_SCREEN_GROUP *WallController::group(int number) const
{
    // Numbers map to records through m_groupNumbers because groups that failed to read are
    // skipped: if group 2 failed, group 3 sits at index 1.
    const int index = m_groupNumbers.indexOf(number);
    return index < 0 ? nullptr : &m_groups.at(index);
}

QList<S_VO_NAME> WallController::outputNames(int group) const
{
    // Numbers outside 1 to 4 give an empty list instead of indexing past the array.
    return group >= 1 && group <= kGroupCount ? m_outputNames[group - 1] : QList<S_VO_NAME>();
}

int WallController::currentGroup() const
{
    // The first checked tab wins, counted from 1; 0 means no wall tab is checked, as after
    // on_btnMatrixScreen_clicked.
    for (int i = 0; i < kGroupCount; ++i)
        if (m_w.btnMultiScreen[i] && m_w.btnMultiScreen[i]->isChecked())
            return i + 1;
    return 0;
}

void WallController::loadScreenGroups()
{
    m_groups.clear();
    m_groupNumbers.clear();
    // Family 1 and aligned device types have a single wall; every other setup is queried for 4.
    const int count = (m_family == 1 || WallDevice::isAligned(m_deviceType)) ? 1 : kGroupCount;
    for (int n = 1; n <= count; ++n) {
        QJsonObject reply;
        // A group that cannot be read gets no record, and its tab keeps its earlier text,
        // visibility and check state.
        if (!m_channel->read(WallRequests::screenGroupQuery(n), &reply))
            continue;
        bool mismatch = false;
        S_SCREEN_GROUP record = WallRequests::parseScreenGroup(reply, &mismatch);
        // A mismatch in the custom size fields is shown to the user, but the parsed record is
        // still kept.
        if (mismatch)
            showError(tr("CustomWidths 或者 CustomHeights 字段异常。"));
        m_groups.append(record);
        m_groupNumbers.append(n);
        if (m_showPreview && record.enabled)
            readPreview(n);
        if (QAbstractButton *tab = m_w.btnMultiScreen[n - 1]) {
            tab->setText(record.name);
            tab->setVisible(record.enabled);
            // Tab 1 is checked and the others unchecked; if group 1 was skipped, tab 1 keeps its
            // earlier state.
            tab->setChecked(n == 1);
        }
        if (WallDevice::hasOutputNames(m_version))
            loadOutputNames(n);
    }
    // Tabs past the queried count are hidden and unchecked so currentGroup cannot return them.
    for (int n = count + 1; n <= kGroupCount; ++n) {
        if (QAbstractButton *tab = m_w.btnMultiScreen[n - 1]) {
            tab->setVisible(false);
            tab->setChecked(false);
        }
    }
    // Only the checked tab's wall is installed; with none checked, the canvas keeps its previous
    // wall.
    const int checked = currentGroup();
    if (checked > 0)
        installGroup(checked);
    resetZoom();
}

void WallController::installGroup(int number)
{
    const S_SCREEN_GROUP *record = group(number);
    if (!m_w.canvas || !record)
        return;
    m_w.canvas->setOutputNames(outputNames(number));
    // The canvas takes the group as a 0-based index, number - 1.
    m_w.canvas->setScreenGroup(m_deviceType, number - 1, *record);
}

bool WallController::loadOutputNames(int group)
{
    if (group < 1 || group > kGroupCount)
        return false;
    // Cleared before the read, so a failed read leaves the group with no names rather than old
    // ones.
    m_outputNames[group - 1].clear();
    QJsonObject reply;
    const bool ok = m_channel->read(WallRequests::outputNamesQuery(group), &reply);
    if (ok)
        m_outputNames[group - 1] = WallRequests::parseOutputNames(reply);
    // The canvas is updated only when this group is the one on screen.
    if (m_w.canvas && group == currentGroup())
        m_w.canvas->setOutputNames(m_outputNames[group - 1]);
    return ok;
}

bool WallController::readPreview(int number)
{
    QJsonObject reply;
    QString url;
    QRect rect;
    if (!m_channel->read(WallRequests::previewQuery(number), &reply) ||
        !WallRequests::parsePreview(reply, &url, &rect))
        return false;
    // Stored only if the group has a record, but previewChanged is emitted either way.
    const int index = m_groupNumbers.indexOf(number);
    if (index >= 0) {
        m_groups[index].previewUrl = url;
        m_groups[index].previewRect = rect;
    }
    emit previewChanged(number, url, rect);
    return true;
}

bool WallController::loadWindows(int group)
{
    QJsonObject reply;
    if (!m_channel->read(WallRequests::windowListQuery(group), &reply))
        return false;
    applyWindowList(reply);
    return true;
}

void WallController::applyWindowList(const QJsonObject &reply)
{
    if (!m_w.canvas)
        return;
    // The reply replaces everything on the canvas; listed windows are added with their device ids
    // and kind 0.
    m_w.canvas->removeAllWindows();
    for (const WallRequests::ListedWindow &w : WallRequests::parseWindowList(reply))
        m_w.canvas->addWindow(w.name, w.videoId, qint64(w.windowId), 0, w.rect);
}

void WallController::clear()
{
    m_groups.clear();
    m_groupNumbers.clear();
    for (QList<S_VO_NAME> &names : m_outputNames)
        names.clear();
    if (m_w.canvas)
        m_w.canvas->removeAllWindows();
}

bool WallController::tabsReact() const
{
    // Tabs react only while connected and only for families 0 and 2.
    return m_connected && (m_family == 0 || m_family == 2);
}

void WallController::selectWall(int number)
{
    if (!tabsReact() || number < 1 || number > kGroupCount)
        return;
    if (m_w.btnMatrixScreen)
        m_w.btnMatrixScreen->setChecked(false);
    for (int i = 0; i < kGroupCount; ++i)
        if (m_w.btnMultiScreen[i])
            m_w.btnMultiScreen[i]->setChecked(i + 1 == number);
    if (m_w.matrixView)
        m_w.matrixView->hide();
    if (m_w.scrollArea)
        m_w.scrollArea->show();
    if (m_w.canvas) {
        m_w.canvas->show();
        // The old wall's windows go before the new group is installed; only family 0 then reloads
        // windows from the device and asks for the scene list and preview.
        m_w.canvas->removeAllWindows();
    }
    installGroup(number);
    resetZoom();
    if (m_family == 0) {
        loadWindows(number);
        emit sceneListRequested(number);
        if (m_showPreview)
            readPreview(number);
    }
}

void WallController::on_btnMatrixScreen_clicked()
{
    if (!m_connected)
        return;
    if (m_w.btnMatrixScreen)
        m_w.btnMatrixScreen->setChecked(true);
    for (QAbstractButton *tab : m_w.btnMultiScreen)
        if (tab)
            tab->setChecked(false);
    if (m_w.matrixView)
        m_w.matrixView->show();
    if (m_w.scrollArea)
        m_w.scrollArea->hide();
    if (m_w.canvas)
        m_w.canvas->hide();
    emit matrixViewRequested();
}

void WallController::applyZoom(double zoom)
{
    ScreenWidget *canvas = m_w.canvas;
    if (!canvas)
        return;
    if (m_canvasArea.isEmpty()) {
        // Not laid out yet: keep the canvas as it is rather than shrinking it to nothing.
        canvas->relayoutWindows(-1);
        return;
    }
    const WallGeometry &wall = canvas->wall();
    const QRect r = WallMath::zoomRect(zoom, m_canvasArea.size(), wall.wallWidth, wall.wallHeight);
    // Centred in the canvas area; the parent grows with the zoom so the scroll area can follow.
    canvas->setGeometry(r.translated(m_canvasArea.topLeft()));
    QWidget *parent = canvas->parentWidget();
    if (m_w.scrollArea && parent && m_w.scrollArea->widget() == parent) {
        // Under the scroll area, the parent's minimum size follows the zoom plus the inset on each
        // side, e.g. zoom 1.5 on an 800×600 area gives 1212×912; at zoom 1 or below the minimum is
        // cleared.
        const QSize zoomed(WallMath::truncToInt(zoom * m_canvasArea.width()),
                           WallMath::truncToInt(zoom * m_canvasArea.height()));
        parent->setMinimumSize(zoom > 1.0 ? zoomed + QSize(2 * kCanvasInset, 2 * kCanvasInset)
                                          : QSize(0, 0));
    }
    // Windows are relaid after each geometry change so their canvas positions follow the new
    // scale.
    canvas->relayoutWindows(-1);
}

void WallController::resetZoom()
{
    if (m_w.sliderZoom) {
        // Signals are blocked so setting the slider back to 1 does not run applyZoom a second
        // time.
        const QSignalBlocker blocker(m_w.sliderZoom);
        m_w.sliderZoom->setValue(1);
    }
    applyZoom(1.0);
}

void WallController::on_sliderZoom_valueChanged(int value)
{
    // E.g. slider value 4 gives zoom 2.5.
    applyZoom(WallMath::zoomFactor(value));
}

void WallController::on_sliderZoom_valueChanged(float value)
{
    // The value is used as the zoom factor directly, without the slider mapping.
    applyZoom(value);
}

void WallController::resizeCanvasArea(const QRect &layoutGeometry)
{
    // Shrunk by 6 pixels on each side, e.g. an 800×600 layout at the origin becomes 788×588 at (6,
    // 6).
    m_canvasArea =
        layoutGeometry.adjusted(kCanvasInset, kCanvasInset, -kCanvasInset, -kCanvasInset);
    if (m_w.canvas)
        m_w.canvas->setGeometry(m_canvasArea);
    const int group = currentGroup();
    // A size change also requests the checked wall's scene list again and resets the zoom to 1.
    if (group > 0)
        emit sceneListRequested(group);
    resetZoom();
}

void WallController::on_btnUpdateScreen_clicked()
{
    const int group = currentGroup();
    // Reloads the checked wall's windows from the device, replacing what the canvas shows.
    if (group > 0)
        loadWindows(group);
}
