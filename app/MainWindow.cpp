/*
 * Assembles the client's main window. construct builds the form and creates the channel, wall,
 * source, session and host controllers, handing each its bundle of form widgets. It then wires
 * their signals, applies the start-up language, and logs in from the command-line target or the
 * stored last host. The order of steps in construct matters because later steps call into objects
 * that earlier ones create. At run time, the session's connectedChanged and the language
 * controller's languageChanged drive the rebuilding of menus, labels and the connected state. The
 * settings menus are built from DeviceRules entries whose handler names are looked up on the
 * window and its controllers, and mouse events let the frameless window be dragged.
 */
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "CommandChannel.h"
#include "DeviceRules.h"
#include "HostController.h"
#include "IconHelper.h"
#include "Interaction.h"
#include "LanguageController.h"
#include "LocalStore.h"
#include "ModelNames.h"
#include "ProgramFiles.h"
#include "Scaling.h"
#include "ScreenWidget.h"
#include "SessionCoordinator.h"
#include "SidePanel.h"
#include "SourceController.h"
#include "StartupSettings.h"
#include "WallController.h"
#include "WindowWidget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QTime>
#include <cstdlib>

namespace {
// Icon-font glyphs of the window buttons.
constexpr int kGlyphClose = 0xF00D;
constexpr int kGlyphMaximum = 0xF096;
constexpr int kGlyphMinimize = 0xF068;
constexpr int kWindowGlyphPointSize = 16;

// Designed widths of the docks at 96 DPI.
constexpr int kSourceDockWidth = 280;
// Like the other dock widths, this is multiplied by Scaling::current().dpi in setUpDocks. At a
// factor of 1.25 the source dock is 350 pixels wide and this one 275.
constexpr int kPositionDockWidth = 220;
constexpr int kTreeNameColumnWidth = 180;
// Wide enough for a port's audio and rename buttons (two 32-pixel icons with their margins);
// a narrower column clips them.
constexpr int kTreeAudioColumnWidth = 84;

const char kMatrixViewStyle[] = "background-color: rgba(0, 0, 0, 128);border:1px solid #ffffff";
} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    // Both constructors share construct; a null target means no command-line login, so the stored
    // automatic login decides.
    construct(nullptr);
}

MainWindow::MainWindow(const ConnectionTarget &startupLogin, QWidget *parent) : QMainWindow(parent)
{
    construct(&startupLogin);
}

MainWindow::~MainWindow() = default;

