/*
 * Builds a fresh MainWindow in each test and checks how the constructor leaves it: the widget tree
 * and its texts, ranges and docks, the enabled and hidden state before any connection, status-bar
 * layout, dragging the frameless window, creating the local folders, choosing the start-up
 * language, and automatic or command-line login. Each test gets a new TestEnvironment, a
 * RecordingInteraction whose errors() collects the messages shown to the user, and a temporary
 * program folder handed to LocalStore. Values the constructor reads are stored through setStored
 * before the window is built. Language is stored as 1 by default, so the expected texts are the
 * Chinese ones unless a test stores another value.
 */
#include "LanguageController.h"
#include "LocalStore.h"
#include "MainWindow.h"
#include "RecordingInteraction.h"
#include "TestEnvironment.h"
#include "ZelResources.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// The main window as start-up leaves it: its form, the disconnected state, the local folders,
// the language and the automatic login.
class TstMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole suite. It registers the resources and points LanguageController at
    // the test catalogues, so .qm files come from ZEL_TEST_CATALOGUES and not from an installed
    // folder.
    void initTestCase()
    {
        zelInitResources();
        LanguageController::setCatalogueFolderForTesting(QStringLiteral(ZEL_TEST_CATALOGUES));
    }
    // The program folder is handed to LocalStore before setStored runs, so the stored Language
    // value goes through LocalStore with this test's folder already in place.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_interaction = std::make_unique<RecordingInteraction>();
        m_programFolder = std::make_unique<QTemporaryDir>();
        LocalStore::setProgramFolderForTesting(m_programFolder->path());
        // Every test states its language; the machine's locale must not decide.
        setStored(QStringLiteral("Language"), 1);
    }
    // The catalogue folder is reset because missingCatalogueKeepsLanguage points it at an empty
    // directory; without the reset, later tests would find no catalogues. Objects are released in
    // the reverse order of init.
    void cleanup()
    {
        LanguageController::setCatalogueFolderForTesting(QStringLiteral(ZEL_TEST_CATALOGUES));
        LocalStore::setProgramFolderForTesting(QString());
        m_interaction.reset();
        m_env.reset();
    }

    void formControls_data();
    void formControls();
    void formContainers();
    void formRangesAndDocks();
    void frameAndTitle();
    void disconnectedState();
    void statusBarOrder();
    void maximiseAndDrag();

    void localFoldersCreated();
    void localFolderFailureIsReportedOncePerFolder();

    void startupLanguage_data();
    void startupLanguage();
    void languageHandlers_data();
    void languageHandlers();
    void missingCatalogueKeepsLanguage();
    void retranslateKeepsRuntimeTexts();

    void automaticLogin_data();
    void automaticLogin();
    void commandLineLoginLeavesStoresAlone();

private:
    // Tests call this before constructing MainWindow, so the constructor reads the value.
    static void setStored(const QString &key, const QVariant &value)
    {
        LocalStore::lastHostSettings()->setValue(key, value);
    }
    // Searches every descendant with the given object name and type. On a miss it logs the name
    // and returns nullptr, so the log shows which widget was absent.
    template <typename T = QWidget> static T *child(const MainWindow &w, const char *name)
    {
        T *found = w.findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("missing %s", name);
        return found;
    }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<RecordingInteraction> m_interaction;
    std::unique_ptr<QTemporaryDir> m_programFolder;
};

