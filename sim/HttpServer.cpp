/*
 * Runs an HTTP server on a background thread and hands every GET, POST, PUT or DELETE request,
 * whatever its path, to Device::handle after copying it into an HttpRequest. Replies may ask for a
 * delay or for the connection to be held. Both waits go through pause, which stop interrupts by
 * setting stopping under the mutex and notifying the condition variable. start binds, then listens
 * on its own thread and waits briefly until the server runs. stop ends the waits, stops the server
 * and joins the thread, and the destructor calls it.
 */
#include "HttpServer.h"

#include "Device.h"

#include <QImageWriter>
#include <QUrlQuery>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace wallsim {

struct HttpServer::Impl
{
    explicit Impl(Device &dev) : device(dev) {}

    Device &device;
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    quint16 port = 0;

    // Waits ms; false when the server is stopping.
    bool pause(int ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // wait_for with a predicate returns true once stopping is set, so the result is inverted:
        // true means the full delay passed.
        return !wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    void serve(const httplib::Request &req, httplib::Response &res)
    {
        HttpRequest request;
        request.verb = QString::fromStdString(req.method);
        request.path = QString::fromStdString(req.path);
        // Parameters are appended to a list, so repeated names and their order are kept.
        for (const auto &p : req.params)
            request.query.append(
                {QString::fromStdString(p.first), QString::fromStdString(p.second)});
        for (const auto &h : req.headers)
            request.headers.insert(QByteArray::fromStdString(h.first),
                                   QByteArray::fromStdString(h.second));
        request.body = QByteArray::fromStdString(req.body);

        const HttpReply reply = device.handle(request);
        // If stop cuts the delay short, the response is left untouched and no reply body is set.
        if (reply.delayMs > 0 && !pause(reply.delayMs))
            return;
        if (reply.hold) {
            // A held request waits up to kMaxHoldMs, or until stop, and then ends with 503 and no
            // body.
            pause(kMaxHoldMs);
            res.status = 503;
            return;
        }
        res.status = reply.status;
        res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    }
};

HttpServer::HttpServer(Device &device) : d(std::make_unique<Impl>(device))
{
    // Requests run on a pool of kWorkerThreads threads created for this server.
    d->server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    // One request per connection, so that no idle connection delays shutdown.
    d->server.set_keep_alive_max_count(1);
    d->server.set_read_timeout(kReadTimeoutSeconds, 0);
    d->server.set_payload_max_length(size_t(kMaxPayloadBytes));
    const auto handler = [this](const httplib::Request &req, httplib::Response &res) {
        d->serve(req, res);
    };
    d->server.Get(".*", handler);
    d->server.Post(".*", handler);
    d->server.Put(".*", handler);
    d->server.Delete(".*", handler);
    d->server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        // A held request that is finally let go stays without an answer body.
        if (!res.body.empty() || res.status == 503)
            return;
        const QString message = res.status == 413
                                    ? QStringLiteral("Request body too large: at most %1 "
                                                     "bytes.")
                                          .arg(kMaxPayloadBytes)
                                    : QStringLiteral("Request refused (HTTP %1).").arg(res.status);
        res.set_content(
            QStringLiteral("{\"Status\":\"Error\",\"Message\":\"%1\"}").arg(message).toStdString(),
            "application/json; charset=utf-8");
    });
}

HttpServer::~HttpServer()
{
    stop();
}

bool HttpServer::start(const QString &bindAddress, quint16 port, QString *error)
{
    // Load the JPEG writer here, on the owning thread, before workers render echo pictures.
    QImageWriter warmUp(QStringLiteral("/dev/null"), "jpg");
    Q_UNUSED(warmUp.canWrite());
    const std::string host = bindAddress.toStdString();
    int bound = port;
    // Port 0 lets the system choose, and port() then reports the chosen number.
    if (port == 0)
        bound = d->server.bind_to_any_port(host);
    else if (!d->server.bind_to_port(host, port))
        bound = -1;
    if (bound <= 0) {
        *error = QStringLiteral("cannot listen on %1:%2").arg(bindAddress).arg(port);
        return false;
    }
    d->port = quint16(bound);
    // listen_after_bind blocks until the server stops, so it runs on its own thread.
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // stop() only reaches a server that is already running, so wait until it is.
    for (int i = 0; i < kStartWaitSteps && !d->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

quint16 HttpServer::port() const
{
    return d->port;
}

void HttpServer::stop()
{
    {
        // stopping is set under the mutex, so a pause that is already waiting sees it when woken.
        std::lock_guard<std::mutex> lock(d->mutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    d->server.stop();
    // There is no thread to join when start failed or was never called.
    if (d->thread.joinable())
        d->thread.join();
}

} // namespace wallsim
