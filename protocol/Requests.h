#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

// Building the HTTP requests the device understands, without touching the network. Device
// paths and command texts go on the wire as exactly the text given: characters that would end
// a path or a query early ("?", "#"), "%", spaces and non-ASCII letters are percent-encoded.
namespace Requests {

// Where a request goes and the session it belongs to.
struct Endpoint
{
    QString host;
    int port = 80;
    QString sessionId;
};

// "/index2.html?Command=" + command; "&" and "=" keep separating the command's parameters.
QUrl commandUrl(const Endpoint &endpoint, const QString &command);
// "/index2.html".
QUrl postUrl(const Endpoint &endpoint);
// The device path in the device's file area; the path is taken literally.
QUrl fileUrl(const Endpoint &endpoint, const QString &devicePath);
// A full "http://" or "https://" address handed out by the device is used as it is; anything
// else is a device path (fileUrl).
QUrl downloadUrl(const Endpoint &endpoint, const QString &pathOrUrl);

QNetworkRequest getRequest(const Endpoint &endpoint, const QString &command);
// Carries the content type "text/plain; charset=utf-8;" that the device expects.
QNetworkRequest postRequest(const Endpoint &endpoint);
// One chunk of an upload: "offset" and "curLength" in decimal, an octet-stream body.
QNetworkRequest chunkRequest(const Endpoint &endpoint, const QString &devicePath, qint64 offset,
                             qint64 length);
QNetworkRequest downloadRequest(const Endpoint &endpoint, const QString &pathOrUrl);

} // namespace Requests
