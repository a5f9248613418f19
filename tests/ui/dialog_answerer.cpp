/*
 * Drives the answers queued by Expect from a 5 ms timer. Each tick finds the active popup or,
 * failing that, the active modal widget, logs it in seen_ the first time it shows, and hands it to
 * the answer at the front of the queue. An answer that returns false goes back to the front and is
 * tried again on the next tick. A dialog met with an empty queue, or still unanswered 5000 ms
 * after it appeared, is logged in unexpected_ and then rejected or closed. The public helpers only
 * build answers that check the dialog's type and act on it.
 */
#include "dialog_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

namespace orb::ui::testing {

DialogAnswerer::DialogAnswerer() {
    connect(&poll_, &QTimer::timeout, this, &DialogAnswerer::Poll);
    poll_.start(5);
}

QString DialogAnswerer::Describe(QWidget* dialog) {
    QString text;
    // Message boxes give their text, input dialogs their label, and menus the texts of their
    // actions joined by commas. Any other widget gives an empty text after the bar.
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) text = box->text();
    if (auto* input = qobject_cast<QInputDialog*>(dialog)) text = input->labelText();
    if (auto* menu = qobject_cast<QMenu*>(dialog)) {
        QStringList items;
        for (QAction* action : menu->actions())
            items.append(action->text());
        text = items.join(QLatin1Char(','));
    }
    return dialog->windowTitle() + QLatin1Char('|') + text;
}

void DialogAnswerer::Poll() {
    // A popup is looked for first, so a menu opened above a modal dialog is answered before the
    // dialog beneath it.
    QWidget* dialog = QApplication::activePopupWidget();
    if (!dialog) dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible()) return;
    // current_ is a QPointer, so it turns null when its dialog is destroyed, and a later dialog is
    // then always seen as new.
    if (dialog != current_) {
        current_ = dialog;
        shownFor_.start();
        seen_.append(Describe(dialog));
    }
    constexpr qint64 kPatienceMs = 5000;
    if (answers_.empty() || shownFor_.elapsed() > kPatienceMs) {
        unexpected_.append(Describe(dialog));
        if (auto* d = qobject_cast<QDialog*>(dialog)) {
            d->reject();
        } else {
            dialog->close();
        }
        // Forgetting the dialog means that, if the widget stays up, the next tick logs it again as
        // a new one.
        current_ = nullptr;
        return;
    }
    // The answer may run a nested event loop of its own; it is taken off
    // the queue first.
    Answer answer = answers_.front();
    answers_.pop_front();
    if (!answer(dialog)) {
        // Put back at the front, not the back, so the queue keeps its order. shownFor_ keeps
        // running meanwhile, so the patience limit still applies.
        answers_.push_front(answer);
        return;
    }
    current_ = nullptr;
}

void DialogAnswerer::ClickOk() {
    Expect([](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box) return false;
        box->button(QMessageBox::Ok)->click();
        return true;
    });
}

void DialogAnswerer::AnswerText(std::optional<QString> text, QStringList* shown) {
    Expect([text, shown](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        if (!input) return false;
        if (shown) shown->append(input->textValue());
        if (text) {
            input->setTextValue(*text);
            input->accept();
        } else {
            input->reject();
        }
        return true;
    });
}

void DialogAnswerer::ChooseMenuItem(int item) {
    Expect([item](QWidget* dialog) {
        auto* menu = qobject_cast<QMenu*>(dialog);
        if (!menu) return false;
        // Item 0, or a number beyond the menu's actions, closes the menu and still counts as
        // answered. With three actions, item 3 selects actions().at(2).
        if (item <= 0 || item > menu->actions().size()) {
            menu->close();
            return true;
        }
        menu->setActiveAction(menu->actions().at(item - 1));
        QTest::keyClick(menu, Qt::Key_Return);
        return true;
    });
}

void DialogAnswerer::ChooseFile(const QString& path) {
    Expect([path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files) return false;
        if (path.isEmpty()) {
            // An empty path cancels the dialog.
            files->reject();
        } else {
            files->selectFile(path);
            QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
        }
        return true;
    });
}

void DialogAnswerer::AnswerYesNo(bool yes) {
    AnswerButton(yes ? QMessageBox::Yes : QMessageBox::No);
}

void DialogAnswerer::AnswerButton(QMessageBox::StandardButton button) {
    Expect([button](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // A message box without the wanted button is left for a later tick, so a question that
        // never offers that button ends as unexpected once the patience runs out.
        if (!box || !box->button(button)) return false;
        box->button(button)->click();
        return true;
    });
}

} // namespace orb::ui::testing
