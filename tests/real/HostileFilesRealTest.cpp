#include "Desktop.h"
#include "Polling.h"
#include "RealGameTest.h"

#include "play/Credits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace {

// What an entry of the program directory should be afterwards, when not
// exact bytes.
const QByteArray kFolder = QByteArrayLiteral("<folder>");
const QByteArray kOwnSound = QByteArrayLiteral("<own sound>");

struct Box {
    QString title;
    QString text;  // "{dir}" stands for the program directory
};

struct HostileCase {
    const char* id;
    // The program directory's own name, when it is not left to the temporary folder.
    QString folder;
    std::function<void(const QString& dir)> lay;
    std::vector<Box> boxes;  // from High Score to the last box before the program ends
    // Every entry the program directory holds afterwards besides the executable.
    std::vector<std::pair<QString, QByteArray>> after;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.id;
}

Box highScoreBox(const QString& shown)
{
    return {QStringLiteral("Vorlux"), QStringLiteral("The highest score is: ") + shown};
}

// A game closed at once scores 0.
std::vector<Box> withGameEnd(std::vector<Box> boxes)
{
    boxes.push_back({QStringLiteral("Vorlux"), QStringLiteral("Your score was: 0")});
    boxes.push_back({QStringLiteral("Bye!"), QString::fromStdString(vorlux::creditMessage())});
    return boxes;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

std::function<void(const QString&)> file(const QString& name, const QByteArray& bytes)
{
    return [=](const QString& dir) { writeAll(dir + QLatin1Char('/') + name, bytes); };
}

// The real sound's header, which claims all of its samples, over only the
// first few of them.
QByteArray truncatedSound()
{
    return readAll(QStringLiteral(VORLUX_SOUND)).left(44 + 8000);
}

QByteArray noiseBytes()
{
    std::mt19937 random(7);
    QByteArray bytes(16384, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xff);
    return bytes;
}

const QString kOddFolder = QStringLiteral(u"Mein Spiel ÄÖü ж");
const QString kUnreadable =
    QStringLiteral("The high-score file {dir}/score.sys could not be read: it is a folder, not a file.");
const QByteArray kBinaryBytes = QByteArray("\x00\x01\x02\xff\r\n\x7f\x00 ELF\x00", 13);
const QByteArray kHugeValue = QByteArrayLiteral("99999999999999999999999999\r\n");

std::vector<HostileCase> hostileCases()
{
    return {
        // Told on High Score and again at the game end, which writes nothing.
        {"ScoreSysIsAFolder", {}, [](const QString& dir) { QDir(dir).mkdir(QStringLiteral("score.sys")); },
         [] {
             std::vector<Box> boxes = withGameEnd({{QStringLiteral("Vorlux"), kUnreadable}});
             boxes.push_back({QStringLiteral("Vorlux"), kUnreadable});
             return boxes;
         }(),
         {{QStringLiteral("BPULSE.WAV"), kOwnSound}, {QStringLiteral("score.sys"), kFolder}}},
        // Shown as text, and text is never beaten. D-Bus strings cannot carry
        // a NUL, so only what comes before the first one reaches the bus.
        {"ScoreSysBinaryWithNuls", {}, file(QStringLiteral("score.sys"), kBinaryBytes),
         withGameEnd({highScoreBox(QStringLiteral("\x7f"))}),
         {{QStringLiteral("BPULSE.WAV"), kOwnSound}, {QStringLiteral("score.sys"), kBinaryBytes}}},
        {"ValueTooLargeForAnyInteger", {}, file(QStringLiteral("score.sys"), kHugeValue),
         withGameEnd({highScoreBox(QStringLiteral("1e+26"))}),
         {{QStringLiteral("BPULSE.WAV"), kOwnSound}, {QStringLiteral("score.sys"), kHugeValue}}},
        // A sound that cannot be played costs the player no message.
        {"SoundEmpty", {}, file(QStringLiteral("BPULSE.WAV"), {}), withGameEnd({highScoreBox({})}),
         {{QStringLiteral("BPULSE.WAV"), {}}}},
        {"SoundTruncated", {}, file(QStringLiteral("BPULSE.WAV"), truncatedSound()), withGameEnd({highScoreBox({})}),
         {{QStringLiteral("BPULSE.WAV"), truncatedSound()}}},
        {"SoundNotAWave", {}, file(QStringLiteral("BPULSE.WAV"), noiseBytes()), withGameEnd({highScoreBox({})}),
         {{QStringLiteral("BPULSE.WAV"), noiseBytes()}}},
        // 0 beats a record below it, so the game end writes there.
        {"ProgramDirectoryWithBlanksAndLettersBeyondAscii", kOddFolder,
         file(QStringLiteral("score.sys"), QByteArrayLiteral("-5\r\n")), withGameEnd({highScoreBox(QStringLiteral("-5"))}),
         {{QStringLiteral("BPULSE.WAV"), kOwnSound}, {QStringLiteral("score.sys"), QByteArrayLiteral(" 0\r\n")}}},
    };
}

class HostileFilesRealTest : public RealGameTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    HostileFilesRealTest() : RealGameTest(GetParam().folder) {}
};

}  // namespace

