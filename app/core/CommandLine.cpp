/*
 * Turns the program's arguments into a CommandLine value without needing a running application
 * object. parse builds the options and prepares the help text before parsing, so the text is there
 * even when parsing fails. It then checks each value and stops at the first problem, leaving its
 * message in error and the remaining fields at their defaults.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// An absent option keeps the default already in target. A value that is not an integer or lies
// outside minimum..maximum sets error and leaves target unchanged; for example, --port 0 gives
// "--port expects a number from 1 to 65535, got "0"".
bool readNumber(const QCommandLineParser &parser, const QCommandLineOption &option, int minimum,
                int maximum, int &target, QString &error)
{
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < minimum || value > maximum) {
        error = QStringLiteral("--%1 expects a number from %2 to %3, got \"%4\"")
                    .arg(option.names().constFirst())
                    .arg(minimum)
                    .arg(maximum)
                    .arg(parser.value(option));
        return false;
    }
    target = value;
    return true;
}

// QCommandLineParser::helpText() needs an application object; the options are read before
// the toolkit starts, so the text is put together here.
QString formatHelp(const QString &program, const QCommandLineParser &parser,
                   const QList<QCommandLineOption> &options)
{
    // An empty program name, as when the argument list is empty, falls back to a fixed name.
    QString text = QStringLiteral("Usage: %1 [options]\n%2\n\nOptions:\n")
                       .arg(program.isEmpty() ? QStringLiteral("ZelController") : program,
                            parser.applicationDescription());
    for (const QCommandLineOption &option : options) {
        QStringList names;
        for (const QString &name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QLatin1Char(' ') + option.valueName();
        // A negative field width pads the left column on the right to 28 characters, so the
        // descriptions line up.
        text += QStringLiteral("  %1  %2\n").arg(left, -28).arg(option.description());
    }
    return text;
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Control client for video-wall processors."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows these options."));
    const QCommandLineOption host(QStringLiteral("host"),
                                  QStringLiteral("Logs in to the device at ADDRESS at start."),
                                  QStringLiteral("ADDRESS"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("HTTP port of the device (default 80)."),
                                  QStringLiteral("N"));
    const QCommandLineOption family(QStringLiteral("family"),
                                    QStringLiteral("Device family 0 to 4 (default 0)."),
                                    QStringLiteral("F"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("User name (default admin)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Password (default empty)."),
                                      QStringLiteral("TEXT"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Saves a PNG picture of the main window to FILE, then quits."),
        QStringLiteral("FILE"));
    const QCommandLineOption delay(
        QStringLiteral("screenshot-delay"),
        QStringLiteral("Milliseconds to wait before the screenshot (default 2000)."),
        QStringLiteral("MS"));
    parser.addOptions({help, host, port, family, user, password, screenshot, delay});
    result.helpText = formatHelp(QFileInfo(arguments.value(0)).fileName(), parser,
                                 {help, host, port, family, user, password, screenshot, delay});

    // parse is used rather than process, so unknown options become an error text instead of ending
    // the program.
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    // No positional arguments are accepted; the first one is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("Unexpected argument \"%1\"")
                           .arg(parser.positionalArguments().constFirst());
        return result;
    }
    result.helpRequested = parser.isSet(help);

    result.hasHost = parser.isSet(host);
    result.host = parser.value(host).trimmed();
    // The value is trimmed first, so a --host given only spaces counts as missing.
    if (result.hasHost && result.host.isEmpty()) {
        result.error = QStringLiteral("--host expects an address");
        return result;
    }
    // Because of short-circuit order, only the first bad number is reported and the later ones are
    // not read.
    if (!readNumber(parser, port, 1, 65535, result.port, result.error) ||
        !readNumber(parser, family, 0, 4, result.family, result.error) ||
        !readNumber(parser, delay, 0, 3600000, result.screenshotDelayMs, result.error))
        return result;
    // The user stays at its default unless given; the password is simply empty when absent.
    if (parser.isSet(user))
        result.user = parser.value(user);
    result.password = parser.value(password);
    result.screenshotFile = parser.value(screenshot);
    return result;
}
