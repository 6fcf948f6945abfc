// Writing comma-separated values that read back as they were written.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace cli {

// A field as written into a comma-separated file: in double quotes, with
// its quotes doubled, when it holds a separator, a quote, a line break or
// blanks at its ends, which the reading above would otherwise change.
QString csvField(const QString &text);
// The same for text in UTF-8, appended to `csv`.
void appendCsvField(QByteArray &csv, QByteArrayView utf8);

// Whether a spreadsheet opening the CSV would take the field for a formula
// or a number and so change it: "=1+1", "+4915112345678", "-x", "@x",
// "007", "1.50", "1e5", a long digit string.
bool spreadsheetWouldChange(QStringView field);
bool spreadsheetWouldChange(QByteArrayView utf8);

} // namespace cli
