/*
 * Decodes primitive values from a byte view by moving one offset forward. The readers go through
 * Need before touching the bytes, and the first failure is kept in error_, which makes Need refuse
 * whatever is read afterwards.
 */
#include "src/core/nrbf/NrbfByteReader.h"

#include <fmt/format.h>

namespace nrbf {

bool ByteReader::Fail(std::string reason) {
    if (error_.empty()) error_ = fmt::format("{} (at byte {})", reason, offset_);
    return false;
}

bool ByteReader::Need(size_t count, const char* what) {
    if (!error_.empty()) return false;
    // The offset never exceeds the size, so this subtraction cannot wrap, whereas offset plus a
    // huge count could.
    if (bytes_.size() - offset_ >= count) return true;
    return Fail(fmt::format("the stream ends inside {}", what));
}

bool ByteReader::Byte(uint8_t& out, const char* what) {
    if (!Need(1, what)) return false;
    out = uint8_t(bytes_[offset_++]);
    return true;
}

bool ByteReader::Int32(int32_t& out, const char* what) {
    if (!Need(4, what)) return false;
    uint32_t bits = 0;
    // Little-endian whatever the host's byte order: 01 02 00 00 gives 1 + 2 * 256 = 513.
    for (int i = 0; i < 4; ++i) bits |= uint32_t(uint8_t(bytes_[offset_++])) << (8 * i);
    out = int32_t(bits);
    return true;
}

// Seven bits per byte, low bits first, at most five bytes; the fifth may only hold the top 3 bits
// of a 31-bit count.
bool ByteReader::Length(uint32_t& out, const char* what) {
    out = 0;
    for (int shift = 0;; shift += 7) {
        uint8_t b = 0;
        if (!Byte(b, what)) return false;
        if (shift == 28 && b > 0x07) return Fail(fmt::format("the length of {} is not a valid 7-bit count", what));
        // For example, AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
        out |= uint32_t(b & 0x7f) << shift;
        if ((b & 0x80) == 0) return true;
    }
}

bool ByteReader::String(std::string& out, size_t maxBytes, const char* what) {
    uint32_t length = 0;
    if (!Length(length, what)) return false;
    if (length > maxBytes) return Fail(fmt::format("{} is {} bytes long, more than {}", what, length, maxBytes));
    if (!Need(length, what)) return false;
    out.assign(bytes_.data() + offset_, length);
    offset_ += length;
    return true;
}

}  // namespace nrbf
