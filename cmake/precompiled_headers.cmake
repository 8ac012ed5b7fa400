# Most of a clean build's time goes into parsing the same library headers in every source file:
# nlohmann/json above all, then glm, GoogleTest and the larger standard headers. Each target
# precompiles them once. Only library headers go in, never ours, so editing one of ours never
# rebuilds a precompiled header. TARMIRO_PCH=OFF builds without them (to check that every file
# includes what it uses).
option(TARMIRO_PCH "Precompile the heavy library headers" ON)

set(TARMIRO_PCH_HEADERS
  <algorithm> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional>
  <sstream> <string> <string_view> <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/mat4x4.hpp>
  <nlohmann/json.hpp>)
set(TARMIRO_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# tarmiro_precompile(TARGET [TESTS]): TESTS adds GoogleTest's headers.
function(tarmiro_precompile target)
  if(NOT TARMIRO_PCH)
    return()
  endif()
  set(headers ${TARMIRO_PCH_HEADERS})
  if("TESTS" IN_LIST ARGN)
    list(APPEND headers ${TARMIRO_PCH_TEST_HEADERS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  # With a precompiled header GCC 12 reports its known false -Warray-bounds and
  # -Wstringop-overflow positives inside std::string's own code (char_traits.h, for a literal + a
  # string + a literal), which it does not report without one. They are never about our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endfunction()

# ccache does not cache a compilation that uses a precompiled header unless told that the
# header's macros and time stamps are fine to take as they are.
if(TARMIRO_PCH)
  foreach(lang C CXX)
    if(CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "ccache")
      set(CMAKE_${lang}_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env "CCACHE_SLOPPINESS=pch_defines,time_macros" ${CMAKE_${lang}_COMPILER_LAUNCHER})
    endif()
  endforeach()
endif()
