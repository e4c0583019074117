#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Builds the objects of one scene file, { "objects": [ ...objects or template instances... ] },
// detached and a few roots at a time, so a load can spread over several frames. Used by the scene
// manager and by the asset check. Faults go to FaultSink naming the file.
class SceneBuilder {
public:
    // file is relative to the asset root ("scenes/Menu.json").
    explicit SceneBuilder(std::string file);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // "scenes/NAME.json".
    static std::string SceneFile(const std::string& sceneName);

    // Parses the scene text; false (fault reported) when it does not parse or is not a scene.
    bool Parse(const std::string& text);
    // Builds further roots until objectBudget objects were made this call (always at least one
    // root; a root is never split). Once the last root is built, resolves the scene's references and
    // checks required fields. True when finished (at once when nothing was parsed).
    bool BuildSome(size_t objectBudget);
    bool Finished() const { return finished_; }
    // Root entries in the file, and those built (or skipped as faulty) so far.
    size_t RootCount() const;
    size_t BuiltCount() const { return next_; }
    // The built roots, in file order; call once finished.
    std::vector<std::unique_ptr<GameObject>> TakeRoots() { return std::move(roots_); }

private:
    struct Document;
    void Finish();

    std::string file_;
    std::unique_ptr<Document> document_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    size_t next_ = 0;
    bool finished_ = false;
};

}  // namespace engine
