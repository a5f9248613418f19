// The player's named objects as the script engine's code sees them: the
// panes' and the command line's texts, the two lists with their items and
// selection, and the dialogs.
#include "gamefile/cp1251.h"
#include "player/language/script_error.h"
#include "player/world/world.h"

namespace orb {
namespace {

Pane* PaneNamed(World& world, std::string_view object) {
    if (object == "txtmain") return &world.mainPane;
    if (object == "txtuser") return &world.extraPane;
    return nullptr;
}

// The items and selection of one of the two lists.
struct ListView {
    const std::vector<std::string>& items;
    int selected;
};

std::optional<ListView> ListNamed(World& world, std::string_view object) {
    if (object == "objects") return ListView{world.objects.items, world.objects.selected};
    if (object == "actions") return ListView{world.actions.captions, world.actions.selected};
    return std::nullopt;
}

// A method that returns nothing. (Built in place: GCC 12 sees a moved-from
// empty value as uninitialised.)
std::optional<Value> Done() {
    return std::optional<Value>(std::in_place);
}

int32_t Index(const std::vector<Value>& arguments) {
    if (arguments.size() != 1) Raise(kErrInvalidCall);
    return ToInteger(arguments[0]);
}

} // namespace

std::optional<Value> World::GetMember(std::string_view object, std::string_view member,
                                      const std::vector<Value>& arguments) {
    if (Pane* pane = PaneNamed(*this, object); pane && member == "text") {
        return Value::String(pane->Text());
    }
    if (object == "usrtext" && member == "text") return Value::String(commandLine);
    if (object == "btnok" && member == "caption") return Value::String("OK");
    if (std::optional<ListView> list = ListNamed(*this, object)) {
        const std::vector<std::string>& items = list->items;
        int selected = list->selected;
        if (member == "listcount") return Value::Integer(static_cast<int32_t>(items.size()));
        if (member == "listindex") return Value::Integer(selected);
        if (member == "text") {
            return Value::String(selected >= 0 ? items[static_cast<size_t>(selected)] : "");
        }
        if (member == "list") {
            int32_t i = Index(arguments);
            if (i < 0 || i >= static_cast<int32_t>(items.size())) return Value::String("");
            return Value::String(items[static_cast<size_t>(i)]);
        }
    }
    if (object == "objects" && member == "additem" && !arguments.empty()) {
        objects.Add(ToText(arguments[0]));
        return Done();
    }
    if (object == "objects" && member == "removeitem") {
        int32_t i = Index(arguments);
        if (i < 0 || i >= objects.Count()) Raise(kErrInvalidCall);
        objects.RemoveAt(i);
        return Done();
    }
    if (object == "objects" && member == "clear") {
        objects.Clear();
        return Done();
    }
    return std::nullopt;
}

bool World::PutMember(std::string_view object, std::string_view member, const std::vector<Value>&,
                      const Value& value) {
    if (Pane* pane = PaneNamed(*this, object); pane && member == "text") {
        pane->Replace(ToText(value));
        return true;
    }
    if (object == "usrtext" && member == "text") {
        commandLine = ToText(value);
        return true;
    }
    if (ListNamed(*this, object) && member == "listindex") {
        int32_t index = ToInteger(value);
        if (object == "objects") {
            objects.Select(index);
        } else {
            actions.selected = index >= 0 && index < actions.Count() ? index : -1;
        }
        return true;
    }
    return false;
}

bool World::ScriptMessage(const std::string& text, const std::string& title, bool question) {
    if (question) return frontend.AskYesNo(text, title);
    frontend.ShowMessage(text, title, MessageIcon::Information);
    return true;
}

std::optional<std::string> World::ScriptInput(const std::string& prompt, const std::string& title,
                                              const std::string& initial) {
    return frontend.AskText(prompt, title, initial);
}

bool World::ScriptMayGoOn() {
    frontend.Heartbeat();
    return !Stopping();
}

} // namespace orb