// One row per widget, and the row name is also the object name. The text column is compared only
// for labels and buttons. The tooltip column is compared for every row, so an empty entry means
// the widget must have no tooltip.
void TstMainWindow::formControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("checkable");
    // Names are Latin-1; text and tip are UTF-8 because they hold Chinese. The tip defaults to
    // empty and checkable defaults to false.
    auto row = [](const char *name, const char *kind, const char *text, const char *tip = "",
                  bool checkable = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                            << QString::fromUtf8(text) << QString::fromUtf8(tip) << checkable;
    };
    row("label_logo", "QLabel", "");
    row("labelTitle", "QLabel", "拼接控制系统");
    row("btnConnect", "QToolButton", "连接   ");
    row("btnSettings", "QToolButton", "系统   ");
    row("btnLanguage", "QToolButton", "切换语言");
    row("btnScreen", "QToolButton", "屏幕开关");
    row("btnMinimize", "QPushButton", "\xef\x81\xa8", "最小化");
    row("btnMaximum", "QPushButton", "\xef\x82\x96", "最大化");
    row("closeButton", "QPushButton", "\xef\x80\x8d", "关闭窗口");
    row("btnUpdateScreen", "QPushButton", "刷新窗口", "开启/关闭屏幕回显");
    row("btnScrEcho", "QPushButton", "屏幕回显", "开启/关闭屏幕回显", true);
    row("btnMoveBottom", "QPushButton", "图层置底", "将选中的窗口置于最底层");
    row("btnQuickArrange", "QPushButton", "快速开窗", "对单个屏幕或者整个屏幕进行快速布局");
    row("btnClearScr", "QToolButton", "清空屏幕", "清除屏幕上的所有窗口");
    row("btnWindowPos", "QPushButton", "窗口属性", "修改窗口位置等参数", true);
    row("btnMultiScreen1", "QPushButton", "拼接屏一", "", true);
    row("btnMultiScreen2", "QPushButton", "拼接屏二", "", true);
    row("btnMultiScreen3", "QPushButton", "拼接屏三", "", true);
    row("btnMultiScreen4", "QPushButton", "拼接屏四", "", true);
    row("btnMatrixScreen", "QPushButton", "独立屏幕", "", true);
    row("modalListButton", "QPushButton", "场景", "", true);
    row("videoListButton", "QPushButton", "视频信号", "", true);
    row("audioListButton", "QPushButton", "音频信号", "", true);
    row("captionButton", "QPushButton", "横幅 底图", "", true);
    row("btnSaveModal", "QPushButton", "保存场景", "保存当前场景");
    row("btnRemoveModal", "QPushButton", "删除场景", "删除选中的场景");
    row("btnSelectAll", "QPushButton", "全选");
    row("btnDeSelectAll", "QPushButton", "全不选");
    row("btnCut", "QPushButton", "信号裁剪");
    row("btnEditVideoName", "QPushButton", "修改信号名称", "修改选中的视频信号名称");
    row("modalList", "ImageWidget", "");
    row("videoList", "ImageWidget", "");
    row("audioList", "ImageWidget", "");
    row("captionList", "QWidget", "");
    row("autoSwitch", "QWidget", "");
    row("scrollArea", "QScrollArea", "");
    row("labelScreen", "ScreenWidget", "");
    row("mattrixWidget", "QWidget", "");
    row("spinXPosion", "QSpinBox", "");
    row("spinYPosition", "QSpinBox", "");
    row("spinWidth", "QSpinBox", "");
    row("spinHeight", "QSpinBox", "");
    row("btnChangeWindow", "QPushButton", "修改");
    row("treeWidget", "QDragTree", "");
    row("labelInfo", "QLabel", "加载场景：双击下面的场景图标。"); // the scene panel is showing
    row("labelConnect", "QLabel", "无连接");
    // Its text is the screen size, which varies by machine, so formControls skips it and
    // disconnectedState checks it against the primary screen.
    row("labelZoom", "QLabel", "");
    row("sliderZoom", "QSlider", "");
    row("progressBar", "QProgressBar", "");
}

// A new window is built for every row. inherits() matches the class or any base class by
// meta-object name, so a subclass passes. On failure, the actual class name is printed.
void TstMainWindow::formControls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(bool, checkable);
    MainWindow window;
    QWidget *w = window.findChild<QWidget *>(name);
    QVERIFY(w);
    QVERIFY2(w->inherits(kind.toLatin1()), w->metaObject()->className());
    // Every other QLabel must match the table, including the empty text of label_logo.
    if (auto *label = qobject_cast<QLabel *>(w); label && name != QLatin1String("labelZoom"))
        QCOMPARE(label->text(), text);
    QCOMPARE(w->toolTip(), toolTip);
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        QCOMPARE(button->text(), text);
        QCOMPARE(button->isCheckable(), checkable);
    }
    // Each QToolButton row (btnConnect, btnSettings, btnLanguage, btnScreen, btnClearScr) must
    // open its menu on a plain press.
    if (auto *menuButton = qobject_cast<QToolButton *>(w))
        QCOMPARE(menuButton->popupMode(), QToolButton::InstantPopup);
}

