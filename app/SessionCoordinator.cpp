/*
 * Runs a device session on top of Session. After a successful login, refreshAfterLogin enables the
 * session widgets, pushes the session values into the wall, source and side-panel controllers, and
 * runs the reads for the device's family. What those reads return is kept in m_reads. Replies to
 * commands sent without waiting arrive through CommandChannel signals connected in the
 * constructor. A LivenessPoll calls on_updateVideo_timer on each tick; when the poll reports lost,
 * or the user disconnects, resetSession undoes the refresh and clears m_reads. The device's
 * language follows the client's choice, and upload progress replaces the zoom slider while an
 * upload runs.
 */
#include "SessionCoordinator.h"
#include "ui_MainWindow.h"

#include "CommandChannel.h"
#include "DeviceRules.h"
#include "FileTransfer.h"
#include "ImageWidget.h"
#include "Interaction.h"
#include "Json.h"
#include "LivenessPoll.h"
#include "ScreenWidget.h"
#include "Session.h"
#include "SidePanel.h"
#include "SourceController.h"
#include "WaitCursor.h"
#include "WallController.h"

namespace {
// The device numbers ports from 1, and the list is made 0-based: ErrorPortNoList [1, 3] gives [0,
// 2].
QList<int> faultyPortsOf(const QJsonObject &reply)
{
    QList<int> ports;
    for (const QJsonValue &value : Json::toArray(reply, QStringLiteral("ErrorPortNoList")))
        ports << value.toInt() - 1;
    return ports;
}
} // namespace

// The poll's callback is on_updateVideo_timer; its boolean result is what LivenessPoll receives on
// each tick.
SessionCoordinator::SessionCoordinator(CommandChannel *channel, const Parts &parts, QObject *parent)
    : QObject(parent), m_channel(channel), m_parts(parts), m_session(new Session(channel, this)),
      m_transfer(new FileTransfer(channel, this)),
      m_poll(new LivenessPoll([this] { return on_updateVideo_timer(); }, this))
{
    // A lost poll resets the session through onPollLost.
    connect(m_poll, &LivenessPoll::lost, this, &SessionCoordinator::onPollLost);

    // The asynchronous chain after the refresh: window list, audio channel, scenes, network.
    connect(channel, &CommandChannel::windowListReceived, this, [this](const QJsonObject &reply) {
        // Parts may be null, so each handler tests its part before use.
        if (m_parts.wall)
            m_parts.wall->applyWindowList(reply);
    });
    if (m_parts.sources)
        connect(channel, &CommandChannel::audioChannelReceived, m_parts.sources,
                &SourceController::acceptAudioChannel);
    connect(channel, &CommandChannel::sceneListReceived, this,
            [this](const QJsonObject &reply) { m_reads.sceneList = reply; });
    // Switching walls (and resizing) refreshes the current wall's scene list.
    if (m_parts.wall)
        connect(m_parts.wall, &WallController::sceneListRequested, this, [this](int group) {
            QJsonObject reply;
            // The stored scene list is replaced only when the read succeeds; a failed read keeps
            // the previous list.
            if (m_channel->read(QStringLiteral("GetAllModal&ScreenGroup=%1").arg(group), &reply))
                m_reads.sceneList = reply;
        });

    // The upload progress replaces the zoom slider in the status bar while it runs.
    Ui::MainWindow *ui = m_parts.ui;
    // Without a form, the upload signals are left unconnected.
    if (ui) {
        connect(m_transfer, &FileTransfer::uploadStarted, this, [ui] {
            ui->sliderZoom->hide();
            ui->progressBar->setValue(0);
            ui->progressBar->show();
        });
        connect(m_transfer, &FileTransfer::uploadProgress, ui->progressBar,
                &QProgressBar::setValue);
        connect(m_transfer, &FileTransfer::uploadFinished, this, [ui] {
            ui->progressBar->hide();
            ui->sliderZoom->show();
        });
    }
}

SessionCoordinator::~SessionCoordinator()
{
    // The poll stops before the coordinator and its child objects are destroyed.
    m_poll->stop();
}

SessionValues &SessionCoordinator::values()
{
    return m_session->values();
}

const SessionValues &SessionCoordinator::values() const
{
    return m_session->values();
}

bool SessionCoordinator::isConnected() const
{
    return values().connected;
}

void SessionCoordinator::setTarget(const QString &host, int port, int family)
{
    // Only host, port and family change here; the account is passed to login separately.
    SessionValues &v = values();
    v.host = host;
    v.port = port;
    v.family = family;
}

