/*
 * Supplies small asset and component types that tests can name in JSON or load from disk. The
 * types carry a kTypeName, and the registration function at the end ties them to the registry or
 * to a file loader, so it has to run before data naming them is loaded. From then on Reflect hands
 * fields to a Reflector by name, which is how data reaches the members. The picture type skips
 * that path and is built straight from a file's bytes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/AssetLoaders.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine::test {

// A stand-in for pictures: a file "<name>.pic" whose text is kept; text starting with "bad" does
// not decode, like a broken image file.
class TestPicture : public Asset {
public:
    static constexpr const char* kTypeName = "TestPicture";
    const char* TypeName() const override { return kTypeName; }
    std::string text;

    static std::shared_ptr<Asset> Load(const std::vector<uint8_t>& bytes, const std::string& origin) {
        auto picture = std::make_shared<TestPicture>();
        picture->text.assign(bytes.begin(), bytes.end());
        // Only the first three characters decide: "badge" fails as well, while an empty file gives
        // a picture with empty text. A failure is one error line naming the origin plus a null
        // result, not an exception.
        if (!picture->text.starts_with("bad")) return picture;
        Log::Error("{} does not decode", origin);
        return nullptr;
    }
};

// A behaviour with one field of every kind templates and clones care about.
class TestHolder : public Behaviour {
public:
    static constexpr const char* kTypeName = "TestHolder";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override {
        r.Field("target", target);
        r.Field("where", where);
        r.Field("peer", peer);
        r.Field("picture", picture);
        r.Field("label", label);
        r.Field("count", count);
        r.Field("tint", tint);
        r.Field("friends", friends);
    }

    Ref<GameObject> target;
    Ref<Transform> where;
    Ref<TestHolder> peer;
    std::shared_ptr<TestPicture> picture;
    std::string label;
    int count = 0;
    Color tint;
    std::vector<Ref<GameObject>> friends;
    // Not passed to Reflect, so it counts the Awake calls of this very instance and is not part of
    // its data.
    int awakeCount = 0;

protected:
    void Awake() override { ++awakeCount; }
};

// A plain component whose fields must be filled in.
class TestNeedy : public Component {
public:
    static constexpr const char* kTypeName = "TestNeedy";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override {
        r.Field("anchor", anchor, FieldFlags::Required);
        r.Field("id", id, FieldFlags::Required);
    }

    Ref<GameObject> anchor;
    std::string id;
};

// A configuration asset.
class TestSettings : public Asset {
public:
    static constexpr const char* kTypeName = "TestSettings";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override {
        r.Field("speed", speed);
        r.Field("title", title, FieldFlags::Required);
        r.Field("icon", icon);
    }

    float speed = 1;
    std::string title;
    std::shared_ptr<TestPicture> icon;
};

inline void RegisterTestDataTypes() {
    TypeRegistry::RegisterComponent<TestHolder>();
    TypeRegistry::RegisterComponent<TestNeedy>();
    TypeRegistry::RegisterAsset<TestSettings>();
    // Pictures have no Reflect of their own, so they are registered with a loader for the "pic"
    // extension instead of with TypeRegistry.
    RegisterAssetLoader(TestPicture::kTypeName, "pic", &TestPicture::Load);
}

}  // namespace engine::test