// findChild searches recursively, so this checks only that each widget sits somewhere under the
// named container, not how deep it is.
void TstMainWindow::formContainers()
{
    MainWindow window;
    const QMap<QString, QStringList> containers{
        {"widgetMenu",
         {"label_logo", "labelTitle", "btnConnect", "btnSettings", "btnLanguage", "btnScreen",
          "btnMinimize", "btnMaximum", "closeButton"}},
        {"widgetFuncBtn",
         {"btnUpdateScreen", "btnScrEcho", "btnMoveBottom", "btnQuickArrange", "btnClearScr",
          "btnWindowPos"}},
        {"widgetScrTab",
         {"btnMultiScreen1", "btnMultiScreen2", "btnMultiScreen3", "btnMultiScreen4",
          "btnMatrixScreen"}},
        {"widgetFuncTab",
         {"modalListButton", "videoListButton", "audioListButton", "captionButton", "btnSaveModal",
          "btnRemoveModal", "btnSelectAll", "btnDeSelectAll", "btnCut", "btnEditVideoName"}},
        {"funcListWidget", {"modalList", "videoList", "audioList", "captionList", "autoSwitch"}},
        {"screenLayout", {"scrollArea", "labelScreen", "mattrixWidget"}},
        {"dockWidget",
         {"spinXPosion", "spinYPosition", "spinWidth", "spinHeight", "btnChangeWindow"}},
        {"dockWidget_IPC", {"treeWidget"}},
        {"statusBar", {"labelInfo", "labelConnect", "labelZoom", "sliderZoom", "progressBar"}},
    };
    for (auto it = containers.cbegin(); it != containers.cend(); ++it) {
        QWidget *container = window.findChild<QWidget *>(it.key());
        QVERIFY2(container, qPrintable(it.key()));
        for (const QString &name : it.value()) {
            QWidget *w = container->findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(it.key() + QLatin1Char('/') + name));
        }
    }
    // The canvas is not a direct child of the viewport; it sits one widget further in, inside the
    // scroll area's viewport.
    QCOMPARE(child<QWidget>(window, "labelScreen")->parentWidget()->parentWidget(),
             child<QScrollArea>(window, "scrollArea")->viewport());
    QCOMPARE(window.font().family(), QStringLiteral("微软雅黑"));
}

// For example, spinXPosion must run from 0 to 32768 in steps of 32 and start at 0. Width and
// height start at their minimum of 32.
void TstMainWindow::formRangesAndDocks()
{
    MainWindow window;
    struct Spin
    {
        const char *name;
        int minimum, maximum, step, value;
        const char *label;
    };
    for (const Spin &s : {Spin{"spinXPosion", 0, 32768, 32, 0, "X坐标："},
                          Spin{"spinYPosition", 0, 32768, 1, 0, "Y坐标："},
                          Spin{"spinWidth", 32, 32768, 32, 32, "宽度："},
                          Spin{"spinHeight", 32, 32768, 1, 32, "高度："}}) {
        auto *spin = child<QSpinBox>(window, s.name);
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), s.minimum);
        QCOMPARE(spin->maximum(), s.maximum);
        QCOMPARE(spin->singleStep(), s.step);
        QCOMPARE(spin->value(), s.value);
        QCOMPARE(spin->alignment(), Qt::AlignCenter);
        // A label with the expected text may be anywhere in the position dock; the loop does not
        // tie it to a particular spin box.
        bool labelled = false;
        for (QLabel *label : child<QDockWidget>(window, "dockWidget")->findChildren<QLabel *>())
            labelled = labelled || label->text() == QString::fromUtf8(s.label);
        QVERIFY2(labelled, s.label);
    }
    auto *slider = child<QSlider>(window, "sliderZoom");
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), 10);
    QCOMPARE(slider->pageStep(), 2);
    QCOMPARE(slider->value(), 1);

    auto *position = child<QDockWidget>(window, "dockWidget");
    QCOMPARE(position->windowTitle(), QStringLiteral("窗口位置"));
    // The position dock may only be moved (not closed or floated) and only to the right area. The
    // sources dock has no features at all and sits on the left.
    QCOMPARE(position->features(), QDockWidget::DockWidgetMovable);
    QCOMPARE(position->allowedAreas(), Qt::RightDockWidgetArea);
    QCOMPARE(window.dockWidgetArea(position), Qt::RightDockWidgetArea);
    auto *sources = child<QDockWidget>(window, "dockWidget_IPC");
    QCOMPARE(sources->windowTitle(), QStringLiteral("视频输入卡"));
    QCOMPARE(sources->features(), QDockWidget::NoDockWidgetFeatures);
    QCOMPARE(window.dockWidgetArea(sources), Qt::LeftDockWidgetArea);
    // Each dock has a title-bar widget with no children, so the default title bar is replaced by
    // an empty one.
    for (QDockWidget *dock : {position, sources}) {
        QVERIFY(dock->titleBarWidget());
        QVERIFY(dock->titleBarWidget()->children().isEmpty());
    }
    auto *tree = child<QTreeWidget>(window, "treeWidget");
    QCOMPARE(tree->columnCount(), 2);
    QCOMPARE(tree->columnWidth(0), 180);
    QCOMPARE(tree->columnWidth(1), 84); // the two port buttons fit
}

