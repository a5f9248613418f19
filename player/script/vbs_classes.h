// Instances of the classes scripts define. Their fields live in the
// instance; their members run in the interpreter that created them. An
// instance whose last reference is released is handed to that interpreter,
// which runs its Class_Terminate between statements and then frees it.
#pragma once

#include "player/script/vbs_ast.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_object.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace orb::vbs {

class Interpreter;
class ClassInstance;

// Objects that hold values alive at once; beyond it error 7.
inline constexpr size_t kMaxInstances = 1000000;

// The objects of one interpreter that can hold other values (instances of
// classes, dictionaries): those alive, so that a new game can free the ones
// that hold each other, and those whose last reference is gone, to be freed
// one after another between statements.
struct ObjectRegistry {
    std::unordered_set<Object*> alive;
    std::vector<Object*> released;
    uint64_t generation = 0; // instances of an older one run no Class_Terminate
};

// Hands a released object to its interpreter, or frees it when that is gone.
struct Release {
    std::weak_ptr<ObjectRegistry> registry;
    void operator()(Object* object) const;
};

// An object whose release goes through the registry; error 7 when too many
// are alive.
template <class T>
std::shared_ptr<T> Registered(const std::shared_ptr<ObjectRegistry>& registry,
                              std::unique_ptr<T> object) {
    if (registry->alive.size() >= kMaxInstances) Fail(kOutOfMemory);
    registry->alive.insert(object.get());
    return std::shared_ptr<T>(object.release(), Release{registry});
}

class ClassInstance final : public Object, public std::enable_shared_from_this<ClassInstance> {
public:
    ClassInstance(Interpreter& in, ClassPtr def, const std::shared_ptr<ObjectRegistry>& registry);

    // Makes an instance whose release goes through the registry.
    static std::shared_ptr<ClassInstance> Make(Interpreter& in, ClassPtr def,
                                               const std::shared_ptr<ObjectRegistry>& registry);
    // A new reference to an instance whose last one was released.
    static std::shared_ptr<ClassInstance> Revive(ClassInstance* instance);

    const ClassDef& def() const { return *def_; }
    // The field of that name, or nullptr; private ones only from inside.
    Variant* Field(const std::string& name, bool inside);

    std::string ClassName() const override { return def_->spelling; }
    Variant Call(const std::string& member, Arguments& arguments) override;
    void Let(const std::string& member, Arguments& arguments, const Variant& value) override;
    void SetReference(const std::string& member, Arguments& arguments,
                      const Variant& value) override;
    std::vector<Variant> TakeContents() override;

    uint64_t generation = 0;
    bool terminated = false;

private:
    Interpreter& in_;
    ClassPtr def_;
    std::weak_ptr<ObjectRegistry> registry_;
    std::vector<Variant> fields_;
};

} // namespace orb::vbs
