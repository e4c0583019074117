/*
 * Builds game object trees from JSON in two phases. First, Make creates an object or clones a
 * template, and Fill reads its header, transform, components and children or, for a template
 * instance, its overrides. References met on the way wait in references_. Once the tree is whole,
 * the caller has to run ResolveInTemplate or ResolveInScene, which turns the queued paths into
 * targets and empties the queue. Faults go to FaultSink and building goes on with the next piece,
 * so one run can report many.
 */
#include "engine/resource/ObjectBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/JsonReader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/FaultSink.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The game object's own authored values, read and written as one record.
struct ObjectHeader {
    std::string name;
    bool active = true;
    std::string tag;
    int layer = 0;

    // Starting from the object's current values means that absent keys change nothing when ApplyTo
    // writes all four back. An override of a single field depends on this.
    explicit ObjectHeader(const GameObject& g)
        : name(g.Name()), active(g.ActiveSelf()), tag(g.Tag()), layer(g.Layer()) {}
    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("active", active);
        r.Field("tag", tag);
        r.Field("layer", layer);
    }
    void ApplyTo(GameObject& g) const {
        g.SetName(name);
        g.SetActive(active);
        g.SetTag(tag);
        g.SetLayer(layer);
    }
};

// "name" or "Child/Path.name": renames, which go after every other override.
bool IsRename(std::string_view key) { return key == "name" || key.ends_with(".name"); }

// Has to match the fields in ObjectHeader::Reflect: ApplyOverride asks here first, so a header
// field missing from this list could not be overridden.
bool IsHeaderField(std::string_view field) {
    return field == "name" || field == "active" || field == "tag" || field == "layer";
}

size_t CountObjects(const GameObject& root) {
    size_t count = 1;
    for (auto& child : root.Children()) count += CountObjects(*child);
    return count;
}

std::string ChildPath(const std::string& parentPath, std::string_view name) {
    return parentPath.empty() ? std::string(name) : parentPath + "/" + std::string(name);
}

// The object at a path of names below root; root itself for an empty path.
GameObject* FindBelow(GameObject& root, std::string_view path) {
    if (path.empty()) return &root;
    Transform* found = root.GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
}

// The transform or first component with this type name.
Component* FindComponent(GameObject& object, std::string_view typeName) {
    if (typeName == object.GetTransform()->TypeName()) return object.GetTransform();
    // When an object has two components of one type, only the first can be reached by an override.
    for (auto& c : object.Components())
        if (typeName == c->TypeName()) return c.get();
    return nullptr;
}

// Wraps one override value as {"field": value}, so a reader can set just that field.
Json SingleField(std::string_view field, const Json& value) {
    Json wrapper = Json::object();
    wrapper[std::string(field)] = value;
    return wrapper;
}

// The long form of a "rect" written as a word; null for an unknown word. "stretch" covers the
// parent: anchors on its corners, no offsets, the pivot in the middle.
const Json* RectShorthand(const std::string& word) {
    // Static, so that the returned pointer stays valid while ReadTransform reads through it.
    static const Json kStretch = {{"anchorMin", {0, 0}},
                                  {"anchorMax", {1, 1}},
                                  {"pivot", {0.5, 0.5}},
                                  {"anchoredPosition", {0, 0}},
                                  {"sizeDelta", {0, 0}}};
    return word == "stretch" ? &kStretch : nullptr;
}

}  // namespace

ObjectBuilder::ObjectBuilder(std::string file) : file_(std::move(file)) {}

void ObjectBuilder::Fault(const std::string& objectPath, std::string field, std::string message) {
    FaultSink::Report({file_, objectPath, std::move(field), std::move(message)});
}

std::unique_ptr<GameObject> ObjectBuilder::BuildRoot(const Json& description) {
    std::unique_ptr<GameObject> root = Make(description, "");
    if (root) Fill(*root, description);
    return root;
}

void ObjectBuilder::BuildChild(const Json& description, GameObject& parent) {
    std::unique_ptr<GameObject> child = Make(description, parent.Path());
    // The child joins its parent before it is filled, so that Path() in the faults below gives its
    // place in the whole tree.
    if (child) Fill(*parent.AdoptChild(std::move(child)), description);
}

