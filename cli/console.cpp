#include "cli/console.h"

#include <cstdio>
#include <unistd.h>

namespace cli {

namespace {
// Fleets smaller than this are written before a bar would be worth drawing.
constexpr qsizetype kProgressFrom = 100;
constexpr int kBarWidth = 30;
} // namespace

namespace {

// Longer texts are cut to their first kShownFrom characters.
constexpr qsizetype kMostShown = 80;
constexpr qsizetype kShownFrom = 60;

bool isHidden(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Format:  // bidirectional controls, zero-width characters, ...
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:  // a lone half of a pair
        return true;
    default:
        return false;
    }
}

void appendEscaped(QString &shown, char32_t c)
{
    switch (c) {
    case U'\n':
        shown += QLatin1String("\\n");
        return;
    case U'\r':
        shown += QLatin1String("\\r");
        return;
    case U'\t':
        shown += QLatin1String("\\t");
        return;
    default:
        break;
    }
    shown += c <= 0xFF ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                       : QStringLiteral("\\u%1").arg(uint(c), c <= 0xFFFF ? 4 : 6, 16, QLatin1Char('0'));
}

// `text` with every hidden character written out; line breaks too unless
// `keepLineBreaks`.
QString escaped(QStringView text, bool keepLineBreaks)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if ((c == U'\n' && keepLineBreaks) || !isHidden(c))
            shown += text.sliced(i, units);
        else
            appendEscaped(shown, c);
        i += units;
    }
    return shown;
}

void print(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = (escaped(line, true) + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

} // namespace

QString shownValue(QStringView value)
{
    if (value.size() <= kMostShown)
        return escaped(value, false);
    return QStringLiteral("%1... (%2 characters)").arg(escaped(value.first(kShownFrom), false)).arg(value.size());
}

QString notListed(qsizetype count)
{
    return QStringLiteral("... and %1 more, not listed").arg(count);
}

void printOut(const QString &line)
{
    print(stdout, line);
}

void printError(const QString &line)
{
    std::fflush(stdout);
    print(stderr, line);
}

bool writeOut(const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size())
        && std::fflush(stdout) == 0;
}

Progress::Progress(const QString &label, qsizetype total)
    : label_(label), total_(total), shown_(total >= kProgressFrom && isatty(STDERR_FILENO))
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

void Progress::finish()
{
    if (!shown_)
        return;
    draw(total_);
    std::fputc('\n', stderr);
    shown_ = false;
}

void Progress::draw(qsizetype done)
{
    const int percent = total_ > 0 ? int(done * 100 / total_) : 100;
    if (percent == drawnPercent_)
        return;
    drawnPercent_ = percent;
    const int filled = percent * kBarWidth / 100;
    const QString bar = QString(filled, u'#') + QString(kBarWidth - filled, u'-');
    std::fprintf(stderr, "\r%s [%s] %lld/%lld", label_.toUtf8().constData(), bar.toUtf8().constData(),
                 static_cast<long long>(done), static_cast<long long>(total_));
    std::fflush(stderr);
}

} // namespace cli
