#include "RealGameTest.h"
#include "SinkRecorder.h"
#include "SoundTrace.h"
#include "support/Files.h"
#include "support/RecordLine.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bytes that are not UTF-8, as an archive made on a Latin-1 system leaves
// them: "v" and a lone 0xff.
const QByteArray kNotUtf8Folder("v\xff", 2);

class NotUtf8FolderTest : public RealGameTest {
protected:
    NotUtf8FolderTest() : RealGameTest(kNotUtf8Folder) {}
};

}  // namespace

// The program's folder is wherever the player unpacked it, named in whatever
// bytes the system holds. The game must find its own sound and its own record
// there, not a mangled name, nor a file at the root of the file system.
TEST_F(NotUtf8FolderTest, PlaysItsOwnSoundAndKeepsItsRecordInItsFolder)
{
    ASSERT_EQ(game.dir().filename().string(), kNotUtf8Folder.toStdString()) << "the program directory could not be named";
    ASSERT_TRUE(writeBytes(game.path("score.sys"), recordLine(-5)));

    ASSERT_NO_FATAL_FAILURE(startGame());
    SinkRecorder recorder;
    ASSERT_TRUE(recorder.start()) << recorder.error().toStdString();
    QTest::qWait(3500);
    const SoundTrace playing(recorder.stop(), SinkRecorder::kRate);
    // More than two rounds of the 1.5 s loop, without a break.
    EXPECT_GT(playing.audibleSpan(), 3.0) << "the background loop did not play";
    EXPECT_LT(playing.longestGapInside(), 0.1);

    // A game closed at once scores 0, which beats the record of -5.
    ASSERT_TRUE(desktop.requestClose(playWindow));
    ASSERT_NO_FATAL_FAILURE(expectGameEnd(0));
    ASSERT_NO_FATAL_FAILURE(expectCleanExit());
    EXPECT_EQ(readBytes(game.path("score.sys")), recordLine(0));
    EXPECT_EQ(folderEntries(game.dir()), (std::vector<std::string>{"BPULSE.WAV", "score.sys", "vorlux"}));
}
