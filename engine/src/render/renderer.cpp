/*
 * Draws the world's cameras with OpenGL, in the order in which they were collected. For each
 * camera the visible renderers and labels are gathered and sorted, their instances uploaded in one
 * buffer, and then opaque meshes, sky, ground shadows and blended meshes mixed with text are
 * drawn. 3D cameras ahead of the first orthographic one may go to a smaller scene buffer that is
 * stretched over the window before the GUI is drawn. Meshes, font textures and work lists are kept
 * between pictures. With FragmentOutput::Count the same passes add up fragments in the colour
 * channels instead of showing colours.
 */
#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {
namespace {

const Vec3 kHorizon(1.0f, 200.0f / 255.0f, 154.0f / 255.0f);            // #FFC89A
const Vec3 kZenith(126.0f / 255.0f, 200.0f / 255.0f, 242.0f / 255.0f);  // #7EC8F2
const Vec3 kToSun = glm::normalize(Vec3(0.45f, 0.85f, -0.4f));
const Vec3 kSun(0.62f, 0.58f, 0.52f);
const Vec3 kAmbientSky(0.62f, 0.66f, 0.74f);
const Vec3 kAmbientGround(0.42f, 0.38f, 0.36f);
// Outline of text as a fraction of the em; the distance field reaches 0.125 em past the edge.
constexpr float kOutlineEm = 0.075f;
constexpr float kShadowRadius = 0.75f;
constexpr float kShadowAlpha = 0.38f;
// The small lift keeps the shadow from having the same depth as the street, where the two would
// flicker.
constexpr float kGroundHeight = 0.02f;  // just above the street, which lies at y = 0

constexpr std::size_t kVerticesPerGlyph = 6;  // two triangles
// Locations 0 and 1 hold the mesh's position and normal. The numbers have to agree with the
// shaders, with gpuMesh(), which enables them, and with drawInstances(), which points them at
// data.
constexpr GLuint kInstanceLocation = 2;       // model 2..5, normal matrix 6..8, colour 9, emission 10

// The font bundled with the assets, else the system's copy of DejaVu.
std::optional<FontAtlas> bakeFont(World& world, bool bold) {
    const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    if (auto bundled = world.assets().readFile("fonts/" + file)) return FontAtlas::bakeBytes(std::move(*bundled), file);
    return FontAtlas::bake("/usr/share/fonts/truetype/dejavu/" + file);
}

// Fills a buffer with `bytes`, in new storage of the buffer's size (grown, never shrunk): the driver
// hands the old storage back once the draws that read it are done, instead of making this upload wait
// for them (or copy), as a tiled GPU would for data it has not drawn yet.
void upload(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    // Nothing is bound in this case, so a caller must not count on the buffer being bound
    // afterwards.
    if (bytes == 0) return;
    gl::BindBuffer(target, buffer);
    capacity = std::max(bytes, capacity);
    gl::BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

constexpr float kSmallestRenderScale = 0.25f;
// A counted fragment adds one to an 8-bit channel.
constexpr float kOneFragment = 1.0f / 255.0f;

GLint px(float v) {
    return static_cast<GLint>(std::lround(v));
}

void copyColour(float* out, const Vec4& c) {
    out[0] = c.x;
    out[1] = c.y;
    out[2] = c.z;
    out[3] = c.w;
}

// GL answers -1 for a name that is not an active uniform and ignores values set at -1, so a
// program variant without one of the uniforms needs no special case.
GLint uniform(GLuint program, const char* name) {
    return gl::GetUniformLocation(program, name);
}

// The vertex array remembers the buffer's name and not its storage, so upload() may replace the
// storage later without this being done again. The counts follow TextVertex: position, uv, colour,
// outline, outline width.
void textAttributes(GLuint vao, GLuint buffer, std::size_t stride, const std::size_t offsets[5]) {
    gl::BindVertexArray(vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLint counts[5] = {3, 2, 4, 4, 1};
    for (GLuint location = 0; location < 5; ++location) {
        gl::EnableVertexAttribArray(location);
        gl::VertexAttribPointer(location, counts[location], GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                reinterpret_cast<void*>(offsets[location]));
    }
    gl::BindVertexArray(0);
}

}  // namespace

// Creates GL objects at once, so the context has to be current and the entry points loaded by now.
Renderer::Renderer(World& world, ShaderDialect dialect, FragmentOutput output)
    : _world(world), _dialect(dialect), _output(output) {
    createGpuObjects();
}

void Renderer::setRenderScale(float scale) {
    // The finite test comes first because clamp lets NaN through. A request of 0.1 becomes 0.25.
    _renderScale = std::isfinite(scale) ? std::clamp(scale, kSmallestRenderScale, 1.0f) : 1.0f;
}

Renderer::~Renderer() {
    deleteGpuObjects();
}

// For a context that was lost: the old names are forgotten and not deleted, because in the new
// context the same numbers may belong to other objects. To drop objects of a living context,
// deleteGpuObjects() is the way.
void Renderer::rebuild() {
    _meshes.clear();
    _opaque.clear();  // keyed by the meshes just forgotten
    // The baked atlases stay in memory; font() makes a texture again when it finds none.
    for (FontSlot& f : _fonts) f.texture = 0;
    _meshProgram = _skyProgram = _textProgram = _blobProgram = 0;
    _emptyVao = _instanceBuffer = _textVao = _textBuffer = _blobVao = _blobBuffer = 0;
    _instanceCapacity = _textCapacity = _blobCapacity = 0;
    _scene = {};
    // The new context has drawn nothing yet, so the next picture warms it up again.
    _windowWarm = false;
    createGpuObjects();
    log::info(std::string("Renderer: rebuilt in a new GL context") + (ready() ? "" : ", but a shader failed"));
}

void Renderer::createGpuObjects() {
    // GetString may return null, for instance without a current context, and a string must not be
    // built from that.
    const char* gpu = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    const ShaderOptions options{_dialect, _output, fragmentPrecisionFor(gpu ? gpu : "")};
    _meshProgram = buildProgram(kLitMeshShader, options, "mesh");
    _skyProgram = buildProgram(kSkyShader, options, "sky");
    _textProgram = buildProgram(kTextShader, options, "text");
    _blobProgram = buildProgram(kBlobShader, options, "shadow");
    gl::GenVertexArrays(1, &_emptyVao);
    gl::GenBuffers(1, &_instanceBuffer);
    gl::GenBuffers(1, &_textBuffer);
    gl::GenBuffers(1, &_blobBuffer);
    gl::GenVertexArrays(1, &_textVao);
    gl::GenVertexArrays(1, &_blobVao);
    const std::size_t offsets[5] = {offsetof(TextVertex, position), offsetof(TextVertex, uv),
                                    offsetof(TextVertex, colour), offsetof(TextVertex, outline),
                                    offsetof(TextVertex, outlineWidth)};
    textAttributes(_textVao, _textBuffer, sizeof(TextVertex), offsets);
    // The shadows use the text's vertex layout, which lets both go through uploadVertices() and
    // lets warmUp() use the same vertices for the two.
    textAttributes(_blobVao, _blobBuffer, sizeof(TextVertex), offsets);
    // Without its programs the renderer has no uniforms to look up. render() makes the same test
    // and then leaves the window black.
    if (!ready()) return;
    _litUniforms = {uniform(_meshProgram, "uViewProjection"), uniform(_meshProgram, "uCamera"),
                    uniform(_meshProgram, "uFog"), uniform(_meshProgram, "uLit"),
                    uniform(_meshProgram, "uFragmentCount")};
    _skyUniforms = {uniform(_skyProgram, "uInverseViewProjection"), uniform(_skyProgram, "uFragmentCount")};
    _textUniforms = {uniform(_textProgram, "uViewProjection"), uniform(_textProgram, "uFragmentCount")};
    _blobUniforms = {uniform(_blobProgram, "uViewProjection"), uniform(_blobProgram, "uFragmentCount")};
    setConstantUniforms();
}

// The light, the sky's colours and the atlas's unit never change: a program keeps them once set.
void Renderer::setConstantUniforms() {
    gl::UseProgram(_meshProgram);
    gl::Uniform3fv(uniform(_meshProgram, "uToSun"), 1, glm::value_ptr(kToSun));
    gl::Uniform3fv(uniform(_meshProgram, "uSun"), 1, glm::value_ptr(kSun));
    gl::Uniform3fv(uniform(_meshProgram, "uAmbientSky"), 1, glm::value_ptr(kAmbientSky));
    gl::Uniform3fv(uniform(_meshProgram, "uAmbientGround"), 1, glm::value_ptr(kAmbientGround));
    // Both programs need the horizon and zenith colours, and uniforms belong to a program, so they
    // are set twice.
    for (GLuint program : {_meshProgram, _skyProgram}) {
        gl::UseProgram(program);
        gl::Uniform3fv(uniform(program, "uHorizon"), 1, glm::value_ptr(kHorizon));
        gl::Uniform3fv(uniform(program, "uZenith"), 1, glm::value_ptr(kZenith));
    }
    gl::UseProgram(_textProgram);
    // Texture unit 0, the one that text drawing makes active before it binds an atlas.
    gl::Uniform1i(uniform(_textProgram, "uAtlas"), 0);
    gl::UseProgram(0);
}

// Needs the context that made the objects to be current. GL ignores the name 0 in these delete
// calls.
void Renderer::deleteGpuObjects() {
    for (auto& [key, m] : _meshes) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vertices);
        gl::DeleteBuffers(1, &m.indices);
    }
    for (FontSlot& f : _fonts)
        if (f.texture) gl::DeleteTextures(1, &f.texture);
    gl::DeleteVertexArrays(1, &_emptyVao);
    gl::DeleteVertexArrays(1, &_textVao);
    gl::DeleteVertexArrays(1, &_blobVao);
    gl::DeleteBuffers(1, &_instanceBuffer);
    gl::DeleteBuffers(1, &_textBuffer);
    gl::DeleteBuffers(1, &_blobBuffer);
    deleteSceneBuffer();
    for (GLuint p : {_meshProgram, _skyProgram, _textProgram, _blobProgram})
        if (p) gl::DeleteProgram(p);
}

