// Text for the terminal: UTF-8 on standard output and standard error.
#pragma once

#include "platform/program_message.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cli {

using platform::programMessage;

// "... and 12 more, not listed": the problems or findings past the first
// kMostListed.
QString notListed(qsizetype count);

// A line on standard output or standard error, as shownMessage() shows it.
void printOut(const QString &line);
// The last line of every refusal: the run changed no file.
void printNothingWritten();
void printError(const QString &line);
bool writeOut(QByteArrayView bytes);  // raw bytes on standard output

// While one lives, the lines its thread would print on standard error are
// kept in it instead: the depot window shows a mode's messages.
class CapturedErrors {
public:
    CapturedErrors();
    ~CapturedErrors();
    CapturedErrors(const CapturedErrors &) = delete;
    CapturedErrors &operator=(const CapturedErrors &) = delete;

    const QStringList &lines() const { return lines_; }

private:
    friend void printError(const QString &line);
    QStringList lines_;
    CapturedErrors *outer_;
};

// A progress bar on standard error, drawn only when that is a terminal and
// the work is long enough to wait for.
class Progress {
public:
    Progress(const QString &label, qsizetype total);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void advance(qsizetype done);
    // The same, where the total is known better as the work goes on: the
    // bar is drawn once the total is large enough.
    void advance(qsizetype done, qsizetype total);
    void finish();
    // The bar's line was cleared for a message: the next advance draws it again.
    void forget();

private:
    void draw(qsizetype done);

    QString label_;
    qsizetype total_;
    bool shown_;
    bool finished_ = false;
    int drawnPercent_ = -1;
};

} // namespace cli
