#pragma once
// The solver's verdicts as JSON, for one seed and for a report over many.
#include "engine/reflect.h"
#include "solver.h"

engine::Json toJson(const Verdict& v);
// Back from toJson, for reports over verdicts saved by earlier runs; false when `j` is not one.
bool fromJson(const engine::Json& j, Verdict& v);
