/*
 * Shows a fight in a window of its own and drives it. Run hides the main window, fills the hero's
 * and the enemy's labels, colours the window, starts the timer and then blocks in a local event
 * loop. Each tick calls Turn, which advances the fight one step and refreshes both columns; once
 * the fight is over, the timer stops and the button is enabled. A click first runs Continue, which
 * shows the main window and hides this one, and then quits Run's loop. While fight_ is set, the
 * window counts as running and refuses to close.
 */
#include "player/ui/fight_window.h"

#include "gamefile/cp1251.h"
#include "player/world/fight.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

namespace orb::ui {
namespace {

// Wide enough for the names of both sides to breathe.
constexpr int kMinimumWidth = 420;

// Game text is stored in CP1251 and reaches Qt by way of UTF-8.
QString Shown(const std::string& cp1251) {
    return QString::fromStdString(gamefile::Utf8FromCp1251(cp1251));
}

QLabel* MakeLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Presses on the labels move the window as presses on the background do.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint keeps the title bar but drops the default close,
// minimise and maximise buttons.
FightWindow::FightWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      tmrTimer_(new QTimer(this)), cmdOK_(new QPushButton(tr("Продолжить"), this)),
      hero_(MakeSide(QStringLiteral("H"))), enemy_(MakeSide(QStringLiteral("E"))) {
    setObjectName(QStringLiteral("frmFighting"));
    setWindowTitle(tr("Бой"));
    setAutoFillBackground(true);
    tmrTimer_->setObjectName(QStringLiteral("tmrTimer"));
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(20, 16, 20, 16);
    int column = 0;
    // Each side fills two columns, the hero 0–1 and the enemy 2–3. Its bold name spans both
    // columns in row 0, and rows 1 to 3 pair a caption with its right-aligned value; row 4 holds
    // the button across all four columns.
    for (const SideLabels* side : {&hero_, &enemy_}) {
        QFont bold = side->name->font();
        bold.setBold(true);
        side->name->setFont(bold);
        grid->addWidget(side->name, 0, column, 1, 2, Qt::AlignHCenter);
        grid->addWidget(side->healthName, 1, column);
        grid->addWidget(side->health, 1, column + 1, Qt::AlignRight);
        grid->addWidget(side->hitName, 2, column);
        grid->addWidget(side->hit, 2, column + 1, Qt::AlignRight);
        grid->addWidget(side->defenseName, 3, column);
        grid->addWidget(side->defense, 3, column + 1, Qt::AlignRight);
        column += 2;
    }
    grid->addWidget(cmdOK_, 4, 0, 1, 4, Qt::AlignHCenter);
    connect(tmrTimer_, &QTimer::timeout, this, &FightWindow::Turn);
    connect(cmdOK_, &QPushButton::clicked, this, &FightWindow::Continue);
}

// Object names are "lbl", the prefix and the suffix, as in "lblHHealth" or "lblEDefense".
FightWindow::SideLabels FightWindow::MakeSide(const QString& prefix) {
    auto label = [&](const char* suffix) {
        return MakeLabel(this, QStringLiteral("lbl") + prefix + QLatin1String(suffix));
    };
    // Aggregate initialisation is positional, so this order must match the fields of SideLabels:
    // the name, the three captions, then the three values.
    return {label("Name"),   label("HealthName"), label("HitName"), label("DefenseName"),
            label("Health"), label("Hit"),        label("Defense")};
}

void FightWindow::Show(const SideLabels& labels, const FightSide& side) {
    labels.name->setText(Shown(side.name));
    labels.healthName->setText(Shown(side.healthName));
    labels.hitName->setText(Shown(side.hitName));
    labels.defenseName->setText(Shown(side.defenseName));
    labels.health->setText(QString::number(side.health));
    labels.hit->setText(QString::number(side.hit));
    labels.defense->setText(QString::number(side.defense));
}

void FightWindow::Run(Fight& fight, QWidget& mainWindow, const DisplaySettings& look) {
    fight_ = &fight;
    mainWindow_ = &mainWindow;
    mainWindow.hide();
    Show(hero_, fight.Hero());
    Show(enemy_, fight.Enemy());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorFromNumber(look.backColor));
    palette.setColor(QPalette::WindowText, ColorFromNumber(look.foreColor));
    setPalette(palette);
    // The button keeps the application's own colours rather than the game's.
    cmdOK_->setPalette(QApplication::palette(cmdOK_));
    cmdOK_->setEnabled(false);
    // A negative interval counts as 0, which makes the timer fire whenever the event loop is idle.
    tmrTimer_->start(std::max(fight.Interval(), 0));
    adjustSize();
    resize(std::max(width(), kMinimumWidth), height());
    // Centred on the available area of the main window's screen; without a screen, the window
    // stays where it is.
    if (QScreen* screen = mainWindow.screen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    raise();
    activateWindow();

    QEventLoop loop;
    // Connected after the constructor's link to Continue, so Continue runs first and the main
    // window is back before Run returns.
    auto finished = connect(cmdOK_, &QPushButton::clicked, &loop, &QEventLoop::quit);
    auto quitting = connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    if (isVisible()) loop.exec();
    disconnect(finished);
    disconnect(quitting);
    tmrTimer_->stop();
    fight_ = nullptr;
    mainWindow_ = nullptr;
}

void FightWindow::Turn() {
    // Ticks that arrive after Run has ended find fight_ cleared and do nothing.
    if (!fight_) return;
    fight_->Turn();
    Show(hero_, fight_->Hero());
    Show(enemy_, fight_->Enemy());
    if (fight_->Over()) {
        tmrTimer_->stop();
        cmdOK_->setEnabled(true);
        cmdOK_->setFocus();
    }
}

void FightWindow::Continue() {
    if (mainWindow_) mainWindow_->show();
    hide();
}

// Only "Продолжить" (or a key that clicks it) ends a fight.
void FightWindow::closeEvent(QCloseEvent* event) {
    if (Running()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Once the fight is over, Enter and Escape end it as "Продолжить" does (the
// button takes only Space outside a dialog); while it runs they do nothing.
void FightWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Repeats of a held key are ignored, so a key still held down does not end the fight the
        // moment the button is enabled.
        if (cmdOK_->isEnabled() && !event->isAutoRepeat()) cmdOK_->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void FightWindow::mousePressEvent(QMouseEvent* event) {
    drag_.Press(*this, *event);
}

void FightWindow::mouseMoveEvent(QMouseEvent* event) {
    drag_.Move(*this, *event);
}

void FightWindow::mouseReleaseEvent(QMouseEvent*) {
    drag_.Release();
}

} // namespace orb::ui
