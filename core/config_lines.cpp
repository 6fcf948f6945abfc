/*
 * Cuts the file into numbered lines and checks their form, without looking at what the settings
 * mean. splitLines() comes first, and the two checks work on its result. The lines are views into
 * the file's bytes, so the file must stay alive and unchanged while they are in use.
 */
#include "core/config_lines.h"

#include "core/config_file.h"
#include "platform/convert.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace {

// "1 to 3, 5" for the line numbers of one kind of finding.
QString lineList(const QList<int> &lines)
{
    QStringList parts;
    for (qsizetype i = 0; i < lines.size();) {
        qsizetype j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1)
            ++j;
        parts << (j == i ? QString::number(lines[i])
                         : QStringLiteral("%1-%2").arg(lines[i]).arg(lines[j]));
        i = j + 1;
    }
    return (lines.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) + parts.join(u", ");
}

// The file's last line end: one empty line after the last setting, none
// after a line that ends the file by itself.
void checkFileEnd(const std::vector<RawLine> &lines, const RawLine &last, ConfigFindings &findings)
{
    bool endsAlone = false;
    for (const FileLine &fileLine : kFileLines) {
        endsAlone = endsAlone || (endsFileWithoutEmptyLine(fileLine.key)
                                  && last.content.startsWith(Config_Keys[fileLine.key]));
    }
    const int trailing = lines.back().number - last.number;
    const int expected = endsAlone ? 0 : 1;
    if (trailing < expected)
        findings.add(last.number, QStringLiteral("the file ends right after this line; the wizard adds one "
                                                 "more line end (an empty line) unless the last line is "
                                                 "\"Trap Port:\""));
    else if (trailing > expected)
        findings.add(last.number + expected + 1,
                     endsAlone ? QStringLiteral("empty line at the end; the wizard ends the file with the "
                                                "line end of %1")
                                     .arg(quoted(QString::fromLatin1(last.content.first(
                                         last.content.indexOf(':') + 1))))
                               : QStringLiteral("more than one empty line at the end; the wizard writes one"));
}

} // namespace

std::vector<RawLine> splitLines(const QByteArray &file, ConfigFindings &findings)
{
    std::vector<RawLine> lines;
    QByteArrayView rest(file);
    if (rest.startsWith(kUtf8Bom)) {
        findings.add(1, QStringLiteral("the file begins with a UTF-8 byte-order mark; the wizard writes none"));
        // Skips the mark's three bytes, which would otherwise be taken as part of the first key.
        rest = rest.sliced(3);
    }
    int number = 1;
    // A final LF opens no further line: "RFID:1" with one CR LF is one line, and with two it is
    // two, the second one empty.
    while (!rest.isEmpty()) {
        const qsizetype lf = rest.indexOf('\n');
        RawLine line;
        line.number = number++;
        if (lf < 0) {
            line.content = rest;
            line.end = LineEnd::None;
            rest = {};
        } else {
            line.content = rest.first(lf);
            line.end = LineEnd::Lf;
            // One CR is taken off at most. With CR CR LF the first CR stays in the content, where
            // checkLineEnds() finds it.
            if (line.content.endsWith('\r')) {
                line.content.chop(1);
                line.end = LineEnd::CrLf;
            }
            rest = rest.sliced(lf + 1);
        }
        lines.push_back(line);
    }
    return lines;
}

void checkLineEnds(const std::vector<RawLine> &lines, ConfigFindings &findings)
{
    // Gathered into one finding for the file, placed at the first line concerned, so that a file
    // with LF ends throughout does not fill the list.
    QList<int> lfOnly;
    QList<int> strayCr;
    for (const RawLine &line : lines) {
        if (line.end == LineEnd::Lf)
            lfOnly << line.number;
        if (line.content.contains('\r'))
            strayCr << line.number;
        if (line.end == LineEnd::None)
            findings.add(line.number, QStringLiteral("no line end: the file stops inside this line; the "
                                                     "wizard ends every line with CR LF"));
    }
    if (!lfOnly.isEmpty())
        findings.add(lfOnly.front(), QStringLiteral("%1 end%2 with LF only; the wizard ends every line with CR LF")
                                         .arg(lineList(lfOnly), lfOnly.size() == 1 ? "s" : ""));
    if (!strayCr.isEmpty())
        findings.add(strayCr.front(), QStringLiteral("%1: a CR that is not part of a CR LF line end")
                                          .arg(lineList(strayCr)));
}

bool checkEmptyLines(const std::vector<RawLine> &lines, ConfigFindings &findings)
{
    // Searched from the back, as the empty lines before this one and those after it fall under
    // different rules.
    const auto last = std::find_if(lines.crbegin(), lines.crend(),
                                   [](const RawLine &l) { return !l.content.isEmpty(); });
    if (last == lines.crend()) {
        findings.add(1, QStringLiteral("no settings: the wizard always writes at least one line"));
        return false;
    }
    for (const RawLine &line : lines) {
        if (line.content.isEmpty() && line.number < last->number)
            findings.add(line.number, QStringLiteral("empty line; the wizard writes none between settings"));
    }
    checkFileEnd(lines, *last, findings);
    return true;
}
