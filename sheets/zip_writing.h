// A workbook's zip container as it is written: its parts packed one after
// another as they are made, a sheet's rows among them, so that no part is
// ever held whole.
#pragma once

#include "sheets/spreadsheet.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QXmlStreamWriter>

#include <functional>
#include <vector>

namespace cli {

// Writes a part's rows as XML, the markup around them being the part's
// fixed text; false stops the writing, and nothing is packed.
using XmlWriting = std::function<bool(QXmlStreamWriter &)>;

// A part of the container: its fixed bytes, and, where it holds the sheet,
// its rows between `head` and `tail`.
struct Part {
    QString name;
    QByteArray head;
    XmlWriting rows = {};
    QByteArray tail = {};
};

// Packs `parts` into a zip container handed to `sink` a block at a time as
// it is made, never going back over what it wrote: each entry's sizes and
// checksum follow its data. An entry named "mimetype" (an .ods file's
// first) is stored, the others compressed. False when a part stops its
// writing, the sink a write, or packing fails.
bool writeZip(const ByteSink &sink, const std::vector<Part> &parts);

} // namespace cli