// Finds the mesh for a key or builds and uploads it. collectDrawn() keeps pointers to the results
// while further calls may insert new meshes, so the container must be one that leaves its elements
// in place.
const Renderer::GpuMesh& Renderer::gpuMesh(const PrimitiveKey& key) {
    if (auto it = _meshes.find(key); it != _meshes.end()) return it->second;
    const MeshData data = buildPrimitive(key);
    GpuMesh m;
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    gl::GenVertexArrays(1, &m.vao);
    gl::GenBuffers(1, &m.vertices);
    gl::GenBuffers(1, &m.indices);
    gl::BindVertexArray(m.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.vertices);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // The index buffer's binding is part of the vertex array, so it has to be bound while m.vao
    // is, and must not be unbound before m.vao is.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    // Locations 2 to 10 advance once per instance and not per vertex. They have no data yet:
    // drawInstances() sets the pointers before each draw, as they depend on the first instance.
    for (GLuint l = kInstanceLocation; l <= kInstanceLocation + 8; ++l) {
        gl::EnableVertexAttribArray(l);
        gl::VertexAttribDivisor(l, 1);
    }
    gl::BindVertexArray(0);
    return _meshes.emplace(key, m).first->second;
}

const FontAtlas* Renderer::font(bool bold) {
    FontSlot& slot = _fonts[bold ? 1 : 0];
    if (!slot.tried) {
        // Set before baking, so that a font that cannot be read is tried once and not again for
        // each label in each picture.
        slot.tried = true;
        slot.atlas = bakeFont(_world, bold);
    }
    // The texture is made again after a lost context; the atlas stays baked.
    if (slot.atlas && !slot.texture) {
        gl::GenTextures(1, &slot.texture);
        gl::BindTexture(GL_TEXTURE_2D, slot.texture);
        // Atlas rows are one byte per pixel and tightly packed. GL's default expects rows to start
        // at multiples of four bytes, which would skew an atlas whose width is not such a
        // multiple.
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, slot.atlas->width(), slot.atlas->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                       slot.atlas->pixels().data());
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        slot.uploaded = slot.atlas->revision();
    }
    // Glyphs are baked as text first shows them: the texture follows before it is drawn from.
    if (slot.atlas && slot.uploaded != slot.atlas->revision()) {
        gl::BindTexture(GL_TEXTURE_2D, slot.texture);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Sends the whole atlas again, into the storage the texture already has. However many
        // glyphs were added since the last call, this happens once.
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, slot.atlas->width(), slot.atlas->height(), GL_RED, GL_UNSIGNED_BYTE,
                          slot.atlas->pixels().data());
        slot.uploaded = slot.atlas->revision();
    }
    // Null means that there is no font, and callers then leave the text out.
    return slot.atlas ? &*slot.atlas : nullptr;
}