// The expected title is the name of the test executable.
void TstMainWindow::frameAndTitle()
{
    MainWindow window;
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window.windowTitle(), QStringLiteral("tst_mainwindow"));
    QVERIFY(!child<QLabel>(window, "label_logo")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!window.windowIcon().isNull());
    for (const char *name : {"closeButton", "btnMaximum", "btnMinimize"})
        QCOMPARE(child(window, name)->font().pointSize(), 16);
}

// The names fall into three groups: disabled until a connection, enabled from the start, and
// hidden from the start.
void TstMainWindow::disconnectedState()
{
    MainWindow window;
    for (const char *name :
         {"btnSettings", "btnMoveBottom", "btnClearScr", "btnWindowPos", "btnQuickArrange",
          "btnUpdateScreen", "sliderZoom", "btnScrEcho", "btnRemoveModal", "btnSaveModal",
          "btnSelectAll", "btnDeSelectAll", "btnEditVideoName", "btnCut", "btnScreen"})
        QVERIFY2(!child(window, name)->isEnabled(), name);
    for (const char *name : {"btnConnect", "btnLanguage", "btnMultiScreen1", "modalListButton"})
        QVERIFY2(child(window, name)->isEnabled(), name);
    for (const char *name : {"btnMultiScreen2", "btnMultiScreen3", "btnMultiScreen4",
                             "btnMatrixScreen", "mattrixWidget", "dockWidget", "progressBar"})
        QVERIFY2(child(window, name)->isHidden(), name);
    // The screen-echo button is disabled but still visible, unlike the hidden group above.
    QVERIFY(!child(window, "btnScrEcho")->isHidden());
    // The scene panel is the one showing after start-up.
    QVERIFY(child<QAbstractButton>(window, "modalListButton")->isChecked());
    QVERIFY(!child(window, "modalList")->isHidden());
    QVERIFY(child(window, "videoList")->isHidden());
    QVERIFY(!child(window, "dockWidget_IPC")->isHidden());
    QVERIFY(!window.isConnected());
    QCOMPARE(child<QLabel>(window, "labelConnect")->text(), QStringLiteral("无连接"));
    // The zoom label shows the primary screen's available size; for example, an available area of
    // 1920 by 1040 gives "1920 x 1040".
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    QCOMPARE(child<QLabel>(window, "labelZoom")->text(),
             QStringLiteral("%1 x %2").arg(available.width()).arg(available.height()));
    QCOMPARE(child(window, "mattrixWidget")->styleSheet(),
             QStringLiteral("background-color: rgba(0, 0, 0, 128);border:1px solid #ffffff"));
    // The constructor leaves the window maximised. With no IsShowOsd stored, the OSD flag reads 0.
    QVERIFY(window.isMaximized());
    QCOMPARE(window.isShowOsd(), 0);
}

// Waiting for exposure makes the status-bar layout assign real geometry. The progress bar is
// hidden at start, so it is shown first and the short wait lets the layout place it.
void TstMainWindow::statusBarOrder()
{
    MainWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    child<QWidget>(window, "progressBar")->show(); // as during an upload
    QTest::qWait(10);
    // QRect::right() is x + width - 1, so the test needs only x >= previous right. For example, if
    // labelInfo spans x 0 to 199, labelConnect must start at 199 or later. The start value of -1
    // lets the first widget sit at x 0.
    int lastRight = -1;
    for (const char *name :
         {"labelInfo", "labelConnect", "labelZoom", "sliderZoom", "progressBar"}) {
        QWidget *w = child(window, name);
        QCOMPARE(w->parentWidget(), child<QStatusBar>(window, "statusBar"));
        QVERIFY2(w->x() > lastRight - 1, name);
        lastRight = w->geometry().right();
    }
    // The hint label takes the spare width.
    QVERIFY(child(window, "labelInfo")->width() > child(window, "labelConnect")->width());
}

