#include "toolkit/qt/QtWindow.h"

#include "toolkit/CommandButton.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Menu.h"
#include "toolkit/Timer.h"
#include "toolkit/Toolkit.h"
#include "toolkit/qt/VirtualKeys.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

QColor colour(Colour c)
{
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// Sizes are in points on a 96 dots-per-inch screen, the one the windows were
// laid out on; pixel sizes keep the layout the same whatever this screen says.
int pixelSize(double points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

}  // namespace

// The top-level window. Once the form is unloaded it only waits for its
// deferred deletion, and events that still reach it go nowhere.
class QtWindow::Frame : public QWidget {
public:
    Frame(Toolkit& toolkit, Form* form) : toolkit_(toolkit), form_(form) {}
    void detach() { form_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The unload decides whether the window goes, and destroys it itself.
        event->ignore();
        if (form_)
            toolkit_.closeRequested(*form_);
    }

private:
    Toolkit& toolkit_;
    Form* form_;
};

class QtWindow::ClientArea : public QWidget {
public:
    ClientArea(QWidget* parent, Toolkit& toolkit, Form& form) : QWidget(parent), toolkit_(toolkit), form_(&form)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
    }
    void detach() { form_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!form_ || !form_->loaded())
            return;
        const Surface& s = form_->hDC();
        const QImage image(reinterpret_cast<const uchar*>(s.pixels().data()), s.width(), s.height(),
                           s.width() * static_cast<int>(sizeof(Colour)), QImage::Format_RGB32);
        QPainter painter(this);
        painter.drawImage(event->rect(), image, event->rect());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // A held key repeats its key-down, as on the system the game was made for.
        if (form_)
            toolkit_.keyDown(*form_, virtualKeyFromQt(event->key()), shiftStateFromQt(event->modifiers()));
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        // X reports a held key as release-press pairs; only the last release is real.
        if (event->isAutoRepeat())
            return;
        if (form_)
            toolkit_.keyUp(*form_, virtualKeyFromQt(event->key()), shiftStateFromQt(event->modifiers()));
    }

private:
    Toolkit& toolkit_;
    Form* form_;
};

QtWindow::QtWindow(Toolkit& toolkit, Form& form) : toolkit_(toolkit), form_(form)
{
    const FormDesign& design = form.design();
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    if (design.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    frame_ = new Frame(toolkit, &form);
    frame_->setWindowFlags(flags);
    frame_->setWindowTitle(text(design.caption));
    if (!design.icon.empty())
        frame_->setWindowIcon(QIcon(QStringLiteral(":/pictures/") + text(design.icon)));

    int menuHeight = 0;
    buildMenus(menuHeight);
    client_ = new ClientArea(frame_, toolkit, form);
    client_->setGeometry(0, menuHeight, design.client.width, design.client.height);
    buildControls();

    // The stored place is the client area's; the menu bar sits above it.
    frame_->setFixedSize(design.client.width, design.client.height + menuHeight);
    frame_->setGeometry(design.client.x, design.client.y - menuHeight, design.client.width,
                        design.client.height + menuHeight);
}

void QtWindow::buildMenus(int& menuHeight)
{
    std::map<const Menu*, QMenu*> menus;
    QMenuBar* bar = nullptr;
    for (Control* c : form_.controls()) {
        if (c->kind() != Control::Kind::Menu)
            continue;
        Menu* menu = static_cast<Menu*>(c);
        const Menu::Settings& s = menu->settings();
        if (!s.parent) {
            if (!bar) {
                bar = new QMenuBar(frame_);
                bar->setNativeMenuBar(false);
            }
            menus[menu] = bar->addMenu(text(s.caption));
            continue;
        }
        QAction* action = menus.at(s.parent)->addAction(text(s.caption));
        if (!s.shortcut.empty())
            action->setShortcut(QKeySequence(text(s.shortcut)));
        QObject::connect(action, &QAction::triggered, frame_, [this, menu] { toolkit_.click(*menu); });
    }
    if (bar) {
        menuHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, form_.design().client.width, menuHeight);
    }
}

