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
    // A value the wizard lets through after warning about it while it was
    // typed (a port above 65535, pasted text in a number field): reported,
    // but the wizard could have written it.
    bool warning = false;
};

struct Findings {
    std::vector<Finding> listed;  // the first kMostListed, in line order
    qsizetype faults = 0;         // listed or not
    qsizetype warnings = 0;
};

// The findings; only warnings for a file the wizard could have written.
Findings configFindings(const QByteArray &file);

} // namespace cli