// The window starts maximised, so the first click restores it. QTRY waits because the window
// system may apply the state change later.
void TstMainWindow::maximiseAndDrag()
{
    MainWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *maximum = child<QAbstractButton>(window, "btnMaximum");
    maximum->click();
    QTRY_VERIFY(!window.isMaximized());
    window.move(100, 100);
    const QPoint start = window.pos();

    // Only the global positions matter here: the local position stays at (5,5) while the global
    // one moves. Each event goes straight to the window, bypassing the cursor.
    auto drag = [&window](const QPoint &from, const QPoint &to) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
    };
    // The press is at start+(5,5) and the release at start+(35,25), so the window must move by the
    // delta (30,20).
    drag(start + QPoint(5, 5), start + QPoint(35, 25));
    QCOMPARE(window.pos(), start + QPoint(30, 20));

    // Once maximised again, the same kind of drag must leave the position unchanged.
    maximum->click();
    QTRY_VERIFY(window.isMaximized());
    const QPoint maximised = window.pos();
    drag(maximised + QPoint(5, 5), maximised + QPoint(60, 60));
    QCOMPARE(window.pos(), maximised);
}

// After construction, the root, the scenes folder and the folders for scene groups 1 to 4 must all
// exist, with no error shown.
void TstMainWindow::localFoldersCreated()
{
    MainWindow window;
    QVERIFY(m_interaction->errors().isEmpty());
    for (const QString &path : {LocalStore::rootPath(), LocalStore::scenesPath(),
                                LocalStore::sceneGroupPath(1), LocalStore::sceneGroupPath(2),
                                LocalStore::sceneGroupPath(3), LocalStore::sceneGroupPath(4)})
        QVERIFY2(QDir(path).exists(), qPrintable(path));
}

