// Pictures of the client for the documentation: the main window logged in to the simulated
// device with a selected window on the wall, and the video list, audio list and source tree.
// Not a test; run by scripts/screenshots.
#include "LocalStore.h"
#include "MainWindow.h"
#include "RecordingInteraction.h"
#include "ScreenWidget.h"
#include "SimFixture.h"
#include "Startup.h"
#include "TestEnvironment.h"
#include "WindowWidget.h"
#include "ZelResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

namespace {
constexpr int kSettleMs = 2500; // the first poll fills the lists after 1 s

bool save(QWidget *widget, const QString &file)
{
    const bool ok = widget->grab().save(file, "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    const int language = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1;
    // Simplified Chinese pictures keep the plain names; the others say their language.
    const QString suffix = language == 0   ? QStringLiteral("-en")
                           : language == 2 ? QStringLiteral("-tw")
                                           : QString();
    QDir().mkpath(out);
    zelInitResources();

    TestEnvironment env;
    Startup::setIdentity(app);
    RecordingInteraction interaction;
    QTemporaryDir programFolder;
    LocalStore::setProgramFolderForTesting(programFolder.path());
    LocalStore::lastHostSettings()->setValue(QStringLiteral("Language"), language);
    Startup::applyStyle(app);

    SimFixture sim(QStringLiteral("splicer4"));
    MainWindow window;
    window.resize(1600, 900);
    window.showNormal();
    MainWindow::ConnectionTarget target;
    target.host = sim.host();
    target.port = sim.port();
    window.setConnectionTarget(target);
    if (!window.login(QStringLiteral("admin"), QStringLiteral("admin")))
        return 1;
    QTest::qWait(kSettleMs);

    auto *canvas = window.findChild<ScreenWidget *>(QStringLiteral("labelScreen"));
    if (!canvas->windows().isEmpty()) {
        WindowWidget *top = canvas->windows().constLast();
        canvas->selectWindow(top->windowId());
    }
    QTest::qWait(200);
    bool ok = save(&window, out + QStringLiteral("/client-wall") + suffix + QStringLiteral(".png"));
    ok &= save(canvas, out + QStringLiteral("/wall-windows") + suffix + QStringLiteral(".png"));

    auto showPanel = [&](const char *button) {
        window.findChild<QAbstractButton *>(QLatin1String(button))->click();
        QTest::qWait(300);
    };
    showPanel("videoListButton");
    ok &= save(window.findChild<QWidget *>(QStringLiteral("funcListWidget")),
               out + QStringLiteral("/video-list") + suffix + QStringLiteral(".png"));
    showPanel("audioListButton");
    ok &= save(window.findChild<QWidget *>(QStringLiteral("funcListWidget")),
               out + QStringLiteral("/audio-list") + suffix + QStringLiteral(".png"));
    ok &= save(window.findChild<QWidget *>(QStringLiteral("dockWidget_IPC")),
               out + QStringLiteral("/source-tree") + suffix + QStringLiteral(".png"));
    return ok ? 0 : 1;
}
