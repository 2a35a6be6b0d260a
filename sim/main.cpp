// wallsim: the simulated video-wall device for operators and rehearsals.
#include "Device.h"
#include "Discovery.h"
#include "HttpServer.h"
#include "Profiles.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Default for --port; the parser also accepts 0, which lets the server choose a free port.
constexpr quint16 kDefaultPort = 8080;
// Self-pipe for signals: the handler writes into end 1 and a socket notifier on end 0 wakes the
// event loop. Both stay -1 if pipe() fails, and then no handlers are installed.
int g_signalPipe[2] = {-1, -1};

// Calls only write(), which may be used inside a signal handler; the byte's value does not matter,
// since any readable data fires the notifier.
void onSignal(int)
{
    const char byte = 1;
    if (::write(g_signalPipe[1], &byte, 1) < 0) {
        // Nothing sensible to do inside a signal handler.
    }
}

// Never returns, so the code after each call runs only on success. std::exit does not unwind the
// stack, so objects local to main are not destroyed on this path.
void fail(const QString &message)
{
    std::fprintf(stderr, "wallsim: %s\n", qPrintable(message));
    std::exit(2);
}

// Applies the fault switches of the command line.
void applyFaults(const QCommandLineParser &args, wallsim::Device &device)
{
    // toInt yields 0 for text that is not a number, so a bad --latency-ms means no delay.
    device.setLatencyMs(args.value(QStringLiteral("latency-ms")).toInt());
    for (const QString &cmd : args.values(QStringLiteral("no-answer")))
        device.setNoAnswer(cmd);
    for (const QString &cmd : args.values(QStringLiteral("malformed")))
        device.setMalformed(cmd);
    // Each rule is split at its first '=': "power=busy now" gives command "power" and message
    // "busy now". A missing '=' (-1), a leading one (0) or a trailing one is refused; later '='
    // signs stay in the message.
    for (const QString &rule : args.values(QStringLiteral("fail"))) {
        const int eq = rule.indexOf(QLatin1Char('='));
        if (eq <= 0 || eq == rule.size() - 1)
            fail(QStringLiteral("--fail needs COMMAND=MESSAGE, got \"%1\"").arg(rule));
        device.setFailure(rule.left(eq), rule.mid(eq + 1));
    }
    // Fractional seconds are allowed: 1.5 becomes 1500 ms, and the product is truncated toward
    // zero.
    if (args.isSet(QStringLiteral("stop-after"))) {
        bool ok = false;
        const double seconds = args.value(QStringLiteral("stop-after")).toDouble(&ok);
        if (!ok || seconds < 0)
            fail(QStringLiteral("--stop-after needs a number of seconds"));
        device.setStopAfterMs(qint64(seconds * 1000));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // The echo pictures are drawn off-screen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable has to be set before this constructor, which is where the platform
    // plugin is chosen.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wallsim"));

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Simulated video-wall device."));
    args.addHelpOption();
    args.addOptions({
        {QStringLiteral("port"), QStringLiteral("HTTP port (0 picks a free one)."),
         QStringLiteral("P"), QString::number(kDefaultPort)},
        {QStringLiteral("bind"), QStringLiteral("Address to listen on."), QStringLiteral("ADDR"),
         QStringLiteral("127.0.0.1")},
        {QStringLiteral("profile"), QStringLiteral("Built-in profile name or profile JSON file."),
         QStringLiteral("NAME"), wallsim::defaultProfileName()},
        {QStringLiteral("list-profiles"), QStringLiteral("List the built-in profiles and exit.")},
        {QStringLiteral("state-dir"), QStringLiteral("Keep the file area in this folder."),
         QStringLiteral("DIR")},
        {QStringLiteral("no-discovery"), QStringLiteral("Do not answer multicast discovery.")},
        {QStringLiteral("latency-ms"), QStringLiteral("Delay every answer."), QStringLiteral("N"),
         QStringLiteral("0")},
        {QStringLiteral("no-answer"), QStringLiteral("Never answer this command (repeatable)."),
         QStringLiteral("CMD")},
        {QStringLiteral("fail"), QStringLiteral("Refuse a command with a message (repeatable)."),
         QStringLiteral("CMD=MESSAGE")},
        {QStringLiteral("malformed"), QStringLiteral("Answer this command with non-JSON."),
         QStringLiteral("CMD")},
        {QStringLiteral("stop-after"), QStringLiteral("Stop answering after this many seconds."),
         QStringLiteral("SECONDS")},
        {QStringLiteral("log"), QStringLiteral("Write one line per request to this file."),
         QStringLiteral("FILE")},
    });
    // process() handles --help and parse errors by exiting; options left unset keep the defaults
    // given above.
    args.process(app);

    // Listing happens before any device, server or socket exists, and the exit code is 0.
    if (args.isSet(QStringLiteral("list-profiles"))) {
        for (const QString &line : wallsim::profileDescriptions())
            std::printf("%s\n", qPrintable(line));
        return 0;
    }

    wallsim::DeviceState state;
    QString error;
    if (!wallsim::loadProfile(args.value(QStringLiteral("profile")), &state, &error))
        fail(error);
    bool portOk = false;
    // portOk catches negatives and non-numbers; the upper bound is checked separately because uint
    // holds more than 16 bits.
    const uint port = args.value(QStringLiteral("port")).toUInt(&portOk);
    if (!portOk || port > 65535)
        fail(QStringLiteral("--port needs a number from 0 to 65535"));

    // value() gives an empty string when --state-dir is unset.
    wallsim::Device device(state, args.value(QStringLiteral("state-dir")));
    if (!device.files().isValid())
        fail(QStringLiteral("cannot create the file area"));
    // Faults are set before the server starts, so even the first request sees them.
    applyFaults(args, device);
    if (args.isSet(QStringLiteral("log")) &&
        !device.setLogFile(args.value(QStringLiteral("log")), &error))
        fail(QStringLiteral("cannot open the log file: %1").arg(error));

    const QString bind = args.value(QStringLiteral("bind"));
    wallsim::HttpServer server(device);
    if (!server.start(bind, quint16(port), &error))
        fail(error);
    // Prints the port actually bound, which differs from --port when 0 was given; the flush makes
    // the line visible at once to a process reading stdout through a pipe.
    std::printf("listening on %u\n", unsigned(server.port()));
    std::fflush(stdout);

    std::unique_ptr<wallsim::DiscoveryResponder> discovery;
    if (!args.isSet(QStringLiteral("no-discovery"))) {
        // The identity advertises the bound port; the second field is left empty.
        const wallsim::DiscoveryIdentity identity{state.family, QString(), state.hostName,
                                                  int(server.port())};
        discovery = std::make_unique<wallsim::DiscoveryResponder>(identity, bind);
        // A discovery failure is only a warning: the responder is dropped and HTTP keeps serving.
        if (!discovery->start(&error)) {
            std::fprintf(stderr, "wallsim: %s (HTTP keeps working)\n", qPrintable(error));
            discovery.reset();
        }
    }

    // SIGINT and SIGTERM end the event loop, so the temporary file area is removed.
    if (::pipe(g_signalPipe) == 0) {
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        // Parented to the application, so it is deleted along with it.
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }
    const int rc = app.exec();
    // Discovery is shut down before the server stops; the server is destroyed before the device on
    // return, since it was declared later.
    discovery.reset();
    server.stop();
    return rc;
}
