/*
 * Wraps the simulated device and its HTTP server for one test: the constructor loads a profile
 * into a DeviceState, builds the Device from it and starts the server on a system-chosen port, and
 * the query helpers filter the device's request log by verb and command name.
 */
#include "SimFixture.h"

#include "Profiles.h"

#include <QDateTime>

SimFixture::SimFixture(const QString &profile)
{
    wallsim::DeviceState state;
    // An unknown profile logs a warning and falls back to the default profile, so the fixture
    // still starts.
    if (!wallsim::loadProfile(profile, &state, &m_error)) {
        qWarning("SimFixture: %s", qPrintable(m_error));
        wallsim::loadProfile(wallsim::defaultProfileName(), &state, &m_error);
    }
    m_device = std::make_unique<wallsim::Device>(state);
    m_server = std::make_unique<wallsim::HttpServer>(*m_device);
    // Port 0 lets the system pick a free port; on failure m_port stays 0, which is what isRunning
    // reports.
    if (m_server->start(host(), 0, &m_error))
        m_port = m_server->port();
    else
        qWarning("SimFixture: %s", qPrintable(m_error));
}

SimFixture::~SimFixture()
{
    m_server->stop();
}

QString SimFixture::baseUrl() const
{
    return QStringLiteral("http://%1:%2").arg(host()).arg(m_port);
}

QList<SimFixture::Request> SimFixture::requests() const
{
    return m_device->requests();
}

QStringList SimFixture::commands() const
{
    QStringList names;
    for (const Request &r : m_device->requests()) {
        // Requests without a command name are skipped.
        if (!r.command.isEmpty())
            names << r.command;
    }
    return names;
}

QList<QJsonObject> SimFixture::posts(const QString &command) const
{
    QList<QJsonObject> bodies;
    for (const Request &r : m_device->requests()) {
        if (r.verb == QLatin1String("POST") && r.command == command)
            bodies << r.json;
    }
    return bodies;
}

void SimFixture::clearLog()
{
    m_device->clearLog();
}

QString SimFixture::login(const QString &user, const QString &password)
{
    // Calls Device::command directly, bypassing HTTP, with passwordDigest of the password, the
    // device family and the current time; an empty string comes back when the reply has no
    // SessionId.
    const QJsonObject reply = m_device->command(
        QStringLiteral("Login"),
        {{QStringLiteral("UserName"), user},
         {QStringLiteral("Password"), wallsim::passwordDigest(password)},
         {QStringLiteral("Family"), m_device->family()},
         {QStringLiteral("Time"),
          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"))}});
    return reply.value(QStringLiteral("SessionId")).toString();
}
