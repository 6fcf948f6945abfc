// A charger's name becomes the name of its folder under the fleet's output
// folder, on this system and on the Windows PCs the depot is copied to.
#pragma once

#include <QString>

namespace cli {

// Why `name` cannot name a charger's folder; empty when it can.
QString chargerNameProblem(const QString &name);

// Names with the same key would share a folder or look the same: they
// differ only in case or in how their accents are encoded.
QString chargerNameKey(const QString &name);

// Why two names with the same key count as one, for the message that
// refuses the second; empty when they are written alike.
QString sameNameReason(const QString &first, const QString &second);

} // namespace cli
