/*
 * Defines the function pointers listed in gl.h and fills them in list order.
 */
#include "render/gl.h"

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

bool load(void* (*lookup)(const char*), std::string& missing) {
// Stops at the first name not found; pointers after it stay as they were, null on a first load.
#define ENGINE_GL_LOAD(type, name)                     \
    name = reinterpret_cast<type>(lookup("gl" #name)); \
    if (!name) {                                       \
        missing = "gl" #name;                          \
        return false;                                  \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return true;
}

}  // namespace engine::gl
