/*
 * Adds text chunks to a PNG held in memory and looks them up again, without decoding the image.
 * Insert copies the file and splices a new chunk in behind the header, while Find walks from chunk
 * to chunk by their lengths. Both check the signature first and share the helpers for big-endian
 * numbers and CRCs.
 */
#include "engine/render/PngText.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kTextType = "tEXt";
constexpr std::string_view kEndType = "IEND";
// Length, type and CRC around each chunk's data.
constexpr size_t kChunkFrame = 12;
constexpr size_t kMaxKeyword = 79;

// Entry n is what byte n leaves after eight shifts, low bit first, so Crc can take a whole byte
// per step.
constexpr std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

uint32_t Crc(std::string_view bytes) {
    static constexpr std::array<uint32_t, 256> kTable = CrcTable();
    uint32_t c = 0xffffffffu;
    for (char ch : bytes) c = kTable[(c ^ uint8_t(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// The caller makes sure that four bytes can be read from at.
uint32_t ReadBigEndian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}

void AppendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((value >> shift) & 0xff));
}

bool IsPng(std::string_view png) { return png.size() >= kSignature.size() && png.substr(0, 8) == kSignature; }

// Bytes from 0x80 up pass; only control characters and 0x7f are refused.
bool IsKeyword(std::string_view keyword) {
    if (keyword.empty() || keyword.size() > kMaxKeyword) return false;
    for (char c : keyword)
        if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7f) return false;
    return true;
}

}  // namespace

std::optional<std::string> PngText::Insert(const std::string& png, const std::string& keyword,
                                           const std::string& text) {
    if (!IsPng(png) || !IsKeyword(keyword) || text.find('\0') != std::string::npos) return std::nullopt;
    // The header chunk comes first in every PNG file.
    size_t afterHeader = kSignature.size();
    if (png.size() < afterHeader + kChunkFrame) return std::nullopt;
    // With the standard 13-byte header this gives 8 + 12 + 13 = 33, the offset where the new chunk
    // goes.
    afterHeader += kChunkFrame + ReadBigEndian(png, afterHeader);
    if (afterHeader > png.size()) return std::nullopt;
    std::string chunk(kTextType);
    chunk += keyword;
    chunk.push_back('\0');
    chunk += text;
    std::string out = png.substr(0, afterHeader);
    // The length counts the data alone, while the CRC below covers the type too: keyword "Author"
    // with text "me" gives 6 + 1 + 2 = 9.
    AppendBigEndian(out, uint32_t(chunk.size() - kTextType.size()));
    out += chunk;
    AppendBigEndian(out, Crc(chunk));
    out.append(png, afterHeader);
    return out;
}

std::optional<std::string> PngText::Find(const std::string& png, const std::string& keyword) {
    if (!IsPng(png)) return std::nullopt;
    std::string_view bytes(png);
    for (size_t at = kSignature.size(); at + kChunkFrame <= bytes.size();) {
        size_t length = ReadBigEndian(bytes, at);
        // The loop condition keeps this subtraction from wrapping, and a length past the end would
        // make the reads below overrun.
        if (length > bytes.size() - at - kChunkFrame) return std::nullopt;
        std::string_view type = bytes.substr(at + 4, 4);
        std::string_view data = bytes.substr(at + 8, length);
        if (type == kEndType) return std::nullopt;
        size_t zero = data.find('\0');
        // A chunk with a wrong CRC is passed over and the search goes on behind it.
        bool intact = ReadBigEndian(bytes, at + 8 + length) == Crc(bytes.substr(at + 4, 4 + length));
        if (type == kTextType && intact && zero != std::string_view::npos && data.substr(0, zero) == keyword)
            return std::string(data.substr(zero + 1));
        at += kChunkFrame + length;
    }
    return std::nullopt;
}

}  // namespace engine
