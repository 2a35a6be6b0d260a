// Runs the client's device search without a dialog, listening on every local IPv4 address, and
// prints each row found. Exits 0 once at least one row arrived, 1 when none came in time,
// 2 when the search could not listen at all.
//   discovery_probe [--wait ms]
#include "HostDiscovery.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

namespace {
constexpr int kDefaultWaitMs = 5000;
// After the first row, a short grace lets answers of other devices arrive too.
constexpr int kGraceMs = 300;
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int waitMs = kDefaultWaitMs;
    const QStringList args = app.arguments();
    const int waitIndex = args.indexOf(QStringLiteral("--wait"));
    if (waitIndex > 0 && waitIndex + 1 < args.size())
        waitMs = args.at(waitIndex + 1).toInt();

    QTextStream out(stdout);
    HostDiscovery discovery;
    QObject::connect(&discovery, &HostDiscovery::hostFound, [&](const Discovery::FoundHost &host) {
        out << host.rowText() << '\n';
        out.flush();
        QTimer::singleShot(kGraceMs, &app, [&app] { app.exit(0); });
    });
    if (!discovery.start(QHostAddress(QHostAddress::AnyIPv4))) {
        QTextStream(stderr) << "cannot listen for devices\n";
        return 2;
    }
    QTimer::singleShot(waitMs, &app, [&app] { app.exit(1); });
    return app.exec();
}
