// Figures, not a test: the time from login to the end of the refresh and to the end of the
// asynchronous chain through the main window, against the simulated four-wall device, beside
// the sum of the same requests' round trips made one by one by a plain HTTP client.
#include "CommandChannel.h"
#include "LocalStore.h"
#include "MainWindow.h"
#include "RecordingInteraction.h"
#include "SessionCoordinator.h"
#include "SimFixture.h"
#include "TestEnvironment.h"
#include "ZelResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kRounds = 15;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// One request as the device saw it, sent again by a bare client; returns the round trip in ms.
double replay(QNetworkAccessManager &manager, const SimFixture &sim,
              const SimFixture::Request &request)
{
    QString text = request.command;
    for (auto it = request.params.cbegin(); it != request.params.cend(); ++it)
        text += QLatin1Char('&') + it.key() + QLatin1Char('=') + it.value();
    QNetworkRequest http(QUrl(
        sim.baseUrl() + QStringLiteral("/index2.html") +
        (request.verb == QLatin1String("GET") ? QStringLiteral("?Command=") + text : QString())));
    http.setRawHeader("session_id", request.sessionId);
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply =
        request.verb == QLatin1String("GET") ? manager.get(http) : manager.post(http, request.body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    reply->deleteLater();
    return ms;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    zelInitResources();
    TestEnvironment env;
    RecordingInteraction interaction;
    QTemporaryDir programFolder;
    LocalStore::setProgramFolderForTesting(programFolder.path());
    LocalStore::lastHostSettings()->setValue(QStringLiteral("Language"), 1);

    SimFixture sim(QStringLiteral("splicer4"));
    MainWindow window;
    MainWindow::ConnectionTarget target;
    target.host = sim.host();
    target.port = sim.port();
    window.setConnectionTarget(target);
    // Only the refresh is measured: the first poll tick stays far away.
    window.session()->setPollIntervalsMs(60000, 60000);

    QList<double> refresh, chain, plain;
    QNetworkAccessManager manager;
    for (int round = 0; round < kRounds; ++round) {
        sim.clearLog();
        QSignalSpy chainEnd(window.channel(), &CommandChannel::networkSettingsReceived);
        QElapsedTimer clock;
        clock.start();
        if (!window.login(QStringLiteral("admin"), QStringLiteral("admin"))) {
            std::fprintf(stderr, "login failed\n");
            return 1;
        }
        refresh << clock.nsecsElapsed() / 1e6;
        if (chainEnd.isEmpty() && !chainEnd.wait(5000)) {
            std::fprintf(stderr, "the chain did not end\n");
            return 1;
        }
        chain << clock.nsecsElapsed() / 1e6;

        const QList<SimFixture::Request> requests = sim.requests();
        window.session()->on_disconnectButton_clicked();
        double sum = 0;
        for (const SimFixture::Request &request : requests)
            if (request.command != QLatin1String("Login"))
                sum += replay(manager, sim, request);
        plain << sum;
        QCoreApplication::processEvents();
    }
    std::printf("median of %d logins to the simulated four-wall device on loopback\n", kRounds);
    std::printf("login to end of refresh:          %8.2f ms\n", median(refresh));
    std::printf("login to end of asynchronous chain: %6.2f ms\n", median(chain));
    std::printf("same requests one by one, bare client (without Login): %.2f ms\n", median(plain));
    return 0;
}
