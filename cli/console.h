// Text for the terminal: UTF-8 on standard output and standard error.
#pragma once

#include <QByteArray>
#include <QString>

namespace cli {

// Text from the input as a message shows it: control characters (C0, DEL,
// C1), line and paragraph separators and format characters (the
// bidirectional controls among them) written out as \n, \x1b or \u202e, so
// that no input can cut a message short or move, recolour or retitle the
// terminal; a long text cut short, with its length.
QString shownValue(QStringView value);

// The most problems or findings one run lists, the first by line; of the
// others it says how many there are.
inline constexpr qsizetype kMostListed = 100;
QString notListed(qsizetype count);

// A line on standard output or standard error, shown safely: line breaks
// separate lines, any other control or format character is written out as
// shownValue() does.
void printOut(const QString &line);
void printError(const QString &line);
bool writeOut(const QByteArray &bytes);  // raw bytes on standard output

// A progress bar on standard error, drawn only when that is a terminal and
// the work is long enough to wait for.
class Progress {
public:
    Progress(const QString &label, qsizetype total);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void advance(qsizetype done);
    void finish();

private:
    void draw(qsizetype done);

    QString label_;
    qsizetype total_;
    bool shown_;
    int drawnPercent_ = -1;
};

} // namespace cli
