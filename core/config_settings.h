// A configuration file's settings: the lines that name a known key, each
// once, in the wizard's order, with a value the wizard could have written.
#pragma once

#include "core/config_lines.h"

#include <QByteArrayView>
#include <QString>
#include <vector>

// A line naming a known key, and its value.
struct Setting {
    int line = 0;
    int key = 0;
    QByteArrayView value;
    QString text;  // a typed value (text, digits, an address) as text, converted once
};

// The number a setting's value holds, as QByteArrayView::toInt() reads it
// (0 for none); a few digits, as a list's line holds them, read directly.
int settingNumber(QByteArrayView value);

struct FileSettings {
    std::vector<Setting> written;     // values the wizard could have written
    std::vector<Setting> unwritable;  // values it could not have written (each a finding)
    bool empty() const { return written.empty() && unwritable.empty(); }
};

// Reads the settings, finding lines that are none, unknown keys, keys
// given twice or out of order, and values the wizard does not write.
FileSettings readSettings(const std::vector<RawLine> &lines, ConfigFindings &findings);
