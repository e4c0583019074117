#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nrbf {

// A cursor over a stream's bytes that never reads past the end. Each read returns false, and names
// what was missing in Error(), when the bytes run out or a length is out of bounds; later reads fail too.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool Byte(uint8_t& out, const char* what);
    bool Int32(int32_t& out, const char* what);
    // A length-prefixed UTF-8 string of at most maxBytes bytes.
    bool String(std::string& out, size_t maxBytes, const char* what);

    // Marks the stream refused for a reason found by the caller; the first reason is kept.
    bool Fail(std::string reason);
    const std::string& Error() const { return error_; }
    size_t Offset() const { return offset_; }

private:
    bool Need(size_t count, const char* what);
    bool Length(uint32_t& out, const char* what);

    std::string_view bytes_;
    size_t offset_ = 0;
    std::string error_;
};

}  // namespace nrbf
