// A list of the main window (the actions, the objects). While it has the
// keyboard focus a frame in the list's own text colour runs round it, so the
// player sees where the keys go whatever colours the game has chosen.
#pragma once

#include <QListWidget>

namespace orb::ui {

class GameList : public QListWidget {
    Q_OBJECT
public:
    explicit GameList(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The width of the focus frame in pixels.
inline constexpr int kFocusFrameWidth = 2;

} // namespace orb::ui
