#pragma once
// Authored data under assets/: object templates (templates/NAME.json), scenes (scenes/NAME.json) and
// the build description (build.json: the scenes in order, the layers, the persistent templates).
// Files are parsed once and kept; any fault throws AssetError naming the file and the key. Every file
// comes through one AssetSource (asset_source.h), found by its index.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_source.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace engine {

struct ComponentDesc {
    std::string type;
    bool enabled = true;
    Json fields;      // every key but "type" and "enabled"
    std::string key;  // where it stands in its file, for error messages
};

// One object of a template or a scene. When templateName is set the entry is a copy of that
// template, and only the values given here replace the template's own.
struct ObjectDesc {
    std::string templateName;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;  // Euler degrees
    std::optional<Vec3> scale;
    bool persistent = false;
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    std::string key;
};

struct TemplateDesc {
    std::string name;
    std::string file;
    ObjectDesc root;
};

struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<ObjectDesc> objects;
};

struct BuildDesc {
    std::vector<std::string> scenes;               // the first is the start-up scene
    std::vector<std::string> persistentTemplates;  // made before a scene started directly by name
    std::map<std::string, int, std::less<>> layers;
    Json physics;    // collision matrix and settings, read by the physics
    Json controls;   // how keys and gamepads stand in for a phone's body, read by the input
    Json rendering;  // the render scale of each class of screen, read by the windowed app
};

class Assets {
public:
    // Authored files are a few levels deep (the deepest today is 16); one nested deeper is a fault,
    // refused before it can exhaust the stack of the code that walks it.
    static constexpr int kMaxFileDepth = 64;

    // The folder or pack at `location`, opened when first needed (a fault then throws AssetError).
    explicit Assets(std::filesystem::path location);
    explicit Assets(std::shared_ptr<const AssetSource> source);

    // Throws AssetError when the folder or pack cannot be opened.
    const AssetSource& source() const;
    // The same, to share with another world (a ride beside the game): reading it is safe from any thread.
    std::shared_ptr<const AssetSource> sharedSource() const;
    const BuildDesc& build();
    bool hasTemplate(const std::string& name) const;
    const TemplateDesc& templateDesc(const std::string& name);
    bool hasScene(const std::string& name) const;
    const SceneDesc& scene(const std::string& name);
    std::vector<std::string> templateNames() const;
    std::vector<std::string> sceneNames() const;
    // A file under assets/ as bytes, or nothing when the index does not list it. Throws AssetError when
    // a listed file cannot be read whole.
    std::optional<std::string> readFile(const std::string& relativePath) const;
    bool contains(const std::string& relativePath) const { return source().contains(relativePath); }

private:
    // Takes the components' fields out of `j`.
    ObjectDesc parseObject(Json& j, const std::string& file, const std::string& key);
    int parseLayer(const Json& j, const std::string& file, const std::string& key);
    std::filesystem::path _location;
    mutable std::shared_ptr<const AssetSource> _source;
    std::optional<BuildDesc> _build;
    std::map<std::string, std::unique_ptr<TemplateDesc>, std::less<>> _templates;
    std::map<std::string, std::unique_ptr<SceneDesc>, std::less<>> _scenes;
};

}  // namespace engine
