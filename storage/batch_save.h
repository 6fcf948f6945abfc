// Writing many files at once, all or nothing: the fleet's save.
//
// Every file is first written as a temporary file beside its target, then
// all of them are flushed to the disk together, and only then is each renamed
// over its target. A failure before the renames removes every temporary file
// and every folder the batch created, so the folder is left as it was. A run
// killed at any moment leaves each target with its old or its new bytes,
// never a mix; its temporary files are removed by the next batch that writes
// to the same folders. No link below the batch's folder is ever followed.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct BatchFile {
    QString folder;  // one plain name: the file goes to <batch folder>/<folder>/<file name>
    QByteArray bytes;
};

struct BatchOutcome {
    enum class Result {
        Written,         // every file replaced or created, and on the disk
        NothingChanged,  // failed before any file was replaced: everything is as it was
        PartlyReplaced,  // a rename failed: files before `failedFile` were replaced, the others not
        NotOnDisk,       // every file replaced, but the disk did not confirm that it holds them
    };
    Result result = Result::Written;
    std::optional<std::size_t> failedFile;  // none: the batch's folder itself failed
    QString reason;
};

// Writes each file's bytes to `<folder>/<file.folder>/<fileName>`, creating the
// folders that are missing (readable by all, writable by the owner at most).
// A new file is readable and writable by its owner only; a replaced file keeps
// its permissions. `written` is told how many files are written so far.
// One writer at a time writes into the folders in `folder`, a batch or a
// single save (see files::lockFolder): the batch waits up to 5 seconds for
// another, then gives up with nothing changed.
BatchOutcome saveBatch(const QString &folder, const QString &fileName, const std::vector<BatchFile> &files,
                       const std::function<void(std::size_t)> &written);
