/*
 * Implements the instances of script-defined classes and how their last reference is handed back.
 * The Release deleter holds the interpreter's registry weakly. While that registry is alive, a
 * released object is only queued in its released list, and it is deleted at once only when the
 * registry is gone. Make registers each new instance with that deleter, and Revive wraps an
 * already released instance in a new shared_ptr with the same deleter. Fields sit in a vector
 * parallel to the class definition's field list, and member calls, Let and Set go back to the
 * owning interpreter.
 */
#include "player/script/vbs_classes.h"

#include "player/script/vbs_errors.h"
#include "player/script/vbs_interpreter.h"

namespace orb::vbs {

void Release::operator()(Object* object) const {
    // Queuing instead of deleting leaves the interpreter to free the object later, between
    // statements.
    if (auto alive = registry.lock()) {
        alive->released.push_back(object);
    } else {
        delete object;
    }
}

ClassInstance::ClassInstance(Interpreter& in, ClassPtr def,
                             const std::shared_ptr<ObjectRegistry>& registry)
    : generation(registry->generation), in_(in), def_(std::move(def)), registry_(registry) {
    for (const ClassField& field : def_->fields) {
        if (!field.isArray) {
            fields_.emplace_back();
            continue;
        }
        ArrayData array = in_.SizedArray(field.bounds);
        // Only a field declared with bounds gets a fixed array; one declared without bounds gets
        // an array that is not fixed.
        array.fixed = !field.bounds.empty();
        fields_.push_back(Variant::Array(std::move(array)));
    }
}

std::shared_ptr<ClassInstance>
ClassInstance::Make(Interpreter& in, ClassPtr def,
                    const std::shared_ptr<ObjectRegistry>& registry) {
    return Registered(registry, std::make_unique<ClassInstance>(in, std::move(def), registry));
}

std::shared_ptr<ClassInstance> ClassInstance::Revive(ClassInstance* instance) {
    return std::shared_ptr<ClassInstance>(instance, Release{instance->registry_});
}

Variant* ClassInstance::Field(const std::string& name, bool inside) {
    for (size_t i = 0; i < def_->fields.size(); ++i) {
        const ClassField& field = def_->fields[i];
        // A private field asked for from outside gives nullptr, the same as a missing name.
        if (field.name == name) return inside || field.isPublic ? &fields_[i] : nullptr;
    }
    return nullptr;
}

std::vector<Variant> ClassInstance::TakeContents() {
    std::vector<Variant> taken;
    taken.swap(fields_);
    // Each value is taken and an Empty is left in its place, so field indexes still match the
    // definition.
    fields_.resize(taken.size());
    return taken;
}

Variant ClassInstance::Call(const std::string& member, Arguments& arguments) {
    return in_.CallMember(*this, member, arguments);
}

void ClassInstance::Let(const std::string& member, Arguments& arguments, const Variant& value) {
    in_.LetMember(*this, member, arguments, value, false);
}

void ClassInstance::SetReference(const std::string& member, Arguments& arguments,
                                 const Variant& value) {
    // The last flag tells the interpreter that this is a Set of an object reference rather than a
    // Let of a value.
    in_.LetMember(*this, member, arguments, value, true);
}

} // namespace orb::vbs
