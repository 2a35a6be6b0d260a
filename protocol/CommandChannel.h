#pragma once

#include "Requests.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// The HTTP + JSON command channel to one device. Every request carries the "session_id" header;
// a waiting request runs a nested local event loop with a single-shot time-out so the interface
// stays responsive while a command reads like a blocking call.
class CommandChannel : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRequestTimeoutMs = 10000;

    explicit CommandChannel(QObject *parent = nullptr);
    ~CommandChannel() override;

    void setHost(const QString &host);
    QString host() const;
    void setPort(int port);
    int port() const;
    void setSessionId(const QString &sessionId);
    QString sessionId() const;

    // Tests shorten the wait through this setter; production keeps kRequestTimeoutMs.
    void setTimeoutMs(int ms);
    int timeoutMs() const;

    QNetworkAccessManager *manager() const;
    // Host, port and session id as one value, for file transfers and request building.
    Requests::Endpoint endpoint() const;

    // GET "/index2.html?Command=" + command. With wait, returns after the reply or the time-out
    // with the body in *reply; without, returns true at once and the reply reaches the dispatcher.
    // The command text reaches the device as exactly that text ("&" and "=" separate its
    // parameters; anything else that needs it is percent-encoded).
    bool sendGet(const QString &command, bool wait, QByteArray *reply = nullptr);
    // POST "/index2.html" with a JSON body; a network error shows the library's error text.
    bool sendPost(const QByteArray &body, bool wait, QByteArray *reply = nullptr);
    // Posts the object, waits, then checkCommandReply.
    bool sendCommand(const QJsonObject &object, const QString &command);
    // As sendCommand, replacing the object with the parsed reply.
    bool sendCommandForReply(QJsonObject &object, const QString &command);
    // The usual read: sendGet with waiting, parse, checkReply with an empty success text.
    bool read(const QString &command, QJsonObject *reply);

    static bool checkReply(const QJsonObject &reply, const QString &successText);
    static bool checkCommandReply(const QByteArray &bytes, const QString &command);

signals:
    // Replies of requests sent without waiting, after the dispatcher's own handling.
    void windowListReceived(const QJsonObject &reply); // "GetCurrentModal"
    void audioChannelReceived(int audioChannel);       // "GetAudioChn"
    void sceneListReceived(const QJsonObject &reply);  // "GetAllModal"
    void networkSettingsReceived(const QString &ip, const QString &mask, const QString &gateway,
                                 const QString &dns1, const QString &dns2); // "GetIpAddr"

public slots:
    void handleAsyncReply(const QByteArray &bytes);

private slots:
    void finishedSlot();

private:
    struct Private;
    Private *d;
};
