// Where the command line's configuration files go.
#pragma once

#include <QByteArray>
#include <QString>

namespace cli {

// Writes the whole file or nothing (an earlier file of that name stays as it
// was), readable and writable by its owner only. Returns an empty string on
// success, else why it failed.
QString saveConfiguration(const QString &path, const QByteArray &bytes);

} // namespace cli