// Draws one picture into the window's framebuffer. The order is fixed by what each step needs:
// warming up before the clear that covers it, collecting before the cameras are drawn, and reading
// the counts last.
void Renderer::render() {
    if (!_windowWarm && ready()) warmUp(0);
    _windowWarm = true;
    _stats = RenderStats{};
    const Vec2 screen = _world.input().screenSize();
    // Without a target size of its own the window is taken to be as large as the game's screen, so
    // the letterbox has scale 1 and no bars.
    const Vec2 target = _targetSize.x > 0.0f && _targetSize.y > 0.0f ? _targetSize : screen;
    _fit = Letterbox::fit(screen, target);
    const bool counting = _output == FragmentOutput::Count;
    // One clear of everything, colour and depth, as a tiled GPU likes to start a picture: the bars
    // around a screen of another shape than the window stay black.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, px(target.x), px(target.y));
    gl::ClearColor(0.0f, 0.0f, 0.0f, counting ? 0.0f : 1.0f);
    // Clearing obeys the depth mask, so a mask left off would keep the old depth values.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready()) return;

    collectRenderersAndLabels();
    Camera::collectCameras(_world, _cameras);
    const bool sky = std::any_of(_cameras.begin(), _cameras.end(),
                                 [](const Camera* c) { return c->clearFlags() == CameraClear::Sky; });
    const Vec2 corner = _fit.toWindow({0.0f, 0.0f}), size = screen * _fit.scale;
    // Its depth was cleared just now, which the flag tells the first camera drawn here, so that it
    // does not clear again.
    DrawTarget window{0, _fit, true};
    // Without a camera that draws the sky, the screen shows the horizon's colour behind everything.
    const auto fillWithHorizon = [&](Vec2 at, Vec2 extent) {
        // While counting, the colour channels hold sums, and a filled background would add to
        // them.
        if (sky || counting) return;
        gl::Scissor(px(at.x), px(at.y), px(extent.x), px(extent.y));
        gl::Enable(GL_SCISSOR_TEST);
        gl::ClearColor(kHorizon.x, kHorizon.y, kHorizon.z, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        gl::Disable(GL_SCISSOR_TEST);
    };

    // The 3D cameras drawn before the first GUI one go into the scene buffer at the render scale.
    const float scale = counting ? 1.0f : _renderScale;
    // The first GUI camera, or end() when there is none; cameras before it may be drawn at the
    // render scale. Counting forces scale 1, so that it measures the window's own pixels.
    const auto scaled =
        std::find_if(_cameras.begin(), _cameras.end(), [](const Camera* c) { return c->orthographic(); });
    // The buffer is asked for last, so it is made only when the scale is below 1 and a 3D camera
    // comes first. A target of 1080 by 2400 at scale 0.5 needs 540 by 1200; max() keeps a tiny
    // target from giving a size of 0.
    const bool useScene = scale < 1.0f && scaled != _cameras.begin() &&
                          sceneBuffer(std::max(1, px(target.x * scale)), std::max(1, px(target.y * scale)));
    // The same letterbox, shrunk: offset and scale both take the factor, so a camera's rectangle
    // lands on the matching part of the smaller buffer.
    DrawTarget scene{_scene.framebuffer, {_fit.offset * scale, _fit.scale * scale}, true};
    if (useScene) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, _scene.framebuffer);
        gl::Viewport(0, 0, _scene.width, _scene.height);
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        fillWithHorizon(corner * scale, size * scale);
    } else {
        fillWithHorizon(corner, size);
    }
    _stats.renderScale = useScene ? scale : 1.0f;
    for (auto it = _cameras.begin(); it != _cameras.end(); ++it) {
        const bool intoScene = useScene && it < scaled;
        // The scene goes up just before the first GUI camera, which then draws over it at full
        // sharpness. A 3D camera later in the list draws straight into the window.
        if (useScene && it == scaled) scaleSceneUp(scene, window);
        drawCamera(**it, intoScene ? scene : window);
        if (!(*it)->orthographic()) {
            const Vec4 r = (*it)->pixelRect();
            const float k = (intoScene ? scene : window).fit.scale;
            // Both sides of the rectangle are scaled, hence k twice: 1000 by 2000 at 0.5 counts
            // 500,000 pixels.
            _stats.scenePixels += static_cast<std::int64_t>(std::lround(r.z * r.w * k * k));
        }
        ++_stats.cameras;
    }
    // No GUI camera came to trigger the copy inside the loop, so it happens here.
    if (useScene && scaled == _cameras.end()) scaleSceneUp(scene, window);
    _stats.meshesCached = static_cast<int>(_meshes.size());
    if (counting) readFragmentCounts();
}

