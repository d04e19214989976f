#include "support/CaseName.h"
#include "support/ChildProcess.h"
#include "support/Files.h"
#include "support/GameEndBoxes.h"
#include "support/HeadlessGame.h"
#include "support/RecordBoxes.h"
#include "support/RecordLine.h"

#include "toolkit/SoundFlags.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// --- laying out the program directory ---

using Lay = std::function<std::string(const std::string& dir)>;  // empty, or why it could not be laid

std::string failed(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

Lay file(const std::string& name, const std::string& bytes, mode_t mode = 0644)
{
    return [=](const std::string& dir) -> std::string {
        const std::string path = dir + "/" + name;
        if (!writeBytes(path, bytes))
            return failed("write " + path);
        return ::chmod(path.c_str(), mode) == 0 ? "" : failed("chmod " + path);
    };
}

Lay link(const std::string& name, const std::string& target)
{
    return [=](const std::string& dir) {
        return ::symlink(target.c_str(), (dir + "/" + name).c_str()) == 0 ? "" : failed("symlink " + name);
    };
}

Lay fifo(const std::string& name)
{
    return [=](const std::string& dir) {
        return ::mkfifo((dir + "/" + name).c_str(), 0666) == 0 ? "" : failed("mkfifo " + name);
    };
}

Lay socketFile(const std::string& name)
{
    return [=](const std::string& dir) -> std::string {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = dir + "/" + name;
        if (path.size() >= sizeof address.sun_path)
            return "the socket's path is too long";
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        const std::string why = bound ? "" : failed("bind " + name);
        if (fd >= 0)
            ::close(fd);
        return why;
    };
}

// A device node of our own (the zero device, which never ends), so that a
// fault here can never touch the system's own devices.
Lay zeroDevice(const std::string& name)
{
    return [=](const std::string& dir) {
        return ::mknod((dir + "/" + name).c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0 ? ""
                                                                                       : failed("mknod " + name);
    };
}

Lay folder(const std::string& name)
{
    return [=](const std::string& dir) {
        return ::mkdir((dir + "/" + name).c_str(), 0755) == 0 ? "" : failed("mkdir " + name);
    };
}

Lay folderMode(mode_t mode)
{
    return [=](const std::string& dir) { return ::chmod(dir.c_str(), mode) == 0 ? "" : failed("chmod " + dir); };
}

// --- what the program directory holds afterwards ---

std::string printable(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string regular(const std::string& name, const std::string& bytes)
{
    return name + ": '" + printable(bytes) + "'";
}

std::string linkTo(const std::string& name, const std::string& target)
{
    return name + " -> " + target;
}

std::string special(const std::string& name, const std::string& kind)
{
    return name + ": " + kind;
}

// Every entry, hidden ones (temporaries) too, by kind and content, in byte order.
std::vector<std::string> describe(const std::string& dir)
{
    std::vector<std::string> entries;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return {"<cannot list " + dir + ">"};
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = dir + "/" + name;
        struct stat st {};
        ::lstat(path.c_str(), &st);
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
            entries.push_back(linkTo(name, std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0)));
        } else if (S_ISREG(st.st_mode)) {
            entries.push_back(regular(name, readBytes(path).value_or("<unreadable>")));
        } else {
            entries.push_back(special(name, S_ISDIR(st.st_mode)    ? "folder"
                                            : S_ISFIFO(st.st_mode) ? "named pipe"
                                            : S_ISSOCK(st.st_mode) ? "socket"
                                            : S_ISCHR(st.st_mode)  ? "device"
                                                                   : "other"));
        }
    }
    ::closedir(d);
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string expand(std::string text, const std::string& dir)
{
    for (std::size_t at = 0; (at = text.find("{dir}", at)) != std::string::npos; at += dir.size())
        text.replace(at, 5, dir);
    return text;
}

// --- the cases ---

const std::string kNotUtf8 = "v\xff";
const std::string kMayNotWrite = "you may not write to it (Permission denied)";

// High Score, then a game of 8 ended by closing its window.
std::vector<BoxText> boxes(std::vector<BoxText> atHighScore, std::vector<BoxText> atGameEnd = {})
{
    std::vector<BoxText> all = std::move(atHighScore);
    all.push_back(scoreBox(8));
    all.push_back(creditsBox());
    all.insert(all.end(), atGameEnd.begin(), atGameEnd.end());
    return all;
}

// Told at High Score, told again at the game end, which writes nothing.
std::vector<BoxText> refusedBoth(const std::string& why)
{
    return boxes({unreadableRecordBox("{dir}/score.sys", why)}, {unreadableRecordBox("{dir}/score.sys", why)});
}

struct Surroundings {
    std::string name;
    std::vector<Lay> lay;
    ChildProcess::User player;
    std::vector<BoxText> boxes;      // {dir} is the program directory
    std::vector<std::string> after;  // every entry of the program directory afterwards
    std::string folder = {};         // the program directory is a folder of this name, when given
    bool folderKnown = true;         // false: the program cannot find its own folder
    friend void PrintTo(const Surroundings& c, std::ostream* os) { *os << c.name; }
};

using User = ChildProcess::User;

// Built when the tests are registered, not while statics are initialised: the
// credits box is made from a static of the game's that may not be ready yet.
std::vector<Surroundings> surroundings()
{
    return {
        {"NamedPipe", {fifo("score.sys")}, User::Same, refusedBoth("it is a named pipe (FIFO), not a file"),
         {special("score.sys", "named pipe")}},
        {"Socket", {socketFile("score.sys")}, User::Same, refusedBoth("it is a socket, not a file"),
         {special("score.sys", "socket")}},
        {"DeviceThroughALink", {zeroDevice("zero"), link("score.sys", "zero")}, User::Same,
         refusedBoth("it is a link to {dir}/zero, which is a device, not a file"),
         {linkTo("score.sys", "zero"), special("zero", "device")}},
        {"FolderThroughALink", {folder("sub"), link("score.sys", "sub")}, User::Same,
         refusedBoth("it is a link to {dir}/sub, which is a folder, not a file"),
         {linkTo("score.sys", "sub"), special("sub", "folder")}},
        // A link to nothing is no record yet; the record is made where it points.
        {"DanglingLink", {link("score.sys", "rec")}, User::Same, boxes({highScoreBox("")}),
         {regular("rec", recordLine(8)), linkTo("score.sys", "rec")}},
        {"DanglingLinkIntoAMissingFolder", {link("score.sys", "gone/rec")}, User::Same,
         boxes({highScoreBox("")}, {unwritableRecordBox("{dir}/score.sys",
                                                        "it is a link to {dir}/gone/rec, which does not exist and "
                                                        "cannot be made: there is no folder {dir}/gone")}),
         {linkTo("score.sys", "gone/rec")}},
        {"ChainOfThreeLinks",
         {file("rec", recordLine(3)), link("link3", "rec"), link("link2", "link3"), link("score.sys", "link2")},
         User::Same, boxes({highScoreBox("3")}),
         {linkTo("link2", "link3"), linkTo("link3", "rec"), regular("rec", recordLine(8)),
          linkTo("score.sys", "link2")}},
        {"LoopOfLinks", {link("score.sys", "a"), link("a", "score.sys")}, User::Same,
         refusedBoth("its links lead round in a circle"), {linkTo("a", "score.sys"), linkTo("score.sys", "a")}},
        // A rename needs only the folder's permission; the file's is what counts.
        {"ReadOnlyRecord", {file("score.sys", recordLine(3), 0444), folderMode(0777)}, User::Nobody,
         boxes({highScoreBox("3")}, {unwritableRecordBox("{dir}/score.sys", kMayNotWrite)}),
         {regular("score.sys", recordLine(3))}},
        {"RecordOfAnotherUser", {file("score.sys", recordLine(3), 0644), folderMode(0777)}, User::Nobody,
         boxes({highScoreBox("3")}, {unwritableRecordBox("{dir}/score.sys", kMayNotWrite)}),
         {regular("score.sys", recordLine(3))}},
        // A shared record in a system's folder: written in place.
        {"WritableRecordInAReadOnlyFolder", {file("score.sys", recordLine(3), 0666), folderMode(0555)}, User::Nobody,
         boxes({highScoreBox("3")}), {regular("score.sys", recordLine(8))}},
        {"WritableRecordOfAnotherUserInAStickyFolder", {file("score.sys", recordLine(3), 0666), folderMode(01777)},
         User::Nobody, boxes({highScoreBox("3")}), {regular("score.sys", recordLine(8))}},
        {"NoRecordInAReadOnlyFolder", {folderMode(0555)}, User::Nobody,
         boxes({highScoreBox("")}, {unwritableRecordBox("{dir}/Score.sys",
                                                        "it does not exist yet and cannot be made: the folder {dir} "
                                                        "may not be written to (Permission denied)")}),
         {}},
        {"ProgramFolderNotUtf8", {file("score.sys", recordLine(3))}, User::Same, boxes({highScoreBox("3")}),
         {regular("score.sys", recordLine(8))}, kNotUtf8},
        {"ProgramFolderWithANewline", {file("score.sys", recordLine(3))}, User::Same, boxes({highScoreBox("3")}),
         {regular("score.sys", recordLine(8))}, "two\nlines"},
        // Nothing is read or written anywhere else, such as the folder the game
        // was started from.
        {"ProgramFolderUnknown", {file("score.sys", recordLine(3))}, User::Same,
         boxes({unreadableRecordBox("score.sys", "the folder that holds the program could not be found")},
               {unreadableRecordBox("score.sys", "the folder that holds the program could not be found")}),
         {regular("score.sys", recordLine(3))}, {}, false},
    };
}

class RecordSurroundingsTest : public ::testing::TestWithParam<Surroundings> {};

}  // namespace

