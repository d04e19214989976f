#include "play/HighScoreFile.h"

#include "toolkit/Toolkit.h"

namespace vorlux {

namespace {
constexpr int kFile = 1;
}

std::optional<tk::Variant> HighScoreFile::read()
{
    const std::string path = toolkit_.programDirectory() + "/score.sys";
    tk::SequentialFiles& files = toolkit_.files();
    const tk::SequentialFiles::Status opened = files.open(kFile, path, tk::SequentialFiles::Mode::Input);
    if (opened.notFound)
        return tk::Variant();
    if (!opened) {
        report(path, "read", opened.reason);
        return std::nullopt;
    }
    tk::Variant record;
    while (!files.eof(kFile))
        record = files.input(kFile);
    files.close(kFile);
    return record;
}

void HighScoreFile::write(std::int16_t score)
{
    const std::string path = toolkit_.programDirectory() + "/Score.sys";
    tk::SequentialFiles& files = toolkit_.files();
    const tk::SequentialFiles::Status opened = files.open(kFile, path, tk::SequentialFiles::Mode::Output);
    if (!opened) {
        report(path, "written", opened.reason);
        return;
    }
    files.printNumber(kFile, score);
    if (const tk::SequentialFiles::Status closed = files.close(kFile); !closed)
        report(path, "written", closed.reason);
}

void HighScoreFile::show()
{
    if (const std::optional<tk::Variant> record = read())
        toolkit_.MsgBox("The highest score is: " + record->toText());
}

void HighScoreFile::report(const std::string& path, const std::string& what, const std::string& reason)
{
    toolkit_.MsgBox("The high-score file " + path + " could not be " + what + ": " + reason + ".");
}

}  // namespace vorlux