// Keeps the buffer while the size stays the same. On failure it sets the render scale to 1, so
// that later pictures do not try again until someone sets another scale.
bool Renderer::sceneBuffer(int width, int height) {
    if (_scene.framebuffer && _scene.width == width && _scene.height == height) return true;
    deleteSceneBuffer();
    // GL ES and WebGL 2 refuse a blit into a multisampled window (a canvas with antialiasing).
    GLint samples = 0;
    // Asks about the framebuffer bound at this moment, which is the window's, as render() bound
    // it.
    gl::GetIntegerv(GL_SAMPLES, &samples);
    if (samples > 0) {
        log::warning("Renderer: the window is multisampled; drawing at full size");
        _renderScale = 1.0f;
        return false;
    }
    gl::GenFramebuffers(1, &_scene.framebuffer);
    gl::GenRenderbuffers(1, &_scene.colour);
    gl::GenRenderbuffers(1, &_scene.depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, _scene.colour);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, _scene.depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _scene.framebuffer);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _scene.colour);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _scene.depth);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!complete) {
        log::warning("Renderer: no framebuffer for the render scale; drawing at full size");
        deleteSceneBuffer();
        _renderScale = 1.0f;
        return false;
    }
    // The size is recorded only for a complete framebuffer, so the test at the top cannot accept a
    // half-made one.
    _scene.width = width;
    _scene.height = height;
    // Leaves the new framebuffer bound and the scissor test off, which the full clear that follows
    // in render() needs.
    warmUp(_scene.framebuffer);
    return true;
}

