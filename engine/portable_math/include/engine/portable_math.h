#pragma once
// Transcendental functions whose results are the same bits on every CPU, compiler and C library:
// everything the simulation computes (the game, the bot, the engine's scene and physics, Bullet)
// goes through these instead of the platform's libm, whose sinf or powf differ in the last bits
// between glibc (which even picks FMA variants at run time), musl and bionic.
//
// They take and return floats and work inside in doubles, with nothing but +, -, *, / and sqrt,
// which IEEE 754 rounds the same everywhere (the build holds -ffp-contract=off and no fast-math).
// Each is within 1 ulp of the exact result over all floats, special values as C's
// (NaN, infinities, signed zeros); the tests compare them with the platform's libm.
//
// Drawing and sound may keep the platform's functions: nothing they compute feeds back into a frame.

#ifdef __cplusplus
namespace engine::portable {

float sin(float x);
float cos(float x);
float tan(float x);
float asin(float x);
float acos(float x);
float atan(float x);
float atan2(float y, float x);
float exp(float x);
float log(float x);
float pow(float x, float y);

}  // namespace engine::portable

extern "C" {
#endif

// The same functions under C names, for code built with libm's names mapped onto them (Bullet,
// through bullet_libm.h).
float tarmiro_sinf(float x);
float tarmiro_cosf(float x);
float tarmiro_tanf(float x);
float tarmiro_asinf(float x);
float tarmiro_acosf(float x);
float tarmiro_atanf(float x);
float tarmiro_atan2f(float y, float x);
float tarmiro_expf(float x);
float tarmiro_logf(float x);
float tarmiro_powf(float x, float y);

#ifdef __cplusplus
}
#endif