// A regular file is created and ZEL_SERIES_ROOT is pointed below it. Every folder under that root
// then cannot be created, because one component of the path is a file.
void TstMainWindow::localFolderFailureIsReportedOncePerFolder()
{
    QTemporaryDir dir;
    QFile blocker(dir.path() + QStringLiteral("/file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("ZEL_SERIES_ROOT", (blocker.fileName() + QStringLiteral("/ZEL-Series")).toLocal8Bit());
    MainWindow window; // start-up goes on regardless
    // Exactly two identical messages are expected, and the window is still built.
    QCOMPARE(m_interaction->errors(),
             QStringList({QStringLiteral("创建目录失败！"), QStringLiteral("创建目录失败！")}));
    QVERIFY(child(window, "labelScreen"));
}

// Stored 0, 1 and 2 are used as they are; 3 and -1 are out of range and install nothing. A
// [Software] Language entry in typename.ini overrides a stored 0 and gives 2. A file with only an
// [OemType] section leaves the stored value in charge.
void TstMainWindow::startupLanguage_data()
{
    QTest::addColumn<QByteArray>("typeNames"); // empty: no file
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected"); // -1: nothing installed, nothing checked
    QTest::newRow("stored English") << QByteArray() << QVariant(0) << 0;
    QTest::newRow("stored Chinese") << QByteArray() << QVariant(1) << 1;
    QTest::newRow("stored Traditional") << QByteArray() << QVariant(2) << 2;
    QTest::newRow("stored 3") << QByteArray() << QVariant(3) << -1;
    QTest::newRow("stored -1") << QByteArray() << QVariant(-1) << -1;
    QTest::newRow("typename.ini forces")
        << QByteArray("[Software]\nLanguage=Traditional Chinese\n") << QVariant(0) << 2;
    QTest::newRow("typename.ini with only OemType")
        << QByteArray("[OemType]\nVW-S1000=Acme\n") << QVariant(0) << 0;
}

void TstMainWindow::startupLanguage()
{
    QFETCH(QByteArray, typeNames);
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    // An empty column means no file is written. The QFile closes when this block ends, so the
    // contents are on disk before the window reads them.
    if (!typeNames.isEmpty()) {
        QFile file(m_programFolder->path() + QStringLiteral("/typename.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(typeNames);
    }
    setStored(QStringLiteral("Language"), stored);
    MainWindow window;
    LanguageController *language = window.language();
    QCOMPARE(language->installedLanguage(), expected);
    // Exactly the installed entry is checked. With -1, none of the three is checked.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(language->entry(i)->isChecked(), i == expected);
    if (expected >= 0)
        QVERIFY(language->installedApplicationCatalogue().endsWith(
            LanguageController::applicationCatalogue(expected)));
    else
        QVERIFY(language->installedApplicationCatalogue().isEmpty());
    QVERIFY(m_interaction->errors().isEmpty());
}

void TstMainWindow::languageHandlers_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("title");
    QTest::newRow("onEnglish") << 0 << "lang_English.qm"
                               << "ViduZidovi Controller";
    QTest::newRow("onChinese") << 1 << "lang_Chinese.qm"
                               << "拼接控制系统";
    QTest::newRow("onFanti") << 2 << "lang_fanti.qm"
                             << "拼接控制系統";
}

void TstMainWindow::languageHandlers()
{
    QFETCH(int, index);
    QFETCH(QString, catalogue);
    QFETCH(QString, title);
    // 9 is out of range, so start-up installs no catalogue, and the triggered entry is a real
    // change that must cause exactly one retranslation.
    setStored(QStringLiteral("Language"), 9); // start without a catalogue
    MainWindow window;
    // The spy is created after construction, so any retranslation during start-up is not counted.
    QSignalSpy retranslated(&window, &MainWindow::retranslated);
    LanguageController *language = window.language();
    QMenu *menu = child<QToolButton>(window, "btnLanguage")->menu();
    QVERIFY(menu);
    // The menu holds three entries. Only the first and third texts are compared, and both are
    // fixed Chinese names.
    QCOMPARE(menu->actions().size(), 3);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("简体中文"));
    QCOMPARE(menu->actions().at(2)->text(), QStringLiteral("繁體中文"));

    language->entry(index)->trigger(); // what choosing the menu entry does
    QCOMPARE(language->installedLanguage(), index);
    QVERIFY(language->installedApplicationCatalogue().endsWith(catalogue));
    // The choice is written back to the stored settings under Language.
    QCOMPARE(LocalStore::lastHostSettings()->value(QStringLiteral("Language")).toInt(), index);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(language->entry(i)->isChecked(), i == index);
    QCOMPARE(child<QLabel>(window, "labelTitle")->text(), title);
    QCOMPARE(retranslated.count(), 1);
    QVERIFY(m_interaction->errors().isEmpty());
}

// The window starts in English. The catalogue folder is then switched to an empty directory, so
// onFanti cannot load its catalogue. It must show one error and leave the English catalogue, the
// English title and the menu checks in place.
void TstMainWindow::missingCatalogueKeepsLanguage()
{
    setStored(QStringLiteral("Language"), 0);
    MainWindow window;
    LanguageController *language = window.language();
    QCOMPARE(language->installedLanguage(), 0);
    QTemporaryDir empty;
    LanguageController::setCatalogueFolderForTesting(empty.path());

    language->onFanti();
    QCOMPARE(m_interaction->errors(), QStringList{QStringLiteral("加载语言包失败！")});
    QCOMPARE(language->installedLanguage(), 0);
    QVERIFY(language->installedApplicationCatalogue().endsWith("lang_English.qm"));
    QCOMPARE(child<QLabel>(window, "labelTitle")->text(), QStringLiteral("ViduZidovi Controller"));
    // The menu goes on showing the language actually in use.
    QVERIFY(language->entry(0)->isChecked());
    QVERIFY(!language->entry(2)->isChecked());
}

// Language is 1 from init, so the window starts in Chinese. Switching to English must translate
// the connection label but keep texts set at run time: the zoom size, the disabled state of
// btnScreen, the panel hint and the close button's glyph.
void TstMainWindow::retranslateKeepsRuntimeTexts()
{
    MainWindow window;
    auto *zoom = child<QLabel>(window, "labelZoom");
    const QString size = zoom->text();
    QVERIFY(size.contains(QLatin1String(" x ")));
    window.language()->onEnglish();
    QCOMPARE(child<QLabel>(window, "labelConnect")->text(), QStringLiteral("No Connection"));
    QCOMPARE(zoom->text(), size);
    QVERIFY(!child(window, "btnScreen")->isEnabled());
    QVERIFY(!child<QLabel>(window, "labelInfo")->text().isEmpty()); // the panel hint stays
    QCOMPARE(child<QAbstractButton>(window, "closeButton")->text(), QString(QChar(0xF00D)));
    window.language()->onChinese();
    QCOMPARE(child<QLabel>(window, "labelConnect")->text(), QStringLiteral("无连接"));
}

// In "switched off", the expected columns are never read because the test returns early.
// "defaults" stores only AutoLogin=1 and expects an empty host, port 80, family 0, user "admin"
// and an empty password. "mistyped port" expects the string "1" to count as on and a non-numeric
// port to fall back to 80.
void TstMainWindow::automaticLogin_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("logsIn");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    const QVariantMap full{{"AutoLogin", 1}, {"HostIp", "10.0.0.5"}, {"PortNo", 8080},
                           {"Family", 2},    {"UserName", "op"},     {"Password", "pw"},
                           {"IsShowOsd", 1}};
    QTest::newRow("stored") << full << true << "10.0.0.5" << 8080 << 2 << "op"
                            << "pw";
    QVariantMap off = full;
    off["AutoLogin"] = 0;
    QTest::newRow("switched off") << off << false << QString() << 80 << 0 << QString() << QString();
    QTest::newRow("defaults") << QVariantMap{{"AutoLogin", 1}} << true << QString() << 80 << 0
                              << "admin" << QString();
    QTest::newRow("mistyped port") << QVariantMap{{"AutoLogin", "1"}, {"PortNo", "eighty"}} << true
                                   << QString() << 80 << 0 << "admin" << QString();
}

// Every map entry is stored before the window is built. Because "switched off" keeps IsShowOsd at
// 1, the OSD flag is expected to be read whether or not automatic login is on.
void TstMainWindow::automaticLogin()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, logsIn);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        setStored(it.key(), it.value());
    MainWindow window;
    QCOMPARE(window.isShowOsd(), stored.value("IsShowOsd", 0).toInt());
    QCOMPARE(window.loginRequests().size(), logsIn ? 1 : 0);
    if (!logsIn)
        return;
    const MainWindow::LoginRequest request = window.loginRequests().constFirst();
    // QTEST compares the value with the named column of the current row.
    QTEST(request.target.host, "host");
    QTEST(request.target.port, "port");
    QTEST(request.target.family, "family");
    QTEST(request.userName, "user");
    QTEST(request.password, "password");
    // The window's connection target takes the host from the login request.
    QCOMPARE(window.connectionTarget().host, request.target.host);
}

