// A configuration file's line format: lines ended by CR LF, settings one a
// line with no empty line between them, and the file's last line end.
#pragma once

#include "core/config_findings.h"

#include <QByteArrayView>
#include <vector>

enum class LineEnd { CrLf, Lf, None };

struct RawLine {
    int number = 0;
    QByteArrayView content;  // without its line end; a view into the file read
    LineEnd end = LineEnd::CrLf;
};

// The file's lines, after a UTF-8 byte-order mark (a finding).
std::vector<RawLine> splitLines(const QByteArray &file, ConfigFindings &findings);

// Line ends other than CR LF, and a CR inside a line.
void checkLineEnds(const std::vector<RawLine> &lines, ConfigFindings &findings);

// Empty lines between settings, and how the file ends. False when the file
// holds no setting at all.
bool checkEmptyLines(const std::vector<RawLine> &lines, ConfigFindings &findings);
