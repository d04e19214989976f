#pragma once

#include "toolkit/WindowPeer.h"

#include <QPointer>

#include <map>

class QLabel;
class QTimer;
class QWidget;

namespace tk {

class Form;
class Label;
class Timer;
class Toolkit;

// A loaded form on screen: a top-level window with the form's menu bar above
// a client area that shows the form's drawing surface, its labels and buttons
// on that, and a precise QTimer for each timer control.
class QtWindow : public WindowPeer {
public:
    QtWindow(Toolkit& toolkit, Form& form);
    ~QtWindow() override;

    void show() override;
    bool isVisible() const override;
    void clientChanged(const Rect& area) override;
    void labelChanged(const Label& label) override;
    void timerChanged(const Timer& timer) override;

    class Frame;
    class ClientArea;

private:
    void buildMenus(int& menuHeight);
    void buildControls();

    Toolkit& toolkit_;
    Form& form_;
    QPointer<Frame> frame_;
    ClientArea* client_ = nullptr;
    QWidget* firstFocus_ = nullptr;
    std::map<const Label*, QLabel*> labels_;
    std::map<const Timer*, QTimer*> timers_;
};

}  // namespace tk
