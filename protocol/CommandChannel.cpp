/*
 * Sends device commands as HTTP GET or JSON POST through one network manager, either waiting for
 * the reply in a local loop or handing it to finishedSlot. The waiting calls come in layers:
 * sendGet and sendPost return raw bodies, sendCommand, sendCommandForReply and read parse them and
 * check the "Command" and "Status" fields, and the static checkers show the device's "Message" on
 * failure. Replies to GETs sent without waiting go through handleAsyncReply, which chains the
 * start-up reads one after another and emits a signal for each reply.
 */
#include "CommandChannel.h"

#include "Interaction.h"
#include "Json.h"
#include "ReplyWait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

// Holds host, port, session id, time-out and manager; each request is built from endpoint at send
// time, so a setter affects only later requests.
struct CommandChannel::Private
{
    QNetworkAccessManager *manager = nullptr;
    Requests::Endpoint endpoint;
    int timeoutMs = kRequestTimeoutMs;
};

CommandChannel::CommandChannel(QObject *parent) : QObject(parent), d(new Private)
{
    // Parented to the channel, so Qt deletes it along with the channel; only d itself needs the
    // explicit delete below.
    d->manager = new QNetworkAccessManager(this);
}

CommandChannel::~CommandChannel()
{
    delete d;
}

void CommandChannel::setHost(const QString &host)
{
    d->endpoint.host = host;
}
QString CommandChannel::host() const
{
    return d->endpoint.host;
}
void CommandChannel::setPort(int port)
{
    d->endpoint.port = port;
}
int CommandChannel::port() const
{
    return d->endpoint.port;
}
void CommandChannel::setSessionId(const QString &sessionId)
{
    d->endpoint.sessionId = sessionId;
}
QString CommandChannel::sessionId() const
{
    return d->endpoint.sessionId;
}
void CommandChannel::setTimeoutMs(int ms)
{
    d->timeoutMs = ms;
}
int CommandChannel::timeoutMs() const
{
    return d->timeoutMs;
}
QNetworkAccessManager *CommandChannel::manager() const
{
    return d->manager;
}
Requests::Endpoint CommandChannel::endpoint() const
{
    return d->endpoint;
}

bool CommandChannel::sendGet(const QString &command, bool wait, QByteArray *reply)
{
    QNetworkReply *networkReply = d->manager->get(Requests::getRequest(d->endpoint, command));
    if (!wait) {
        // The reply now belongs to finishedSlot, which schedules its deletion and dispatches its
        // body.
        connect(networkReply, &QNetworkReply::finished, this, &CommandChannel::finishedSlot);
        return true;
    }
    if (!ReplyWait::waitForReply(networkReply, d->timeoutMs))
        return false;
    // deleteLater defers the deletion to the event loop, so error() and readAll() below still read
    // a live reply.
    networkReply->deleteLater();
    // A read that fails says nothing itself: the calling feature knows what to tell.
    if (networkReply->error() != QNetworkReply::NoError)
        return false;
    const QByteArray body = networkReply->readAll();
    if (reply)
        *reply = body;
    return true;
}

bool CommandChannel::sendPost(const QByteArray &body, bool wait, QByteArray *reply)
{
    QNetworkReply *networkReply = d->manager->post(Requests::postRequest(d->endpoint), body);
    if (!wait) {
        connect(networkReply, &QNetworkReply::finished, this, &CommandChannel::finishedSlot);
        return true;
    }
    if (!ReplyWait::waitForReply(networkReply, d->timeoutMs))
        return false;
    networkReply->deleteLater();
    if (networkReply->error() != QNetworkReply::NoError) {
        showError(networkReply->errorString());
        return false;
    }
    const QByteArray answer = networkReply->readAll();
    if (reply)
        *reply = answer;
    return true;
}

bool CommandChannel::sendCommand(const QJsonObject &object, const QString &command)
{
    QByteArray reply;
    if (!sendPost(Json::serialize(object), true, &reply)) {
        showError(tr("操作失败！错误原因：网络超时。"));
        return false;
    }
    return checkCommandReply(reply, command);
}

