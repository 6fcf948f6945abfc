#include "sheets/workbook_xml.h"

#include "core/spelling.h"

namespace cli {

// "B12" as a column (1) and a row (12); nullopt for another form.
std::optional<std::pair<qint64, qint64>> cellReference(QStringView reference)
{
    qint64 column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i] >= u'A' && reference[i] <= u'Z' && column < 1'000'000; ++i)
        column = column * 26 + (reference[i].unicode() - u'A' + 1);
    bool ok = false;
    const qint64 row = reference.sliced(i).toLongLong(&ok);
    if (i == 0 || !ok || row < 1 || column >= 1'000'000)
        return std::nullopt;
    return std::pair{column - 1, row};
}

// Reads to the end of the current element, or until `text` is full; the
// text of its `wanted` descendants, except those inside `skipped` ones.
void textOf(QXmlStreamReader &xml, QStringView wanted, QStringView skipped, CellText &text)
{
    int depth = 1;
    int skipping = 0;
    int taking = 0;
    while (depth > 0 && !xml.atEnd() && !text.full()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            text.addElement();
            if (xml.name() == skipped)
                ++skipping;
            else if (xml.name() == wanted && skipping == 0)
                ++taking;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (xml.name() == skipped)
                --skipping;
            else if (xml.name() == wanted && skipping == 0 && taking > 0)
                --taking;
            break;
        case QXmlStreamReader::Characters:
            if (taking > 0 && skipping == 0)
                text.add(xml.text());
            break;
        default:
            break;
        }
    }
}

QString attribute(const QXmlStreamReader &xml, QStringView name)
{
    for (const QXmlStreamAttribute &a : xml.attributes()) {
        if (a.name() == name)
            return a.value().toString();
    }
    return {};
}

// The sheet to read: the one named, or the only one that holds cells
// (`holdsCells` tells, for the sheet at an index), or else the first.
// Sets the failure when none can be chosen.
std::optional<qsizetype> chooseSheet(const std::vector<SheetEntry> &sheets, const QString &wanted,
                                     const std::function<bool(qsizetype)> &holdsCells, Failure &failure)
{
    QStringList names;
    for (const SheetEntry &sheet : sheets)
        names << QLatin1Char('"') + shownValue(sheet.name) + QLatin1Char('"');
    if (sheets.empty()) {
        failure.set(QStringLiteral("the workbook names no sheet"));
        return std::nullopt;
    }
    if (!wanted.isEmpty()) {
        for (Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
            for (std::size_t i = 0; i < sheets.size(); ++i) {
                if (sheets[i].name.compare(wanted, sensitivity) == 0)
                    return qsizetype(i);
            }
        }
        failure.set(QStringLiteral("the workbook has no sheet \"%1\" (--sheet); its sheets: %2")
                        .arg(shownValue(wanted), names.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    if (sheets.size() == 1)
        return 0;
    QStringList holding;
    std::optional<qsizetype> chosen;
    for (std::size_t i = 0; i < sheets.size() && !failure; ++i) {
        if (holdsCells(qsizetype(i))) {
            holding << names[qsizetype(i)];
            chosen = chosen.value_or(qsizetype(i));
        }
    }
    if (failure)
        return std::nullopt;
    if (holding.size() > 1) {
        failure.set(QStringLiteral("the workbook has %1 sheets that hold cells: %2; choose the chargers' sheet with "
                                   "--sheet NAME")
                        .arg(holding.size()).arg(holding.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    return chosen.value_or(0);
}

bool isTrue(QStringView value)
{
    return value == u"1" || value == u"true";
}
} // namespace cli