void MainWindow::construct(const ConnectionTarget *startupLogin)
{
    // The session starts empty: port 80, not connected, audio channel and login items unset.
    ui = std::make_unique<Ui::MainWindow>();
    // The language controller and its two connections come first. A language applied later in
    // construct therefore reaches onLanguageChosen and retranslate.
    m_language = new LanguageController(this);
    connect(m_language, &LanguageController::languageChosen, this, &MainWindow::onLanguageChosen);
    connect(m_language, &LanguageController::languageChanged, this, &MainWindow::retranslate);

    // Scaling is updated from the window before setupUi, and before setUpDocks and setUpStatusBar
    // read Scaling::current().dpi for their fixed widths.
    Scaling::updateFrom(this);
    ui->setupUi(this);
    // The title is the executable's base name, without folder or extension: a program file
    // "client.exe" gives "client".
    setWindowTitle(QFileInfo(QCoreApplication::applicationFilePath()).baseName());

    ui->btnScrEcho->show();
    // Folder failures are reported as errors but do not stop start-up.
    createLocalFolders();

    const ProgramFiles::TypeNames typeNames = ProgramFiles::readTypeNames();
    // The model-name overrides from the program files are applied before any subsystem is created.
    ModelNames::applyOverrides(typeNames.modelOverrides);

    // Pseudo-random numbers differ from run to run.
    std::srand(unsigned(QTime(0, 0).msecsTo(QTime::currentTime())));

    ui->mattrixWidget->hide();
    setUpFrame();
    setUpDocks();
    setUpStatusBar();
    setUpPanels();
    // createSubsystems needs the side panel that setUpPanels made. setUpMenus needs the host
    // controller and session that createSubsystems makes.
    createSubsystems();
    setUpMenus();
    {
        // The settings object is held only for this block.
        auto settings = LocalStore::lastHostSettings();
        // Applied after the menus and subsystems exist, for two reasons: the chosen entry gets its
        // check mark, and onLanguageChosen and retranslate dereference m_session, m_hosts and
        // m_wall.
        m_language->applyStartupLanguage(StartupSettings::startupLanguage(
            typeNames.forcedLanguage, *settings, QLocale().language()));
    }
    wireSubsystems();

    addDockWidget(Qt::RightDockWidgetArea, ui->dockWidget);
    ui->dockWidget->hide();
    // Every session button starts disabled and the connection label shows the unconnected text
    // until a login succeeds.
    showDisconnectedState();

    const StartupSettings::LastHost lastHost =
        StartupSettings::readLastHost(*LocalStore::lastHostSettings());
    // Read once at start-up; later changes to the stored value are not picked up here.
    m_isShowOsd = lastHost.isShowOsd;

    showMaximized();

    // A device named on the command line replaces the stored automatic login.
    if (startupLogin) {
        // The whole command-line target replaces m_target, port and family included. The stored
        // last host is then not read for the login.
        m_target = *startupLogin;
        login(startupLogin->userName, startupLogin->password);
    } else if (lastHost.autoLogin != 0) {
        // The stored last host fills the target field by field before the stored account logs in.
        m_target.host = lastHost.hostIp;
        m_target.port = lastHost.portNo;
        m_target.family = lastHost.family;
        m_target.password = lastHost.password;
        m_target.userName = lastHost.userName;
        login(lastHost.userName, lastHost.password);
    }
}

void MainWindow::createLocalFolders()
{
    // One error is shown for each folder that could not be created, so two failures give two
    // messages.
    const QStringList failed = LocalStore::ensureFolders();
    for (int i = 0; i < failed.size(); ++i)
        showError(tr("创建目录失败！"));
}

void MainWindow::setUpFrame()
{
    // With the system frame removed, the close, maximise and minimise buttons and the mouse
    // handlers below take over the frame's work.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    IconHelper::instance()->setIcon(ui->closeButton, kGlyphClose, kWindowGlyphPointSize);
    IconHelper::instance()->setIcon(ui->btnMaximum, kGlyphMaximum, kWindowGlyphPointSize);
    IconHelper::instance()->setIcon(ui->btnMinimize, kGlyphMinimize, kWindowGlyphPointSize);

    const QImage logo = ProgramFiles::logo();
    // Without a logo image, the default window icon and the form's own label content stay.
    if (!logo.isNull()) {
        const QPixmap pixmap = QPixmap::fromImage(logo);
        setWindowIcon(QIcon(pixmap));
        ui->label_logo->setPixmap(pixmap);
    }
    // The title bar spans the whole window, above both docks.
    setMenuWidget(ui->widgetMenu);
}

void MainWindow::setUpDocks()
{
    // An empty title-bar widget replaces each dock's own title bar.
    ui->dockWidget->setTitleBarWidget(new QWidget(ui->dockWidget));
    ui->dockWidget_IPC->setTitleBarWidget(new QWidget(ui->dockWidget_IPC));
    // The columns keep their set widths: the name column 180, and the audio column 84 so its
    // buttons fit. The last column is not stretched.
    ui->treeWidget->header()->setStretchLastSection(false);
    ui->treeWidget->setColumnWidth(0, kTreeNameColumnWidth);
    ui->treeWidget->setColumnWidth(1, kTreeAudioColumnWidth);
    const double dpi = Scaling::current().dpi;
    // int() truncates the scaled width: 280 at a factor of 1.1 gives 308.
    ui->dockWidget_IPC->setFixedWidth(int(kSourceDockWidth * dpi));
    ui->dockWidget->setFixedWidth(int(kPositionDockWidth * dpi));
}

