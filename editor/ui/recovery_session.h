// This editor's autosave: the unsaved changes written into a recovery file
// of the user's data folder (never beside the program or into the game's
// folder), removed again when the changes are saved or the editor ends in
// order. A file left behind by an editor that crashed is offered at the next
// start. Every running editor holds a lock on its own file, so editors
// running side by side neither take over nor offer each other's changes.
#pragma once

#include "editor/document/game_document.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace kiln::ui {

class RecoverySession {
public:
    // A recovery file of an editor that is no longer running.
    struct Orphan {
        std::filesystem::path file;
        QDateTime written;
    };

    // `folder` empty: the "recovery" folder of the application's data folder.
    explicit RecoverySession(const QString& folder = QString());
    // The changes are gone with an orderly end: so is their file.
    ~RecoverySession();
    RecoverySession(const RecoverySession&) = delete;
    RecoverySession& operator=(const RecoverySession&) = delete;

    // The files of editors that ended without removing theirs, newest first.
    // They stay locked for this editor until Discard or Release.
    std::vector<Orphan> Orphans();
    // An orphan recovered or declined: its files go.
    void Discard(const Orphan& orphan);
    // The orphans not decided on stay for a later start.
    void Release();

    // Writes the document into this editor's file, claimed on first use.
    // False when it could not be written.
    bool Save(const GameDocument& document);
    // Removes this editor's file: there are no unsaved changes to keep.
    void Clear();
    // This editor's file; empty until the first Save.
    std::filesystem::path File() const { return file_; }

private:
    bool Claim();
    std::filesystem::path PathOf(const QString& name) const;

    QString folder_;
    std::filesystem::path file_;
    std::unique_ptr<QLockFile> lock_;
    std::map<std::filesystem::path, std::unique_ptr<QLockFile>> orphans_;
};

} // namespace kiln::ui
