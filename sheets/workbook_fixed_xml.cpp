#include "sheets/workbook_fixed_xml.h"

namespace cli::fixed_xml {

QByteArray unindented(std::string_view laidOut)
{
    QByteArray text;
    text.reserve(qsizetype(laidOut.size()));
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
        if (laidOut[i] != '\n') {
            text += laidOut[i];
            continue;
        }
        std::size_t next = i + 1;
        if (next == laidOut.size()) {
            text += '\n';
            break;
        }
        while (next < laidOut.size() && laidOut[next] == ' ')
            ++next;
        // A line that goes on with a tag's attributes is one blank from the last.
        if (next < laidOut.size() && laidOut[next] != '<' && !text.isEmpty())
            text += ' ';
        i = next - 1;
    }
    return text;
}

} // namespace cli::fixed_xml
