#include "player/world/actions.h"

#include "gamefile/cp1251.h"
#include "player/language/evaluator.h"
#include "player/language/prepared_code.h"
#include "player/language/scanning.h"
#include "player/world/world.h"

namespace orb {

int ActionList::Find(std::string_view caption) const {
    for (size_t i = 0; i < captions.size(); ++i) {
        if (gamefile::EqualsIgnoreCase(captions[i], caption)) return static_cast<int>(i);
    }
    return -1;
}

void ActionList::Append(std::string caption, std::string code) {
    codes[captions.size()] = std::move(code);
    captions.push_back(std::move(caption));
    ++revision;
}

void ActionList::Clear() {
    captions.clear();
    codes = {};
    selected = -1;
    ++revision;
}

const std::string& ActionList::SelectedCaption() const {
    static const std::string none;
    return selected >= 0 && selected < Count() ? captions[static_cast<size_t>(selected)] : none;
}

void AddAction(World& world, const PreparedStatement& statement) {
    const std::optional<HeadForm>& form = statement.head;
    if (!form) Raise(kErrNoColon);
    Value caption = Evaluate(world.in, statement.expression, statement.expressionLink);
    if (!world.in.lastResultIsString) Raise(kErrNeedString);
    ActionList& actions = world.actions;
    if (actions.Find(caption.string()) >= 0) return;
    if (actions.Count() == kMaxActions) Raise(kErrCannotAddAction);
    actions.Append(caption.string(), std::string(form->body));
}

void DeleteAction(World& world, const PreparedStatement& statement) {
    Value caption = Evaluate(world.in, statement.expression, statement.expressionLink);
    if (!world.in.lastResultIsString) Raise(kErrNeedString);
    ActionList& actions = world.actions;
    int i = actions.Find(caption.string());
    if (i < 0) return;
    // The codes after it move up; the last slot keeps its old text.
    for (int k = i; k + 1 < actions.Count(); ++k) {
        actions.codes[static_cast<size_t>(k)] = actions.codes[static_cast<size_t>(k + 1)];
    }
    actions.captions.erase(actions.captions.begin() + i);
    if (actions.selected == i) {
        actions.selected = -1;
    } else if (actions.selected > i) {
        --actions.selected;
    }
    ++actions.revision;
}

} // namespace orb
