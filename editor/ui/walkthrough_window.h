// "Прохождения": the walkthroughs kept beside a game, run through the
// terminal player one after another. A game "NAME.gam" keeps them in the
// folder "NAME.walk" beside it: each "STEPS.walk" with the transcript it must
// give in "STEPS.expected". The window lists them with "пройдено" or
// "не пройдено"; the one selected shows where its transcript first differs.
#pragma once

#include <QDialog>
#include <QProcess>
#include <QStringList>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;

namespace kiln::ui {

// A walkthrough that runs longer than this is stopped and fails: its game
// does not come to rest.
inline constexpr int kWalkthroughTimeoutMs = 60000;

// The folder of a game's walkthroughs: "NAME.walk" beside "NAME.gam".
QString WalkthroughFolder(const QString& gameFile);

class WalkthroughWindow : public QDialog {
    Q_OBJECT
public:
    explicit WalkthroughWindow(QWidget* parent = nullptr);
    ~WalkthroughWindow() override { StopProcess(); }

    // Runs every walkthrough of `folder` on the game file `game` with
    // `program` (orb-text); a run still going is stopped first.
    void Run(const QString& program, const QString& game, const QString& folder);
    bool Running() const {
        return process_.state() != QProcess::NotRunning || next_ < walks_.size();
    }

signals:
    void Finished();

private:
    void StartNext();
    void StopProcess();
    void Done(bool passed, const QString& details);
    void ShowDetails();

    QLabel* lblSummary_ = nullptr;
    QTreeWidget* lstWalks_ = nullptr;
    QPlainTextEdit* txtDetails_ = nullptr;
    QProcess process_;
    QTimer timeout_;
    QString program_;
    QString game_;
    QString folder_;
    QStringList walks_;
    QStringList details_;
    qsizetype next_ = 0;
    int passed_ = 0;
};

} // namespace kiln::ui