// The record lies among the things users and packagers really put beside a
// program: links, pipes, devices, shared folders, odd folder names. Whatever
// it is, High Score and the game end must come through without hanging, say
// exactly what stands in the way, and leave the folder as it should be.
TEST_P(RecordSurroundingsTest, HighScoreAndAGameEndLeaveTheFolderAsTheyShould)
{
    const Surroundings& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The user nobody must be able to reach the program directory.
    ASSERT_EQ(::chmod(root.path().toLocal8Bit().constData(), 0755), 0);
    std::string dir = root.path().toStdString();
    // QTemporaryDir cannot name a folder that is not UTF-8, so cannot remove it.
    struct RemoveAll {
        std::string path;
        ~RemoveAll() { std::filesystem::remove_all(path); }
    } removeAll{dir};
    if (!c.folder.empty()) {
        dir += "/" + c.folder;
        ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0) << std::strerror(errno);
    }
    for (const Lay& lay : c.lay)
        if (const std::string why = lay(dir); !why.empty())
            GTEST_SKIP() << "cannot lay out the case: " << why;

    const ChildProcess::Result result = ChildProcess::run(c.player, [&] {
        HeadlessGame g(c.folderKnown ? dir : std::string());
        // A relative name would land here.
        if (::chdir(dir.c_str()) != 0)
            return "<cannot enter the program directory>"s;
        g.start();
        g.backend.click(g.menu.CmdScore);
        g.backend.click(g.menu.CmdPlay);
        g.game.state().Score = 8;
        g.backend.close(g.game);
        std::string report;
        for (const std::string& box : g.boxes())
            report += box + '\0';
        report += '\0';
        for (const auto& sound : g.backend.soundCalls())
            report += sound.path + "|" + std::to_string(sound.flags) + '\0';
        return report;
    });
    ::chmod(dir.c_str(), 0755);
    if (!result.ran && c.player == User::Nobody && result.why.find("nobody") != std::string::npos)
        GTEST_SKIP() << result.why;
    ASSERT_TRUE(result.ran) << result.why;

    const std::size_t split = result.output.find("\0\0"s);
    ASSERT_NE(split, std::string::npos) << printable(result.output);
    std::vector<std::string> shown, sounds;
    std::istringstream boxText(result.output.substr(0, split + 1)), soundText(result.output.substr(split + 2));
    for (std::string item; std::getline(boxText, item, '\0');)
        shown.push_back(item);
    for (std::string item; std::getline(soundText, item, '\0');)
        sounds.push_back(item);

    std::vector<BoxText> expectedBoxes = c.boxes;
    for (BoxText& box : expectedBoxes)
        box.text = expand(box.text, dir);
    EXPECT_EQ(shown, joined(expectedBoxes));

    // The game's own sound, from its own folder, or none where that is unknown.
    std::vector<std::string> expectedSounds;
    if (c.folderKnown)
        expectedSounds.push_back(dir + "/BPULSE.WAV|" + std::to_string(tk::SND_ASYNC | tk::SND_LOOP));
    expectedSounds.push_back("|" + std::to_string(tk::SND_NODEFAULT));
    EXPECT_EQ(sounds, expectedSounds);

    EXPECT_EQ(describe(dir), c.after);
}

INSTANTIATE_TEST_SUITE_P(Record, RecordSurroundingsTest, ::testing::ValuesIn(surroundings()), CaseName());
