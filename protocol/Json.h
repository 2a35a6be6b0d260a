#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Lenient reading of device replies: a missing or mistyped integer reads as 0, a missing
// string as empty, and a body that is not a JSON object as an empty object.
namespace Json {

QJsonObject parseObject(const QByteArray &bytes);
int toInt(const QJsonObject &object, const QString &key, int fallback = 0);
QString toString(const QJsonObject &object, const QString &key);
QJsonArray toArray(const QJsonObject &object, const QString &key);
// Qt's default indented form: keys in ascending order, UTF-8.
QByteArray serialize(const QJsonObject &object);

} // namespace Json
