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
constexpr float kGroundHeight = 0.02f;  // just above the street, which lies at y = 0

constexpr GLuint kInstanceLocation = 2;  // model 2..5, normal matrix 6..8, colour 9, emission 10

// The font bundled with the assets, else the system's copy of DejaVu.
std::optional<FontAtlas> bakeFont(World& world, bool bold) {
    const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    if (auto bundled = world.assets().readFile("fonts/" + file)) return FontAtlas::bakeBytes(std::move(*bundled), file);
    return FontAtlas::bake("/usr/share/fonts/truetype/dejavu/" + file);
}

// Grows a buffer to hold `bytes` (never shrinks: a settled scene allocates nothing) and fills it.
void upload(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    gl::BindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        gl::BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) gl::BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void copyColour(float* out, const Vec4& c) {
    out[0] = c.x;
    out[1] = c.y;
    out[2] = c.z;
    out[3] = c.w;
}

GLint uniform(GLuint program, const char* name) {
    return gl::GetUniformLocation(program, name);
}

}  // namespace

Renderer::Renderer(World& world, ShaderDialect dialect) : _world(world), _dialect(dialect) {
    createGpuObjects();
}

Renderer::~Renderer() {
    deleteGpuObjects();
}

void Renderer::rebuild() {
    _meshes.clear();
    _opaque.clear();  // keyed by the meshes just forgotten
    for (FontSlot& f : _fonts) f.texture = 0;
    _meshProgram = _skyProgram = _textProgram = _blobProgram = 0;
    _emptyVao = _instanceBuffer = _textVao = _textBuffer = 0;
    _instanceCapacity = _textCapacity = 0;
    createGpuObjects();
    log::info(std::string("Renderer: rebuilt in a new GL context") + (ready() ? "" : ", but a shader failed"));
}

void Renderer::createGpuObjects() {
    _meshProgram = buildProgram(kLitMeshShader, _dialect, "mesh");
    _skyProgram = buildProgram(kSkyShader, _dialect, "sky");
    _textProgram = buildProgram(kTextShader, _dialect, "text");
    _blobProgram = buildProgram(kBlobShader, _dialect, "shadow");
    gl::GenVertexArrays(1, &_emptyVao);
    gl::GenBuffers(1, &_instanceBuffer);
    gl::GenBuffers(1, &_textBuffer);
    gl::GenVertexArrays(1, &_textVao);
    gl::BindVertexArray(_textVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, _textBuffer);
    const auto attribute = [](GLuint location, GLint count, std::size_t offset) {
        gl::EnableVertexAttribArray(location);
        gl::VertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                                reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(TextVertex, position));
    attribute(1, 2, offsetof(TextVertex, uv));
    attribute(2, 4, offsetof(TextVertex, colour));
    attribute(3, 4, offsetof(TextVertex, outline));
    attribute(4, 1, offsetof(TextVertex, outlineWidth));
    gl::BindVertexArray(0);
}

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
    gl::DeleteBuffers(1, &_instanceBuffer);
    gl::DeleteBuffers(1, &_textBuffer);
    for (GLuint p : {_meshProgram, _skyProgram, _textProgram, _blobProgram})
        if (p) gl::DeleteProgram(p);
}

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
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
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
        slot.tried = true;
        slot.atlas = bakeFont(_world, bold);
    }
    // The texture is made again after a lost context; the atlas stays baked.
    if (slot.atlas && !slot.texture) {
        gl::GenTextures(1, &slot.texture);
        gl::BindTexture(GL_TEXTURE_2D, slot.texture);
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
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, slot.atlas->width(), slot.atlas->height(), GL_RED, GL_UNSIGNED_BYTE,
                          slot.atlas->pixels().data());
        slot.uploaded = slot.atlas->revision();
    }
    return slot.atlas ? &*slot.atlas : nullptr;
}

