// The one game the editor edits: its locations in the game's order (the
// order of the location list), the declarations, the password, the file it
// is saved to and the unsaved-changes flag. The windows only show and edit
// it; they learn of changes through DocumentObserver.
//
// Every location carries an identity of its own for as long as the document
// lives (LocationId). Windows, commands and the undo history refer to a
// location by it, never by its name: old games, merges and imports bring
// locations of equal names, or of names that differ only in letter case, and
// each of them is still a location of its own. Entry 0 is the game's first
// location and is never renamed, deleted or moved.
//
// The edits below are the building blocks of the undo history: each one is
// undone exactly by another (InsertLocations by RemoveLocations, InsertAction
// by TakeAction, SetText by SetText, ...). None of them touches the
// unsaved-changes flag, which follows the history.
#pragma once

#include "gamefile/game_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiln {

using gamefile::kActionSlots;
using gamefile::Location;
using gamefile::LocationAction;

inline constexpr int kNoIndex = -1;

using LocationId = std::uint32_t;
inline constexpr LocationId kNoLocation = 0;

// The texts the author types into.
enum class TextField { Declarations, Description, Visit, Reaction };

// One text of the document: the declarations, or a text of a location (the
// code of action `slot` for Reaction).
struct TextPlace {
    TextField field = TextField::Declarations;
    LocationId location = kNoLocation;
    int slot = 0;
    bool operator==(const TextPlace&) const = default;
};

// A whole document as it is replaced and restored.
struct DocumentContent {
    std::vector<Location> locations;
    // The identities of the locations; empty gives them new ones.
    std::vector<LocationId> ids;
    std::string declarations;
    std::string password{gamefile::kNoPassword}; // plain, "No" when none
    std::filesystem::path filePath;
    // Never saved to or opened from a file of its own ("NoName.gam" of a new
    // game, an import): saving it must not overwrite a file it finds there.
    bool untitled = true;
};

// Why the whole document was replaced: a fresh one (new, open, recovery)
// starts a new undo history; an edit (an import, or undoing one) is a step of
// the history.
enum class Replacement { Fresh, Edit };

// What the windows hear of the document. Every call comes after the change.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // The whole document was replaced: rebuild every view from scratch.
    virtual void DocumentReplaced(Replacement /*why*/) {}
    // Locations were added, removed, renamed or moved.
    virtual void ListChanged() {}
    // The texts and actions of one location changed at once (paste, clear,
    // the action commands): reload its window.
    virtual void LocationChanged(LocationId /*location*/) {}
    // One text changed (typing, or undoing it).
    virtual void TextChanged(const TextPlace& /*place*/) {}
    virtual void ModifiedChanged(bool /*modified*/) {}
};

// The sizes the statistics and the copy and clear commands go by: lengths of
// the description, the on-visit code and every named action (its name and its
// code). The location's name does not count.
struct LocationMeasure {
    size_t size = 0;
    int namedActions = 0;
    int actionsWithoutCode = 0; // named actions whose code has no visible text
};

LocationMeasure MeasureLocation(const Location& location);

// True when the text holds a character whose code is above 32.
bool HasVisibleText(std::string_view text);

// The actions a location window lists: the slots before the first empty name.
int ActionCount(const Location& location);

// The first listed action whose name equals `name` ignoring case, skipping
// `excluded`; kNoIndex when there is none.
int FindActionIndex(const Location& location, std::string_view name, int excluded = kNoIndex);

// A location name as the user typed it, without the blanks around it.
std::string TrimName(std::string_view typed);

// A location with nothing but its name.
Location EmptyLocation(std::string_view name);

class GameDocument {
public:
    // The template of a new game: one location "Начало", no password, no
    // declarations, saved as "NoName.gam" in the current folder.
    GameDocument();
    GameDocument(const GameDocument&) = delete;
    GameDocument& operator=(const GameDocument&) = delete;

    void AddObserver(DocumentObserver* observer);
    void RemoveObserver(DocumentObserver* observer);

