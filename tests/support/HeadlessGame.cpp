/*
 * Sets up the whole program on the headless backend and gives tests file and message-box helpers
 * over its program directory. The default constructor owns a QTemporaryDir, which is removed along
 * with the object. The other constructor uses the caller's path. Both attach the backend to the
 * toolkit and set the directory before start() can run.
 */
#include "support/HeadlessGame.h"

#include "support/Files.h"

#include <stdexcept>

HeadlessGame::HeadlessGame() : own_(std::make_unique<QTemporaryDir>())
{
    if (!own_->isValid())
        throw std::runtime_error("no temporary folder");
    dir_ = own_->path().toStdString();
    backend.attach(toolkit);
    backend.setProgramDirectory(dir_);
}

HeadlessGame::HeadlessGame(std::string programDirectory) : dir_(std::move(programDirectory))
{
    backend.attach(toolkit);
    backend.setProgramDirectory(dir_);
}

void HeadlessGame::start()
{
    // The program is started from inside the toolkit's start call.
    toolkit.start([this] { program.start(); });
}

void HeadlessGame::play()
{
    start();
    backend.click(menu.CmdPlay);
}

void HeadlessGame::writeFile(const std::string& name, const std::string& bytes) const
{
    writeBytes(path(name), bytes);
}

std::string HeadlessGame::readFile(const std::string& name) const
{
    // The game's own rule finds the file whatever the case of its name.
    return readBytes(tk::SequentialFiles::resolve(path(name))).value_or("<missing>");
}

std::vector<std::string> HeadlessGame::files() const
{
    return folderEntries(dir());
}

std::vector<std::string> HeadlessGame::boxes() const
{
    std::vector<std::string> out;
    // Builds the same "title|text" form as BoxText::joined, so the two lists can be compared.
    for (const auto& box : backend.transcript())
        out.push_back(box.title + "|" + box.text);
    return out;
}
