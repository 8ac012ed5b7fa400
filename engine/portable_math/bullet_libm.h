#pragma once
// Forced into every file of Bullet's libraries (-include, set in third_party/bullet/CMakeLists.txt):
// libm's single-precision transcendental functions, all Bullet calls in its float build (btSin,
// btCos, btAcos, btAtan2, btPow, ...), become ours, so that Bullet's sources stay as shipped and its
// numbers are the same on every platform. The C headers come first, so that their own declarations
// keep libm's names; the names are mapped only for the code that follows.
#include <math.h>
#ifdef __cplusplus
#include <cmath>
#endif

#include "engine/portable_math.h"

#define sinf tarmiro_sinf
#define cosf tarmiro_cosf
#define tanf tarmiro_tanf
#define asinf tarmiro_asinf
#define acosf tarmiro_acosf
#define atanf tarmiro_atanf
#define atan2f tarmiro_atan2f
#define expf tarmiro_expf
#define logf tarmiro_logf
#define powf tarmiro_powf
