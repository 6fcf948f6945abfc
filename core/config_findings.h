// The findings of one configuration file as its reading finds them, and the
// words they share.
#pragma once

#include "core/config_file.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

class ConfigFindings {
public:
    void add(int line, const QString &text, bool warning = false);
    // A line whose key the wizard does not know; the closest known keys are
    // named only if the line is listed, as a file of many unknown keys would
    // take long.
    void addUnknownKey(int line, QByteArrayView key);
    // Hands the findings over, in line order.
    void moveInto(ConfigReading &reading);

private:
    void keepFirstListed();
    void addSpellingHints();

    std::vector<ConfigFinding> findings_;
    qsizetype unlistedFaults_ = 0;
    qsizetype unlistedWarnings_ = 0;
    std::map<int, QByteArray> unknownKeys_;  // by line, while it may be listed
};

// A key as a finding names it: "SSID:" in double quotes.
QString quotedKey(int key);
QString quoted(const QString &text);
