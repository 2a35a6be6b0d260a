#include "Session.h"

#include "CommandChannel.h"
#include "Interaction.h"
#include "Json.h"

Session::Session(CommandChannel *channel, QObject *parent) : QObject(parent), m_channel(channel)
{
    // The asynchronous chain after the refresh delivers two session values.
    connect(channel, &CommandChannel::audioChannelReceived, this,
            [this](int audioChannel) { m_values.audioChannel = audioChannel; });
    connect(channel, &CommandChannel::networkSettingsReceived, this,
            [this](const QString &ip, const QString &mask, const QString &gateway,
                   const QString &dns1, const QString &dns2) {
                m_values.network = {ip, mask, gateway, dns1, dns2};
            });
}

SessionValues &Session::values()
{
    return m_values;
}
const SessionValues &Session::values() const
{
    return m_values;
}
CommandChannel *Session::channel() const
{
    return m_channel;
}

bool Session::login(const QString &userName, const QString &password)
{
    m_values.userName = userName;
    m_channel->setHost(m_values.host);
    m_channel->setPort(m_values.port);

    const bool family0 = SessionLogic::behavesAsFamily0(m_values.family);
    // A decoding matrix may not answer its login at all; the client goes on as if it had, and
    // the first liveness poll tells the operator when the device is really gone.
    const bool goOnRegardless = m_values.family == 1;

    const QJsonObject request = SessionLogic::loginObject(m_values.family, userName, password,
                                                          QDateTime::currentDateTime());
    QByteArray bytes;
    if (!m_channel->sendPost(Json::serialize(request), true, &bytes))
        return goOnRegardless;

    const QJsonObject reply = Json::parseObject(bytes);
    if (Json::toString(reply, QStringLiteral("Command")) != QLatin1String("Login"))
        return goOnRegardless;
    if (!CommandChannel::checkReply(reply, QString()))
        return false;

    SessionLogic::takeOverLoginReply(m_values, reply);
    m_channel->setSessionId(m_values.sessionId);
    if (family0 && !SessionLogic::isSupportedDeviceType(m_values.deviceType)) {
        showError(tr("当前版本不支持该设备型号！"));
        return false;
    }
    // The media display system reports its version as text and needs it for the about box and
    // the version-dependent panels as much as family 0 does; the decoding matrix uses none.
    if (m_values.family != 1)
        queryVersion();
    return true;
}

bool Session::queryVersion()
{
    QByteArray bytes;
    if (m_channel->sendGet(QStringLiteral("GetVersion"), true, &bytes))
        SessionLogic::takeOverVersionReply(m_values, Json::parseObject(bytes));
    return true;
}

void Session::logout()
{
    QJsonObject request;
    request.insert(QStringLiteral("Command"), QStringLiteral("Logout"));
    request.insert(QStringLiteral("UserName"), m_values.userName);
    m_channel->sendPost(Json::serialize(request), false);
}
