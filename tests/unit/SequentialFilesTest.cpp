#include "toolkit/SequentialFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

using tk::SequentialFiles;
using Mode = tk::SequentialFiles::Mode;

namespace {

// A fresh folder per test with helpers to lay down and read back raw bytes.
class SequentialFilesTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const
    {
        QFile file(QString::fromStdString(path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    }

    std::string read(const std::string& name) const
    {
        QFile file(QString::fromStdString(path(name)));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll().toStdString();
    }

    // Everything in the folder, hidden files and temporaries included.
    QStringList entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }

    // Reads the file as the high-score reader does, every value described:
    // "n12" a number, "t:abc" text, "empty" nothing.
    std::vector<std::string> readAll(const std::string& name)
    {
        std::vector<std::string> values;
        const SequentialFiles::Status opened = files.open(1, path(name), Mode::Input);
        EXPECT_TRUE(opened.ok) << opened.reason;
        while (!files.eof(1)) {
            const tk::Variant v = files.input(1);
            values.push_back(v.isEmpty() ? "empty" : v.isNumber() ? "n" + v.toText() : "t:" + v.toText());
            if (values.size() > 100)
                break;  // a read that never moves on
        }
        files.close(1);
        return values;
    }

    QTemporaryDir dir_;
    SequentialFiles files;
};

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> values;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class SequentialFilesReadTest : public SequentialFilesTest, public ::testing::WithParamInterface<ReadCase> {};

}  // namespace

// The high-score readers take the last value of whatever the file holds, so
// every value must be split, trimmed and typed as the writer and older files
// lay them down.
TEST_P(SequentialFilesReadTest, ReadsEachValueUpToACommaOrLineEnd)
{
    write("score.sys", GetParam().bytes);

    EXPECT_EQ(GetParam().values, readAll("score.sys"));
}

