#pragma once
// Builds objects from their authored descriptions, without running any hook. Two passes: first every
// object and behaviour of the copy, then the fields, so that references can point anywhere inside
// the template (or the scene) being built.
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/world.h"
#include "scene/template_prototype.h"

namespace engine {

class ObjectStore;

class SceneBuilder {
public:
    // What one template or scene may build: the deepest and biggest authored ones stay far below.
    static constexpr int kMaxDepth = 256;
    static constexpr std::size_t kMaxObjects = 20000;

    explicit SceneBuilder(World& world) : _world(world) {}

    // Both throw AssetError; the objects built so far stay listed in created() for the caller to discard.
    // A builder builds one template or one scene.
    Object* buildTemplate(const std::string& name, Object* parent, bool isClone);
    std::vector<Object*> buildScene(const SceneDesc& scene);
    // After buildTemplate: the template made ready for copying, from what it built.
    std::unique_ptr<TemplatePrototype> prototype() const;
    // The same copy as buildTemplate makes, from the template's prototype instead of its files.
    Object* copy(const TemplatePrototype& prototype, Object* parent, bool isClone);
    const std::vector<Object*>& created() const { return _created; }

private:
    struct Scope {
        std::string file;
        Object* root = nullptr;                            // a template's root
        const std::vector<Object*>* sceneRoots = nullptr;  // or a scene's top-level objects
    };
    struct PendingFields {
        Behaviour* behaviour;
        const ComponentDesc* desc;
        std::size_t scope;
    };
    Object* buildObject(const ObjectDesc& d, Object* parent, std::size_t scope);
    Object* buildNested(const ObjectDesc& d, Object* parent, std::size_t scope);
    Object* buildTemplateRoot(const std::string& name, Object* parent);
    void applyOverrides(Object& o, const ObjectDesc& d);
    void applyFields();
    ObjectStore& store() const;

    World& _world;
    std::vector<Object*> _created;
    std::vector<PendingFields> _pending;
    std::vector<Scope> _scopes;
    std::vector<std::string> _templateStack;
    std::vector<Object*> _sceneRoots;
    std::string _rootName;  // the template root's own name, before "(Clone)"
    int _depth = 0;
};

}  // namespace engine
