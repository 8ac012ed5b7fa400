// What the program writes to a stream reaches the system log line by line, however it is written.
#include "core/line_streambuf.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::vector<std::string> writes;
    bool byCharacter;  // put() one character at a time instead of writing whole texts
    std::vector<std::string> lines;
};

TEST(LineStreambuf, HandsOverEachFinishedLineAndTheOpenOneAtTheEnd) {
    const Case cases[] = {
        {"pieces of one line", {"tarmiro: ", "the data folder", "\n"}, false, {"tarmiro: the data folder"}},
        {"several lines in one write", {"a\nb\n\nc\n"}, false, {"a", "b", "", "c"}},
        {"an unfinished last line", {"done\nhalf"}, false, {"done", "half"}},
        {"one character at a time", {"ok\nno"}, true, {"ok", "no"}},
        {"nothing written", {}, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        {
            engine::LineStreambuf buffer([&](std::string_view line) { lines.emplace_back(line); });
            std::ostream out(&buffer);
            out << std::unitbuf;  // std::cerr flushes after every write: a flush must not end a line
            for (const std::string& w : c.writes) {
                if (c.byCharacter) {
                    for (const char ch : w) out.put(ch);
                } else {
                    out << w;
                }
            }
        }
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

}  // namespace
