#pragma once

#include "DeviceModel.h"

#include <QStringList>

namespace wallsim {

QString defaultProfileName(); // "splicer4"
QStringList builtinProfileNames();
// One line per built-in profile: name and what it stands for.
QStringList profileDescriptions();
bool builtinProfile(const QString &name, DeviceState *out);

// A built-in profile by name, or a JSON profile file (any argument ending in ".json" or naming
// an existing file). False with a message when neither works.
bool loadProfile(const QString &nameOrFile, DeviceState *out, QString *error);
// Applies a profile description over a state ("base" names the built-in to start from).
bool applyProfileJson(const QJsonObject &profile, DeviceState *out, QString *error);

QString passwordDigest(const QString &password);

} // namespace wallsim