void MainWindow::setUpStatusBar()
{
    QStatusBar *bar = ui->statusBar;
    // labelInfo gets stretch 1, so it takes whatever width the other status items leave.
    bar->addWidget(ui->labelInfo, 1);
    bar->addWidget(ui->labelConnect);
    bar->addWidget(ui->labelZoom);
    bar->addWidget(ui->sliderZoom);
    bar->addWidget(ui->progressBar);
    // The items were moved into the status bar, so their original container in the form is hidden.
    ui->widgetStatusItems->hide();
    // Scaled like the docks: at a factor of 1.5 the slider is 240 pixels wide and the progress bar
    // 300.
    ui->sliderZoom->setFixedWidth(int(160 * Scaling::current().dpi));
    ui->progressBar->setFixedWidth(int(200 * Scaling::current().dpi));
    // The progress bar stays hidden until SessionCoordinator shows it when an upload starts.
    ui->progressBar->hide();
    ui->labelZoom->setText(availableScreenSize());
}

QString MainWindow::availableScreenSize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, the default QSize of -1 by -1 gives the label "-1 x -1".
    const QSize size = screen ? screen->availableGeometry().size() : QSize();
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

void MainWindow::setUpPanels()
{
    // The tile lists share one look: 10-point text on a light blue strip without a border.
    QFont panelFont = font();
    panelFont.setPointSize(10);
    for (QWidget *panel : QList<QWidget *>{ui->modalList, ui->videoList, ui->audioList}) {
        panel->setFont(panelFont);
        // The panels come see-through; the strip colour is the window's choice.
        panel->setAttribute(Qt::WA_TranslucentBackground, false);
        panel->setAttribute(Qt::WA_NoSystemBackground, false);
        panel->setAttribute(Qt::WA_StyledBackground);
        panel->setStyleSheet(QStringLiteral("border:none;background-color:rgb(149,181,228);"
                                            "color:rgb(16,44,70);"));
    }
    // Sources and scenes carry check marks (tours and media playlists use them); the audio list
    // does not, and only the video list starts drags.
    ui->videoList->setCheckable(true);
    ui->modalList->setCheckable(true);
    ui->audioList->setCheckable(false);
    ui->audioList->setDragEnabled(false);
    ui->modalList->setDragEnabled(false);
    // The side panel gets only the widgets it drives, gathered into one bundle, not the whole
    // form.
    SidePanelWidgets panel;
    panel.modalListButton = ui->modalListButton;
    panel.videoListButton = ui->videoListButton;
    panel.audioListButton = ui->audioListButton;
    panel.captionButton = ui->captionButton;
    panel.modalList = ui->modalList;
    panel.videoList = ui->videoList;
    panel.audioList = ui->audioList;
    panel.autoSwitch = ui->autoSwitch;
    panel.captionList = ui->captionList;
    panel.btnSaveModal = ui->btnSaveModal;
    panel.btnRemoveModal = ui->btnRemoveModal;
    panel.btnSelectAll = ui->btnSelectAll;
    panel.btnDeSelectAll = ui->btnDeSelectAll;
    panel.btnEditVideoName = ui->btnEditVideoName;
    panel.btnCut = ui->btnCut;
    panel.labelInfo = ui->labelInfo;
    m_sidePanel = new SidePanel(panel, this);
    // After every retranslate the side panel relabels its own widgets.
    connect(this, &MainWindow::retranslated, m_sidePanel, &SidePanel::retranslate);
    // The scene panel is the one shown after start-up.
    m_sidePanel->showPanel(SidePanel::ScenePanel);

    // Walls 2 to 4 and the matrix appear once the device has told how many it drives.
    for (QWidget *tab : QList<QWidget *>{ui->btnMultiScreen2, ui->btnMultiScreen3,
                                         ui->btnMultiScreen4, ui->btnMatrixScreen})
        tab->hide();
    ui->mattrixWidget->setStyleSheet(QString::fromLatin1(kMatrixViewStyle));
}

