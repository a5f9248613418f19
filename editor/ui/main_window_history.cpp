// The main window's side of the undo history, the modified mark and the
// autosave: the mark is the history's clean state, and unsaved changes are
// kept for recovery a few seconds after they are made.
#include "editor/document/texts.h"
#include "editor/document/work_files.h"
#include "editor/ui/main_window.h"
#include "editor/ui/qt_text.h"

#include <QFile>

namespace kiln::ui {
namespace {

// How long after a change the autosave writes it: a crash loses no more.
constexpr int kAutosaveDelayMs = 2000;

} // namespace

void MainWindow::ConnectHistory() {
    // The modified mark is the history's clean state; a save makes the
    // current step the clean one (ModifiedChanged).
    connect(&history_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { document_.SetModified(!clean); });
    connect(&history_, &QUndoStack::indexChanged, this, [this] {
        AutosaveSoon();
        UpdateMenus();
    });
    autosaveSoon_.setSingleShot(true);
    autosaveSoon_.setInterval(kAutosaveDelayMs);
    connect(&autosaveSoon_, &QTimer::timeout, this, &MainWindow::AutosaveNow);
}

void MainWindow::ModifiedChanged(bool modified) {
    if (modified == history_.isClean()) {
        if (modified) {
            history_.resetClean();
        } else {
            history_.setClean();
        }
    }
    // Saved: the recovery file has nothing left to keep.
    if (modified) {
        AutosaveSoon();
    } else {
        autosaveSoon_.stop();
        recovery_.Clear();
    }
    UpdateTitle();
    UpdateMenus();
}

void MainWindow::AutosaveSoon() {
    // Not pushed back by further changes: while the author types on, the
    // file is still written every few seconds.
    if (settings_.autoSave && document_.Modified() && !autosaveSoon_.isActive()) {
        autosaveSoon_.start();
    }
}

void MainWindow::AutosaveNow() {
    if (!document_.Modified()) {
        recovery_.Clear();
        return;
    }
    if (recovery_.Save(document_)) {
        autosaveFailed_ = false;
    } else if (!autosaveFailed_) {
        // Told once, not at every change, until a write succeeds again.
        autosaveFailed_ = true;
        frontend_->ShowMessage(texts::kSaveFailed, texts::kErrorTitle, MessageIcon::Error);
    }
}

bool MainWindow::OfferRecovery() {
    for (const RecoverySession::Orphan& orphan : recovery_.Orphans()) {
        std::optional<DocumentContent> content = ReadRecoveryFile(orphan.file);
        if (!content) continue;
        std::string question = texts::RecoveryQuestion(
            FromQt(QFile::decodeName(content->filePath.c_str())),
            FromQt(orphan.written.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
        if (!frontend_->AskYesNo(question, texts::kRecoveryTitle)) {
            recovery_.Discard(orphan);
            continue;
        }
        document_.Replace(std::move(*content));
        // Recovered changes are unsaved changes, kept at once in this
        // editor's own recovery file before the old one goes.
        document_.MarkModified();
        AutosaveNow();
        recovery_.Discard(orphan);
        recovery_.Release();
        return true;
    }
    recovery_.Release();
    return false;
}

} // namespace kiln::ui
