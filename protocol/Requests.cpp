#include "Requests.h"

namespace Requests {

namespace {

const char kCommandPage[] = "/index2.html";

QUrl baseUrl(const Endpoint &endpoint)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(endpoint.host);
    url.setPort(endpoint.port);
    return url;
}

// Every request, the login included, names the session it belongs to (empty before the first
// login); the device ties later requests to the login through it.
QNetworkRequest withSession(const QUrl &url, const Endpoint &endpoint)
{
    QNetworkRequest request(url);
    // A null value would drop the header; before the first login it must go out empty.
    QByteArray session = endpoint.sessionId.toLatin1();
    if (session.isNull())
        session = QByteArray("");
    request.setRawHeader("session_id", session);
    return request;
}

} // namespace

QUrl commandUrl(const Endpoint &endpoint, const QString &command)
{
    QUrl url = baseUrl(endpoint);
    url.setPath(QString::fromLatin1(kCommandPage));
    const QByteArray encoded = QUrl::toPercentEncoding(command, QByteArrayLiteral("&="));
    url.setQuery(QStringLiteral("Command=") + QString::fromLatin1(encoded), QUrl::StrictMode);
    return url;
}

QUrl postUrl(const Endpoint &endpoint)
{
    QUrl url = baseUrl(endpoint);
    url.setPath(QString::fromLatin1(kCommandPage));
    return url;
}

QUrl fileUrl(const Endpoint &endpoint, const QString &devicePath)
{
    QUrl url = baseUrl(endpoint);
    // A path without its leading "/" would glue itself to the port.
    const QString path =
        devicePath.startsWith(QLatin1Char('/')) ? devicePath : QLatin1Char('/') + devicePath;
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

QUrl downloadUrl(const Endpoint &endpoint, const QString &pathOrUrl)
{
    // Only a real web address counts as one: a device path that merely contains "http" (a
    // scene called "http demo") stays a path on the current device.
    const QUrl url(pathOrUrl.trimmed());
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return url;
    return fileUrl(endpoint, pathOrUrl);
}

QNetworkRequest getRequest(const Endpoint &endpoint, const QString &command)
{
    return withSession(commandUrl(endpoint, command), endpoint);
}

QNetworkRequest postRequest(const Endpoint &endpoint)
{
    QNetworkRequest request = withSession(postUrl(endpoint), endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("text/plain; charset=utf-8;"));
    return request;
}

QNetworkRequest chunkRequest(const Endpoint &endpoint, const QString &devicePath, qint64 offset,
                             qint64 length)
{
    QNetworkRequest request = withSession(fileUrl(endpoint, devicePath), endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/octet-stream"));
    request.setRawHeader("offset", QByteArray::number(offset));
    request.setRawHeader("curLength", QByteArray::number(length));
    return request;
}

QNetworkRequest downloadRequest(const Endpoint &endpoint, const QString &pathOrUrl)
{
    return withSession(downloadUrl(endpoint, pathOrUrl), endpoint);
}

} // namespace Requests