void SessionCoordinator::setPollIntervalsMs(int firstTickMs, int intervalMs)
{
    m_poll->setIntervalsMs(firstTickMs, intervalMs);
}

bool SessionCoordinator::login(const QString &userName, const QString &password)
{
    // After a failed login nothing is refreshed, and the widgets stay as they were.
    if (!m_session->login(userName, password))
        return false;
    refreshAfterLogin();
    return true;
}

void SessionCoordinator::pushSessionValues()
{
    const SessionValues &v = values();
    // Each controller that is present gets the values that shape its behaviour for this session.
    if (WallController *wall = m_parts.wall) {
        wall->setDeviceType(v.deviceType);
        wall->setFamily(v.family);
        wall->setVersionNumber(v.versionNumber);
        wall->setShowPreview(v.showPreview);
        wall->setConnected(v.connected);
    }
    if (SourceController *sources = m_parts.sources) {
        sources->setFamily(v.family);
        sources->setAnalogueAudioId(v.analogAudioId);
    }
    if (m_parts.sidePanel)
        m_parts.sidePanel->setFamily(v.family);
}

void SessionCoordinator::enableSessionWidgets(bool enabled)
{
    Ui::MainWindow *ui = m_parts.ui;
    for (QWidget *w : QList<QWidget *>{
             ui->btnSettings, ui->btnMoveBottom, ui->btnClearScr, ui->btnWindowPos,
             ui->btnQuickArrange, ui->btnUpdateScreen, ui->btnScrEcho, ui->sliderZoom,
             ui->btnRemoveModal, ui->btnSaveModal, ui->btnSelectAll, ui->btnDeSelectAll,
             ui->btnEditVideoName, ui->btnCut, ui->captionList, ui->autoSwitch})
        w->setEnabled(enabled);
}

void SessionCoordinator::refreshAfterLogin()
{
    // WaitCursor lasts for the whole refresh, including the blocking reads of the family refresh.
    WaitCursor wait;
    Ui::MainWindow *ui = m_parts.ui;
    SessionValues &v = values();

    enableSessionWidgets(true);
    for (QWidget *w : QList<QWidget *>{ui->btnScreen, ui->btnCut, ui->btnEditVideoName,
                                       ui->btnWindowPos, ui->btnQuickArrange, ui->captionButton})
        w->show();
    // The preview button is both shown and enabled only when the session has showPreview.
    ui->btnScrEcho->setVisible(v.showPreview);
    ui->btnScrEcho->setEnabled(v.showPreview);

    // connected is set before pushSessionValues, so the wall receives setConnected(true) together
    // with the other values.
    v.connected = true;
    pushSessionValues();

    // Family 1 takes the camera-group refresh; every other family value takes the family-0 path.
    if (v.family == 1)
        refreshFamily1();
    else
        refreshFamily0();

    // The menus follow the role and flags of this session; the scene panel comes first.
    emit connectedChanged(true);
    // The scene panel is shown after the family refresh, so it is the panel showing when the
    // refresh returns.
    if (m_parts.sidePanel)
        m_parts.sidePanel->showPanel(SidePanel::ScenePanel);
}

void SessionCoordinator::refreshFamily1()
{
    Ui::MainWindow *ui = m_parts.ui;
    ui->dockWidget_IPC->show();
    if (m_parts.sources)
        m_parts.sources->clearTree();
    ui->videoListButton->hide();

    m_channel->read(QStringLiteral("GetIpcGroups"), &m_reads.cameraGroups);
    if (m_parts.wall) {
        m_parts.wall->loadScreenGroups();
        // Family 1 loads the windows of wall 1 right away.
        m_parts.wall->loadWindows(1);
    }
    ui->btnEditVideoName->hide();
    ui->btnCut->hide();

    // The audio list is connected with AutoConnection here; the family-0 path uses
    // QueuedConnection.
    if (m_parts.sources)
        m_parts.sources->connectAudioList(Qt::AutoConnection);
    m_poll->start();
    if (m_parts.sidePanel)
        m_parts.sidePanel->showPanel(SidePanel::VideoPanel);
}

