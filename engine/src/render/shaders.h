#pragma once
// The renderer's GLSL programs. One body serves OpenGL ES 3.0 and desktop GL 3.3 core: only the
// version line differs.
#include <string_view>

#include "render/gl.h"

namespace engine {

enum class ShaderDialect { Es300, Core330 };

struct ShaderSources {
    const char* vertex;
    const char* fragment;
};

extern const ShaderSources kLitMeshShader;  // instanced primitives with sun, ambient and fog
extern const ShaderSources kSkyShader;      // the gradient behind everything
extern const ShaderSources kTextShader;     // distance-field glyphs with an outline
extern const ShaderSources kBlobShader;     // soft round shadows on the ground

// What a program's fragments write: their colour, or (to measure overdraw) the uniform
// uFragmentCount, which additive blending sums per pixel, for every fragment that passes the depth
// test and is not discarded.
enum class FragmentOutput { Colour, Count };

// The precision of GL ES fragment shaders. Medium where the GPU has half floats; a software
// rasteriser emulates them, and shades twice as slowly at mediump as at highp (llvmpipe, measured).
enum class FragmentPrecision { Medium, High };
// By the GL_RENDERER string.
FragmentPrecision fragmentPrecisionFor(std::string_view renderer);

struct ShaderOptions {
    ShaderDialect dialect = ShaderDialect::Es300;
    FragmentOutput output = FragmentOutput::Colour;
    FragmentPrecision precision = FragmentPrecision::Medium;
};

// 0 (and a log line with the compiler's message) when the program does not build.
GLuint buildProgram(const ShaderSources& sources, const ShaderOptions& options, const char* name);

}  // namespace engine
