/*
 * Gives tests and tools direct access to the device: a command runner without faults or logging,
 * state reads and edits, profile values, port signals and fault switches. The fault setters use
 * withState only for its lock, since m_faults shares m_stateMutex with the state.
 */
#include "Device.h"

#include "CommandTable.h"
#include "Profiles.h"

// Direct access for tests and tools: state, profile values, port signals, fault switches.
namespace wallsim {
namespace {
constexpr int kActiveVideoMode = 16; // what a port reports once its signal is back
} // namespace

// Sessions are not required here, and a non-empty sessionId counts as a sent header. So an empty
// id runs any command without logging in, while an unknown id is refused.
QJsonObject Device::command(const QString &name, const QJsonObject &args, const QString &sessionId)
{
    QMutexLocker lock(&m_stateMutex);
    m_state.elapsedMs = m_clock.elapsed();
    return runCommand(m_state, name, args, Caller{!sessionId.isEmpty(), sessionId});
}

// A full copy, with elapsedMs brought up to the current uptime.
DeviceState Device::state() const
{
    QMutexLocker lock(&m_stateMutex);
    DeviceState copy = m_state;
    copy.elapsedMs = m_clock.elapsed();
    return copy;
}

// f runs under m_stateMutex, which is not recursive, so f must not call members that lock it, such
// as state() or family().
void Device::withState(const std::function<void(DeviceState &)> &f)
{
    QMutexLocker lock(&m_stateMutex);
    m_state.elapsedMs = m_clock.elapsed();
    f(m_state);
}

QList<Window> Device::windows(int wall) const
{
    QMutexLocker lock(&m_stateMutex);
    const Wall *w = m_state.wall(wall);
    return w ? w->windows : QList<Window>();
}

QString Device::profileName() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_state.profileName;
}

int Device::family() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_state.family;
}

int Device::deviceType() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_state.deviceType;
}

void Device::setFamily(int family)
{
    withState([&](DeviceState &s) { s.family = family; });
}

void Device::setDeviceType(int type)
{
    withState([&](DeviceState &s) { s.deviceType = type; });
}

void Device::setVersion(const QJsonValue &version)
{
    withState([&](DeviceState &s) { s.version = version; });
}

void Device::setLoginFlag(const QString &key, const QJsonValue &value)
{
    withState([&](DeviceState &s) { s.loginFlags.insert(key, value); });
}

void Device::removeLoginFlag(const QString &key)
{
    withState([&](DeviceState &s) { s.loginFlags.remove(key); });
}

void Device::addAccount(const QString &name, const QString &password, int role)
{
    withState([&](DeviceState &s) { s.accounts << Account{name, passwordDigest(password), role}; });
}

bool Device::setPortSignal(int sourceId, bool active)
{
    bool found = false;
    withState([&](DeviceState &s) {
        // Off sets the no-signal mode. On replaces only modes at or above it with kActiveVideoMode
        // and keeps any other mode. Either way toggling stops, and the result is false when no
        // port feeds the source.
        if (Port *p = s.port(sourceId)) {
            found = true;
            p->toggleSeconds = 0;
            if (!active)
                p->videoMode = kNoSignalVideoMode;
            else if (p->videoMode >= kNoSignalVideoMode)
                p->videoMode = kActiveVideoMode;
        }
    });
    return found;
}

bool Device::setPortToggle(int sourceId, int seconds)
{
    bool found = false;
    withState([&](DeviceState &s) {
        if (Port *p = s.port(sourceId)) {
            found = true;
            // Toggling starts from an active mode, and negative seconds are clamped to 0.
            if (p->videoMode >= kNoSignalVideoMode)
                p->videoMode = kActiveVideoMode;
            p->toggleSeconds = qMax(0, seconds);
        }
    });
    return found;
}

bool Device::hasSignal(int sourceId) const
{
    return state().hasSignal(sourceId);
}

void Device::setLatencyMs(int ms)
{
    // Negative latency is clamped to 0.
    withState([&](DeviceState &) { m_faults.latencyMs = qMax(0, ms); });
}

void Device::setNoAnswer(const QString &command, bool on)
{
    withState([&](DeviceState &) {
        if (on)
            m_faults.noAnswer.insert(command);
        else
            m_faults.noAnswer.remove(command);
    });
}

void Device::setFailure(const QString &command, const QString &message)
{
    withState([&](DeviceState &) {
        if (message.isEmpty())
            m_faults.fail.remove(command);
        else
            m_faults.fail.insert(command, message);
    });
}

void Device::setMalformed(const QString &command, bool on)
{
    withState([&](DeviceState &) {
        if (on)
            m_faults.malformed.insert(command);
        else
            m_faults.malformed.remove(command);
    });
}

void Device::setReplyOverride(const QString &command, const QByteArray &body)
{
    withState([&](DeviceState &) {
        if (body.isEmpty())
            m_faults.override.remove(command);
        else
            m_faults.override.insert(command, body);
    });
}

void Device::setStopAfterMs(qint64 uptimeMs)
{
    withState([&](DeviceState &) { m_faults.stopAfterMs = uptimeMs; });
}

void Device::setStopAnswering(bool stopped)
{
    withState([&](DeviceState &) { m_faults.stopped = stopped; });
}

void Device::clearFaults()
{
    // Resets every switch to the Faults defaults, including stopped and stopAfterMs.
    withState([&](DeviceState &) { m_faults = Faults(); });
}

Faults Device::faults() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_faults;
}

void Device::setRequireSession(bool require)
{
    // Set under the state lock because handleCommand and sessionRefused read it under that lock;
    // it takes effect from the next request.
    withState([&](DeviceState &) { m_requireSession = require; });
}

} // namespace wallsim
