#pragma once
// The renderer's GLSL programs. One body serves OpenGL ES 3.0 and desktop GL 3.3 core: only the
// version line differs.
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

// 0 (and a log line with the compiler's message) when the program does not build.
GLuint buildProgram(const ShaderSources& sources, ShaderDialect dialect, const char* name);

}  // namespace engine
