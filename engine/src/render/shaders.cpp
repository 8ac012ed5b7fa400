/*
 * Turns the GLSL bodies held here as strings into linked GL programs. buildProgram puts the
 * dialect's version line and the shared sky function in front of each body, compiles the vertex
 * and the fragment stage, links them and gives back the program's name, or 0 after logging the
 * driver's message. The attribute locations written in the bodies are a contract with the code
 * that sets up the vertex arrays, so the two have to change together. A GL context must be current
 * when a program is built.
 */
#include "render/shaders.h"

#include <string>

#include "engine/log.h"

namespace engine {
namespace {

// The sky colour seen in a direction: peach at the horizon to light blue overhead. Shared by the
// sky and the fog, so that far things fade into exactly the sky behind them.
constexpr const char* kSkyFunction = R"(
uniform vec3 uHorizon;
uniform vec3 uZenith;
vec3 skyColour(vec3 direction) {
    float up = clamp(normalize(direction).y, 0.0, 1.0);
    return mix(uHorizon, uZenith, smoothstep(0.0, 0.4, up));
}
)";

// GLSL wants #version ahead of everything else in a source, so this text has to stay the first
// piece. ES fragment shaders have no default precision for floats, hence the extra line there.
const char* versionLine(ShaderDialect dialect) {
    return dialect == ShaderDialect::Es300 ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

// The sky function goes into both stages of each program, used or not, so a body must not declare
// uHorizon, uZenith or skyColour itself.
GLuint compile(GLenum kind, const char* body, ShaderDialect dialect, const char* name) {
    const std::string source = std::string(versionLine(dialect)) + kSkyFunction + body;
    const char* text = source.c_str();
    const GLuint shader = gl::CreateShader(kind);
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof message, nullptr, message);
        log::error(std::string("Renderer: the ") + name + " shader does not compile: " + message);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram(const ShaderSources& sources, ShaderDialect dialect, const char* name) {
    const GLuint vs = compile(GL_VERTEX_SHADER, sources.vertex, dialect, name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, sources.fragment, dialect, name);
    // Checked only after both stages were compiled, so errors in the two of them reach the log in
    // one run.
    if (!vs || !fs) return 0;
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // A shader that is still attached is only marked for deletion here; GL frees it together with
    // the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        gl::GetProgramInfoLog(program, sizeof message, nullptr, message);
        log::error(std::string("Renderer: the ") + name + " program does not link: " + message);
        gl::DeleteProgram(program);
        return 0;
    }
    return program;
}

// A mat4 attribute takes four locations and a mat3 three, so iModel fills 2 to 5 and iNormalMatrix
// 6 to 8, and iColour starts at 9. The ambient light blends by the normal's height: straight up
// gives the sky's colour, straight down the ground's, sideways half of each. Fog eases in between
// its two distances: with start 20 and end 60, a point 30 away has f = 0.25 and takes about 16% of
// the sky's colour.
const ShaderSources kLitMeshShader = {
    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColour;
layout(location = 10) in vec3 iEmission;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec3 vEmission;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vColour = iColour;
    vEmission = iEmission;
    gl_Position = uViewProjection * world;
}
)",
    R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec3 vEmission;
uniform vec3 uCamera;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec2 uFog;     // start, end; end <= start: none
uniform float uLit;    // 0: colours as authored (the GUI)
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSun * max(dot(n, uToSun), 0.0);
    vec3 colour = mix(vColour.rgb, vColour.rgb * light, uLit) + vEmission;
    if (uFog.y > uFog.x) {
        vec3 view = vWorld - uCamera;
        float f = clamp((length(view) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        colour = mix(colour, skyColour(view), f * f * (3.0 - 2.0 * f));
    }
    fragColour = vec4(colour, vColour.a);
}
)"};

// Needs no vertex buffer: ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), a triangle
// that reaches past the viewport. Far point minus near point leaves a pure view direction, free of
// the camera's position.
const ShaderSources kSkyShader = {
    R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    // One triangle that covers the viewport.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)",
    R"(
in vec3 vDirection;
out vec4 fragColour;
void main() { fragColour = vec4(skyColour(vDirection), 1.0); }
)"};

// The atlas holds distances with the glyph's edge at 0.5; an outline width of 0.2 moves the rim's
// edge out to 0.3. The softening width follows fwidth, so edges stay about equally sharp at any
// text size, and its floor keeps the two smoothstep bounds apart where the distance is flat.
const ShaderSources kTextShader = {
    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aOutlineWidth;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
out vec4 vOutline;
out float vOutlineWidth;
void main() {
    vUv = aUv;
    vColour = aColour;
    vOutline = aOutline;
    vOutlineWidth = aOutlineWidth;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
    R"(
in vec2 vUv;
in vec4 vColour;
in vec4 vOutline;
in float vOutlineWidth;
uniform sampler2D uAtlas;
out vec4 fragColour;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float rim = smoothstep(0.5 - vOutlineWidth - w, 0.5 - vOutlineWidth + w, d) * vOutline.a;
    float alpha = fill * vColour.a + (1.0 - fill * vColour.a) * rim;
    if (alpha <= 0.003) discard;
    vec3 colour = mix(vOutline.rgb, vColour.rgb, fill);
    fragColour = vec4(colour, alpha);
}
)"};

// aUv is measured from the blob's centre: full strength up to 0.35, half at 0.675, nothing from
// 1.0 on, so a quad's corners stay invisible.
const ShaderSources kBlobShader = {
    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
    R"(
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float r = length(vUv);
    fragColour = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(0.35, 1.0, r)));
}
)"};

}  // namespace engine
