// Answers the dialogs a test expects, in order, as a player would: it watches
// for an active modal or popup widget and hands it to the next answer. A
// dialog nobody expected is recorded and closed, so no test ever hangs on one.
#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

class QWidget;

namespace orb::ui::testing {

class DialogAnswerer : public QObject {
    Q_OBJECT
public:
    // An answer gets the dialog and returns true once it has answered it;
    // false keeps the dialog open and asks again a moment later, for a few
    // seconds at most: then the dialog counts as unexpected.
    using Answer = std::function<bool(QWidget* dialog)>;

    DialogAnswerer();

    void Expect(Answer answer) { answers_.push_back(std::move(answer)); }
    // The common answers.
    void ClickOk();
    // `shown`, when given, gets the text the box was opened with.
    void AnswerText(std::optional<QString> text, QStringList* shown = nullptr);
    void ChooseMenuItem(int item); // 1-based; 0 dismisses the menu
    void ChooseFile(const QString& path);
    void AnswerYesNo(bool yes);
    // Clicks this button of the next question.
    void AnswerButton(QMessageBox::StandardButton button);

    // "title|text" of every dialog seen, in order.
    const QStringList& Seen() const { return seen_; }
    // Dialogs that came without an answer waiting for them.
    const QStringList& Unexpected() const { return unexpected_; }
    bool AllAnswered() const { return answers_.empty(); }

    static QString Describe(QWidget* dialog);

private:
    void Poll();

    QTimer poll_;
    std::deque<Answer> answers_;
    QStringList seen_;
    QStringList unexpected_;
    QPointer<QWidget> current_;
    QElapsedTimer shownFor_;
};

} // namespace orb::ui::testing