void TstMainWindow::commandLineLoginLeavesStoresAlone()
{
    setStored(QStringLiteral("AutoLogin"), 1);
    setStored(QStringLiteral("HostIp"), QStringLiteral("10.0.0.5"));
    // The lambda reads every key afresh on each call, so calling it before and after construction
    // compares two snapshots.
    const auto before = [] {
        auto settings = LocalStore::lastHostSettings();
        QVariantMap values;
        for (const QString &key : settings->allKeys())
            values.insert(key, settings->value(key));
        return values;
    };
    const QVariantMap stored = before();

    MainWindow::ConnectionTarget target;
    target.host = QStringLiteral("127.0.0.1");
    target.port = 18080;
    target.family = 1;
    target.userName = QStringLiteral("admin");
    target.password = QStringLiteral("admin");
    MainWindow window(target);

    QCOMPARE(window.loginRequests().size(), 1); // in place of the stored automatic login
    const MainWindow::LoginRequest request = window.loginRequests().constFirst();
    QCOMPARE(request.target.host, QStringLiteral("127.0.0.1"));
    QCOMPARE(request.target.port, 18080);
    QCOMPARE(request.target.family, 1);
    QCOMPARE(request.userName, QStringLiteral("admin"));
    QCOMPARE(request.password, QStringLiteral("admin"));
    QCOMPARE(before(), stored);
    QVERIFY(!QFile::exists(LocalStore::hostStorePath()));
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