void MainWindow::createSubsystems()
{
    // This one command channel is shared by the wall, source and session controllers created
    // below.
    m_channel = new CommandChannel(this);

    m_wall = new WallController(m_channel, this);
    WallWidgets wall;
    wall.canvas = ui->labelScreen;
    wall.dockWidget = ui->dockWidget;
    wall.spinXPosion = ui->spinXPosion;
    wall.spinYPosition = ui->spinYPosition;
    wall.spinWidth = ui->spinWidth;
    wall.spinHeight = ui->spinHeight;
    wall.btnChangeWindow = ui->btnChangeWindow;
    wall.btnWindowPos = ui->btnWindowPos;
    wall.btnMoveBottom = ui->btnMoveBottom;
    wall.btnClearScr = ui->btnClearScr;
    wall.btnUpdateScreen = ui->btnUpdateScreen;
    wall.btnMultiScreen[0] = ui->btnMultiScreen1;
    wall.btnMultiScreen[1] = ui->btnMultiScreen2;
    wall.btnMultiScreen[2] = ui->btnMultiScreen3;
    wall.btnMultiScreen[3] = ui->btnMultiScreen4;
    wall.btnMatrixScreen = ui->btnMatrixScreen;
    wall.matrixView = ui->mattrixWidget;
    wall.scrollArea = ui->scrollArea;
    wall.sliderZoom = ui->sliderZoom;
    m_wall->setWidgets(wall);

    m_sources = new SourceController(m_channel, ui->videoList, ui->audioList, ui->treeWidget,
                                     m_sidePanel, this);

    // The coordinator gets the form plus the three controllers, so its login refresh can reach
    // each of them.
    SessionCoordinator::Parts parts;
    parts.ui = ui.get();
    parts.wall = m_wall;
    parts.sources = m_sources;
    parts.sidePanel = m_sidePanel;
    m_session = new SessionCoordinator(m_channel, parts, this);

    HostSessionHooks hooks;
    // The host controller reaches the session only through these callbacks. Each captures this, so
    // they are valid only while the window lives.
    hooks.isConnected = [this] { return isConnected(); };
    hooks.logout = [this] { m_session->on_disconnectButton_clicked(); };
    hooks.takeSessionValues = [this](const QString &host, const QString &user, int family,
                                     int port) {
        m_target.host = host;
        m_target.userName = user;
        m_target.family = family;
        m_target.port = port;
    };
    hooks.login = [this](const QString &user, const QString &password) {
        return login(user, password);
    };
    m_hosts = new HostController(ui->btnConnect, hooks, this);
    // The window watches the scroll area's resize events; eventFilter keeps the canvas area in
    // step with them.
    ui->scrollArea->installEventFilter(this);
}

void MainWindow::setUpMenus()
{
    // The language menu is built once here. The host and settings menus are built here too and
    // rebuilt later on connect, retranslate and resize.
    m_language->buildMenu(ui->btnLanguage);
    m_hosts->buildHostMenu();
    buildSettingsMenus();
}

namespace {
// Turns menu entries into actions that invoke the named handler on the first receiver that has
// it. Entries whose feature this build does not offer yet stay visible but disabled.
void fillMenu(QMenu *menu, const QList<DeviceRules::MenuEntry> &entries,
              const QList<QObject *> &receivers)
{
    for (const DeviceRules::MenuEntry &entry : entries) {
        if (entry.separator) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(QIcon(entry.icon), entry.text());
        QObject *target = nullptr;
        // Handlers are found by their zero-argument signature: a handler named x is looked up as
        // "x()". Receivers are tried in list order and the first that declares it wins.
        const QByteArray signature = entry.handler + "()";
        for (QObject *receiver : receivers) {
            if (receiver->metaObject()->indexOfMethod(signature.constData()) >= 0) {
                target = receiver;
                break;
            }
        }
        // An entry that no receiver can handle stays in the menu but is disabled.
        action->setEnabled(target != nullptr);
        if (target) {
            const QByteArray handler = entry.handler;
            // The handler name is copied into the lambda because entry is only borrowed from the
            // list for the length of the loop.
            QObject::connect(action, &QAction::triggered, target, [target, handler] {
                // Calls the handler by name through the meta-object system, on the receiver found
                // above.
                QMetaObject::invokeMethod(target, handler.constData());
            });
        }
    }
}

void installMenu(QToolButton *button, const QList<DeviceRules::MenuEntry> &entries,
                 const QList<QObject *> &receivers)
{
    QMenu *old = button->menu();
    auto *menu = new QMenu(button);
    menu->setMinimumWidth(Scaling::menuMinimumWidth());
    fillMenu(menu, entries, receivers);
    button->setMenu(menu);
    // The old menu is deleted later, through the event loop, because a rebuild can be set off from
    // within one of its own actions' signals.
    if (old)
        old->deleteLater();
}
} // namespace

