// The Save command: writes the configuration file.
#include "app/Unit1.h"

#include "core/config_file.h"
#include "storage/save_file.h"
#include "platform/messages.h"

#include <QScopeGuard>

bool TForm1::WriteConfigFile()
{
    if (ConfigFile == nullptr)
        return false;
    const bool written = writeAndCommit(*ConfigFile, composeConfigFile(Choices()));
    ConfigFile = nullptr;
    return written;
}

void TForm1::Save_btnClick()
{
    const std::unique_ptr<ReplacementFile> file = openForReplacement(
        ConfigPath.isEmpty() ? startupPath(QString::fromLatin1(kConfigFileName)) : ConfigPath, nullptr,
        ConfigFolder.get());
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
