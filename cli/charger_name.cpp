#include "cli/charger_name.h"

#include "core/spelling.h"
#include "core/value_rules.h"

#include <QRegularExpression>

namespace cli {

namespace {

// Folder names are limited to 255 bytes on the common Linux file systems.
constexpr qsizetype kMostNameBytes = 255;

// The device names Windows reserves, whatever follows a dot: "CON",
// "nul.txt", "COM1.tar.gz", "AUX ".
bool isWindowsDeviceName(const QString &name)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]) *(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    const QChar first = name.isEmpty() ? QChar() : name.front().toUpper();
    if (first != u'C' && first != u'P' && first != u'A' && first != u'N' && first != u'L')
        return false;  // the common case, without the pattern
    return device.match(name).hasMatch();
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
    for (const char32_t c : name.toUcs4()) {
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
    if (isWindowsDeviceName(name))
        return QStringLiteral("\"%1\" is a device name on Windows (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to "
                              "LPT9, also with an extension); Windows cannot open such a folder")
            .arg(shown());
    if (name.back() == u'.' || name.back().isSpace())
        return QStringLiteral("\"%1\" ends in a dot or a blank, which Windows leaves out of folder names")
            .arg(shown());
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
