// Reading a configuration file back: everything in it that the wizard could
// not have written, each with the line it concerns.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace cli {

struct Finding {
    int line = 0;
    QString text;
};

// The findings, in line order; none for a file the wizard could have written.
std::vector<Finding> configFindings(const QByteArray &file);

} // namespace cli