// Draws a little with each program in the blending and depth states used later. Drivers often
// finish compiling a shader at its first draw with a given state, and this moves that pause ahead
// of the picture.
void Renderer::warmUp(GLuint framebuffer) {
    // The draws below run through drawInstances(), which counts them; the saved numbers are put
    // back at the end so that they do not show up in the picture's statistics.
    const RenderStats picture = _stats;
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // One pixel at most, which the picture's clear then covers; the draws themselves shade nothing,
    // every vertex lying on one point.
    gl::Viewport(0, 0, 1, 1);
    gl::Scissor(0, 0, 1, 1);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::FrontFace(GL_CW);
    const glm::mat4 collapsed(0.0f);
    // Instances read from the buffer's start and from further on make two variants on llvmpipe.
    _instances.assign(2, Instance{});
    uploadInstances();
    const GpuMesh& mesh = gpuMesh(primitiveKey(MeshShape::Box, Vec3(1.0f), 0, false));
    // The mesh program is drawn with blending off and on, and with the first and the second
    // instance in each case.
    for (const Pass pass : {Pass::Opaque3d, Pass::Blended3d}) {
        gl::DepthMask(pass == Pass::Opaque3d ? GL_TRUE : GL_FALSE);
        gl::Enable(GL_CULL_FACE);
        beginPass(pass, _meshProgram, _litUniforms.count);
        gl::UniformMatrix4fv(_litUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(collapsed));
        drawInstances(mesh, 0, 1);
        drawInstances(mesh, 1, 1);
    }
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    beginPass(Pass::Opaque3d, _skyProgram, _skyUniforms.count);
    // The sky takes no view-projection that could collapse it, so here it is the scissor of one
    // pixel that limits the shading.
    gl::UniformMatrix4fv(_skyUniforms.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    gl::BindVertexArray(_emptyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    _blobVertices.assign(3, TextVertex{});
    uploadVertices(_blobBuffer, _blobCapacity, _blobVertices);
    beginPass(Pass::Blended3d, _blobProgram, _blobUniforms.count);
    gl::UniformMatrix4fv(_blobUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(collapsed));
    gl::BindVertexArray(_blobVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    // Asking for the regular font also bakes its atlas and creates the texture now, ahead of the
    // first label.
    if (font(false)) {
        uploadVertices(_textBuffer, _textCapacity, _blobVertices);
        beginPass(Pass::Blended3d, _textProgram, _textUniforms.count);
        gl::UniformMatrix4fv(_textUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(collapsed));
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, _fonts[0].texture);
        gl::BindVertexArray(_textVao);
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
    }
    // Later clears depend on this: with the depth mask off or the scissor on, they would miss the
    // depth or most of the picture.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    _stats = picture;
}

void Renderer::deleteSceneBuffer() {
    if (_scene.framebuffer) gl::DeleteFramebuffers(1, &_scene.framebuffer);
    if (_scene.colour) gl::DeleteRenderbuffers(1, &_scene.colour);
    if (_scene.depth) gl::DeleteRenderbuffers(1, &_scene.depth);
    // Resetting the size along with the names makes the next sceneBuffer() build afresh.
    _scene = {};
}

// The screen's part of the scene buffer, stretched (filtered) over the screen's part of the window.
void Renderer::scaleSceneUp(const DrawTarget& scene, const DrawTarget& screen) {
    const Vec2 size = _world.input().screenSize();
    // Corners are mapped and rounded on their own, not as a corner plus a size, so that the copy
    // ends on the same pixel as the screen's edge.
    const Vec2 from = scene.fit.toWindow({0.0f, 0.0f}), fromEnd = scene.fit.toWindow(size);
    const Vec2 to = screen.fit.toWindow({0.0f, 0.0f}), toEnd = screen.fit.toWindow(size);
    gl::Disable(GL_SCISSOR_TEST);  // it would clip the copy
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, screen.framebuffer);
    // Copies colour alone. Depth stays behind, so cameras drawn later into the window do not test
    // against the scaled scene.
    gl::BlitFramebuffer(px(from.x), px(from.y), px(fromEnd.x), px(fromEnd.y), px(to.x), px(to.y), px(toEnd.x),
                        px(toEnd.y), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The cameras that follow draw into whatever is bound, so the window must be bound for both
    // reading and drawing again.
    gl::BindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
}

// The sums of the three channels over the screen's pixels: fragments per pixel of each kind of pass.
void Renderer::readFragmentCounts() {
    const Vec2 size = _world.input().screenSize();
    const Vec2 from = _fit.toWindow({0.0f, 0.0f}), to = _fit.toWindow(size);
    // At least one pixel each way, which also keeps the division below from dividing by zero.
    const GLint x = px(from.x), y = px(from.y), w = std::max(1, px(to.x) - x), h = std::max(1, px(to.y) - y);
    _countPixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, _countPixels.data());
    std::uint64_t sums[3] = {0, 0, 0};
    // Red counts opaque, green blended and blue GUI fragments, as setCount() assigns them. A
    // channel stops at 255, so a pixel covered more often than that counts as 255. A red sum of
    // 150 over 100 pixels gives 1.5 opaque fragments per pixel.
    for (std::size_t i = 0; i < _countPixels.size(); i += 4)
        for (int c = 0; c < 3; ++c) sums[c] += _countPixels[i + static_cast<std::size_t>(c)];
    const double pixels = static_cast<double>(w) * static_cast<double>(h);
    _stats.fragmentsCounted = true;
    _stats.opaqueFragmentsPerPixel = static_cast<float>(static_cast<double>(sums[0]) / pixels);
    _stats.blendedFragmentsPerPixel = static_cast<float>(static_cast<double>(sums[1]) / pixels);
    _stats.uiFragmentsPerPixel = static_cast<float>(static_cast<double>(sums[2]) / pixels);
}

// Selects the program and the blending for a pass. Screen passes start unblended for meshes,
// because their opaque ones come first, and blended for the other programs.
void Renderer::beginPass(Pass pass, GLuint program, GLint countLocation) {
    _pass = pass;
    gl::UseProgram(program);
    if (_output == FragmentOutput::Count) {
        gl::Enable(GL_BLEND);
        // Plain addition: each fragment adds its 1/255 to whatever the pixel holds, and the depth
        // test still decides which fragments count.
        gl::BlendFunc(GL_ONE, GL_ONE);
        setCount(program, countLocation);
    } else if (pass == Pass::Blended3d || (pass == Pass::Screen && program != _meshProgram)) {
        gl::Enable(GL_BLEND);
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl::Disable(GL_BLEND);
    }
}

// Writes the count colour for the current _pass, so _pass has to be right before the call.
void Renderer::setCount(GLuint program, GLint countLocation) {
    if (_output != FragmentOutput::Count) return;
    gl::UseProgram(program);
    gl::Uniform4f(countLocation, _pass == Pass::Opaque3d ? kOneFragment : 0.0f,
                  _pass == Pass::Blended3d ? kOneFragment : 0.0f, _pass == Pass::Screen ? kOneFragment : 0.0f, 0.0f);
}

// Lets meshes be built as soon as objects exist, so that the first picture showing them need not
// do it.
void Renderer::behavioursMade() {
    if (ready()) collectRenderersAndLabels();
}

// Inactive ones too, so that the lists grow only as renderers and labels are made.
void Renderer::collectRenderersAndLabels() {
    const std::size_t renderers = _renderers.size(), labels = _labels.size();
    _world.collectObjectsOfType(_renderers, true);
    _world.collectObjectsOfType(_labels, true);
    // Compares counts alone. When a renderer is swapped for another or changes its shape,
    // collectDrawn() still makes the missing mesh on demand.
    if (_renderers.size() != renderers || _labels.size() != labels) prepareForScene();
}

// Reserves room and builds meshes ahead, so that drawing need not allocate. The blended list gets
// room for both kinds, since in the worst case each renderer is transparent and each label shows.
void Renderer::prepareForScene() {
    const std::size_t most = _renderers.size() + _labels.size();
    _opaque.reserve(_renderers.size());
    _opaqueOrder.reserve(_renderers.size());
    _instances.reserve(_renderers.size());
    _blended.reserve(most);
    _textRuns.reserve(most);
    for (const MeshRenderer* m : _renderers) gpuMesh(primitiveKey(m->shape(), m->size(), m->segments(), m->smooth()));
}

// Fills _opaque, _opaqueOrder and _blended with what this camera shows. The lists are reused from
// camera to camera, so a camera must be drawn before the next one is collected.
void Renderer::collectDrawn(const Camera& camera) {
    const Vec3 eye = camera.object().position();
    const Vec3 forward = camera.object().forward();
    _opaque.clear();
    _blended.clear();
    for (const MeshRenderer* m : _renderers) {
        const Object& o = m->object();
        if (!m->enabled() || !m->visible() || !o.activeInHierarchy() || o.destroying() || !camera.drawsLayer(o.layer()))
            continue;
        if (m->color().w <= 0.0f) continue;
        Vec3 scale = primitiveScale(m->shape(), m->size());
        glm::mat4 model = o.localToWorld();
        // With a width of 4 and a fill of 0.25, the centre moves by 0.75 * 4 / 2 = 1.5 to the left
        // and the width becomes 1: the bar spans -2 to -1, its left edge still at -2. The shift
        // comes before the scale so that it is measured in the object's own units.
        if (m->hasFloat("_Width")) {
            const float fill = std::clamp(m->getFloat("_Width"), 0.0f, 1.0f);
            if (fill <= 0.0f) continue;
            // The bar keeps its left edge and loses width on the right.
            model = glm::translate(model, Vec3(-(1.0f - fill) * scale.x * 0.5f, 0.0f, 0.0f));
            scale.x *= fill;
        }
        model = glm::scale(model, scale);
        const glm::mat3 linear(model);
        // A flattened object has no inverse, and the normal matrix below needs one. A uniform
        // scale of about 0.0001 is where the limit lies.
        if (std::fabs(glm::determinant(linear)) < 1e-12f) continue;
        Instance inst;
        std::copy_n(glm::value_ptr(model), 16, inst.model);
        // The inverse transpose keeps normals at right angles to the surface when the scale
        // differs between axes; the model matrix itself would tilt them.
        std::copy_n(glm::value_ptr(glm::transpose(glm::inverse(linear))), 9, inst.normalMatrix);
        copyColour(inst.colour, m->color());
        inst.emission[0] = m->emission().x;
        inst.emission[1] = m->emission().y;
        inst.emission[2] = m->emission().z;
        const GpuMesh& mesh = gpuMesh(primitiveKey(m->shape(), m->size(), m->segments(), m->smooth()));
        // Distance along the view direction from the eye to the object's origin, negative behind
        // the camera. It serves for sorting and does not reject anything.
        const float depth = glm::dot(Vec3(model[3]) - eye, forward);
        if (m->transparent())
            _blended.push_back({depth, _blended.size(), &mesh, inst, nullptr});
        else
            _opaque.push_back({&mesh, depth, inst});
    }
    std::size_t glyphs = 0, longest = 0;
    for (const TextLabel* t : _labels) {
        const Object& o = t->object();
        if (!t->enabled() || t->text().empty() || !o.activeInHierarchy() || o.destroying() ||
            !camera.drawsLayer(o.layer()))
            continue;
        _blended.push_back({glm::dot(o.position() - eye, forward), _blended.size(), nullptr, {}, t});
        // A glyph takes at least one byte of the text.
        glyphs += t->text().size();
        longest = std::max(longest, t->text().size());
    }
    // Room for twice the text drawn: a label's text may grow in a frame that makes nothing.
    if (kVerticesPerGlyph * glyphs > _textVertices.capacity()) _textVertices.reserve(2 * kVerticesPerGlyph * glyphs);
    if (longest > _glyphs.capacity()) _glyphs.reserve(2 * longest);
    // Far to near; std::sort needs no buffer, where std::stable_sort would take one every picture.
    std::sort(_blended.begin(), _blended.end(), [](const BlendedItem& a, const BlendedItem& b) {
        // `order` is the place at which an item was added, so equal depths keep that order, with
        // meshes ahead of labels, and do not swap from picture to picture.
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    // Near to far, within a mesh's instances and between meshes by their nearest instance, so that
    // the depth test hides what lies behind before it is shaded. A mesh is still one draw.
    std::sort(_opaque.begin(), _opaque.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
        // Comparing the pointers just brings instances of one mesh together; which mesh comes
        // first has no meaning, and the groups are put in order by depth below.
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.depth < b.depth;
    });
    _opaqueOrder.clear();
    for (std::size_t i = 0; i < _opaque.size(); ++i)
        if (i == 0 || _opaque[i].mesh != _opaque[i - 1].mesh)
            _opaqueOrder.push_back({_opaque[i].depth, _opaque[i].mesh, i, 0});
    // Stretches each group over its run: for meshes A, A, B the groups are (first 0, count 2) and
    // (first 2, count 1). As a run is sorted by depth, its first item gives the group's nearest
    // depth.
    for (OpaqueGroup& g : _opaqueOrder)
        while (g.first + g.count < _opaque.size() && _opaque[g.first + g.count].mesh == g.mesh) ++g.count;
    std::sort(_opaqueOrder.begin(), _opaqueOrder.end(),
              [](const OpaqueGroup& a, const OpaqueGroup& b) { return a.nearest < b.nearest; });
}

// Draws one camera into the framebuffer that is already bound; `target` supplies the mapping from
// screen pixels and says whether its depth is still fresh.
void Renderer::drawCamera(const Camera& camera, DrawTarget& target) {
    const Vec4 screenRect = camera.pixelRect();
    const Vec2 corner = target.fit.toWindow({screenRect.x, screenRect.y});
    const Vec4 r(corner.x, corner.y, screenRect.z * target.fit.scale, screenRect.w * target.fit.scale);
    gl::Viewport(px(r.x), px(r.y), px(r.z), px(r.w));
    gl::Scissor(px(r.x), px(r.y), px(r.z), px(r.w));
    gl::Enable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    // Each camera starts with empty depth, so that a later one is not hidden by an earlier one.
    // The scissor set above limits the clear to this camera's rectangle.
    if (!target.depthCleared) gl::Clear(GL_DEPTH_BUFFER_BIT);
    target.depthCleared = false;

    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    collectDrawn(camera);

    // Every instance of this camera goes up in one buffer: the opaque groups, then the blended ones in order.
    _instances.clear();
    // The draws below find their instances by walking `first` through the buffer, so they must
    // follow this same order: opaque groups, then blended meshes as sorted.
    for (const OpaqueGroup& g : _opaqueOrder)
        for (std::size_t i = g.first; i < g.first + g.count; ++i) _instances.push_back(_opaque[i].instance);
    for (const BlendedItem& b : _blended)
        if (b.mesh) _instances.push_back(b.instance);
    uploadInstances();

    const bool ui = camera.orthographic();
    gl::Enable(GL_DEPTH_TEST);
    // "Or equal" is needed for the sky: it lies on the far plane, where its depth equals the
    // cleared value.
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);  // the view mirrors the object frame (x right while looking along +z)
    beginPass(ui ? Pass::Screen : Pass::Opaque3d, _meshProgram, _litUniforms.count);
    setLitUniforms(camera, viewProjection);
    std::size_t first = 0;
    for (const OpaqueGroup& g : _opaqueOrder) {
        drawInstances(*g.mesh, first, g.count);
        first += g.count;
    }
    if (camera.clearFlags() == CameraClear::Sky) drawSky(viewProjection);

    // Blended things still test against the opaque depth but do not write their own, so one cannot
    // cut out another that is drawn after it.
    gl::DepthMask(GL_FALSE);
    if (!ui) {
        beginPass(Pass::Blended3d, _blobProgram, _blobUniforms.count);
        drawBlobShadows(camera, viewProjection);
    }
    const Pass blendedPass = ui ? Pass::Screen : Pass::Blended3d;

    // Text vertices in drawing order; runs of consecutive labels share one draw.
    _textVertices.clear();
    _textRuns.clear();
    for (const BlendedItem& b : _blended) {
        const std::size_t start = _textVertices.size();
        if (b.label) appendText(*b.label, _textVertices);
        // One entry for each blended item, of length 0 for a mesh, so that the index into _blended
        // also fits _textRuns.
        _textRuns.emplace_back(start, _textVertices.size() - start);
    }
    uploadVertices(_textBuffer, _textCapacity, _textVertices);

    // Merges neighbours that can share a draw. Only consecutive items are joined, because pulling
    // equal ones together from further apart would break the order from far to near.
    for (std::size_t i = 0; i < _blended.size();) {
        std::size_t end = i + 1;
        if (_blended[i].mesh) {
            while (end < _blended.size() && _blended[end].mesh == _blended[i].mesh) ++end;
            gl::Enable(GL_CULL_FACE);
            // Asks for Blended3d even for a GUI camera, as beginPass() turns blending off for
            // meshes in a Screen pass. _pass is then set to the real pass and the count colour
            // written again, so that the fragments go to the right channel. The text below does
            // the same.
            beginPass(Pass::Blended3d, _meshProgram, _litUniforms.count);
            _pass = blendedPass;
            setCount(_meshProgram, _litUniforms.count);
            setLitUniforms(camera, viewProjection);
            drawInstances(*_blended[i].mesh, first, end - i);
            first += end - i;
        } else {
            while (end < _blended.size() && !_blended[end].mesh &&
                   _blended[end].label->bold() == _blended[i].label->bold())
                ++end;
            // The runs lie end to end, so the length is the end of the last minus the start of the
            // first: runs (0, 12) and (12, 6) give 18 vertices in one draw.
            const std::size_t vertices = _textRuns[end - 1].first + _textRuns[end - 1].second - _textRuns[i].first;
            // appendText() may have baked new glyphs since the atlas was last uploaded. Asking for
            // the font again brings the texture up to date before the draw reads it.
            const FontAtlas* atlas = font(_blended[i].label->bold());
            if (atlas && vertices > 0) {
                // Text is drawn from both sides, so a label seen from behind appears mirrored and
                // does not vanish.
                gl::Disable(GL_CULL_FACE);
                beginPass(Pass::Blended3d, _textProgram, _textUniforms.count);
                _pass = blendedPass;
                setCount(_textProgram, _textUniforms.count);
                gl::UniformMatrix4fv(_textUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
                gl::ActiveTexture(GL_TEXTURE0);
                gl::BindTexture(GL_TEXTURE_2D, _fonts[_blended[i].label->bold() ? 1 : 0].texture);
                gl::BindVertexArray(_textVao);
                gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(_textRuns[i].first), static_cast<GLsizei>(vertices));
                ++_stats.drawCalls;
                _stats.triangles += static_cast<std::int64_t>(vertices / 3);
            }
        }
        i = end;
    }
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(0);
}

// After the opaque things, on the far plane: only the pixels they left empty pass the depth test.
void Renderer::drawSky(const glm::mat4& viewProjection) {
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    beginPass(Pass::Opaque3d, _skyProgram, _skyUniforms.count);
    gl::UniformMatrix4fv(_skyUniforms.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
    // The three vertices have no data in a buffer, but a desktop core context refuses to draw
    // without a vertex array, so an empty one is bound.
    gl::BindVertexArray(_emptyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    ++_stats.triangles;
}

// Called again for blended meshes, because other programs have been in use since the opaque ones.
void Renderer::setLitUniforms(const Camera& camera, const glm::mat4& viewProjection) {
    gl::UseProgram(_meshProgram);
    gl::UniformMatrix4fv(_litUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl::Uniform3fv(_litUniforms.camera, 1, glm::value_ptr(camera.object().position()));
    // The orthographic (GUI) camera shows colours as authored, without light or fog.
    const bool lit = !camera.orthographic();
    gl::Uniform2f(_litUniforms.fog, lit ? camera.fogStart() : 0.0f, lit ? camera.fogEnd() : 0.0f);
    gl::Uniform1f(_litUniforms.lit, lit ? 1.0f : 0.0f);
}

void Renderer::uploadInstances() {
    upload(GL_ARRAY_BUFFER, _instanceBuffer, _instanceCapacity, _instances.data(),
           _instances.size() * sizeof(Instance));
}

void Renderer::uploadVertices(GLuint buffer, std::size_t& capacity, const std::vector<TextVertex>& vertices) {
    upload(GL_ARRAY_BUFFER, buffer, capacity, vertices.data(), vertices.size() * sizeof(TextVertex));
}

// Draws `count` instances starting at `first` of the shared buffer. ES 3.0 has no draw call with a
// base instance, so the start goes into the attribute pointers: with first = 3 they begin 3 *
// sizeof(Instance) bytes in.
void Renderer::drawInstances(const GpuMesh& mesh, std::size_t first, std::size_t count) {
    gl::BindVertexArray(mesh.vao);
    // VertexAttribPointer takes the buffer bound at the time of the call, so this must come before
    // the attributes are set.
    gl::BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t base = first * sizeof(Instance);
    const auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                reinterpret_cast<void*>(base + offset));
    };
    // An attribute holds at most four floats, so the model matrix takes four locations, one per
    // column, and the normal matrix three.
    for (GLuint c = 0; c < 4; ++c)
        attribute(kInstanceLocation + c, 4, offsetof(Instance, model) + c * 4 * sizeof(float));
    for (GLuint c = 0; c < 3; ++c)
        attribute(kInstanceLocation + 4 + c, 3, offsetof(Instance, normalMatrix) + c * 3 * sizeof(float));
    attribute(kInstanceLocation + 7, 4, offsetof(Instance, colour));
    attribute(kInstanceLocation + 8, 3, offsetof(Instance, emission));
    gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<std::int64_t>(mesh.indexCount / 3) * static_cast<std::int64_t>(count);
}

// One flat square for each object tagged "Skater" in a layer the camera draws, all in a single
// draw. Relies on the caller having begun the blended pass, which sets the blending and the count
// colour.
void Renderer::drawBlobShadows(const Camera& camera, const glm::mat4& viewProjection) {
    _blobVertices.clear();
    _world.collectWithTag("Skater", _skaters);
    for (const Object* skater : _skaters) {
        if (!camera.drawsLayer(skater->layer())) continue;
        const Vec3 p = skater->position();
        const float height = std::max(p.y, 0.0f);
        // Higher up, the shadow spreads and fades.
        const float radius = kShadowRadius * (1.0f + 0.25f * height);
        // At a height of 2 the radius is 0.75 * 1.5 = 1.125 and the opacity 0.38 / 3, about 0.13.
        // Heights below the street count as 0, so neither value leaves its range.
        const float alpha = kShadowAlpha / (1.0f + height);
        const Vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& c : corners)
            _blobVertices.push_back({{p.x + c.x * radius, kGroundHeight, p.z + c.y * radius},
                                     {c.x, c.y},
                                     {0.1f, 0.08f, 0.12f, alpha},
                                     {},
                                     0});
    }
    if (_blobVertices.empty()) return;
    uploadVertices(_blobBuffer, _blobCapacity, _blobVertices);
    gl::Disable(GL_CULL_FACE);
    gl::UseProgram(_blobProgram);
    gl::UniformMatrix4fv(_blobUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl::BindVertexArray(_blobVao);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_blobVertices.size()));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<std::int64_t>(_blobVertices.size() / 3);
}

