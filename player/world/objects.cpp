#include "player/world/objects.h"

#include "gamefile/cp1251.h"
#include "player/language/evaluator.h"
#include "player/language/prepared_code.h"
#include "player/world/world.h"

namespace orb {

int ObjectList::Find(std::string_view name) const {
    for (size_t i = 0; i < items.size(); ++i) {
        if (gamefile::EqualsIgnoreCase(items[i], name)) return static_cast<int>(i);
    }
    return -1;
}

void ObjectList::Add(std::string name) {
    items.push_back(std::move(name));
    ++revision;
}

void ObjectList::RemoveAt(int index) {
    items.erase(items.begin() + index);
    if (selected == index) {
        selected = -1;
    } else if (selected > index) {
        --selected;
    }
    ++revision;
}

void ObjectList::Clear() {
    items.clear();
    selected = -1;
    ++revision;
}

void ObjectList::Select(int index) {
    selected = index >= 0 && index < Count() ? index : -1;
    ++revision;
}

const std::string& ObjectList::SelectedName() const {
    static const std::string none;
    return selected >= 0 && selected < Count() ? items[static_cast<size_t>(selected)] : none;
}

void InsertObject(World& world, const PreparedStatement& statement) {
    Value name = Evaluate(world.in, statement.expression, statement.expressionLink);
    if (!world.in.lastResultIsString) Raise(kErrNeedString);
    world.objects.Add(name.string());
}

void RemoveObject(World& world, const PreparedStatement& statement) {
    Value name = Evaluate(world.in, statement.expression, statement.expressionLink);
    if (!world.in.lastResultIsString) Raise(kErrNeedString);
    int i = world.objects.Find(name.string());
    if (i >= 0) world.objects.RemoveAt(i);
}

} // namespace orb
