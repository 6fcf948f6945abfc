/*
 * Writes lines to the terminal so that messages and a progress bar can share its last line.
 * print() erases the bar that barOnScreen points to and calls its forget(); the bar comes back
 * with a later advance(). printError() first looks at this thread's `capturing`, and a line kept
 * there touches neither the stream nor the bar.
 */
#include "cli/console.h"

#include "core/spelling.h"
#include "platform/terminal.h"

#include <cstdio>
#include <utility>

namespace cli {

namespace {
// Fleets smaller than this are written before a bar would be worth drawing.
constexpr qsizetype kProgressFrom = 100;
constexpr int kBarWidth = 30;
} // namespace

namespace {

// The bar drawn on the terminal's last line, if any: a message takes that
// line first and the bar is drawn again below it.
Progress *barOnScreen = nullptr;

// Where this thread's errors go instead of standard error, if anywhere.
thread_local CapturedErrors *capturing = nullptr;

void print(std::FILE *stream, const QString &line)
{
    if (barOnScreen) {
        std::fputs("\r\x1b[K", stderr);
        std::fflush(stderr);
        barOnScreen->forget();
    }
    const QByteArray bytes = (shownMessage(line) + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

} // namespace

QString notListed(qsizetype count)
{
    return QStringLiteral("... and %1 more, not listed").arg(count);
}

void printOut(const QString &line)
{
    print(stdout, line);
}

void printNothingWritten()
{
    printError(programMessage(QStringLiteral("nothing written")));
}

// Captures nest: the one active before is kept in outer_ and put back by the destructor, so they
// must end in reverse order, on the thread that began them.
CapturedErrors::CapturedErrors() : outer_(std::exchange(capturing, this)) {}

CapturedErrors::~CapturedErrors()
{
    capturing = outer_;
}

void printError(const QString &line)
{
    if (capturing) {
        capturing->lines_ << shownMessage(line);
        return;
    }
    // Keeps earlier output ahead of this line when both streams go to the same place.
    std::fflush(stdout);
    print(stderr, line);
}

bool writeOut(QByteArrayView bytes)
{
    // A full disk may show only when the buffer is flushed, so the flush counts as part of the
    // write.
    return std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size())
        && std::fflush(stdout) == 0;
}

Progress::Progress(const QString &label, qsizetype total)
    : label_(label), total_(total), shown_(total >= kProgressFrom && platform::isTerminal(platform::Stream::Error))
{
}

Progress::~Progress()
{
    finish();
}

void Progress::advance(qsizetype done)
{
    if (shown_)
        draw(done);
}

void Progress::advance(qsizetype done, qsizetype total)
{
    total_ = total;
    // `finished_` keeps a late call from starting the bar again after its closing line break.
    if (!shown_ && !finished_)
        shown_ = total >= kProgressFrom && platform::isTerminal(platform::Stream::Error);
    advance(done);
}

void Progress::finish()
{
    finished_ = true;
    if (!shown_)
        return;
    draw(total_);
    std::fputc('\n', stderr);
    shown_ = false;
    if (barOnScreen == this)
        barOnScreen = nullptr;
}

void Progress::draw(qsizetype done)
{
    // 250 of 1000 is 25 percent, which gives 25 * 30 / 100 = 7 marks and 23 dashes; a total of 0
    // counts as done.
    const int percent = total_ > 0 ? int(done * 100 / total_) : 100;
    if (percent == drawnPercent_)
        return;
    drawnPercent_ = percent;
    const int filled = percent * kBarWidth / 100;
    const QString bar = QString(filled, u'#') + QString(kBarWidth - filled, u'-');
    std::fprintf(stderr, "\r%s [%s] %lld/%lld", label_.toUtf8().constData(), bar.toUtf8().constData(),
                 static_cast<long long>(done), static_cast<long long>(total_));
    std::fflush(stderr);
    barOnScreen = this;
}

void Progress::forget()
{
    // No percentage equals -1, so the next draw() is not skipped as unchanged.
    drawnPercent_ = -1;
    if (barOnScreen == this)
        barOnScreen = nullptr;
}

} // namespace cli
