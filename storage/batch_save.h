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
#include <memory>
#include <optional>
#include <vector>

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

class Batch;

// Writes files to `<folder>/<file folder>/<fileName>` one after another as
// they come, creating the folders that are missing (readable by all, writable
// by the owner at most), and puts them all in place at the end. A new file is
// readable and writable by its owner only; a replaced file keeps its
// permissions. The files are written as they come, so that none of them need
// be held until the end.
// One writer at a time writes into the folders in `folder`, a batch or a
// single save (see files::lockDepot): the batch takes the lock with its
// first file, waits up to 5 seconds for another writer, then gives up with
// nothing changed.
class BatchSave {
public:
    BatchSave(const QString &folder, const QString &fileName);
    ~BatchSave();  // removes what was written and not put in place
    BatchSave(const BatchSave &) = delete;
    BatchSave &operator=(const BatchSave &) = delete;

    // Writes one more file (`folder` one plain name) as a temporary file
    // beside its target. On failure every file written so far is removed,
    // the folder is as it was, and the outcome (NothingChanged) says which
    // file failed and why; the batch takes no more files.
    std::optional<BatchOutcome> add(const QString &folder, const QByteArray &bytes);
    // Puts every file written in place: flushed to the disk, then renamed
    // over their targets, then flushed again.
    BatchOutcome commit();
    // Removes every file written so far, and the folders made for them.
    void abandon();

private:
    std::unique_ptr<Batch> batch_;
    bool opened_ = false;
    std::optional<BatchOutcome> failed_;
};
