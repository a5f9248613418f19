#include "editor/ui/location_window.h"

#include "editor/ui/code_edit.h"
#include "editor/ui/editor_settings.h"
#include "editor/ui/location_layout.h"
#include "editor/ui/qt_text.h"
#include "editor/ui/swap_list.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QSignalBlocker>

namespace kiln::ui {

QFont EditorFont(const EditorSettings& settings) {
    QFont font(settings.fontName, settings.fontSize);
    font.setBold(false);
    font.setItalic(false);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

LocationWindow::LocationWindow(GameDocument& document, const EditorSettings& settings,
                               std::string name, QWidget* parent)
    : QWidget(parent), document_(document), settings_(settings), name_(std::move(name)) {
    setObjectName(QStringLiteral("frmLocation"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQt(name_));
    CreateControls();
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
    auto box = [this](const char* name, const QString& tip) {
        auto* b = new CodeEdit(settings_, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        ConnectBox(b);
        return b;
    };
    lblDescription_ = label("lblDescription", QStringLiteral("Описание локации:"));
    txtDescription_ =
        box("txtDescription", QStringLiteral("Этот текст будет виден при посещении локации"));
    lblVisit_ = label("lblVisit", QStringLiteral("Выполнить при посещении:"));
    txtVisit_ = box("txtVisit", QStringLiteral("Код локации"));
    lblActions_ = label("lblActions", QStringLiteral("Действия на локации:"));
    lstActions_ = new SwapList(this);
    lstActions_->setObjectName(QStringLiteral("lstActions"));
    lstActions_->setToolTip(QStringLiteral("Действия на локации"));
    txtActionReaction_ = box("txtActionReaction", QStringLiteral("Код выбранного действия"));
    setTabOrder(txtDescription_, txtVisit_);
    setTabOrder(txtVisit_, lstActions_);
    setTabOrder(lstActions_, txtActionReaction_);

    connect(txtDescription_, &CodeEdit::Edited, this, [this](const QString& text) {
        int record = Record();
        if (record == kNoIndex) return;
        document_.SetDescription(record, FromQt(text));
        document_.MarkModified();
    });
    connect(txtVisit_, &CodeEdit::Edited, this, [this](const QString& text) {
        int record = Record();
        if (record == kNoIndex) return;
        document_.SetVisit(record, FromQt(text));
        document_.MarkModified();
    });
    connect(txtActionReaction_, &CodeEdit::Edited, this, [this](const QString& text) {
        int record = Record();
        int slot = SelectedAction();
        if (record == kNoIndex || slot < 0 || !txtActionReaction_->isEnabled()) return;
        document_.SetReaction(record, slot, FromQt(text));
        document_.MarkModified();
    });
    connect(lstActions_, &QListWidget::currentRowChanged, this, [this] { ShowSelectedReaction(); });
    connect(lstActions_, &SwapList::ContextRequested, this, &LocationWindow::ActionsMenuRequested);
    connect(lstActions_, &SwapList::DeleteReleased, this, &LocationWindow::DeleteSelectedAction);
    connect(lstActions_, &SwapList::EscapePressed, this, &LocationWindow::EscapePressed);
    connect(lstActions_, &SwapList::SwapRequested, this, [this](int source, int target) {
        int record = Record();
        if (record == kNoIndex || source == target) return;
        if (document_.SwapActions(record, source, target)) SelectAction(target);
    });
}

void LocationWindow::ConnectBox(CodeEdit* box) {
    connect(box, &CodeEdit::TextMenuRequested, this, &LocationWindow::TextMenuRequested);
    connect(box, &CodeEdit::EscapePressed, this, &LocationWindow::EscapePressed);
    connect(box, &CodeEdit::MouseOverPosition, this,
            [this, box](int pos) { emit MouseOverPosition(box, pos); });
}

int LocationWindow::Record() const {
    return open_ ? document_.FindLocationIndex(name_) : kNoIndex;
}

void LocationWindow::Reload() {
    int record = Record();
    if (record == kNoIndex) return;
    const Location& location = document_.Locations()[static_cast<size_t>(record)];
    QFont font = EditorFont(settings_);
    for (CodeEdit* box : {txtDescription_, txtVisit_, txtActionReaction_})
        box->ApplyFont(font);
    lstActions_->setFont(font);
    txtDescription_->SetText(ToQt(location.description));
    txtVisit_->SetText(ToQt(location.visit));
    {
        QSignalBlocker blocker(lstActions_);
        lstActions_->clear();
        for (int slot = 0; slot < kiln::ActionCount(location); ++slot)
            lstActions_->addItem(ToQt(location.actions[static_cast<size_t>(slot)].name));
    }
    EnableReactionBox(lstActions_->count() > 0);
    if (lstActions_->count() > 0) SelectAction(0);
    DoLayout();
    emit ActionSelectionChanged();
}

void LocationWindow::EnableReactionBox(bool enabled) {
    // Emptying the box is a refill: it never writes into an action.
    if (!enabled) txtActionReaction_->SetText(QString());
    txtActionReaction_->setEnabled(enabled);
}

void LocationWindow::SelectAction(int slot) {
    if (slot < 0 || slot >= lstActions_->count()) return;
    {
        QSignalBlocker blocker(lstActions_);
        lstActions_->setCurrentRow(slot);
    }
    ShowSelectedReaction();
}

void LocationWindow::ShowSelectedReaction() {
    int record = Record();
    int slot = SelectedAction();
    if (record != kNoIndex && slot >= 0 && slot < kActionSlots) {
        const Location& location = document_.Locations()[static_cast<size_t>(record)];
        txtActionReaction_->SetText(ToQt(location.actions[static_cast<size_t>(slot)].reaction));
    }
    emit ActionSelectionChanged();
}

int LocationWindow::SelectedAction() const {
    return lstActions_->currentRow();
}

int LocationWindow::ActionCount() const {
    return lstActions_->count();
}

void LocationWindow::DeleteSelectedAction() {
    int record = Record();
    int slot = SelectedAction();
    if (record != kNoIndex && slot >= 0) document_.DeleteAction(record, slot);
}

CodeEdit* LocationWindow::ActiveBox() const {
    QWidget* focus = focusWidget();
    for (CodeEdit* box : {txtDescription_, txtVisit_, txtActionReaction_}) {
        if (focus == box) return box;
    }
    return nullptr;
}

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

void LocationWindow::LocationsChanged() {
    if (open_) Reload();
}

void LocationWindow::LocationRenamed(const std::string& oldName, const std::string& newName) {
    if (!open_ || name_ != oldName) return;
    name_ = newName;
    setWindowTitle(ToQt(name_));
}

void LocationWindow::LocationRemoved(const std::string& name) {
    if (open_ && name_ == name) Close();
}

void LocationWindow::DocumentReplaced() {
    Close();
}

void LocationWindow::Close() {
    if (!open_) return;
    open_ = false;
    // Deleted later: the document may still be telling its observers.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->close();
    } else {
        close();
    }
}

} // namespace kiln::ui