void SessionCoordinator::refreshFamily0()
{
    Ui::MainWindow *ui = m_parts.ui;
    const SessionValues &v = values();

    ui->videoListButton->setText(tr("视频信号"));
    ui->audioListButton->setText(tr("音频信号"));
    ui->audioListButton->setIcon(QIcon(QStringLiteral(":/images/audio.png")));

    // Fixed-window device types hide the move-to-bottom and window-position buttons.
    const bool fixedWindows = DeviceRules::isFixedWindowDeviceType(v.deviceType);
    ui->btnMoveBottom->setVisible(!fixedWindows);
    ui->btnWindowPos->setVisible(!fixedWindows);
    ui->audioList->setCheckable(false);
    ui->audioList->setDragEnabled(false);
    if (m_parts.sources)
        m_parts.sources->clearTree();
    ui->dockWidget_IPC->show();

    // The caption button's visibility set here is overridden by the login-item check further down.
    applyLoginItems();
    m_poll->start();
    if (m_parts.sources)
        m_parts.sources->connectAudioList(Qt::QueuedConnection);

    // The blocking reads run before the GetCurrentModal request, which does not wait for its
    // reply.
    readDeviceState();
    readCaptionAndTour();

    // The window list, audio channel, scenes and network settings follow without waiting.
    m_channel->sendGet(QStringLiteral("GetCurrentModal"), false);

    // The switch effect is read only for the listed device types and only for versions strictly
    // above kSwitchEffectVersion.
    if (DeviceRules::isSwitchEffectDeviceType(v.deviceType) &&
        v.versionNumber > DeviceRules::kSwitchEffectVersion)
        m_channel->read(QStringLiteral("GetSwitchEffect"), &m_reads.switchEffect);

    // The caption and background items of the login reply decide whether "Others" is offered.
    const bool bothItemsOff =
        v.hasCaptionItem && v.hasBackgroundItem && v.captionItem == 0 && v.backgroundItem == 0;
    // The button is hidden only when the login reply carries both items and both are 0. A reply
    // missing either item keeps the button visible.
    ui->captionButton->setVisible(!bothItemsOff);

    readEchoState();
}

void SessionCoordinator::applyLoginItems()
{
    Ui::MainWindow *ui = m_parts.ui;
    const SessionValues &v = values();
    // Captionless types hide both the caption list and its button. Scrolling-caption types hide
    // the button even when it was just shown.
    if (DeviceRules::isCaptionlessDeviceType(v.deviceType)) {
        ui->captionList->hide();
        ui->captionButton->hide();
    } else {
        ui->captionButton->show();
    }
    if (DeviceRules::isScrollingCaptionDeviceType(v.deviceType))
        ui->captionButton->hide();
}

void SessionCoordinator::readDeviceState()
{
    Ui::MainWindow *ui = m_parts.ui;
    // The language is read first, so a mismatch with the client is corrected before the other
    // reads.
    getLanguage();
    if (m_parts.wall)
        m_parts.wall->loadScreenGroups();

    // One reply object is reused for every read. Each stored value is cleared before its read, so
    // a failed read leaves it empty rather than stale.
    QJsonObject reply;
    m_reads.faultyPorts.clear();
    if (m_channel->read(QStringLiteral("GetErrorPortList"), &reply))
        m_reads.faultyPorts = faultyPortsOf(reply);
    if (m_parts.wall)
        m_parts.wall->setFaultyPorts(m_reads.faultyPorts);

    m_reads.matrixPorts = QJsonArray();
    if (m_channel->read(QStringLiteral("GetMatrixPortList"), &reply))
        m_reads.matrixPorts = Json::toArray(reply, QStringLiteral("MatrixPortList"));
    // The matrix tab appears only when the device reports at least one matrix port.
    ui->btnMatrixScreen->setVisible(!m_reads.matrixPorts.isEmpty());

    // showBackground keeps its previous value when GetScrControl fails.
    if (m_channel->read(QStringLiteral("GetScrControl"), &reply))
        m_reads.showBackground = Json::toInt(reply, QStringLiteral("ShowBgPic"));

    if (m_parts.wall) {
        // Wall 1's tab is checked to match the selectWall(1) call.
        ui->btnMultiScreen1->setChecked(true);
        m_parts.wall->selectWall(1);
    }
}

void SessionCoordinator::readCaptionAndTour()
{
    Ui::MainWindow *ui = m_parts.ui;
    const SessionValues &v = values();
    if (v.versionNumber > DeviceRules::kCaptionVersion) {
        m_channel->read(QStringLiteral("GetZELOSD"), &m_reads.caption);
        // Cut needs both thresholds. A version above kCaptionVersion but not above
        // kSourceCutVersion hides the button.
        ui->btnCut->setVisible(v.versionNumber > DeviceRules::kSourceCutVersion);
    } else {
        ui->btnCut->hide();
    }
    if (v.versionNumber > DeviceRules::kQuickSwitchVersion) {
        // quickSwitch is cleared before the read; tourRunning changes only when the read succeeds.
        m_reads.quickSwitch = QJsonObject();
        if (m_channel->read(QStringLiteral("GetQuickSwitch"), &m_reads.quickSwitch))
            m_reads.tourRunning = Json::toInt(m_reads.quickSwitch, QStringLiteral("Control")) != 0;
    }
}

