#include "support/CaseName.h"
#include "support/Files.h"

#include "toolkit/SequentialFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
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
        ASSERT_TRUE(writeBytes(path(name), bytes)) << path(name);
    }

    std::string read(const std::string& name) const { return readBytes(path(name)).value_or("<missing>"); }

    // Everything in the folder, hidden files and temporaries included.
    std::vector<std::string> entries() const { return folderEntries(dir_.path().toStdString()); }

    void makeFolder(const std::string& name) const { ASSERT_TRUE(std::filesystem::create_directory(path(name))); }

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
    CaseName());

namespace {

struct PrintCase {
    const char* name;
    std::int16_t value;
    std::string line;
    friend void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }
};

class SequentialFilesPrintTest : public SequentialFilesTest, public ::testing::WithParamInterface<PrintCase> {};

}  // namespace

// The record is one line, sign position first, and replaces whatever the
// file held before, longer content included. The line itself is under test,
// so it is spelt out byte for byte.
TEST_P(SequentialFilesPrintTest, PrintNumberReplacesTheContentWithOneSignedLine)
{
    const PrintCase& c = GetParam();
    write("score.sys", "999\r\n888,777\r\n");

    ASSERT_TRUE(files.open(1, path("score.sys"), Mode::Output).ok);
    files.printNumber(1, c.value);
    const SequentialFiles::Status closed = files.close(1);

    EXPECT_TRUE(closed.ok) << closed.reason;
    EXPECT_EQ(read("score.sys"), c.line);
}

INSTANTIATE_TEST_SUITE_P(SequentialFilesPrintNumber, SequentialFilesPrintTest,
                         ::testing::Values(PrintCase{"Twelve", 12, " 12\r\n"}, PrintCase{"MinusThree", -3, "-3\r\n"},
                                           PrintCase{"Zero", 0, " 0\r\n"},
                                           PrintCase{"TheHighest", 32767, " 32767\r\n"},
                                           PrintCase{"TheLowest", -32768, "-32768\r\n"}),
                         CaseName());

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
    EXPECT_EQ(entries(), std::vector<std::string>{"SCORE.SYS"});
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
    makeFolder("folder.sys");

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

namespace {

struct UnwritablePlace {
    const char* name;
    std::string place;
    friend void PrintTo(const UnwritablePlace& c, std::ostream* os) { *os << c.name; }
};

class SequentialFilesUnwritableTest : public SequentialFilesTest,
                                      public ::testing::WithParamInterface<UnwritablePlace> {};

}  // namespace

// A record that cannot be written must fail cleanly: with a reason, and
// without a stray file or temporary anywhere.
TEST_P(SequentialFilesUnwritableTest, OutputThatCannotBeWrittenFailsAndLeavesNothingBehind)
{
    write("plain.txt", "keep");
    makeFolder("folder.sys");

    const SequentialFiles::Status opened = files.open(1, path(GetParam().place), Mode::Output);
    if (opened.ok) {
        files.printNumber(1, 12);
        const SequentialFiles::Status closed = files.close(1);
        EXPECT_FALSE(closed.ok);
        EXPECT_FALSE(closed.reason.empty());
    } else {
        EXPECT_FALSE(opened.reason.empty());
    }

    EXPECT_EQ(entries(), (std::vector<std::string>{"folder.sys", "plain.txt"}));
    EXPECT_TRUE(std::filesystem::is_empty(path("folder.sys")));
    EXPECT_EQ(read("plain.txt"), "keep");
}

INSTANTIATE_TEST_SUITE_P(SequentialFilesOutput, SequentialFilesUnwritableTest,
                         ::testing::Values(UnwritablePlace{"InAFolderThatIsMissing", "missing/score.sys"},
                                           UnwritablePlace{"UnderAPlainFile", "plain.txt/score.sys"},
                                           UnwritablePlace{"WhereAFolderIs", "folder.sys"}),
                         CaseName());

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
    EXPECT_EQ(entries(), std::vector<std::string>{"score.sys"});

    ASSERT_TRUE(files.open(1, path("score.sys"), Mode::Output).ok);
    files.printNumber(1, 3);
    EXPECT_EQ(read("score.sys"), " 40\r\n");
    ASSERT_TRUE(files.close(1).ok);

    EXPECT_EQ(read("score.sys"), " 3\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"score.sys"});
}
