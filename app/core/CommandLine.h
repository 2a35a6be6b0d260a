#pragma once

#include <QString>
#include <QStringList>

// Options for scripts and operators who start the client from a shell:
//   ZelController --host ADDRESS [--port N] [--family F] [--user NAME] [--password TEXT]
//   ZelController --screenshot FILE [--screenshot-delay MS]
// --host logs in to that device at start instead of the stored automatic login, and leaves the
// host store and the last-host key as they are.
struct CommandLine
{
    bool helpRequested = false;
    QString error; // non-empty when the arguments cannot be used
    QString helpText;

    bool hasHost = false;
    QString host;
    int port = 80;
    int family = 0;
    QString user = QStringLiteral("admin");
    QString password;

    QString screenshotFile;
    int screenshotDelayMs = 2000;

    // arguments include the program name first, as QCoreApplication::arguments() does.
    static CommandLine parse(const QStringList &arguments);
};
