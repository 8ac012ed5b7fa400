#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Thrown while authored data is read: a missing or malformed file, an unknown behaviour type or field,
// a reference outside its template. The message names the file and the key. Loading stops there:
// the program never runs with half a scene.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
