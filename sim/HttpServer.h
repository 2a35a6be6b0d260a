#pragma once

#include <QString>

#include <memory>

namespace wallsim {

class Device;

// Serves a Device over HTTP on background threads. stop() (and the destructor) returns
// promptly even while connections are held open by the "no answer" faults.
class HttpServer
{
public:
    static constexpr int kWorkerThreads = 64;
    // A request that gets no answer holds its worker this long (far beyond any client's
    // time-out), then the connection is closed with a bare 503, so that held requests cannot
    // use up the workers of a long rehearsal.
    static constexpr int kMaxHoldMs = 60000;
    static constexpr int kReadTimeoutSeconds = 2;
    // Bodies above this are refused before they reach the device (which has its own,
    // smaller limits per command and per upload chunk).
    static constexpr qint64 kMaxPayloadBytes = 16 * 1024 * 1024;
    static constexpr int kStartWaitSteps = 2000; // of 1 ms

    explicit HttpServer(Device &device);
    ~HttpServer();

    // Port 0 picks a free port. False with a message when the address cannot be bound.
    bool start(const QString &bindAddress, quint16 port, QString *error);
    quint16 port() const;
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace wallsim
