#include "cli/charger_name.h"

#include "core/spelling.h"
#include "core/value_rules.h"

#include <QRegularExpression>
#include <algorithm>

namespace cli {

namespace {

// Folder names are limited to 255 bytes on the common Linux file systems.
constexpr qsizetype kMostNameBytes = 255;

// The device names Windows reserves, whatever follows a dot: "CON",
// "nul.txt", "COM1.tar.gz", "AUX ", "com\u00b9", "CONIN$".
bool isWindowsDeviceName(const QString &name)
{
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9\u00b9\u00b2\u00b3]|LPT[0-9\u00b9\u00b2\u00b3]|CONIN\\$|"
                       "CONOUT\\$) *(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    const QChar first = name.isEmpty() ? QChar() : name.front().toUpper();
    if (first != u'C' && first != u'P' && first != u'A' && first != u'N' && first != u'L')
        return false;  // the common case, without the pattern
    return device.match(name).hasMatch();
}

// Characters Windows does not allow in a file or folder name.
constexpr char16_t kNotOnWindows[] = u"<>:\"|?*";

// Fillers: letters and a Braille pattern that show a blank.
bool isFiller(char32_t c)
{
    return c == 0x115F || c == 0x1160 || c == 0x2800 || c == 0x3164 || c == 0xFFA0;
}

// Blanks, fillers and marks that show nothing on their own.
bool showsNothing(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
        return true;
    default:
        break;
    }
    return isFiller(c);
}

bool isVariationSelector(char32_t c)
{
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// What shows nothing even after a character: a filler, and the marks that
// change nothing on screen (the combining grapheme joiner, Khmer's inherent
// vowels, a variation selector but after a symbol, whose look it picks).
bool showsNothingAfter(char32_t c, char32_t before)
{
    if (isVariationSelector(c))
        return QChar::category(before) != QChar::Symbol_Other;
    return isFiller(c) || c == 0x034F || c == 0x17B4 || c == 0x17B5;
}

} // namespace

QString chargerNameProblem(const QString &name)
{
    // Worked out only for a message: a fleet checks every row's name.
    auto shown = [&name] { return shownValue(name); };
    if (name.isEmpty())
        return QStringLiteral("no name: the name column is empty");
    if (name == u"." || name == u"..")
        return QStringLiteral("\"%1\" cannot name a folder; it would lead out of the output folder").arg(shown());
    if (name.contains(u'/') || name.contains(u'\\'))
        return QStringLiteral("\"%1\" holds a / or \\; a name becomes one folder name and cannot hold either")
            .arg(shown());
    const QList<uint> characters = name.toUcs4();
    for (const char32_t c : characters) {
        if (isControlCharacter(c))
            return QStringLiteral("\"%1\" holds a control character (%2)").arg(shown(), codePointName(c));
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            return QStringLiteral("\"%1\" holds a line or paragraph separator (%2)").arg(shown(), codePointName(c));
        if (category == QChar::Other_Format)
            return QStringLiteral("\"%1\" holds an invisible formatting character (%2), which can hide "
                                  "or reverse part of the name on screen")
                .arg(shown(), codePointName(c));
    }
    for (const QChar c : name) {
        if (QStringView(kNotOnWindows).contains(c))
            return QStringLiteral("\"%1\" holds %2, which Windows does not allow in a folder name "
                                  "(none of < > : \" | ? *)")
                .arg(shown(), c);
    }
    if (std::all_of(characters.cbegin(), characters.cend(), [](uint c) { return showsNothing(char32_t(c)); }))
        return QStringLiteral("\"%1\" shows nothing: it is only blanks or invisible characters").arg(shown());
    if (isWindowsDeviceName(name))
        return QStringLiteral("\"%1\" is a device name on Windows (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to "
                              "LPT9, COM or LPT with \u00b9, \u00b2 or \u00b3, CONIN$, CONOUT$, also with an "
                              "extension); Windows cannot open such a folder")
            .arg(shown());
    if (name.back() == u'.' || name.back().isSpace())
        return QStringLiteral("\"%1\" ends in a dot or a blank, which Windows leaves out of folder names")
            .arg(shown());
    if (const char32_t last = characters.back();
        showsNothingAfter(last, characters.size() > 1 ? characters[characters.size() - 2] : 0))
        return QStringLiteral("\"%1\" ends in an invisible character (%2), so it looks like the name without it")
            .arg(shown(), codePointName(last));
    if (name.toUtf8().size() > kMostNameBytes)
        return QStringLiteral("\"%1\" is longer than the %2 bytes of a folder name").arg(shown()).arg(kMostNameBytes);
    return {};
}

QString chargerNameKey(const QString &name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

QString sameNameReason(const QString &first, const QString &second)
{
    if (first == second)
        return {};
    if (first.normalized(QString::NormalizationForm_C) == second.normalized(QString::NormalizationForm_C))
        return QStringLiteral("names differing only in how an accent is encoded look the same");
    if (first.toCaseFolded() == second.toCaseFolded())
        return QStringLiteral("names differing only in case share a folder on Windows");
    return QStringLiteral("names differing only in case and in how an accent is encoded share a folder on "
                          "Windows");
}

} // namespace cli
