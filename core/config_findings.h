// The findings of one configuration file as its reading finds them, and the
// words they share.
#pragma once

#include "core/config_file.h"

#include <QString>
#include <vector>

class ConfigFindings {
public:
    void add(int line, const QString &text, bool warning = false);
    // Hands the findings over, in line order.
    void moveInto(ConfigReading &reading);

private:
    void keepFirstListed();

    std::vector<ConfigFinding> findings_;
    qsizetype unlistedFaults_ = 0;
    qsizetype unlistedWarnings_ = 0;
};

// A key as a finding names it: "SSID:" in double quotes.
QString quotedKey(int key);
QString quoted(const QString &text);