// Adds the label's glyphs as triangles with corners already in world space. That is what lets
// labels with different transforms share one draw, at the price of doing the multiplication here.
void Renderer::appendText(const TextLabel& label, std::vector<TextVertex>& out) {
    const FontAtlas* atlas = font(label.bold());
    if (!atlas) return;
    const glm::mat4 model = label.object().localToWorld();
    // The outline in units of the distance field: distancePerEm() is 48 * (128 / 6) / 255, about
    // 4.02, so 0.075 em becomes about 0.30. A fully transparent outline gets width 0.
    const float outlineWidth = label.outlineColor().w > 0.0f ? kOutlineEm * atlas->distancePerEm() : 0.0f;
    // appendLayout() adds to the end, so glyphs of the label before must go first; clearing keeps
    // the storage.
    _glyphs.clear();
    atlas->appendLayout(label.text(), label.size(), label.alignment(), _glyphs);
    for (const GlyphQuad& q : _glyphs) {
        // Two triangles for each quad, both starting at the lower-left corner. The position and
        // its place in the atlas are paired corner by corner.
        const Vec2 corners[6][2] = {{q.min, q.uvMin}, {{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}},
                                    {q.max, q.uvMax}, {q.min, q.uvMin},
                                    {q.max, q.uvMax}, {{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}}};
        for (const auto& [position, uv] : corners) {
            const Vec3 world(model * glm::vec4(position, 0.0f, 1.0f));
            TextVertex v{{world.x, world.y, world.z}, {uv.x, uv.y}, {}, {}, outlineWidth};
            copyColour(v.colour, label.color());
            copyColour(v.outline, label.outlineColor());
            out.push_back(v);
        }
    }
}

}  // namespace engine
