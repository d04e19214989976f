#pragma once

namespace tk {

// Qt ends a program whose window system it cannot reach with an abort (a core
// dump where they are kept) and advice to reinstall. From construction until
// done(), the messages Qt gives are held back; should it give up on the
// window system, the player reads one line naming the display it could not
// open instead, and the program ends with status 1. done() hands the held
// messages on as Qt would have shown them.
class QtDisplayCheck {
public:
    QtDisplayCheck();
    ~QtDisplayCheck();
    QtDisplayCheck(const QtDisplayCheck&) = delete;
    QtDisplayCheck& operator=(const QtDisplayCheck&) = delete;

    void done();

private:
    bool active_ = true;
};

}  // namespace tk