void MainWindow::buildSettingsMenus()
{
    // The order decides which object handles a name that several declare: the window first, then
    // the wall, the sources and the session.
    const QList<QObject *> receivers{this, m_wall, m_sources, m_session};
    // Only the settings menu depends on the session values; the screen and clear-screen lists are
    // fixed.
    installMenu(ui->btnSettings, DeviceRules::settingsMenuEntries(m_session->values()), receivers);
    installMenu(ui->btnScreen, DeviceRules::screenMenuEntries(), receivers);
    installMenu(ui->btnClearScr, DeviceRules::clearScreenMenuEntries(), receivers);
}

bool MainWindow::isConnected() const
{
    // False while m_session is still null during construction, so the host hooks can call this
    // early.
    return m_session && m_session->isConnected();
}

void MainWindow::wireSubsystems()
{
    // WallController::setWidgets connected the canvas, dock, wall buttons and zoom slider.
    // A window drawn with the rubber band shows the source selected in the panels.
    m_wall->setSourceProvider([this](int *videoId, int *kind, QString *name) {
        // The provider fills the three outputs from the panels' choice and returns whether a
        // source was found.
        const SourceController::SourceChoice choice = m_sources->sourceForDrawnWindow();
        *videoId = choice.id;
        *kind = choice.kind;
        *name = choice.name;
        return choice.found;
    });
    m_wall->setResourceNamesProvider([this] { return ui->videoList->checkedNames(); });
    // Reports 1 while the audio list button is checked and 0 otherwise.
    m_wall->setListKindProvider([this] { return ui->audioListButton->isChecked() ? 1 : 0; });

    // Double clicks in the source panels open the source in the current cell.
    connect(ui->videoList, &ImageWidget::onItemDblClicked, m_wall,
            &WallController::on_videoListItem_dblclicked, Qt::QueuedConnection);
    connect(ui->treeWidget, &QTreeWidget::itemDoubleClicked, m_wall,
            &WallController::on_treeWidget_itemDoubleClicked);
    // A renamed source renames the first wall window that shows it.
    connect(m_sources, &SourceController::sourceRenamed, this,
            [this](int videoId, const QString &name) {
                for (WindowWidget *window : ui->labelScreen->windows()) {
                    if (window->data().videoId == videoId) {
                        window->data().name = name;
                        window->update();
                        break;
                    }
                }
            });
    // Every connect and disconnect rebuilds the settings menus for the new session values and
    // refreshes the connected labels.
    connect(m_session, &SessionCoordinator::connectedChanged, this, [this](bool connected) {
        buildSettingsMenus();
        setConnectedUi(connected);
    });
}

void MainWindow::showDisconnectedState()
{
    // The same widgets SessionCoordinator::enableSessionWidgets toggles, except captionList and
    // autoSwitch, which stay as the form set them.
    for (QWidget *w :
         QList<QWidget *>{ui->btnSettings, ui->btnMoveBottom, ui->btnClearScr, ui->btnWindowPos,
                          ui->btnQuickArrange, ui->btnUpdateScreen, ui->sliderZoom, ui->btnScrEcho,
                          ui->btnRemoveModal, ui->btnSaveModal, ui->btnSelectAll,
                          ui->btnDeSelectAll, ui->btnEditVideoName, ui->btnCut})
        w->setEnabled(false);
    setConnectedUi(false);
}

void MainWindow::setConnectedUi(bool connected)
{
    const SessionValues &v = m_session->values();
    // While connected the label reads user@host from the session values; otherwise it shows the
    // unconnected text.
    ui->labelConnect->setText(connected ? v.userName + QLatin1Char('@') + v.host : tr("无连接"));
    ui->btnScreen->setEnabled(connected);
    m_hosts->setConnected(connected);
    // Listeners such as the host menu follow the state through this signal.
    emit connectedUiShown(connected);
}

