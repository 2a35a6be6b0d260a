/*
 * Thin wrappers over QJsonDocument and QJsonObject that never fail: bad input gives an empty or
 * default value instead of an error.
 */
#include "Json.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace Json {

QJsonObject parseObject(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    return document.isObject() ? document.object() : QJsonObject();
}

int toInt(const QJsonObject &object, const QString &key, int fallback)
{
    const QJsonValue value = object.value(key);
    // Only JSON numbers are read; a string such as "5" gives fallback.
    return value.isDouble() ? value.toInt(fallback) : fallback;
}

QString toString(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

QJsonArray toArray(const QJsonObject &object, const QString &key)
{
    return object.value(key).toArray();
}

QByteArray serialize(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace Json
