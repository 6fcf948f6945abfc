// The Save command: writes the configuration file.
#include "app/Unit1.h"

#include "core/config_file.h"
#include "storage/save_file.h"
#include "platform/messages.h"

#include <QDir>
#include <QScopeGuard>

namespace {

// Asks whether to replace what another program put in the file meanwhile.
bool replaceOtherProgramsFile(const QString &path, const FileContents &known)
{
    const QString happened = known.kind == FileContents::Kind::None
        ? QStringLiteral("The file has been created by another program since the window started")
        : QStringLiteral("The file has been changed by another program since it was opened or last saved");
    return platform::askQuestion(
        QStringLiteral("%1:\n%2\n\nSave anyway, replacing what the other program wrote, or cancel?")
            .arg(happened, QDir::toNativeSeparators(path)),
        QStringLiteral("Warning"), QStringLiteral("Save anyway"));
}

} // namespace

bool TForm1::WriteConfigFile()
{
    if (ConfigFile == nullptr)
        return false;
    const QByteArray bytes = composeConfigFile(Choices());
    const bool written = writeAndCommit(*ConfigFile, bytes);
    ConfigFile = nullptr;
    if (written)
        ConfigOnDisk = FileContents{FileContents::Kind::Bytes, bytes};
    return written;
}

void TForm1::Save_btnClick()
{
    const QString path = ConfigPath.isEmpty() ? startupPath(QString::fromLatin1(kConfigFileName)) : ConfigPath;
    // What may be replaced without asking: what the window knew the file to
    // hold, or what the user agreed to replace. The depot's lock is let go
    // while the question waits for an answer, and the file looked at again
    // once it is taken back.
    std::optional<FileContents> replaceable = ConfigOnDisk;
    std::unique_ptr<ReplacementFile> file;
    for (;;) {
        file = openForReplacement(path, nullptr, ConfigFolder.get());
        if (!file || !replaceable)
            break;
        const FileContents now = contentsNow(*file, kConfigFileMostBytes);
        if (now == *replaceable || now.kind == FileContents::Kind::None)
            break;
        file.reset();
        if (!replaceOtherProgramsFile(path, *replaceable))
            return;
        replaceable = now;
    }
    ConfigFile = file.get();
    const auto forget = qScopeGuard([this] { ConfigFile = nullptr; });
    if (!WriteConfigFile()) {
        platform::messageBox(QStringLiteral("Create configuration file failed!!"),
                             QStringLiteral("Warning"));
        return;
    }
    platform::messageBox(QStringLiteral("Save configuration file success!!"),
                         QStringLiteral("Information"));
    ConfigSaved = 1;
}