std::unique_ptr<GameObject> ObjectBuilder::Make(const Json& description, const std::string& parentPath) {
    if (!description.is_object()) {
        Fault(parentPath, {}, "expected an object description, found " + std::string(description.type_name()));
        return nullptr;
    }
    auto name = description.find("name");
    // A name that is absent or not a string falls back to "GameObject" here, so creation and fault
    // paths have a name to use; ReadHeader reads the key again later.
    std::string objectName = name != description.end() && name->is_string() ? name->get<std::string>() : "GameObject";
    auto templatePath = description.find("template");
    if (templatePath == description.end()) {
        ++objectCount_;
        // The mere presence of "rect", whatever its value, makes this a UI object. A faulty rect
        // is reported later by ReadTransform, when the object already exists.
        return GameObject::CreateDetached(objectName, description.contains("rect"));
    }
    std::string objectPath = ChildPath(parentPath, objectName);
    if (!templatePath->is_string()) {
        Fault(objectPath, "template", "expected a resource path, found " + templatePath->dump());
        return nullptr;
    }
    std::shared_ptr<Template> source = Resources::Load<Template>(templatePath->get<std::string>());
    if (!source) {
        Fault(objectPath, "template", "cannot load template '" + templatePath->get<std::string>() + "'");
        return nullptr;
    }
    // The whole copied tree counts, so an instance of a template with five objects adds five.
    objectCount_ += CountObjects(source->Root());
    // Header values and overrides are applied to the clone, so the cached template keeps its
    // values for the next instance.
    return CloneDetached(source->Root());
}

void ObjectBuilder::Fill(GameObject& object, const Json& description) {
    if (description.contains("template")) {
        // "components" and "children" are not among the reserved keys of an instance, so they are
        // reported as unknown; changes inside the copied tree go through "overrides".
        ReadHeader(object, description, {"template", "transform", "rect", "overrides"});
        ReadTransform(object, description);
        auto overrides = description.find("overrides");
        // Applied after the instance's own header and transform, so an override wins where both
        // set the same value.
        if (overrides != description.end()) ApplyOverrides(object, *overrides);
        return;
    }
    ReadHeader(object, description, {"transform", "rect", "components", "children"});
    ReadTransform(object, description);
    AddComponents(object, description);
    auto children = description.find("children");
    if (children == description.end()) return;
    if (!children->is_array()) return Fault(object.Path(), "children", "expected an array of objects");
    for (const Json& child : *children) BuildChild(child, object);
}

void ObjectBuilder::ReadHeader(GameObject& object, const Json& source,
                               std::initializer_list<std::string_view> reserved) {
    ObjectHeader header(object);
    JsonReader reader(source, {file_, object.Path(), {}, {}}, {}, &references_, reserved);
    header.Reflect(reader);
    reader.ReportUnknownKeys();
    header.ApplyTo(object);
}

void ObjectBuilder::ReadTransform(GameObject& object, const Json& description) {
    // The built object decides, not the description, because an instance gets its kind of
    // transform from the template.
    bool isRect = object.GetRectTransform() != nullptr;
    const char* key = isRect ? "rect" : "transform";
    const char* other = isRect ? "transform" : "rect";
    // The wrong key is reported, but the right one is still read if it is there too.
    if (description.contains(other))
        Fault(object.Path(), other, isRect ? "a UI object is placed by \"rect\"" : "only a UI object has a \"rect\"");
    auto found = description.find(key);
    if (found == description.end()) return;
    // A word is expanded only for a rect. On a plain transform a string is passed on as it is and
    // fails the object check below.
    const Json* fields = isRect && found->is_string() ? RectShorthand(found->get<std::string>()) : &*found;
    if (!fields)
        return Fault(object.Path(), key, "unknown rect shorthand " + found->dump() + " (there is \"stretch\")");
    if (!fields->is_object())
        return Fault(object.Path(), key, isRect ? "expected an object or \"stretch\"" : "expected an object");
    JsonReader reader(*fields, {file_, object.Path(), {}, {}}, key, &references_);
    object.GetTransform()->Reflect(reader);
    reader.ReportUnknownKeys();
}

void ObjectBuilder::AddComponents(GameObject& object, const Json& description) {
    auto components = description.find("components");
    if (components == description.end()) return;
    if (!components->is_array()) return Fault(object.Path(), "components", "expected an array of components");
    for (size_t i = 0; i < components->size(); ++i) AddComponent(object, (*components)[i], i);
}

void ObjectBuilder::AddComponent(GameObject& object, const Json& description, size_t index) {
    auto type = description.is_object() ? description.find("type") : description.end();
    // Without a type there is no name to report, so the position is used instead, as in
    // "components[2]" for the third entry.
    if (!description.is_object() || type == description.end() || !type->is_string())
        return Fault(object.Path(), "components[" + std::to_string(index) + "]", "a component needs a \"type\"");
    std::string typeName = type->get<std::string>();
    std::unique_ptr<Component> made = TypeRegistry::CreateComponent(typeName);
    if (!made) return Fault(object.Path(), typeName, "unknown component type '" + typeName + "'");
    Component* component = object.AddComponent(std::move(made));
    ReadEnabled(*component, description, object.Path());
    // Both keys are handled outside Reflect, so they are reserved here to keep them from being
    // reported as unknown.
    ReadFields(*component, description, object.Path(), {"type", "enabled"});
}

