// The fight window "frmFighting": both sides with their names, health, attack
// and defence; a timer runs one turn of the fight per tick until one side's
// health reaches 0, then "Продолжить" ends the fight. Dragging the window's
// background moves it.
#pragma once

#include "player/ui/display_settings.h"
#include "player/ui/window_drag.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace orb {
class Fight;
struct FightSide;
} // namespace orb

namespace orb::ui {

class FightWindow : public QWidget {
    Q_OBJECT
public:
    explicit FightWindow(QWidget* parent = nullptr);

    // Hides `mainWindow`, shows the fight in the colours last applied to it
    // and returns when "Продолжить" has been clicked (the main window shown
    // again), or when the program quits.
    void Run(Fight& fight, QWidget& mainWindow, const DisplaySettings& look);

    bool Running() const { return fight_ != nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct SideLabels {
        QLabel* name;
        QLabel* healthName;
        QLabel* hitName;
        QLabel* defenseName;
        QLabel* health;
        QLabel* hit;
        QLabel* defense;
    };
    SideLabels MakeSide(const QString& prefix);
    void Show(const SideLabels& labels, const FightSide& side);
    void Turn();
    void Continue();

    QTimer* tmrTimer_;
    QPushButton* cmdOK_;
    SideLabels hero_;
    SideLabels enemy_;
    Fight* fight_ = nullptr;
    QWidget* mainWindow_ = nullptr;
    WindowDrag drag_;
};

} // namespace orb::ui