void MainWindow::retranslate()
{
    // retranslateUi resets every text the form sets, including the zoom label and the wall tab
    // names the device reported, so those are restored below.
    ui->retranslateUi(this);
    ui->labelZoom->setText(availableScreenSize());
    // The host menu and settings menus are rebuilt so that their entries take the new texts.
    m_hosts->buildHostMenu();
    buildSettingsMenus();
    // The form's texts replaced the wall names the device reported.
    QAbstractButton *tabs[] = {ui->btnMultiScreen1, ui->btnMultiScreen2, ui->btnMultiScreen3,
                               ui->btnMultiScreen4};
    const QList<S_SCREEN_GROUP> &groups = m_wall->groups();
    // At most four tabs exist, so groups beyond the fourth keep no tab name.
    for (int i = 0; i < groups.size() && i < 4; ++i)
        tabs[i]->setText(groups[i].name);
    // The connection label is translated text when disconnected, so it is set again.
    setConnectedUi(isConnected());
    emit retranslated();
}

void MainWindow::onLanguageChosen(int index)
{
    // Only a family-0 device follows the client's language.
    if (m_session->values().family == 0) {
        // The client language is stored even while disconnected, so
        // SessionCoordinator::getLanguage can push it on the next login. setLanguage itself sends
        // nothing unless connected.
        m_session->setClientLanguage(index);
        m_session->setLanguage(index);
    }
}

void MainWindow::placeCanvas(int inset)
{
    const QWidget *area = ui->scrollAreaWidgetContents;
    // adjusted moves every side inwards by inset: an 800 by 600 area with inset 10 gives QRect(10,
    // 10, 780, 580).
    m_canvasArea = QRect(QPoint(0, 0), area->size()).adjusted(inset, inset, -inset, -inset);
    ui->labelScreen->setGeometry(m_canvasArea);
    // A wall installed by an automatic login keeps its proportions in the new area.
    if (!m_wall->groups().isEmpty())
        m_wall->resizeCanvasArea(QRect(QPoint(0, 0), ui->scrollArea->size()));
}

bool MainWindow::login(const QString &userName, const QString &password)
{
    // Every attempt is recorded, whatever its outcome, with the target as it stood at the call.
    m_loginRequests.append({m_target, userName, password});
    // The session receives host, port and family before the login; the account is passed to the
    // login separately.
    m_session->setTarget(m_target.host, m_target.port, m_target.family);
    return m_session->login(userName, password);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The canvas area follows the scroll area itself, whose size is settled by the layouts
    // only after the window's own resize; its scroll bars coming and going with the zoom do
    // not count as a resize of the area.
    if (watched == ui->scrollArea && event->type() == QEvent::Resize && m_wall)
        m_wall->resizeCanvasArea(QRect(QPoint(0, 0), ui->scrollArea->size()));
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Until createSubsystems has run, m_wall is null, so a resize during construction skips the
    // steps that need the controllers.
    if (!m_wall)
        return;
    // Scaling is refreshed from the window, and the lists and menus are rebuilt with the refreshed
    // values.
    Scaling::updateFrom(this);
    m_sources->resyncLists();
    m_hosts->buildHostMenu();
    buildSettingsMenus();
}

void MainWindow::on_closeButton_clicked()
{
    close();
}

void MainWindow::on_btnMinimize_clicked()
{
    showMinimized();
}

void MainWindow::on_btnMaximum_clicked()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Remembers where the pointer sits relative to the window: pressed at global (500, 300)
        // with the window at (100, 50), the offset is (400, 250).
        m_dragOffset = event->globalPos() - pos();
    }
    QMainWindow::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton) && !isMaximized())
        move(event->globalPos() - m_dragOffset);
    QMainWindow::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // Any button release ends the drag, not only the left one.
    m_dragging = false;
    QMainWindow::mouseReleaseEvent(event);
}
