/*
 * Checks how deeply JSON text nests without building a document: the parser reports what it reads
 * to a counter, which stops it at the first object or array beyond the limit. Keys and plain
 * values leave the depth alone.
 */
#include "engine/json_depth.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

// Counts open objects and arrays; stops the parse the moment there are too many.
class DepthCounter : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DepthCounter(int maxDepth) : _maxDepth(maxDepth) {}
    bool tooDeep() const { return _tooDeep; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    // Malformed text is not too deep: nestsAtMost() answers true for it unless the limit was
    // passed before the error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool open() {
        // With a limit of 2, "[[[" counts 1, 2, 3 and the third answers false, which ends the
        // parse with the flag still set.
        _tooDeep = ++_depth > _maxDepth;
        return !_tooDeep;
    }
    bool close() {
        --_depth;
        return true;
    }
    int _maxDepth;
    int _depth = 0;
    bool _tooDeep = false;
};

}  // namespace

bool nestsAtMost(std::string_view text, int maxDepth) {
    DepthCounter counter(maxDepth);
    nlohmann::json::sax_parse(text, &counter);
    return !counter.tooDeep();
}

}  // namespace engine
