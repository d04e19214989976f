#include "RealSession.h"
#include "SinkRecorder.h"
#include "SoundTrace.h"

#include "toolkit/qt/QtSound.h"
#include "toolkit/SoundFlags.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr double kLoopSeconds = 1.5;

SoundTrace recordingOf(SinkRecorder& recorder)
{
    return SoundTrace(recorder.stop(), SinkRecorder::kRate);
}

}  // namespace

// The background must keep going for the whole game: a sound started once
// without looping would fall silent after 1.5 s.
TEST(RealSound, LoopedPlayKeepsSoundingBeyondTwoLoopLengthsAndStopsWhenAsked)
{
    ASSERT_TRUE(RealSession::instance().ready());
    SinkRecorder recorder;
    ASSERT_TRUE(recorder.start()) << recorder.error().toStdString();

    tk::QtSound sound;
    ASSERT_NE(sound.play(VORLUX_SOUND, tk::SND_ASYNC | tk::SND_LOOP), 0);
    QTest::qWait(4500);
    sound.play("", tk::SND_NODEFAULT);
    QTest::qWait(1500);

    const SoundTrace trace = recordingOf(recorder);
    EXPECT_GT(trace.audibleSpan(), 2 * kLoopSeconds);
    // The loop must run on without a break between its rounds.
    EXPECT_LT(trace.longestGapInside(), 0.1);
    // Whatever the output latency, well within a second of the stop the line
    // is silent, and it stays so to the end of the recording.
    EXPECT_GT(trace.silentTail(), 0.5);
}

// A game started beside a missing BPULSE.WAV must run on in silence, not fail.
TEST(RealSound, MissingFilePlaysNothingAndReportsZero)
{
    ASSERT_TRUE(RealSession::instance().ready());
    SinkRecorder recorder;
    ASSERT_TRUE(recorder.start()) << recorder.error().toStdString();

    tk::QtSound sound;
    std::int32_t result = -1;
    EXPECT_NO_THROW(result = sound.play("/nonexistent/vorlux/BPULSE.WAV", tk::SND_ASYNC | tk::SND_LOOP));
    EXPECT_EQ(result, 0);
    QTest::qWait(1500);
    const SoundTrace silent = recordingOf(recorder);
    EXPECT_GT(silent.slices() * silent.sliceSeconds(), 1.0);
    EXPECT_EQ(silent.audibleSeconds(), 0.0);

    // The same line does carry a file that is there, so the silence above was
    // the missing file's and not a deaf recording's.
    SinkRecorder again;
    ASSERT_TRUE(again.start()) << again.error().toStdString();
    ASSERT_NE(sound.play(VORLUX_SOUND, tk::SND_ASYNC | tk::SND_LOOP), 0);
    QTest::qWait(1500);
    sound.play("", tk::SND_NODEFAULT);
    EXPECT_GT(recordingOf(again).audibleSeconds(), 0.5);
}
