/*
 * Copies the reflected values of one component into a flat list and writes them into another. Both
 * directions run the component's own Reflect, so the visiting order alone ties a value to its
 * field; names serve only the error message. Capture has to run first, and ApplyTo may then be
 * called for several targets because it leaves the list unchanged. When the target visits its
 * fields in a way that does not fit the list, writing stops there and the fields already written
 * keep their new values.
 */
#include "engine/reflect/FieldSnapshot.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

using Value = FieldSnapshot::Value;

// Appends every visited value to the snapshot.
class Capturer final : public Reflector {
public:
    using Reflector::Field;
    explicit Capturer(std::vector<Value>& out) : out_(out) {}

    void Field(const char*, bool& v, FieldFlags) override { out_.emplace_back(v); }
    void Field(const char*, int& v, FieldFlags) override { out_.emplace_back(v); }
    void Field(const char*, float& v, FieldFlags) override { out_.emplace_back(v); }
    void Field(const char*, std::string& v, FieldFlags) override { out_.emplace_back(v); }
    void Field(const char*, glm::vec2& v, FieldFlags) override { out_.emplace_back(v); }
    void Field(const char*, glm::vec3& v, FieldFlags) override { out_.emplace_back(v); }
    void Field(const char*, glm::vec4& v, FieldFlags) override { out_.emplace_back(v); }
    void Field(const char*, Color& v, FieldFlags) override { out_.emplace_back(v); }

protected:
    // The pointer is stored as it is; redirecting it to a copy waits until the values are applied,
    // when the object map is known.
    void ObjectReference(const char*, ObjectRefField& field, FieldFlags) override { out_.emplace_back(field.current); }
    void AssetReference(const char*, AssetRefField& field, FieldFlags) override { out_.emplace_back(field.current); }
    bool BeginArray(const char*, size_t& size, FieldFlags) override {
        // The count goes in ahead of the elements so that the Applier can size its array before
        // visiting them. Having its own type keeps it from being taken for an int field.
        out_.emplace_back(FieldSnapshot::ArraySize{size});
        return true;
    }
    void BeginElement(size_t) override {}
    void EndElement() override {}
    void EndArray() override {}
    // Records leave no marker in the list; their fields simply follow one another.
    bool BeginRecord(const char*, FieldFlags) override { return true; }
    void EndRecord() override {}

private:
    std::vector<Value>& out_;
};

// Writes the snapshot's values back in the same order.
class Applier final : public Reflector {
public:
    using Reflector::Field;
    Applier(const std::vector<Value>& values, const FieldSnapshot::ObjectMap& map, const Component& target)
        : values_(values), map_(map), target_(target) {}

    void Field(const char* name, bool& v, FieldFlags) override { Take(name, v); }
    void Field(const char* name, int& v, FieldFlags) override { Take(name, v); }
    void Field(const char* name, float& v, FieldFlags) override { Take(name, v); }
    void Field(const char* name, std::string& v, FieldFlags) override { Take(name, v); }
    void Field(const char* name, glm::vec2& v, FieldFlags) override { Take(name, v); }
    void Field(const char* name, glm::vec3& v, FieldFlags) override { Take(name, v); }
    void Field(const char* name, glm::vec4& v, FieldFlags) override { Take(name, v); }
    void Field(const char* name, Color& v, FieldFlags) override { Take(name, v); }

protected:
    void ObjectReference(const char* name, ObjectRefField& field, FieldFlags) override {
        Object* original = nullptr;
        // Read into a plain Object pointer because Take matches the stored type exactly.
        if (!Take(name, original)) return;
        auto it = map_.find(original);
        // With a map of A to A2, a reference to A becomes A2, while a reference to an unmapped B
        // stays on B.
        field.assign(field.ref, it == map_.end() ? original : it->second);
    }
    void AssetReference(const char* name, AssetRefField& field, FieldFlags) override {
        std::shared_ptr<Asset> asset;
        // Assets are not remapped: the target shares the same asset as the source.
        if (Take(name, asset)) field.assign(field.ref, std::move(asset));
    }
    bool BeginArray(const char* name, size_t& size, FieldFlags) override {
        FieldSnapshot::ArraySize stored;
        // On a mismatch the array's size is left as it was.
        if (!Take(name, stored)) return false;
        size = stored.count;
        return true;
    }
    void BeginElement(size_t) override {}
    void EndElement() override {}
    void EndArray() override {}
    // After a failure there is nothing left to write, so records are no longer entered.
    bool BeginRecord(const char*, FieldFlags) override { return !failed_; }
    void EndRecord() override {}

private:
    // Moves the next value into v; false once the order no longer matches.
    template <class T>
    bool Take(const char* name, T& v) {
        // Failure is final: past the first mismatch the list and the fields are out of step, and a
        // later value could fit by type yet land in the wrong field. It also limits the log to one
        // error per Applier.
        if (failed_) return false;
        // Null both when the list has run out and when the next value has another type. With three
        // values stored, a fourth visit finds next_ at 3 and fails; so does a float field meeting
        // a stored int.
        const T* stored = next_ < values_.size() ? std::get_if<T>(&values_[next_]) : nullptr;
        if (!stored) {
            failed_ = true;
            Log::Error("Cannot copy {} on '{}': field '{}' does not match the original", target_.TypeName(),
                       target_.GetGameObject() ? target_.GetGameObject()->Path() : "", name ? name : "[]");
            return false;
        }
        // Copied, not moved out, so the snapshot can be applied again.
        v = *stored;
        ++next_;
        return true;
    }

    // Held by reference, so the snapshot, map and target must outlive the Applier; ApplyTo uses it
    // only within its own call.
    const std::vector<Value>& values_;
    const FieldSnapshot::ObjectMap& map_;
    const Component& target_;
    size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace

void FieldSnapshot::Capture(Component& source) {
    // A second capture replaces the first; appended values would shift every position.
    values_.clear();
    Capturer capturer(values_);
    source.Reflect(capturer);
}

void FieldSnapshot::ApplyTo(Component& target, const ObjectMap& map) const {
    // A new Applier for each call starts again at the first value with no failure recorded.
    Applier applier(values_, map, target);
    target.Reflect(applier);
}

}  // namespace engine