void QtWindow::buildControls()
{
    std::vector<std::pair<int, QPushButton*>> tabOrder;
    for (Control* c : form_.controls()) {
        switch (c->kind()) {
        case Control::Kind::Label: {
            const Label* label = static_cast<Label*>(c);
            const Label::Settings& s = label->settings();
            auto* widget = new QLabel(client_);
            widget->setGeometry(s.place.x, s.place.y, s.place.width, s.place.height);
            widget->setWordWrap(true);
            Qt::Alignment align = Qt::AlignTop;
            align |= s.alignment == Label::Alignment::Centre ? Qt::AlignHCenter
                     : s.alignment == Label::Alignment::Right ? Qt::AlignRight
                                                              : Qt::AlignLeft;
            widget->setAlignment(align);
            QPalette palette = widget->palette();
            palette.setColor(QPalette::WindowText, colour(s.foreColour));
            widget->setPalette(palette);
            widget->setAutoFillBackground(!s.transparent);
            if (s.border)
                widget->setFrameStyle(QFrame::Box | QFrame::Plain);
            if (s.font) {
                QFont font(text(s.font->family));
                font.setPixelSize(pixelSize(s.font->points));
                font.setWeight(static_cast<QFont::Weight>(s.font->weight));
                widget->setFont(font);
            }
            widget->setTextFormat(Qt::PlainText);
            widget->setFocusPolicy(Qt::NoFocus);
            widget->setText(text(label->caption()));
            labels_[label] = widget;
            break;
        }
        case Control::Kind::Button: {
            CommandButton* button = static_cast<CommandButton*>(c);
            const CommandButton::Settings& s = button->settings();
            auto* widget = new QPushButton(text(s.caption), client_);
            widget->setGeometry(s.place.x, s.place.y, s.place.width, s.place.height);
            widget->setFocusPolicy(Qt::StrongFocus);
            // Enter clicks the button that has the focus, as Space does.
            widget->setAutoDefault(true);
            QObject::connect(widget, &QPushButton::clicked, frame_, [this, button] { toolkit_.click(*button); });
            tabOrder.emplace_back(s.tabIndex, widget);
            break;
        }
        case Control::Kind::Timer: {
            const Timer* timer = static_cast<Timer*>(c);
            auto* qtimer = new QTimer(frame_);
            // Coarse timers may fire seconds early at an interval of a minute.
            qtimer->setTimerType(Qt::PreciseTimer);
            qtimer->setInterval(timer->interval());
            QObject::connect(qtimer, &QTimer::timeout, frame_,
                             [this, timer] { toolkit_.timerElapsed(const_cast<Timer&>(*timer)); });
            timers_[timer] = qtimer;
            if (timer->enabled() && timer->interval() > 0)
                qtimer->start();
            break;
        }
        case Control::Kind::Menu:
        case Control::Kind::Picture:
            break;
        }
    }
    std::sort(tabOrder.begin(), tabOrder.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    // A window whose buttons take the focus never holds it itself: left in
    // the Tab chain, the client area would sit between the last button and
    // the first.
    if (!tabOrder.empty())
        client_->setFocusPolicy(Qt::NoFocus);
    firstFocus_ = tabOrder.empty() ? static_cast<QWidget*>(client_) : tabOrder.front().second;
}

QtWindow::~QtWindow()
{
    // This may run inside one of the window's own events (a timer's, a menu
    // item's): stop everything now, delete it when the event loop is back.
    for (auto& [timer, qtimer] : timers_)
        qtimer->stop();
    client_->detach();
    if (frame_) {
        frame_->detach();
        frame_->hide();
        frame_->deleteLater();
    }
}

void QtWindow::show()
{
    frame_->show();
    frame_->raise();
    frame_->activateWindow();
    firstFocus_->setFocus(Qt::ActiveWindowFocusReason);
}

bool QtWindow::isVisible() const
{
    return frame_ && frame_->isVisible();
}

void QtWindow::clientChanged(const Rect& area)
{
    client_->update(area.x, area.y, area.width, area.height);
}

void QtWindow::labelChanged(const Label& label)
{
    if (auto it = labels_.find(&label); it != labels_.end())
        it->second->setText(text(label.caption()));
}

void QtWindow::timerChanged(const Timer& timer)
{
    auto it = timers_.find(&timer);
    if (it == timers_.end())
        return;
    if (timer.enabled() && timer.interval() > 0)
        it->second->start();
    else
        it->second->stop();
}

}  // namespace tk