// The worst of the files beside the executable, through the real windows:
// High Score, a moment of play and the play window closed must end with the
// program's own exit after exactly these boxes, with the files left so.
TEST_P(HostileFilesRealTest, HighScoreAndAGameEndComeThrough)
{
    const HostileCase& c = GetParam();
    if (!c.folder.isEmpty()) {
        ASSERT_EQ(QFileInfo(game.dir()).fileName(), c.folder) << "the program directory could not be named";
    }
    const QByteArray ownSound = readAll(game.dir() + QStringLiteral("/BPULSE.WAV"));
    ASSERT_FALSE(ownSound.isEmpty());
    c.lay(game.dir());

    ASSERT_NO_FATAL_FAILURE(startOnTitleMenu());
    ASSERT_FALSE(c.boxes.empty());
    const QString programDir = QFileInfo(game.dir()).canonicalFilePath();
    const auto expectNext = [&](std::size_t i) {
        SCOPED_TRACE(i);
        QString text = c.boxes[i].text;
        text.replace(QStringLiteral("{dir}"), programDir);
        const BoxText box = expectBox(c.boxes[i].title, text);
        if (box.node.path.isEmpty())
            return false;
        dismissWithEnter(box);
        return true;
    };

    clickMenuButton(kScoreButton);
    ASSERT_TRUE(expectNext(0));
    clickMenuButton(kPlayButton);
    ASSERT_NO_FATAL_FAILURE(waitForPlayWindow());
    runEventsFor(1500);
    ASSERT_TRUE(game.running()) << "the program ended during play";
    EXPECT_TRUE(desktop::viewable(playWindow));
    ASSERT_TRUE(desktop::requestClose(playWindow));
    for (std::size_t i = 1; i < c.boxes.size(); ++i) {
        ASSERT_TRUE(game.running()) << "the program ended before box " << i;
        ASSERT_TRUE(expectNext(i));
    }
    ASSERT_NO_FATAL_FAILURE(expectCleanExit());

    QStringList expectedEntries{QStringLiteral("vorlux")};
    for (const auto& [name, bytes] : c.after) {
        SCOPED_TRACE(name.toStdString());
        expectedEntries << name;
        const QString path = game.dir() + QLatin1Char('/') + name;
        if (bytes == kFolder)
            EXPECT_TRUE(QFileInfo(path).isDir());
        else
            EXPECT_EQ(readAll(path), bytes == kOwnSound ? ownSound : bytes);
    }
    expectedEntries.sort();
    const QStringList entries =
        QDir(game.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(entries, expectedEntries) << "nothing else is left in the program directory";
}

INSTANTIATE_TEST_SUITE_P(RealHostileFiles, HostileFilesRealTest, ::testing::ValuesIn(hostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.id); });
