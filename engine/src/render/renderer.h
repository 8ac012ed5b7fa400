#pragma once
// Draws the world's cameras in depth order into the current GL context: the sky gradient, lit and
// fogged primitives (instanced, one draw per primitive mesh and pass), soft blob shadows under the
// skaters, blended materials and text labels back to front.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/render_stats.h"
#include "engine/text.h"
#include "render/font_atlas.h"
#include "render/gl.h"
#include "render/letterbox.h"
#include "render/primitive_mesh.h"
#include "render/shaders.h"

namespace engine {

class Renderer final : public RenderSystem {
public:
    // Needs a current context whose entry points gl::load has filled.
    Renderer(World& world, ShaderDialect dialect);
    ~Renderer() override;
    bool ready() const { return _meshProgram && _skyProgram && _textProgram && _blobProgram; }

    void render() override;
    const RenderStats& stats() const override { return _stats; }
    // The size of what is drawn into, in pixels; the game's screen is shown in it as large as fits.
    // Until it is set, the two are the same.
    void setTargetSize(Vec2 size) { _targetSize = size; }

    // The GL context was lost and a new one is current (a phone's app back from the background, where
    // the system may take the context): every GPU object (shaders, buffers, meshes, the font atlases'
    // textures) is made again in it. The old names are forgotten, not deleted: they died with their
    // context. What was built on the CPU side (the atlases, the scene) is kept.
    void rebuild();

private:
    void createGpuObjects();
    void deleteGpuObjects();
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    // One drawn copy of a mesh: what the instanced attributes carry.
    struct Instance {
        float model[16];
        float normalMatrix[9];
        float colour[4];
        float emission[3];
    };
    struct TextVertex {
        float position[3];
        float uv[2];
        float colour[4];
        float outline[4];
        float outlineWidth;
    };
    // A blended thing, drawn back to front: a mesh instance or a text label.
    struct BlendedItem {
        float depth;
        const GpuMesh* mesh;  // nullptr for text
        Instance instance;
        const TextLabel* label;
    };

    const GpuMesh& gpuMesh(const PrimitiveKey& key);
    const FontAtlas* font(bool bold);
    void drawCamera(const Camera& camera, const std::vector<MeshRenderer*>& renderers,
                    const std::vector<TextLabel*>& labels);
    void drawSky(const glm::mat4& viewProjection);
    void drawInstances(const GpuMesh& mesh, std::size_t first, std::size_t count);
    void drawBlobShadows(const Camera& camera, const glm::mat4& viewProjection);
    void appendText(const TextLabel& label, std::vector<TextVertex>& out);
    void uploadInstances();
    void uploadTextVertices(const std::vector<TextVertex>& vertices);
    void setLitUniforms(const Camera& camera, const glm::mat4& viewProjection);

    World& _world;
    ShaderDialect _dialect;
    GLuint _meshProgram = 0, _skyProgram = 0, _textProgram = 0, _blobProgram = 0;
    GLuint _emptyVao = 0;
    GLuint _instanceBuffer = 0, _textVao = 0, _textBuffer = 0;
    std::size_t _instanceCapacity = 0, _textCapacity = 0;  // in bytes
    std::map<PrimitiveKey, GpuMesh> _meshes;
    struct FontSlot {
        bool tried = false;
        std::optional<FontAtlas> atlas;
        GLuint texture = 0;
        std::uint64_t uploaded = 0;  // the atlas's revision the texture holds
    };
    FontSlot _fonts[2];  // regular, bold
    // Kept across frames so that drawing allocates nothing once the scene has settled.
    std::map<const GpuMesh*, std::vector<Instance>> _opaque;
    std::vector<BlendedItem> _blended;
    std::vector<Instance> _instances;
    std::vector<TextVertex> _textVertices;
    std::vector<MeshRenderer*> _renderers;
    std::vector<TextLabel*> _labels;
    std::vector<Camera*> _cameras;
    RenderStats _stats;
    Vec2 _targetSize{0.0f};
    Letterbox _fit;  // this picture's, set at its start
};

}  // namespace engine
