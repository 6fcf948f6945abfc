#include "app/open_configuration.h"

#include "app/Unit1.h"
#include "core/reading_back.h"
#include "storage/bounded_read.h"
#include "storage/save_file.h"
#include "platform/messages.h"

#include <QFileInfo>

namespace {

const QString kTitle = QStringLiteral("Warning");

// A box lists this many findings at most; --check lists them all.
constexpr std::size_t kListedFindings = 20;

QString findingLines(const QString &name, const std::vector<ConfigFinding> &findings)
{
    QStringList lines;
    for (const ConfigFinding &finding : findings) {
        if (std::size_t(lines.size()) == kListedFindings) {
            lines << QStringLiteral("... and %1 more (oskel-wizard --check lists them all)")
                         .arg(findings.size() - kListedFindings);
            break;
        }
        lines << locatedFinding(name, finding);
    }
    return lines.join(u'\n');
}

// While the choices are entered the field guards would warn about the
// values they hold; those warnings are listed with the file's findings.
class MutedMessages {
public:
    MutedMessages() : previous_(platform::setMessageObserver([](const platform::ShownMessage &) {})) {}
    ~MutedMessages() { platform::setMessageObserver(std::move(previous_)); }
    MutedMessages(const MutedMessages &) = delete;
    MutedMessages &operator=(const MutedMessages &) = delete;

private:
    platform::MessageObserver previous_;
};

// A file yet to be created, in a folder that exists.
bool isNewFile(const QFileInfo &file)
{
    return !file.exists() && !file.isSymLink() && inExistingFolder(file.absoluteFilePath());
}

// The window is on `opened` from now on: its name leads the title, and Save
// writes to `saveTo`, where the window found `held`. Saving there is judged
// at once, so that the installer does not learn it only after all his changes.
void showOpenedFile(TForm1 &form, const QFileInfo &opened, const QString &saveTo, const FileContents &held)
{
    form.ConfigPath = saveTo;
    form.ConfigOnDisk = held;
    form.ConfigFolder = holdFolderOf(saveTo);
    form.setWindowFilePath(opened.absoluteFilePath());
    form.setWindowTitle(QStringLiteral("%1 - %2").arg(opened.fileName(), form.windowTitle()));
    if (const QString problem = replacementProblem(saveTo); !problem.isEmpty())
        platform::messageBox(
            QStringLiteral("%1 is open to look at only: saving it will fail, since %2.")
                .arg(opened.absoluteFilePath(), problem),
            kTitle);
}

} // namespace

bool openConfiguration(TForm1 &form, const QString &path)
{
    const QFileInfo info(startupPath(path));
    if (isNewFile(info)) {
        // Save writes into the folder the user named; through a link, to the folder it names.
        showOpenedFile(form, info, QFileInfo(info.absolutePath()).canonicalFilePath() + u'/' + info.fileName(),
                       FileContents{FileContents::Kind::None, {}});
        return true;
    }
    QByteArray bytes;
    QString problem;
    // The size is looked at on the opened file, and no more than the limit
    // is read should it grow meanwhile.
    switch (files::readNamedFile(info.absoluteFilePath(), kConfigFileMostBytes, bytes, problem)) {
    case files::ReadStatus::Read:
        break;
    case files::ReadStatus::Missing:
        problem = QStringLiteral("there is no such file");
        break;
    case files::ReadStatus::NotPlainFile:
        problem = QStringLiteral("it is not a regular file");
        break;
    case files::ReadStatus::TooLarge:
        problem = QStringLiteral("it is larger than %1 KiB, far more than any configuration file")
                      .arg(kConfigFileMostBytes / 1024);
        break;
    case files::ReadStatus::Link:  // a named file's links are followed
    case files::ReadStatus::Failed:
        break;
    }
    if (!problem.isEmpty()) {
        platform::messageBox(QStringLiteral("Cannot open the configuration file %1: %2.").arg(path, problem),
                             kTitle);
        return false;
    }

    const ConfigReading read = readConfigFile(bytes);
    std::vector<ConfigFinding> faults;
    std::vector<ConfigFinding> warnings;
    for (const ConfigFinding &finding : read.findings)
        (finding.warning ? warnings : faults).push_back(finding);
    if (!faults.empty()) {
        platform::messageBox(QStringLiteral("%1 was not opened: the wizard could not have written it.\n\n%2")
                                 .arg(path, findingLines(path, faults)),
                             kTitle);
        return false;
    }
    {
        const MutedMessages muted;
        form.EnterChoices(choicesFromStart(read.choices));
    }
    // Save writes back to the file; through a link, to the file it names.
    showOpenedFile(form, info, info.canonicalFilePath(), FileContents{FileContents::Kind::Bytes, bytes});
    if (!warnings.empty())
        platform::messageBox(QStringLiteral("%1 holds values the wizard warns about:\n\n%2")
                                 .arg(path, findingLines(path, warnings)),
                             kTitle);
    return true;
}
