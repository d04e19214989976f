#include "support/HeadlessGame.h"

#include "support/Files.h"

#include <stdexcept>

HeadlessGame::HeadlessGame()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    backend.attach(toolkit);
    backend.setProgramDirectory(dir());
}

void HeadlessGame::start()
{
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
    for (const auto& box : backend.transcript())
        out.push_back(box.title + "|" + box.text);
    return out;
}
