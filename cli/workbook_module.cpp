// readSpreadsheet() and writeSpreadsheet() through the workbook module,
// loaded on first use from where it is installed beside the program.
#include "cli/workbook_module.h"
#include "sheets/workbook.h"
#include "storage/loadable_code.h"

#include <QDir>
#include <QFile>

#include <string>

namespace cli {
namespace {

struct Loaded {
    const WorkbookCodec *codec = nullptr;
    QString error;  // why the module cannot be used
};

// WIZARD_WORKBOOK_MODULE is the module's file in the program's parts folder.
const Loaded &module()
{
    static const Loaded loaded = [] {
        using Entry = const WorkbookCodec *(*)();
        const auto unusable = [](const QString &why) {
            return Loaded{nullptr, QStringLiteral(".xlsx and .ods workbooks need the program's workbook module, which "
                                                  "cannot be loaded (%1); a CSV sheet works without it")
                                       .arg(why)};
        };
        std::string why;
        const std::string file = partFilePath(WIZARD_WORKBOOK_MODULE, why);
        if (file.empty())
            return unusable(QString::fromLocal8Bit(why));
        const QString path = QDir::cleanPath(QFile::decodeName(file.c_str()));
        if (const auto entry = reinterpret_cast<Entry>(loadedEntry(QFile::encodeName(path).constData(), kWorkbookEntry, why)))
            return Loaded{entry(), {}};
        return unusable(QString::fromLocal8Bit(why));
    }();
    return loaded;
}

} // namespace

SheetReading readSpreadsheet(QIODevice &file, SheetFormat format, SheetChoice &choice, const RecordSink &sink)
{
    if (const WorkbookCodec *codec = module().codec)
        return codec->read(file, format, choice, sink);
    return {module().error};
}

bool writeSpreadsheet(const SheetRows &rows, SheetFormat format, const ByteSink &sink, QString *error)
{
    if (const WorkbookCodec *codec = module().codec)
        return codec->write(rows, format, sink, error);
    *error = module().error;
    return false;
}

} // namespace cli
