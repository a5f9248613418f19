/*
 * Shows and edits one location of the document in a window that observes the document. Typing in
 * the three text boxes becomes TypingCommands pushed on the shared undo stack. Changes reported
 * back through TextChanged, LocationChanged and ListChanged update the controls, except the box
 * that is typing, which already shows its text. Reload refills every control from the document.
 * Close marks the window closed once, and after that every handler ignores the document. The
 * location is held by id, so the window keeps showing it however the list is reordered.
 */
#include "editor/ui/location_window.h"

#include "editor/ui/code_edit.h"
#include "editor/ui/edit_commands.h"
#include "editor/ui/editor_settings.h"
#include "editor/ui/location_layout.h"
#include "editor/ui/qt_text.h"
#include "editor/ui/swap_list.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QUndoStack>

namespace kiln::ui {

// Clears bold and italic and sets a typewriter style hint, so a missing font face falls back to a
// fixed-width one.
QFont EditorFont(const EditorSettings& settings) {
    QFont font(settings.fontName, settings.fontSize);
    font.setBold(false);
    font.setItalic(false);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// Registers as an observer only after the controls exist, because the handlers use them. The
// destructor removes the window again, so the document must outlive it.
LocationWindow::LocationWindow(GameDocument& document, const EditorSettings& settings,
                               LocationId location, QUndoStack& history, QWidget* parent)
    : QWidget(parent), document_(document), settings_(settings), location_(location),
      history_(history) {
    setObjectName(QStringLiteral("frmLocation"));
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    UpdateCaption();
    document_.AddObserver(this);
}

LocationWindow::~LocationWindow() {
    document_.RemoveObserver(this);
}

void LocationWindow::CreateControls() {
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // Each box is wired through ConnectBox with the field it edits, so Typed knows where its text
    // belongs.
    auto box = [this](const char* name, const QString& tip, TextField field) {
        auto* b = new CodeEdit(settings_, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        ConnectBox(b, field);
        return b;
    };
    lblDescription_ = label("lblDescription", QStringLiteral("Описание локации:"));
    txtDescription_ =
        box("txtDescription", QStringLiteral("Этот текст будет виден при посещении локации"),
            TextField::Description);
    lblVisit_ = label("lblVisit", QStringLiteral("Выполнить при посещении:"));
    txtVisit_ = box("txtVisit", QStringLiteral("Код локации"), TextField::Visit);
    lblActions_ = label("lblActions", QStringLiteral("Действия на локации:"));
    lstActions_ = new SwapList(this);
    lstActions_->setObjectName(QStringLiteral("lstActions"));
    lstActions_->setToolTip(QStringLiteral("Действия на локации"));
    txtActionReaction_ =
        box("txtActionReaction", QStringLiteral("Код выбранного действия"), TextField::Reaction);
    // Each label names its box for a screen reader; the tips describe them.
    lblDescription_->setBuddy(txtDescription_);
    lblVisit_->setBuddy(txtVisit_);
    lblActions_->setBuddy(lstActions_);
    lstActions_->setAccessibleName(tr("Действия на локации"));
    txtActionReaction_->setAccessibleName(tr("Код выбранного действия"));
    for (QWidget* control : std::initializer_list<QWidget*>{txtDescription_, txtVisit_, lstActions_,
                                                            txtActionReaction_}) {
        control->setAccessibleDescription(control->toolTip());
    }
    setTabOrder(txtDescription_, txtVisit_);
    setTabOrder(txtVisit_, lstActions_);
    setTabOrder(lstActions_, txtActionReaction_);

    // User selection in the list shows that action's code; SelectAction and Reload block this
    // signal and show the code themselves.
    connect(lstActions_, &QListWidget::currentRowChanged, this, [this] { ShowSelectedReaction(); });
    connect(lstActions_, &SwapList::ContextRequested, this, &LocationWindow::ActionsMenuRequested);
    connect(lstActions_, &SwapList::DeleteReleased, this, &LocationWindow::DeleteActionRequested);
    connect(lstActions_, &SwapList::EscapePressed, this, &LocationWindow::EscapePressed);
    // A drop onto its own row is ignored; any other drop is only requested, not carried out here.
    connect(lstActions_, &SwapList::SwapRequested, this, [this](int source, int target) {
        if (source != target) emit SwapActionsRequested(source, target);
    });
}

void LocationWindow::ConnectBox(CodeEdit* box, TextField field) {
    connect(box, &CodeEdit::Edited, this,
            [this, field](const QString& text) { Typed(field, text); });
    connect(box, &CodeEdit::TextMenuRequested, this, &LocationWindow::TextMenuRequested);
    connect(box, &CodeEdit::EscapePressed, this, &LocationWindow::EscapePressed);
    connect(box, &CodeEdit::MouseOverPosition, this,
            [this, box](int pos) { emit MouseOverPosition(box, pos); });
}

// Ignores typing once the window is closed or the location is gone. The action box also needs a
// selected row and an enabled box, so text shown while no action applies never reaches one.
void LocationWindow::Typed(TextField field, const QString& text) {
    if (!open_ || !document_.Find(location_)) return;
    TextPlace place{field, location_, 0};
    CodeEdit* box = txtDescription_;
    if (field == TextField::Visit) box = txtVisit_;
    if (field == TextField::Reaction) {
        place.slot = SelectedAction();
        box = txtActionReaction_;
        // A slot of -1 means no action is selected.
        if (place.slot < 0 || !box->isEnabled()) return;
    }
    // The box shows the text already: it is not told again.
    typingIn_ = box;
    // typingIn_ is set only around the push, so a TextChanged for this box arriving during it does
    // not rewrite the box. The box's typing run lets consecutive keystrokes merge into one step.
    history_.push(new TypingCommand(document_, place, FromQt(text), box->TypingRun()));
    typingIn_ = nullptr;
}

// Gives kNoIndex once the window is closed; otherwise the location's current position, which moves
// as the list is reordered.
int LocationWindow::Index() const {
    return open_ ? document_.IndexOf(location_) : kNoIndex;
}

// Sets the title only when it differs, so repeated list notifications do not retitle the window
// each time.
void LocationWindow::UpdateCaption() {
    QString caption = ToQt(document_.EntryText(document_.IndexOf(location_)));
    if (caption != windowTitle()) setWindowTitle(caption);
}

// Reads the selected action before the list is cleared. After the refill the old row is selected
// again if it is still in range, otherwise the first row is: with action 4 selected and 3 actions
// left, action 0 becomes selected. The list is filled with its signals blocked, so clearing it
// shows no code midway.
void LocationWindow::Reload() {
    const kiln::Location* location = document_.Find(location_);
    if (!open_ || !location) return;
    QFont font = EditorFont(settings_);
    for (CodeEdit* box : {txtDescription_, txtVisit_, txtActionReaction_})
        box->ApplyFont(font);
    lstActions_->setFont(font);
    txtDescription_->SetText(ToQt(location->description));
    txtVisit_->SetText(ToQt(location->visit));
    int selected = SelectedAction();
    {
        QSignalBlocker blocker(lstActions_);
        lstActions_->clear();
        for (int slot = 0; slot < kiln::ActionCount(*location); ++slot)
            lstActions_->addItem(ToQt(location->actions[static_cast<size_t>(slot)].name));
    }
    int count = lstActions_->count();
    EnableReactionBox(count > 0);
    if (count > 0) SelectAction(selected >= 0 && selected < count ? selected : 0);
    DoLayout();
    // Emitted even when the list is empty, so listeners learn the selection is gone.
    emit ActionSelectionChanged();
}

void LocationWindow::EnableReactionBox(bool enabled) {
    // Emptying the box is a refill: it never writes into an action.
    if (!enabled) txtActionReaction_->SetText(QString());
    txtActionReaction_->setEnabled(enabled);
}

// Does nothing for a slot out of range. Otherwise it sets the row with signals blocked and shows
// the code directly, so ShowSelectedReaction runs only once.
void LocationWindow::SelectAction(int slot) {
    if (slot < 0 || slot >= lstActions_->count()) return;
    {
        QSignalBlocker blocker(lstActions_);
        lstActions_->setCurrentRow(slot);
    }
    ShowSelectedReaction();
}

void LocationWindow::ShowSelectedReaction() {
    const kiln::Location* location = document_.Find(location_);
    int slot = SelectedAction();
    // The slot indexes the actions; with no selection the box keeps what it shows.
    if (location && slot >= 0 && slot < kActionSlots) {
        txtActionReaction_->SetText(ToQt(location->actions[static_cast<size_t>(slot)].reaction));
    }
    emit ActionSelectionChanged();
}

int LocationWindow::SelectedAction() const {
    return lstActions_->currentRow();
}

int LocationWindow::ActionCount() const {
    return lstActions_->count();
}

// Returns the box that has focus in this window, or null when focus is on the action list or on
// nothing.
CodeEdit* LocationWindow::ActiveBox() const {
    QWidget* focus = focusWidget();
    for (CodeEdit* box : {txtDescription_, txtVisit_, txtActionReaction_}) {
        if (focus == box) return box;
    }
    return nullptr;
}

// Lays out by hand from the window size; the description label's size hint gives the height used
// for all three labels.
void LocationWindow::DoLayout() {
    LocationLayout layout =
        ComputeLocationLayout(size(), settings_.locationWidth, settings_.locationHeight,
                              lblDescription_->sizeHint().height());
    lblDescription_->setGeometry(layout.descriptionLabel);
    txtDescription_->setGeometry(layout.description);
    lblVisit_->setGeometry(layout.visitLabel);
    txtVisit_->setGeometry(layout.visit);
    lblActions_->setGeometry(layout.actionsLabel);
    lstActions_->setGeometry(layout.actions);
    txtActionReaction_->setGeometry(layout.reaction);
}

void LocationWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    DoLayout();
}

// Closes on any replacement, whatever the new content holds.
void LocationWindow::DocumentReplaced(Replacement) {
    Close();
}

// A location removed from the list closes its window; otherwise only its entry text, and so its
// title, may have changed.
void LocationWindow::ListChanged() {
    if (!open_) return;
    if (!document_.Find(location_)) {
        Close();
        return;
    }
    UpdateCaption();
}

void LocationWindow::LocationChanged(LocationId location) {
    if (open_ && location == location_) Reload();
}

// Changes to other locations are ignored.
void LocationWindow::TextChanged(const TextPlace& place) {
    if (!open_ || place.location != location_) return;
    CodeEdit* box = nullptr;
    switch (place.field) {
    case TextField::Description:
        box = txtDescription_;
        break;
    case TextField::Visit:
        box = txtVisit_;
        break;
    case TextField::Reaction:
        // The code of another action shows by selecting that action.
        if (place.slot != SelectedAction()) {
            SelectAction(place.slot);
            return;
        }
        box = txtActionReaction_;
        break;
    // Declarations have no box in a location window.
    case TextField::Declarations:
        return;
    }
    // Skips the box being typed in; any other box, or this one when the change comes from undo or
    // elsewhere, shows the new text.
    if (box != typingIn_) box->ShowChange(ToQt(document_.Text(place)));
}

// Clears open_ first, so every handler becomes a no-op and a second Close returns at once.
void LocationWindow::Close() {
    if (!open_) return;
    open_ = false;
    // Deleted later: the document may still be telling its observers.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Inside an MDI frame the frame is closed and takes this widget with it; a window without
        // one closes itself.
        frame->close();
    } else {
        close();
    }
}

} // namespace kiln::ui