bool CommandChannel::sendCommandForReply(QJsonObject &object, const QString &command)
{
    QByteArray reply;
    if (!sendPost(Json::serialize(object), true, &reply)) {
        showError(tr("操作失败！错误原因：网络超时。"));
        return false;
    }
    // The object is replaced even when the check below fails, so after a false return it holds the
    // device's reply, or an empty object for an unreadable body. Only a network failure leaves it
    // as it was sent.
    object = Json::parseObject(reply);
    if (Json::toString(object, QStringLiteral("Command")) == command &&
        Json::toString(object, QStringLiteral("Status")) == QLatin1String("Ok"))
        return true;
    // Unlike a plain command, a reply to something else is reported here too: the caller is
    // about to read fields that are not there.
    showError(tr("操作失败！错误原因：") + Json::toString(object, QStringLiteral("Message")));
    return false;
}

bool CommandChannel::read(const QString &command, QJsonObject *reply)
{
    QByteArray bytes;
    if (!sendGet(command, true, &bytes))
        return false;
    const QJsonObject object = Json::parseObject(bytes);
    if (reply)
        *reply = object;
    // An empty success text keeps a successful read silent; only a "Status" other than "Ok"
    // produces a message.
    return checkReply(object, QString());
}

bool CommandChannel::checkReply(const QJsonObject &reply, const QString &successText)
{
    // The match is exact: "ok", a missing field or an unparseable body (parsed as an empty object)
    // all count as failure and show the device's "Message", which may be empty.
    if (Json::toString(reply, QStringLiteral("Status")) != QLatin1String("Ok")) {
        showError(tr("错误原因: ") + Json::toString(reply, QStringLiteral("Message")));
        return false;
    }
    if (!successText.isEmpty())
        showInfo(successText);
    return true;
}

bool CommandChannel::checkCommandReply(const QByteArray &bytes, const QString &command)
{
    const QJsonObject reply = Json::parseObject(bytes);
    // A reply for another command, including an unparseable body, fails without any message; only
    // a matching reply with a bad status is reported.
    if (Json::toString(reply, QStringLiteral("Command")) != command)
        return false;
    if (Json::toString(reply, QStringLiteral("Status")) != QLatin1String("Ok")) {
        showError(tr("操作失败！错误原因：") + Json::toString(reply, QStringLiteral("Message")));
        return false;
    }
    return true;
}

// For example, a "GetCurrentModal" reply requests "GetAudioChn", whose reply requests
// "GetAllModal" and then "GetIpAddr", which ends the chain. A command not listed here is ignored.
void CommandChannel::handleAsyncReply(const QByteArray &bytes)
{
    const QJsonObject reply = Json::parseObject(bytes);
    const QString command = Json::toString(reply, QStringLiteral("Command"));
    // Each link of the chain sends the next request before judging its own reply, so one
    // failing step does not starve the ones after it.
    if (command == QLatin1String("Logout")) {
        // A logout reply only reports a failed status; nothing is sent after it.
        checkReply(reply, QString());
    } else if (command == QLatin1String("GetCurrentModal")) {
        sendGet(QStringLiteral("GetAudioChn"), false);
        if (checkReply(reply, QString()))
            emit windowListReceived(reply);
    } else if (command == QLatin1String("GetAudioChn")) {
        sendGet(QStringLiteral("GetAllModal"), false);
        if (checkReply(reply, QString()))
            emit audioChannelReceived(Json::toInt(reply, QStringLiteral("AudioChn")));
    } else if (command == QLatin1String("GetAllModal")) {
        sendGet(QStringLiteral("GetIpAddr"), false);
        if (checkReply(reply, QString()))
            emit sceneListReceived(reply);
    } else if (command == QLatin1String("GetIpAddr")) {
        if (checkReply(reply, QString()))
            emit networkSettingsReceived(Json::toString(reply, QStringLiteral("IP")),
                                         Json::toString(reply, QStringLiteral("Mask")),
                                         Json::toString(reply, QStringLiteral("Gateway")),
                                         Json::toString(reply, QStringLiteral("DNS1")),
                                         Json::toString(reply, QStringLiteral("DNS2")));
    }
}

void CommandChannel::finishedSlot()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    // A network error drops the reply with no message or signal, so a failed link ends the
    // start-up chain at that point.
    if (reply->error() != QNetworkReply::NoError)
        return;
    handleAsyncReply(reply->readAll());
}