void ObjectBuilder::ReadEnabled(Component& component, const Json& description, const std::string& objectPath) {
    auto enabled = description.find("enabled");
    if (enabled == description.end()) return;
    std::string field = std::string(component.TypeName()) + ".enabled";
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    // The enabled state belongs to Behaviour, so on other components the key is a fault even when
    // its value is true.
    if (!behaviour) return Fault(objectPath, field, "only behaviours can be disabled");
    if (!enabled->is_boolean()) return Fault(objectPath, field, "expected true or false, found " + enabled->dump());
    behaviour->SetEnabled(enabled->get<bool>());
}

void ObjectBuilder::ReadFields(Component& component, const Json& source, const std::string& objectPath,
                               std::initializer_list<std::string_view> reserved) {
    JsonReader reader(source, {file_, objectPath, {}, {}}, component.TypeName(), &references_, reserved);
    component.Reflect(reader);
    reader.ReportUnknownKeys();
}

void ObjectBuilder::ApplyOverrides(GameObject& root, const Json& overrides) {
    if (!overrides.is_object()) return Fault(root.Path(), "overrides", "expected an object of key: value");
    // Renames go last, so the other keys can still name objects by their template names.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (!IsRename(it.key())) ApplyOverride(root, it.key(), it.value());
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (IsRename(it.key())) ApplyOverride(root, it.key(), it.value());
}

// Keys are [childPath/]Component.field or [childPath.]active|name|tag|layer, relative to the instance root.
void ObjectBuilder::ApplyOverride(GameObject& root, const std::string& key, const Json& value) {
    // The key is split from the end. "Panel/Button/Image.color" gives the target
    // "Panel/Button/Image" and the field "color"; the target then gives the owner path
    // "Panel/Button" and the component "Image". Using the last dot lets object names contain dots.
    // A key without a dot, such as "active", has an empty target and so means the root.
    std::string_view view = key;
    size_t dot = view.rfind('.');
    std::string_view target = dot == std::string_view::npos ? std::string_view{} : view.substr(0, dot);
    std::string_view field = dot == std::string_view::npos ? view : view.substr(dot + 1);
    size_t slash = target.rfind('/');
    std::string_view ownerPath = slash == std::string_view::npos ? std::string_view{} : target.substr(0, slash);
    std::string_view componentName = slash == std::string_view::npos ? target : target.substr(slash + 1);

    GameObject* owner = FindBelow(root, ownerPath);
    Component* component = owner && !componentName.empty() ? FindComponent(*owner, componentName) : nullptr;
    // The wrapper holds one key and nothing is reserved, so a field that the component does not
    // have is reported as unknown.
    if (component) return ReadFields(*component, SingleField(field, value), owner->Path(), {});
    // Reached only when no component matched. "Panel/Button.active" is first tried as a component
    // Button on Panel, and then as the header field "active" of the object Panel/Button. A
    // component therefore wins over a child object of the same name.
    GameObject* object = IsHeaderField(field) ? FindBelow(root, target) : nullptr;
    if (object) return ReadHeader(*object, SingleField(field, value), {});
    Fault(root.Path(), "overrides." + key, "no object or component '" + std::string(target) + "' in the instance");
}

// Both public resolvers share this loop and differ only in how find maps a path to an object. A
// reference can fail in two ways: no object at the path, or an object without the target type that
// the field wants. Either is reported, the field is not assigned, and the loop goes on.
template <class Find>
void ObjectBuilder::Resolve(Find&& find) {
    for (PendingReference& pending : references_) {
        GameObject* object = find(std::string_view(pending.path));
        if (!object) {
            pending.site.message = "unresolved reference '" + pending.path + "'";
            FaultSink::Report(std::move(pending.site));
            continue;
        }
        Object* target = pending.field.fromGameObject(object);
        if (!target) {
            pending.site.message = "'" + pending.path + "' has no " + pending.field.typeName;
            FaultSink::Report(std::move(pending.site));
            continue;
        }
        // Writes into a field of a built object, so the tree has to be alive still when references
        // are resolved.
        pending.field.assign(pending.field.ref, target);
    }
    // Emptied so that a second call neither assigns nor reports the same references again.
    references_.clear();
}

void ObjectBuilder::ResolveInTemplate(GameObject& root) {
    Resolve([&root](std::string_view path) { return path == "." ? &root : FindBelow(root, path); });
}

void ObjectBuilder::ResolveInScene(const std::vector<GameObject*>& roots) {
    Resolve([&roots](std::string_view path) -> GameObject* {
        // "Canvas/Panel/Button" gives first "Canvas" and rest "Panel/Button". "Canvas" alone
        // leaves rest empty, and FindBelow then returns the root itself.
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // The first root with a matching name decides, even if the rest of the path exists only
        // under a later root of the same name.
        for (GameObject* root : roots)
            if (root->Name() == first) return FindBelow(*root, rest);
        return nullptr;
    });
}

}  // namespace engine
