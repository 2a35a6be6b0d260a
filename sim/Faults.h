#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>

namespace wallsim {

// Misbehaviour switches for rehearsals and tests. Commands are named as on the wire.
struct Faults
{
    int latencyMs = 0;                  // delay before every answer
    QSet<QString> noAnswer;             // never answered; the connection is held
    QMap<QString, QString> fail;        // refused with this message
    QSet<QString> malformed;            // answered with a body that is not JSON
    QMap<QString, QByteArray> override; // answered with exactly this body
    qint64 stopAfterMs = -1;            // from this uptime on nothing is answered
    bool stopped = false;               // nothing is answered from now on
};

} // namespace wallsim
