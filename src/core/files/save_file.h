#pragma once
// The one way the program and its tool write a file: the new content lands
// whole, or the old file stays exactly as it was and the reason is told.
#include <QByteArrayView>
#include <QString>

namespace kx::files {

enum class SaveFailure {
    None,
    NoSpace,            // the disk is full (or the file size limit was reached)
    ReadOnlyFileSystem, // the disk or share is mounted read-only
    NoPermission,       // the folder does not let this user create files
    ReadOnlyFile,       // the existing file is marked read-only
    FolderMissing,      // the folder of the file does not exist
    RenameFailed,       // the new file was written but could not replace the old one
    OldFileUnreadable,  // an edit of a file that could not be read: kept as it was
    WriteError,         // any other failure of the system
};

// How far a saved file must survive a power loss.
enum class Durability {
    // Flushed to the disk, file and folder, before the save reports success:
    // everything the person or the teacher cannot lose.
    Durable,
    // Left to the system to write when it will: a scratch file the program
    // makes again whenever it needs it (the write probe of the working
    // folder). Every write is still checked,
    // and the file still lands whole or not at all while the system runs. An
    // old file is exchanged with the new one and removed, not renamed over,
    // so the system does not push the new one to the disk at once.
    Scratch,
    // A scratch file written over in place when it is a plain file with one
    // name: the system keeps its pages and disk blocks, and no file is made
    // or removed. A write that fails after its first byte removes the file,
    // so a part-written copy is never read; one that fails before it leaves
    // the file as it was. Otherwise (no such file yet, a link, a file with
    // more names) as Scratch. Only for a file whose folder's permissions do
    // not matter: the working copy of the opened test, not the write probe.
    ScratchInPlace,
};

struct SaveOutcome {
    QString path;
    SaveFailure failure = SaveFailure::None;
    int systemError = 0; // the errno of the failed call, 0 when there is none

    [[nodiscard]] bool ok() const { return failure == SaveFailure::None; }
};

// Writes the content to a new file beside path, checks every write, flushes it
// to the disk (unless it is Scratch), and renames it over path. A failure at any step removes the
// new file and leaves path untouched. An existing file whose owner lacks write permission is not
// replaced, even by a user the system would let write it (the administrator): read-only is the
// owner's decision. A symbolic link is followed, so its target is replaced and the link kept.
[[nodiscard]] SaveOutcome saveFile(const QString& path, QByteArrayView content,
                                   Durability durability = Durability::Durable);

// The failure that a system error (errno) of a save step means.
[[nodiscard]] SaveFailure failureOf(int systemError, bool renaming);

// The reason in the program's words, e.g. "на диске нет места".
[[nodiscard]] QString failureReason(const SaveOutcome& outcome);

// The program's message for a failed save that has no message of its own:
// names the file and the reason.
[[nodiscard]] QString saveFailureMessage(const SaveOutcome& outcome);

} // namespace kx::files