void SessionCoordinator::readEchoState()
{
    Ui::MainWindow *ui = m_parts.ui;
    const SessionValues &v = values();
    if (v.sourcePreview)
        m_channel->read(QStringLiteral("GetSourcePreviewInfo"), &m_reads.previewInfo);
    // With neither flag set, no echo state is asked for and the button stays as refreshAfterLogin
    // left it.
    if (!v.sourcePreview && !v.showPreview)
        return;
    QByteArray bytes;
    bool echoOn = false;
    if (m_channel->sendGet(QStringLiteral("IsShowDisplay"), true, &bytes)) {
        const QJsonObject reply = Json::parseObject(bytes);
        // Echo counts as on only when the reply passes checkReply and its IsShowDisplay is above
        // 0. A failed send leaves it off.
        echoOn = CommandChannel::checkReply(reply, QString()) &&
                 Json::toInt(reply, QStringLiteral("IsShowDisplay")) > 0;
    }
    ui->btnScrEcho->setChecked(echoOn);
    if (ui->labelScreen)
        ui->labelScreen->update();
}

bool SessionCoordinator::on_updateVideo_timer()
{
    // After a disconnect the poll stops itself, and the tick is reported as healthy.
    if (!values().connected) {
        m_poll->stop();
        return true;
    }
    // A failed active-video load is the only failure reported to the poll; the video state and
    // tour reads do not affect the result.
    if (m_parts.sources && !m_parts.sources->loadActiveVideo())
        return false;
    if (m_parts.sources)
        m_parts.sources->loadVideoState();
    // While the device runs a tour, the canvas follows the scenes it switches.
    if (m_reads.tourRunning && m_parts.wall && m_parts.wall->currentGroup() > 0)
        m_parts.wall->loadWindows(m_parts.wall->currentGroup());
    return true;
}

void SessionCoordinator::onPollLost()
{
    resetSession();
    showError(tr("网络异常，已跟设备断开连接！"));
}

void SessionCoordinator::on_disconnectButton_clicked()
{
    // The local state is reset first, then Session logs out.
    resetSession();
    m_session->logout();
}

void SessionCoordinator::resetSession()
{
    Ui::MainWindow *ui = m_parts.ui;
    // The poll stops first, so no tick runs while the session is being torn down.
    m_poll->stop();

    values().connected = false;
    enableSessionWidgets(false);
    ui->sliderZoom->setValue(1);

    if (m_parts.sources)
        m_parts.sources->resetSources();
    ui->modalList->clear();
    // Every device read returns to its default, tourRunning included.
    m_reads = DeviceReads();
    if (m_parts.wall) {
        m_parts.wall->setConnected(false);
        m_parts.wall->clear();
    }
    // connectedChanged(false) is emitted after the wall has been cleared, so listeners already see
    // the cleared state.
    emit connectedChanged(false);
    if (ScreenWidget *canvas = ui->labelScreen) {
        canvas->selectWindow(uint(-1));
        canvas->update();
    }
    if (m_parts.wall)
        m_parts.wall->applyZoom(0.5);
    if (m_parts.sources)
        m_parts.sources->disconnectAudioList();
}

void SessionCoordinator::setClientLanguage(int index)
{
    // Stored even when disconnected; getLanguage applies it on the next login.
    m_clientLanguage = index;
}

bool SessionCoordinator::getLanguage()
{
    QJsonObject reply;
    if (!m_channel->read(QStringLiteral("GetLanguage"), &reply))
        return false;
    // If the client chose 1 and the device reports 0, SetLanguage with 1 is sent. A negative
    // client language never sends anything.
    m_reads.deviceLanguage = Json::toInt(reply, QStringLiteral("Language"));
    // The device follows the client, never the reverse.
    if (m_clientLanguage >= 0 && m_reads.deviceLanguage != m_clientLanguage)
        setLanguage(m_clientLanguage);
    return true;
}

void SessionCoordinator::setLanguage(int index)
{
    // Nothing is sent while disconnected.
    if (!values().connected)
        return;
    QJsonObject request;
    request.insert(QStringLiteral("Command"), QStringLiteral("SetLanguage"));
    request.insert(QStringLiteral("Language"), index);
    m_channel->sendCommand(request, QStringLiteral("SetLanguage"));
}
