/*
 * Assembles GLSL programs from the body strings below and compiles and links them. Each stage's
 * text is a version line, then the sky function, then its own body; when fragments are counted,
 * the fragment body is also wrapped so that its colour gives way to a count. The version line has
 * to come first, since GLSL allows only comments and blank space before it. A stage that does not
 * compile or a program that does not link is logged and comes back as 0, so a caller can test the
 * name itself.
 */
#include "render/shaders.h"

#include <string>

#include "engine/log.h"

namespace engine {
namespace {

// The sky colour seen in a direction: peach at the horizon to light blue overhead. Shared by the
// sky and the fog, so that far things fade into exactly the sky behind them. Its uniforms are highp
// because both stages declare them, and GL ES wants the two declarations to match.
constexpr const char* kSkyFunction = R"(
uniform highp vec3 uHorizon;
uniform highp vec3 uZenith;
vec3 skyColour(vec3 direction) {
    float up = clamp(normalize(direction).y, 0.0, 1.0);
    return mix(uHorizon, uZenith, smoothstep(0.0, 0.4, up));
}
)";

// Vertices need highp for world positions far down the street; colours and fog, all near 0..1 or a
// few hundred units at most, are shaded at mediump where the GPU has half floats (a phone's shades
// them at up to twice the rate; desktop GL ignores the qualifiers).
const char* versionLine(ShaderDialect dialect, GLenum kind, FragmentPrecision precision) {
    // Desktop GLSL 3.30 needs no default precision, so the choice of precision matters to the ES
    // dialect alone.
    if (dialect == ShaderDialect::Core330) return "#version 330 core\n";
    // The vertex stage gets highp even when Medium is asked for.
    return kind == GL_FRAGMENT_SHADER && precision == FragmentPrecision::Medium
               ? "#version 300 es\nprecision mediump float;\n"
               : "#version 300 es\nprecision highp float;\n";
}

// The fragment body's main renamed, and a main that runs it (its discards included) and then writes
// the count instead of the colour.
constexpr const char* kCountingPrefix = "#define main shadedMain\n";
// A discard in the renamed main ends the whole fragment, so it adds nothing to the count. Each
// fragment body must call its output fragColour, because this text writes to that name.
constexpr const char* kCountingSuffix = R"(
#undef main
uniform vec4 uFragmentCount;
void main() {
    shadedMain();
    fragColour = uFragmentCount;
}
)";

// Returns 0 after logging the compiler's message. Line numbers in that message count from the
// version line of the assembled text, not from the start of the body.
GLuint compile(GLenum kind, const char* body, const ShaderOptions& options, const char* name) {
    const bool counting = kind == GL_FRAGMENT_SHADER && options.output == FragmentOutput::Count;
    const std::string source = std::string(versionLine(options.dialect, kind, options.precision)) + kSkyFunction +
                               (counting ? kCountingPrefix : "") + body + (counting ? kCountingSuffix : "");
    const char* text = source.c_str();
    const GLuint shader = gl::CreateShader(kind);
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, so that it is a valid empty string even if the driver writes nothing; a longer
        // message is cut to fit.
        char message[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof message, nullptr, message);
        log::error(std::string("Renderer: the ") + name + " shader does not compile: " + message);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Looks for the name anywhere in the string and minds the case, because drivers add versions and
// other details around it. An unknown or empty string gets Medium.
FragmentPrecision fragmentPrecisionFor(std::string_view renderer) {
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(software) != std::string_view::npos) return FragmentPrecision::High;
    return FragmentPrecision::Medium;
}

// Both stages are compiled before either result is looked at, so one run logs the faults of both.
GLuint buildProgram(const ShaderSources& sources, const ShaderOptions& options, const char* name) {
    const GLuint vs = compile(GL_VERTEX_SHADER, sources.vertex, options, name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, sources.fragment, options, name);
    if (!vs || !fs) return 0;
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it when the program that holds
    // it goes.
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

// A matrix attribute takes one location per column: iModel fills 2 to 5 and iNormalMatrix 6 to 8,
// which is why the colour sits at 9 and the emission at 10. The ambient light goes by the normal's
// height: all sky at n.y = 1, half and half at 0, all ground at -1. Emission is added after the
// uLit mix, so unlit things glow too. Fog is eased at both ends: from 50 to 150, a point 75 away
// has f = 0.25 and takes about 16% of the sky's colour.
const ShaderSources kLitMeshShader = {
    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColour;
layout(location = 10) in vec3 iEmission;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uLit;  // 0: colours as authored (the GUI)
out vec3 vView;      // from the camera: small numbers, exact enough at mediump
out vec4 vColour;
// The light is worked out per vertex: a flat-shaded face has one normal, so every pixel of it gets
// what its corners get, without a normalisation and two mixes per pixel.
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vView = world.xyz - uCamera;
    vec3 n = normalize(iNormalMatrix * aNormal);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSun * max(dot(n, uToSun), 0.0);
    vColour = vec4(mix(iColour.rgb, iColour.rgb * light, uLit) + iEmission, iColour.a);
    gl_Position = uViewProjection * world;
}
)",
    R"(
in vec3 vView;
in vec4 vColour;
uniform vec2 uFog;  // start, end; end <= start: none
out vec4 fragColour;
void main() {
    vec3 colour = vColour.rgb;
    if (uFog.y > uFog.x) {
        float f = clamp((length(vView) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        colour = mix(colour, skyColour(vView), f * f * (3.0 - 2.0 * f));
    }
    fragColour = vec4(colour, vColour.a);
}
)"};

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3),
// whose triangle contains the whole viewport. The depth comes out as exactly 1, so the depth test
// must let equal values pass, or the sky would fail against a buffer cleared to 1. The direction
// is left at its full length, and skyColour normalises it per pixel.
const ShaderSources kSkyShader = {
    R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    // One triangle that covers the viewport, on the far plane: drawn after the opaque things with the
    // depth test, it shades only the pixels they left empty.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)",
    R"(
in vec3 vDirection;
out vec4 fragColour;
void main() { fragColour = vec4(skyColour(vDirection), 1.0); }
)"};

// The glyph's edge lies where the atlas reads 0.5, and the outline reaches out to 0.5 minus its
// width: a width of 0.2 ends at 0.3. The soft band w follows the screen-space slope of d, so edges
// stay equally sharp at any size; its floor keeps the two smoothstep edges apart, as equal ones
// are undefined. The fill is laid over the rim: a fill at half alpha over a solid outline gives
// 0.5 + 0.5 * 1 = 1. The colour is not multiplied by alpha.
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
in highp vec2 vUv;  // a texel of the atlas is finer than mediump near 1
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

// Expects aUv to be (0,0) at the blob's centre and of length 1 at its rim. The shadow is full out
// to 0.35, half as strong at 0.675 and gone from 1, so a quad's corners at length 1.41 stay clear.
// Its three inputs use the same locations as the first three of the text shader.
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
