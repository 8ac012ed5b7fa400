#pragma once
// Draws the world's cameras in depth order into the current GL context: lit and fogged primitives
// (instanced, one draw per primitive mesh and pass, nearest first), the sky gradient behind them, soft
// blob shadows under the skaters, blended materials and text labels back to front. The 3D cameras
// may be drawn at a lower resolution (the render scale) and scaled up before the GUI is drawn on top.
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
    // With FragmentOutput::Count every fragment writes a count instead of its colour, and stats()
    // tells the fragments shaded per pixel (a debug measure of overdraw; the render scale is then 1).
    Renderer(World& world, ShaderDialect dialect, FragmentOutput output = FragmentOutput::Colour);
    ~Renderer() override;
    bool ready() const { return _meshProgram && _skyProgram && _textProgram && _blobProgram; }

    void render() override;
    void behavioursMade() override;
    const RenderStats& stats() const override { return _stats; }
    void setRenderScale(float scale) override;
    float renderScale() const override { return _renderScale; }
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
    // Locations asked for once, when the programs are built.
    struct LitUniforms {
        GLint viewProjection = -1, camera = -1, fog = -1, lit = -1, count = -1;
    };
    struct SkyUniforms {
        GLint inverseViewProjection = -1, count = -1;
    };
    struct TextUniforms {
        GLint viewProjection = -1, count = -1;
    };
    // Which sum a counted fragment goes to: one colour channel each.
    enum class Pass { Opaque3d, Blended3d, Screen };
    // Where a camera draws: the framebuffer and the screen's place in it.
    struct DrawTarget {
        GLuint framebuffer = 0;
        Letterbox fit;
        bool depthCleared = false;  // cleared and not drawn into since
    };
    // The 3D cameras' picture at the render scale.
    struct SceneBuffer {
        GLuint framebuffer = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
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
        std::size_t order;    // equals in depth keep the order they were found in
        const GpuMesh* mesh;  // nullptr for text
        Instance instance;
        const TextLabel* label;
    };
    struct OpaqueItem {
        const GpuMesh* mesh;
        float depth;  // along the view: the nearest are drawn first, to hide what lies behind them
        Instance instance;
    };
    // A mesh's opaque instances, a run of _opaque.
    struct OpaqueGroup {
        float nearest;
        const GpuMesh* mesh;
        std::size_t first, count;
    };

    const GpuMesh& gpuMesh(const PrimitiveKey& key);
    const FontAtlas* font(bool bold);
    void drawCamera(const Camera& camera, DrawTarget& target);
    void drawSky(const glm::mat4& viewProjection);
    void collectDrawn(const Camera& camera);
    // Room in the lists of a picture for every renderer and label of the world, active or not, and
    // their meshes on the GPU: done in the step that made them, so that one that shows up later (a
    // pooled object set active, or drawn first in a later step's picture) costs its frame nothing.
    void collectRenderersAndLabels();
    void prepareForScene();
    // The 3D cameras' framebuffer at `width` x `height`, made or remade to that size.
    bool sceneBuffer(int width, int height);
    void deleteSceneBuffer();
    // Draws every program under each state it is drawn with (blending, depth writes, culling) into
    // `framebuffer`, with nothing shaded: a driver compiles the variant of a program for a state and a
    // framebuffer's format the first time they meet, which would otherwise fall in the frame that first
    // shows a see-through mesh.
    void warmUp(GLuint framebuffer);
    void scaleSceneUp(const DrawTarget& scene, const DrawTarget& screen);
    // Blending for opaque (off) or see-through drawing; additive for every pass while counting.
    void beginPass(Pass pass, GLuint program, GLint countLocation);
    void setCount(GLuint program, GLint countLocation);
    void readFragmentCounts();
    void drawInstances(const GpuMesh& mesh, std::size_t first, std::size_t count);
    void drawBlobShadows(const Camera& camera, const glm::mat4& viewProjection);
    void appendText(const TextLabel& label, std::vector<TextVertex>& out);
    void uploadInstances();
    void uploadVertices(GLuint buffer, std::size_t& capacity, const std::vector<TextVertex>& vertices);
    void setLitUniforms(const Camera& camera, const glm::mat4& viewProjection);
    void setConstantUniforms();

    World& _world;
    ShaderDialect _dialect;
    FragmentOutput _output;
    GLuint _meshProgram = 0, _skyProgram = 0, _textProgram = 0, _blobProgram = 0;
    LitUniforms _litUniforms;
    SkyUniforms _skyUniforms;
    TextUniforms _textUniforms, _blobUniforms;
    GLuint _emptyVao = 0;
    // Text and shadows have buffers of their own, so that neither overwrites what the other's draw
    // still reads; every upload orphans the old storage, which a tiled GPU may still be drawing from.
    GLuint _instanceBuffer = 0, _textVao = 0, _textBuffer = 0, _blobVao = 0, _blobBuffer = 0;
    std::size_t _instanceCapacity = 0, _textCapacity = 0, _blobCapacity = 0;  // in bytes
    float _renderScale = 1.0f;
    bool _windowWarm = false;
    SceneBuffer _scene;
    Pass _pass = Pass::Opaque3d;
    std::map<PrimitiveKey, GpuMesh> _meshes;
    struct FontSlot {
        bool tried = false;
        std::optional<FontAtlas> atlas;
        GLuint texture = 0;
        std::uint64_t uploaded = 0;  // the atlas's revision the texture holds
    };
    FontSlot _fonts[2];  // regular, bold
    // Kept across frames so that drawing allocates nothing once the scene has settled: each holds at
    // most one entry per renderer or label, and is given room for all of them when they are made.
    std::vector<OpaqueItem> _opaque;
    std::vector<OpaqueGroup> _opaqueOrder;
    std::vector<BlendedItem> _blended;
    std::vector<std::pair<std::size_t, std::size_t>> _textRuns;  // per blended item: first vertex, count
    std::vector<GlyphQuad> _glyphs;
    std::vector<TextVertex> _blobVertices;
    std::vector<Object*> _skaters;
    std::vector<std::uint8_t> _countPixels;  // read back while counting fragments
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
