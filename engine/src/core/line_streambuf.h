#pragma once
// A stream buffer that hands each finished line to a function, without its newline. A phone's app
// has no terminal: what the program writes to std::cerr and std::cout goes to the system log through
// it. A line still open when the buffer goes is handed over then.
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace engine {

class LineStreambuf final : public std::streambuf {
public:
    using LineWriter = std::function<void(std::string_view)>;
    explicit LineStreambuf(LineWriter writer) : _writer(std::move(writer)) {}
    ~LineStreambuf() override;
    LineStreambuf(const LineStreambuf&) = delete;
    LineStreambuf& operator=(const LineStreambuf&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    void put(char c);

    LineWriter _writer;
    std::string _line;
};

}  // namespace engine
