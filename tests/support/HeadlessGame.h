#pragma once

#include "menu/Program.h"
#include "toolkit/headless/HeadlessBackend.h"
#include "toolkit/Toolkit.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

// The whole program on the headless backend, in a program directory of its
// own (a fresh temporary folder with nothing in it).
class HeadlessGame {
public:
    HeadlessGame();
    // In a program directory that the caller made and keeps.
    explicit HeadlessGame(std::string programDirectory);

    // Starts the program as the executable does: the title menu alone.
    void start();
    // Starts, then clicks Play: a game in the play window.
    void play();

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir() + "/" + name; }
    void writeFile(const std::string& name, const std::string& bytes) const;
    // The bytes of a file in the program directory, found whatever the case of
    // its name; "<missing>" when there is none.
    std::string readFile(const std::string& name) const;
    std::vector<std::string> files() const;

    // Captions of the boxes shown so far, as "title|text".
    std::vector<std::string> boxes() const;

    std::unique_ptr<QTemporaryDir> own_;
    std::string dir_;
    tk::HeadlessBackend backend;
    tk::Toolkit toolkit{backend, "Vorlux"};
    vorlux::Program program{toolkit};
    vorlux::GameFrm& game = program.gameFrm;
    vorlux::MenuFrm& menu = program.menuFrm;
    vorlux::PicFrm& pictures = program.picFrm;
};