void Renderer::render() {
    _stats = RenderStats{};
    const Vec2 screen = _world.input().screenSize();
    const Vec2 target = _targetSize.x > 0.0f && _targetSize.y > 0.0f ? _targetSize : screen;
    _fit = Letterbox::fit(screen, target);
    const auto px = [](float v) { return static_cast<GLint>(std::lround(v)); };
    // The bars around a screen of another shape than the window stay black.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, px(target.x), px(target.y));
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Vec2 corner = _fit.toWindow({0.0f, 0.0f}), size = screen * _fit.scale;
    gl::Scissor(px(corner.x), px(corner.y), px(size.x), px(size.y));
    gl::Enable(GL_SCISSOR_TEST);
    gl::ClearColor(kHorizon.x, kHorizon.y, kHorizon.z, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::Disable(GL_SCISSOR_TEST);
    if (!ready()) return;

    _world.collectObjectsOfType(_renderers);
    _world.collectObjectsOfType(_labels);
    Camera::collectCameras(_world, _cameras);
    for (const Camera* camera : _cameras) {
        drawCamera(*camera, _renderers, _labels);
        ++_stats.cameras;
    }
    _stats.meshesCached = static_cast<int>(_meshes.size());
}

void Renderer::drawCamera(const Camera& camera, const std::vector<MeshRenderer*>& renderers,
                          const std::vector<TextLabel*>& labels) {
    const Vec4 screenRect = camera.pixelRect();
    const Vec2 corner = _fit.toWindow({screenRect.x, screenRect.y});
    const Vec4 r(corner.x, corner.y, screenRect.z * _fit.scale, screenRect.w * _fit.scale);
    const auto px = [](float v) { return static_cast<GLint>(std::lround(v)); };
    gl::Viewport(px(r.x), px(r.y), px(r.z), px(r.w));
    gl::Scissor(px(r.x), px(r.y), px(r.z), px(r.w));
    gl::Enable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);

    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    if (camera.clearFlags() == CameraClear::Sky) drawSky(viewProjection);

    const Vec3 eye = camera.object().position();
    const Vec3 forward = camera.object().forward();
    for (auto& [mesh, list] : _opaque) list.clear();
    _blended.clear();
    for (const MeshRenderer* m : renderers) {
        const Object& o = m->object();
        if (!m->enabled() || !m->visible() || o.destroying() || !camera.drawsLayer(o.layer())) continue;
        if (m->color().w <= 0.0f) continue;
        Vec3 scale = primitiveScale(m->shape(), m->size());
        glm::mat4 model = o.localToWorld();
        if (m->hasFloat("_Width")) {
            const float fill = std::clamp(m->getFloat("_Width"), 0.0f, 1.0f);
            if (fill <= 0.0f) continue;
            // The bar keeps its left edge and loses width on the right.
            model = glm::translate(model, Vec3(-(1.0f - fill) * scale.x * 0.5f, 0.0f, 0.0f));
            scale.x *= fill;
        }
        model = glm::scale(model, scale);
        const glm::mat3 linear(model);
        if (std::fabs(glm::determinant(linear)) < 1e-12f) continue;
        Instance inst;
        std::copy_n(glm::value_ptr(model), 16, inst.model);
        std::copy_n(glm::value_ptr(glm::transpose(glm::inverse(linear))), 9, inst.normalMatrix);
        copyColour(inst.colour, m->color());
        inst.emission[0] = m->emission().x;
        inst.emission[1] = m->emission().y;
        inst.emission[2] = m->emission().z;
        const GpuMesh& mesh = gpuMesh(primitiveKey(m->shape(), m->size(), m->segments(), m->smooth()));
        if (m->transparent())
            _blended.push_back({glm::dot(Vec3(model[3]) - eye, forward), &mesh, inst, nullptr});
        else
            _opaque[&mesh].push_back(inst);
    }
    for (const TextLabel* t : labels) {
        const Object& o = t->object();
        if (!t->enabled() || t->text().empty() || o.destroying() || !camera.drawsLayer(o.layer())) continue;
        _blended.push_back({glm::dot(o.position() - eye, forward), nullptr, {}, t});
    }
    std::stable_sort(_blended.begin(), _blended.end(),
                     [](const BlendedItem& a, const BlendedItem& b) { return a.depth > b.depth; });

    // Every instance of this camera goes up in one buffer: the opaque groups, then the blended ones in order.
    _instances.clear();
    for (const auto& [mesh, list] : _opaque) _instances.insert(_instances.end(), list.begin(), list.end());
    for (const BlendedItem& b : _blended)
        if (b.mesh) _instances.push_back(b.instance);
    uploadInstances();

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);  // the view mirrors the object frame (x right while looking along +z)
    gl::Disable(GL_BLEND);
    setLitUniforms(camera, viewProjection);
    std::size_t first = 0;
    for (const auto& [mesh, list] : _opaque) {
        if (list.empty()) continue;
        drawInstances(*mesh, first, list.size());
        first += list.size();
    }

    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    if (!camera.orthographic()) drawBlobShadows(camera, viewProjection);

    // Text vertices in drawing order; runs of consecutive labels share one draw.
    _textVertices.clear();
    std::vector<std::pair<std::size_t, std::size_t>> textRuns;  // per blended item: first vertex, count
    textRuns.reserve(_blended.size());
    for (const BlendedItem& b : _blended) {
        const std::size_t start = _textVertices.size();
        if (b.label) appendText(*b.label, _textVertices);
        textRuns.emplace_back(start, _textVertices.size() - start);
    }
    uploadTextVertices(_textVertices);

    for (std::size_t i = 0; i < _blended.size();) {
        std::size_t end = i + 1;
        if (_blended[i].mesh) {
            while (end < _blended.size() && _blended[end].mesh == _blended[i].mesh) ++end;
            gl::Enable(GL_CULL_FACE);
            setLitUniforms(camera, viewProjection);
            drawInstances(*_blended[i].mesh, first, end - i);
            first += end - i;
        } else {
            while (end < _blended.size() && !_blended[end].mesh &&
                   _blended[end].label->bold() == _blended[i].label->bold())
                ++end;
            const std::size_t vertices = textRuns[end - 1].first + textRuns[end - 1].second - textRuns[i].first;
            const FontAtlas* atlas = font(_blended[i].label->bold());
            if (atlas && vertices > 0) {
                gl::Disable(GL_CULL_FACE);
                gl::UseProgram(_textProgram);
                gl::UniformMatrix4fv(uniform(_textProgram, "uViewProjection"), 1, GL_FALSE,
                                     glm::value_ptr(viewProjection));
                gl::ActiveTexture(GL_TEXTURE0);
                gl::BindTexture(GL_TEXTURE_2D, _fonts[_blended[i].label->bold() ? 1 : 0].texture);
                gl::Uniform1i(uniform(_textProgram, "uAtlas"), 0);
                gl::BindVertexArray(_textVao);
                gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(textRuns[i].first), static_cast<GLsizei>(vertices));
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

void Renderer::drawSky(const glm::mat4& viewProjection) {
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::UseProgram(_skyProgram);
    gl::UniformMatrix4fv(uniform(_skyProgram, "uInverseViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(glm::inverse(viewProjection)));
    gl::Uniform3fv(uniform(_skyProgram, "uHorizon"), 1, glm::value_ptr(kHorizon));
    gl::Uniform3fv(uniform(_skyProgram, "uZenith"), 1, glm::value_ptr(kZenith));
    gl::BindVertexArray(_emptyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    ++_stats.triangles;
}

void Renderer::setLitUniforms(const Camera& camera, const glm::mat4& viewProjection) {
    gl::UseProgram(_meshProgram);
    gl::UniformMatrix4fv(uniform(_meshProgram, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl::Uniform3fv(uniform(_meshProgram, "uCamera"), 1, glm::value_ptr(camera.object().position()));
    gl::Uniform3fv(uniform(_meshProgram, "uToSun"), 1, glm::value_ptr(kToSun));
    gl::Uniform3fv(uniform(_meshProgram, "uSun"), 1, glm::value_ptr(kSun));
    gl::Uniform3fv(uniform(_meshProgram, "uAmbientSky"), 1, glm::value_ptr(kAmbientSky));
    gl::Uniform3fv(uniform(_meshProgram, "uAmbientGround"), 1, glm::value_ptr(kAmbientGround));
    gl::Uniform3fv(uniform(_meshProgram, "uHorizon"), 1, glm::value_ptr(kHorizon));
    gl::Uniform3fv(uniform(_meshProgram, "uZenith"), 1, glm::value_ptr(kZenith));
    // The orthographic (GUI) camera shows colours as authored, without light or fog.
    const bool lit = !camera.orthographic();
    gl::Uniform2f(uniform(_meshProgram, "uFog"), lit ? camera.fogStart() : 0.0f, lit ? camera.fogEnd() : 0.0f);
    gl::Uniform1f(uniform(_meshProgram, "uLit"), lit ? 1.0f : 0.0f);
}

void Renderer::uploadInstances() {
    upload(GL_ARRAY_BUFFER, _instanceBuffer, _instanceCapacity, _instances.data(),
           _instances.size() * sizeof(Instance));
}

void Renderer::uploadTextVertices(const std::vector<TextVertex>& vertices) {
    upload(GL_ARRAY_BUFFER, _textBuffer, _textCapacity, vertices.data(), vertices.size() * sizeof(TextVertex));
}

void Renderer::drawInstances(const GpuMesh& mesh, std::size_t first, std::size_t count) {
    gl::BindVertexArray(mesh.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t base = first * sizeof(Instance);
    const auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                reinterpret_cast<void*>(base + offset));
    };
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

void Renderer::drawBlobShadows(const Camera& camera, const glm::mat4& viewProjection) {
    std::vector<TextVertex>& quads = _textVertices;
    quads.clear();
    for (const Object* skater : _world.findAllWithTag("Skater")) {
        if (!camera.drawsLayer(skater->layer())) continue;
        const Vec3 p = skater->position();
        const float height = std::max(p.y, 0.0f);
        // Higher up, the shadow spreads and fades.
        const float radius = kShadowRadius * (1.0f + 0.25f * height);
        const float alpha = kShadowAlpha / (1.0f + height);
        const Vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& c : corners)
            quads.push_back({{p.x + c.x * radius, kGroundHeight, p.z + c.y * radius},
                             {c.x, c.y},
                             {0.1f, 0.08f, 0.12f, alpha},
                             {},
                             0});
    }
    if (quads.empty()) return;
    uploadTextVertices(quads);
    gl::Disable(GL_CULL_FACE);
    gl::UseProgram(_blobProgram);
    gl::UniformMatrix4fv(uniform(_blobProgram, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    gl::BindVertexArray(_textVao);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size()));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<std::int64_t>(quads.size() / 3);
}

void Renderer::appendText(const TextLabel& label, std::vector<TextVertex>& out) {
    const FontAtlas* atlas = font(label.bold());
    if (!atlas) return;
    const glm::mat4 model = label.object().localToWorld();
    const float outlineWidth = label.outlineColor().w > 0.0f ? kOutlineEm * atlas->distancePerEm() : 0.0f;
    for (const GlyphQuad& q : atlas->layout(label.text(), label.size(), label.alignment())) {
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
