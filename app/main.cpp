#include "CommandLine.h"
#include "DialogInteraction.h"
#include "MainWindow.h"
#include "Startup.h"
#include "ZelResources.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {

// Saves a picture of the window after the delay and ends the program: lets scripts capture the
// client without a display.
void scheduleScreenshot(MainWindow &window, const QString &file, int delayMs)
{
    QTimer::singleShot(delayMs, &window, [&window, file] {
        const bool saved = window.grab().save(file, "PNG");
        if (!saved)
            std::fprintf(stderr, "Cannot write the screenshot %s\n", qPrintable(file));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // Read before the toolkit starts, so --help and mistakes are answered without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine options = CommandLine::parse(arguments);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(options.error), qPrintable(options.helpText));
        return 2;
    }
    if (options.helpRequested) {
        std::printf("%s", qPrintable(options.helpText));
        return 0;
    }

    QApplication app(argc, argv);
    Startup::setIdentity(app);

    DialogInteraction dialogs;
    Interaction::install(&dialogs);
    zelInitResources();
    Startup::applyStyle(app);

    std::unique_ptr<MainWindow> window;
    if (options.hasHost) {
        MainWindow::ConnectionTarget target;
        target.host = options.host;
        target.port = options.port;
        target.family = options.family;
        target.userName = options.user;
        target.password = options.password;
        window = std::make_unique<MainWindow>(target);
    } else {
        window = std::make_unique<MainWindow>();
    }
    window->showMaximized();
    // Without a window manager (a virtual display for screenshots) nobody maximises the window.
    if (!options.screenshotFile.isEmpty() && window->screen())
        window->setGeometry(window->screen()->availableGeometry());
    window->placeCanvas(1);

    if (!options.screenshotFile.isEmpty())
        scheduleScreenshot(*window, options.screenshotFile, options.screenshotDelayMs);
    const int code = app.exec();
    Interaction::install(nullptr);
    return code;
}
