// The one game the editor edits: its location table, the order of the
// location list, the declarations, the password and the unsaved-changes flag.
// The windows only show and edit it; they learn of changes through
// DocumentObserver.
//
// The table and the list are kept apart on purpose. The list (the names in
// the order the author sees) is the game's order; deleting a location moves
// the table's last record into the hole, and sorting or dragging reorders only
// the list. SyncTableToList brings the table into list order before every
// save, export and rename. Entry 0 of the list is the game's first location
// and is never renamed, deleted or moved.
#pragma once

#include "gamefile/game_file.h"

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

// What the windows hear of the document. Every call comes after the change.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // The whole document was replaced (new, open, import, merge): rebuild
    // every view from scratch.
    virtual void DocumentReplaced() {}
    // Texts or actions of locations changed other than through the views'
    // own write-through edits: reload the open location windows.
    virtual void LocationsChanged() {}
    // Entries of the location list were added, removed, renamed or moved.
    virtual void ListChanged() {}
    virtual void LocationRenamed(const std::string& /*oldName*/, const std::string& /*newName*/) {}
    virtual void LocationRemoved(const std::string& /*name*/) {}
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

class GameDocument {
public:
    // The template of a new game: one location "Начало", no password, no
    // declarations, saved as "NoName.gam" in the current folder.
    GameDocument();

    void AddObserver(DocumentObserver* observer);
    void RemoveObserver(DocumentObserver* observer);

    // Replaces the whole document; the list follows the table's order and
    // the document counts as unchanged. The copied location survives.
    void Replace(std::vector<Location> locations, std::string_view declarations,
                 std::string_view password, const std::filesystem::path& filePath);
    // Appends locations to the table and the list (a merge); marks the
    // document modified.
    void AppendLocations(std::vector<Location> locations, std::string_view declarations);

    // --- The table, in its own order.
    const std::vector<Location>& Locations() const { return locations_; }
    size_t LocationCount() const { return locations_.size(); }
    // The first record whose name equals `name` ignoring case, skipping
    // `excluded`; kNoIndex when there is none.
    int FindLocationIndex(std::string_view name, int excluded = kNoIndex) const;
    // Brings the table into the order of the list.
    void SyncTableToList();
    // Grows the table by one empty record; the list is the caller's.
    void AppendLocation();
    // Copies the last record over the one named `name` and shrinks the
    // table; the list is the caller's, so the orders differ until the next
    // SyncTableToList.
    void RemoveLocation(std::string_view name);

    // --- The location list, the game's order.
    const std::vector<std::string>& List() const { return list_; }
    // The list entry equal to `name` ignoring case, as the list's own exact
    // search finds it; kNoIndex when there is none.
    int FindListEntry(std::string_view name) const;
    // The record of a list entry; kNoIndex for an entry out of range.
    int RecordOfEntry(int entry) const;

    // --- Write-through edits of the location windows. They do not mark the
    // document modified: typing does that (MarkModified), a refill does not.
    void SetDescription(int record, std::string_view text);
    void SetVisit(int record, std::string_view text);
    void SetReaction(int record, int slot, std::string_view text);
    void SetDeclarations(std::string_view text);

    // --- Location commands. Each marks the document modified when it
    // changes something and returns whether it did.
    // Adds a location at the end of the list and of the table; the caller has
    // checked the name.
    void AddLocation(std::string_view name);
    // Renames a list entry other than the first.
    bool RenameLocation(int entry, std::string_view newName);
    // Deletes a list entry other than the first.
    bool DeleteLocation(int entry);
    // Keeps a copy of a non-empty location for PasteLocation.
    bool CopyLocation(int entry);
    // Replaces a location by the copy, keeping its own name.
    bool PasteLocation(int entry);
    // Empties a non-empty location, keeping its name.
    bool ClearLocation(int entry);
    // Sorts the list behind its first entry by the characters' codes.
    bool SortList();
    // Swaps two list entries, both other than the first (dragging).
    bool SwapListEntries(int source, int target);

    // --- Action commands on a record's listed actions.
    bool AddAction(int record, std::string_view name);
    bool RenameAction(int record, int slot, std::string_view name);
    bool DeleteAction(int record, int slot);
    bool SwapActions(int record, int slot, int otherSlot);

    const std::string& Declarations() const { return declarations_; }
    const std::string& Password() const { return password_; } // "No" when none
    void SetPassword(std::string_view password) { password_ = password; }
    const std::filesystem::path& FilePath() const { return filePath_; }
    void SetFilePath(const std::filesystem::path& path) { filePath_ = path; }

    bool Modified() const { return modified_; }
    void SetModified(bool modified);
    void MarkModified() { SetModified(true); }

    bool HasCopiedLocation() const { return copied_.has_value(); }
    const std::optional<Location>& CopiedLocation() const { return copied_; }

private:
    template <typename Call>
    void Notify(Call call);
    // A record whose name equals exactly, else ignoring case, at or after
    // `from`: with names unique ignoring case this is FindLocationIndex, and
    // games written elsewhere with names that differ only in case still keep
    // their order.
    int FindRecordFrom(std::string_view name, size_t from) const;
    bool ValidEntry(int entry) const;
    bool ValidSlot(int record, int slot) const;

    std::vector<Location> locations_;
    std::vector<std::string> list_;
    std::string declarations_;
    std::string password_;
    std::filesystem::path filePath_;
    bool modified_ = false;
    std::optional<Location> copied_;
    std::vector<DocumentObserver*> observers_;
};

} // namespace kiln
