#pragma once

#include "SessionValues.h"

#include <QObject>

class CommandChannel;

// The login exchange with one device and the values it yields. The refresh that fills every
// panel afterwards belongs to the main window; login only says whether to run it.
class Session : public QObject
{
    Q_OBJECT
public:
    explicit Session(CommandChannel *channel, QObject *parent = nullptr);

    SessionValues &values();
    const SessionValues &values() const;
    CommandChannel *channel() const;

    // Host, port and family must be set in values(). Returns true when the caller should run
    // the refresh: after an accepted login, and for family 1 also when the device stayed
    // silent (its first poll then reports the loss). Messages go through the interaction seam.
    bool login(const QString &userName, const QString &password);
    // Reads "GetVersion" into the version text and number; a failed read leaves them.
    bool queryVersion();
    // Sends "Logout" without waiting; the dispatcher checks the reply if one ever comes. The
    // session id stays: the next login replaces it.
    void logout();

private:
    CommandChannel *m_channel;
    SessionValues m_values;
};
