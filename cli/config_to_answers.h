// Reading chargers' configuration files back into answers: --to-answers and
// --to-fleet.
#pragma once

#include "cli/answer_fields.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace cli {

struct ReadBack {
    std::optional<WizardChoices> choices;  // empty when the file is refused or unreadable
    QByteArray bytes;                      // the file as read
    int exitCode = 0;                      // why it is empty: ExitRefused or ExitFileError
};

// Reads the file at `path` (named `name` in messages). A file --check
// refuses is refused here too, its findings printed as NAME:LINE: finding;
// warnings are printed, and the choices returned.
ReadBack readBack(const QString &path, const QString &name);

// The same for a file already read; `name` is asked for only when a message names the file.
ReadBack readBackBytes(QByteArray bytes, const std::function<QString()> &name);

// Where the answers do not give back `file`: the refusal or the difference;
// empty when reading them writes exactly `file`.
QString answersGiveBack(const Answers &answers, const QByteArray &file);

} // namespace cli