INSTANTIATE_TEST_SUITE_P(
    SequentialFilesContents, SequentialFilesReadTest,
    ::testing::Values(
        ReadCase{"EmptyFile", "", {}},
        ReadCase{"AsWritten", " 12\r\n", {"n12"}},
        ReadCase{"SeveralLines", "9\r\n3\r\n", {"n9", "n3"}},
        ReadCase{"TwoValuesOnALine", "4,8\r\n", {"n4", "n8"}},
        ReadCase{"SpacesAroundValues", "  7  ,\t5 \r\n", {"n7", "n5"}},
        ReadCase{"LineFeedsAlone", "1\n2\n", {"n1", "n2"}},
        ReadCase{"CarriageReturnsAlone", "1\r2\r", {"n1", "n2"}},
        ReadCase{"NoLineEndAtTheEnd", " 12", {"n12"}},
        ReadCase{"EmptyLineBetween", "9\r\n\r\n3\r\n", {"n9", "empty", "n3"}},
        ReadCase{"Negative", "-3\r\n", {"n-3"}},
        ReadCase{"Zero", " 0\r\n", {"n0"}},
        ReadCase{"NotANumber", "abc\r\n", {"t:abc"}},
        ReadCase{"NumberThenText", "12abc\r\n", {"t:12abc"}},
        ReadCase{"TrailingComma", "4,\r\n", {"n4", "empty"}},
        ReadCase{"LongerThanAValueMayBe",
                 std::string(SequentialFiles::kMaxValueLength + 500, '7') + "\r\n5\r\n",
                 {"t:" + std::string(SequentialFiles::kMaxValueLength, '7'), "n5"}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The record is one line, sign position first, and replaces whatever the
// file held before, longer content included.
TEST_F(SequentialFilesTest, PrintNumberReplacesTheContentWithOneSignedLine)
{
    struct Case {
        std::int16_t value;
        std::string line;
    };
    const Case cases[] = {{12, " 12\r\n"}, {-3, "-3\r\n"}, {0, " 0\r\n"}, {32767, " 32767\r\n"},
                          {-32768, "-32768\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        write("score.sys", "999\r\n888,777\r\n");

        ASSERT_TRUE(files.open(1, path("score.sys"), Mode::Output).ok);
        files.printNumber(1, c.value);
        const SequentialFiles::Status closed = files.close(1);

        EXPECT_TRUE(closed.ok) << closed.reason;
        EXPECT_EQ(read("score.sys"), c.line);
    }
}

// The writer names the file "Score.sys", the readers "score.sys": on a
// case-sensitive file system they must still meet in one file.
TEST_F(SequentialFilesTest, AFileWrittenUnderOneSpellingIsReadUnderAnother)
{
    ASSERT_TRUE(files.open(1, path("Score.sys"), Mode::Output).ok);
    files.printNumber(1, 17);
    ASSERT_TRUE(files.close(1).ok);

    EXPECT_EQ((std::vector<std::string>{"n17"}), readAll("score.sys"));
    EXPECT_EQ(entries().size(), 1u);
}

// A file copied from the original game may carry the name in capitals; both
// spellings must find it, and writing must replace it, not add a second file.
TEST_F(SequentialFilesTest, AnExistingFileIsFoundUnderEitherSpelling)
{
    write("SCORE.SYS", " 5\r\n");

    EXPECT_EQ((std::vector<std::string>{"n5"}), readAll("score.sys"));
    EXPECT_EQ((std::vector<std::string>{"n5"}), readAll("Score.sys"));

    ASSERT_TRUE(files.open(1, path("Score.sys"), Mode::Output).ok);
    files.printNumber(1, 9);
    ASSERT_TRUE(files.close(1).ok);
    EXPECT_EQ(entries(), QStringList{"SCORE.SYS"});
    EXPECT_EQ(read("SCORE.SYS"), " 9\r\n");
}

// With two spellings on disk, writer and readers must still agree on one of
// them, or a new record would never be read back.
TEST_F(SequentialFilesTest, TwoSpellingsOnDiskResolveToTheSameFile)
{
    write("score.sys", " 1\r\n");
    write("Score.sys", " 2\r\n");

    EXPECT_EQ(SequentialFiles::resolve(path("score.sys")), SequentialFiles::resolve(path("Score.sys")));

    ASSERT_TRUE(files.open(1, path("Score.sys"), Mode::Output).ok);
    files.printNumber(1, 30);
    ASSERT_TRUE(files.close(1).ok);
    EXPECT_EQ((std::vector<std::string>{"n30"}), readAll("score.sys"));
}

// What the game reports for a file it cannot use is its own choice, so the
// toolkit must tell a missing file from other trouble and give a reason.
TEST_F(SequentialFilesTest, InputFailuresSayWhy)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.sys"));

    const SequentialFiles::Status missing = files.open(1, path("score.sys"), Mode::Input);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.notFound);
    EXPECT_FALSE(missing.reason.empty());

    const SequentialFiles::Status folder = files.open(1, path("folder.sys"), Mode::Input);
    EXPECT_FALSE(folder.ok);
    EXPECT_FALSE(folder.notFound);
    EXPECT_FALSE(folder.reason.empty());

    // A failed open leaves the number free.
    write("score.sys", " 4\r\n");
    EXPECT_EQ((std::vector<std::string>{"n4"}), readAll("score.sys"));
}

// A record that cannot be written must fail cleanly: with a reason, and
// without a stray file or temporary anywhere.
TEST_F(SequentialFilesTest, OutputThatCannotBeWrittenFailsAndLeavesNothingBehind)
{
    write("plain.txt", "keep");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.sys"));
    const std::string places[] = {"missing/score.sys", "plain.txt/score.sys", "folder.sys"};
    for (const std::string& place : places) {
        SCOPED_TRACE(place);

        const SequentialFiles::Status opened = files.open(1, path(place), Mode::Output);
        if (opened.ok) {
            files.printNumber(1, 12);
            const SequentialFiles::Status closed = files.close(1);
            EXPECT_FALSE(closed.ok);
            EXPECT_FALSE(closed.reason.empty());
        } else {
            EXPECT_FALSE(opened.reason.empty());
        }

        EXPECT_EQ(entries(), (QStringList{"folder.sys", "plain.txt"}));
        EXPECT_TRUE(QDir(QString::fromStdString(path("folder.sys"))).isEmpty());
        EXPECT_EQ(read("plain.txt"), "keep");
    }
}

// The record is replaced in one step: until the file is closed, and if it
// never is, the old record stays whole; closing leaves no temporary behind.
TEST_F(SequentialFilesTest, TheOldContentStaysUntilTheOutputIsClosed)
{
    write("score.sys", " 40\r\n");
    {
        SequentialFiles abandoned;
        ASSERT_TRUE(abandoned.open(1, path("score.sys"), Mode::Output).ok);
        abandoned.printNumber(1, 3);
        EXPECT_EQ(read("score.sys"), " 40\r\n");
    }
    EXPECT_EQ(read("score.sys"), " 40\r\n");
    EXPECT_EQ(entries(), QStringList{"score.sys"});

    ASSERT_TRUE(files.open(1, path("score.sys"), Mode::Output).ok);
    files.printNumber(1, 3);
    EXPECT_EQ(read("score.sys"), " 40\r\n");
    ASSERT_TRUE(files.close(1).ok);

    EXPECT_EQ(read("score.sys"), " 3\r\n");
    EXPECT_EQ(entries(), QStringList{"score.sys"});
}