    // --- Whole documents. A fresh replacement counts as unchanged; an edit
    // leaves the flag to the history. The copied location survives both.
    void Replace(DocumentContent content, Replacement why = Replacement::Fresh);
    DocumentContent Content() const;
    // The content of the new-game template (its path: "NoName.gam" in the
    // current folder).
    static DocumentContent NewGameContent();

    // --- The locations, in the game's order.
    const std::vector<Location>& Locations() const { return locations_; }
    size_t LocationCount() const { return locations_.size(); }
    // kNoLocation for an index out of range.
    LocationId IdAt(int index) const;
    // kNoIndex once the location is gone.
    int IndexOf(LocationId id) const;
    // nullptr once the location is gone.
    const Location* Find(LocationId id) const;
    // The first location whose name equals `name` ignoring case, skipping
    // `excluded`; kNoIndex when there is none.
    int FindLocationIndex(std::string_view name, int excluded = kNoIndex) const;
    // How the list and the questions show a location: its name, and where
    // other locations have the same name ignoring case, " (k из n)" telling
    // them apart in list order.
    std::string EntryText(int index) const;
    std::vector<std::string> EntryTexts() const;
    std::vector<LocationId> Order() const { return ids_; }

    // --- Edits of locations.
    // Inserts locations before `index` (the end for LocationCount()), with
    // the identities given or, for an empty `ids`, new ones; returns theirs.
    std::vector<LocationId> InsertLocations(int index, std::vector<Location> locations,
                                            const std::vector<LocationId>& ids = {});
    // Removes the locations; returns them in the order of `ids`.
    std::vector<Location> RemoveLocations(const std::vector<LocationId>& ids);
    void SetName(LocationId id, std::string_view name);
    // Replaces the texts and actions, keeping the name.
    void SetContent(LocationId id, const Location& content);
    // Puts the locations into this order: all of them, the first one first.
    // False (and nothing changes) for any other list.
    bool SetOrder(const std::vector<LocationId>& order);

    // --- Texts.
    // An empty text for a place that does not exist.
    const std::string& Text(const TextPlace& place) const;
    void SetText(const TextPlace& place, std::string_view text);
    const std::string& Declarations() const { return declarations_; }
    void SetDeclarations(std::string_view text) { SetText({TextField::Declarations}, text); }

    // --- Edits of actions (slots 0..19).
    void SetAction(LocationId id, int slot, const LocationAction& action);
    // Inserts before `slot`: the later slots move down, the last one drops.
    void InsertAction(LocationId id, int slot, const LocationAction& action);
    // Removes a slot: the later slots move up, the last one is emptied.
    LocationAction TakeAction(LocationId id, int slot);
    void SwapActions(LocationId id, int slot, int otherSlot);

    // --- The location "Копировать" keeps for "Вставить" (not an edit).
    bool CopyLocation(int index);
    bool HasCopiedLocation() const { return copied_.has_value(); }
    const std::optional<Location>& CopiedLocation() const { return copied_; }

    const std::string& Password() const { return password_; } // "No" when none
    void SetPassword(std::string_view password) { password_ = password; }
    const std::filesystem::path& FilePath() const { return filePath_; }
    void SetFilePath(const std::filesystem::path& path) { filePath_ = path; }
    bool Untitled() const { return untitled_; }
    void SetUntitled(bool untitled) { untitled_ = untitled; }

    bool Modified() const { return modified_; }
    void SetModified(bool modified);
    void MarkModified() { SetModified(true); }

private:
    template <typename Call>
    void Notify(Call call);
    Location* Mutable(LocationId id);
    LocationAction* MutableAction(LocationId id, int slot);
    // The text at a place of a document, const or not; nullptr for none.
    template <typename Document>
    static auto* TextOf(Document& document, const TextPlace& place);
    LocationId NewId() { return ++lastId_; }

    std::vector<Location> locations_;
    std::vector<LocationId> ids_; // ids_[i] is the identity of locations_[i]
    LocationId lastId_ = kNoLocation;
    std::string declarations_;
    std::string password_;
    std::filesystem::path filePath_;
    bool untitled_ = true;
    bool modified_ = false;
    std::optional<Location> copied_;
    std::vector<DocumentObserver*> observers_;
};

} // namespace kiln
