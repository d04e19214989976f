/*
 * Reads and writes the high-score file in the program directory through the toolkit's sequential
 * files, on file number 1. Each read and write resolves the path, takes a lock, and queues any
 * failure as a message. tell shows the queue only when no update lock is held. endUpdate therefore
 * releases the lock first and then shows everything gathered during the update.
 */
#include "play/HighScoreFile.h"

#include "toolkit/Toolkit.h"

#include <utility>

namespace vorlux {

namespace {
constexpr int kFile = 1;
constexpr const char* kNoFolder = "the folder that holds the program could not be found";
}

// The name the file goes by in the program directory, which the player is
// told when it fails: an existing file keeps the case of its name.
std::string HighScoreFile::path(const char* name) const
{
    const std::string dir = toolkit_.programDirectory();
    // An unknown folder gives an empty path, which read and write report with kNoFolder.
    return dir.empty() ? std::string() : tk::SequentialFiles::resolve(dir + "/" + name);
}

tk::FileLock HighScoreFile::lock(tk::FileLock::Mode mode) const
{
    const std::string readerPath = path("score.sys");
    // While beginUpdate's exclusive lock is held, no second lock is taken on the file. An empty
    // lock is returned in that case, and also when the folder is unknown.
    if (update_.held() || readerPath.empty())
        return {};
    return tk::FileLock(readerPath, mode);
}

std::optional<tk::Variant> HighScoreFile::read()
{
    const std::string file = path("score.sys");
    if (file.empty()) {
        report("score.sys", "read", kNoFolder);
        tell();
        return std::nullopt;
    }
    std::optional<tk::Variant> record;
    {
        const tk::FileLock reading = lock(tk::FileLock::Mode::Shared);
        tk::SequentialFiles& files = toolkit_.files();
        const tk::SequentialFiles::Status opened = files.open(kFile, file, tk::SequentialFiles::Mode::Input);
        // A missing file counts as an empty record, not a failure, so the game end still writes
        // its score.
        if (opened.notFound) {
            record = tk::Variant();
        } else if (!opened) {
            report(file, "read", opened.reason);
        } else {
            record = tk::Variant();
            // Each value is read in turn, and the last one left in record is the record. An
            // existing file with no values gives the empty Variant.
            while (!files.eof(kFile))
                record = files.input(kFile);
            files.close(kFile);
        }
    }
    tell();
    return record;
}

void HighScoreFile::write(std::int16_t score)
{
    const std::string file = path("Score.sys");
    if (file.empty()) {
        report("Score.sys", "written", kNoFolder);
        tell();
        return;
    }
    {
        const tk::FileLock writing = lock(tk::FileLock::Mode::Exclusive);
        tk::SequentialFiles& files = toolkit_.files();
        const tk::SequentialFiles::Status opened = files.open(kFile, file, tk::SequentialFiles::Mode::Output);
        if (!opened) {
            report(file, "written", opened.reason);
        } else {
            files.printNumber(kFile, score);
            // A failure at close is reported the same way as a failure at open.
            if (const tk::SequentialFiles::Status closed = files.close(kFile); !closed)
                report(file, "written", closed.reason);
        }
    }
    tell();
}

void HighScoreFile::show()
{
    if (const std::optional<tk::Variant> record = read())
        toolkit_.MsgBox("The highest score is: " + record->toText());
}

void HighScoreFile::beginUpdate()
{
    // A repeated beginUpdate while the lock is held does nothing.
    if (!update_.held())
        update_ = lock(tk::FileLock::Mode::Exclusive);
}

void HighScoreFile::endUpdate()
{
    update_.release();
    tell();
}

void HighScoreFile::report(const std::string& path, const std::string& what, const std::string& reason)
{
    untold_.push_back("The high-score file " + path + " could not be " + what + ": " + reason + ".");
}

void HighScoreFile::tell()
{
    if (update_.held())
        return;
    // The queue is emptied before the boxes show, so each message appears once.
    for (const std::string& text : std::exchange(untold_, {}))
        toolkit_.MsgBox(text);
}

}  // namespace vorlux
