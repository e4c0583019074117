#pragma once

// Hand-made MS-NRBF bytes, laid out record by record, for feeding the reader streams it must accept
// or refuse.
#include <cstdint>
#include <string>

namespace nrbftest {

class Bytes {
public:
    Bytes& Byte(uint8_t b) {
        out_.push_back(char(b));
        return *this;
    }
    Bytes& Int32(int32_t v) {
        for (int i = 0; i < 4; ++i) Byte(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& String(const std::string& s) {
        for (auto n = uint32_t(s.size()); ; n >>= 7) {
            if (n < 0x80) {
                Byte(uint8_t(n));
                break;
            }
            Byte(uint8_t(n | 0x80));
        }
        out_ += s;
        return *this;
    }
    Bytes& Raw(const std::string& s) {
        out_ += s;
        return *this;
    }

    Bytes& Header(int32_t rootId = 1, int32_t major = 1) { return Byte(0).Int32(rootId).Int32(-1).Int32(major).Int32(0); }
    Bytes& Library(int32_t id = 2) { return Byte(12).Int32(id).String("Tests, Version=0.0.0.0"); }
    // A class with one string-array member "data".
    Bytes& Class(int32_t id = 1, const std::string& name = "LocalData", int32_t libraryId = 2, uint8_t memberType = 6) {
        return Byte(5).Int32(id).String(name).Int32(1).String("data").Byte(memberType).Int32(libraryId);
    }
    Bytes& Ref(int32_t id) { return Byte(9).Int32(id); }
    Bytes& Array(int32_t id, int32_t length) { return Byte(17).Int32(id).Int32(length); }
    Bytes& Str(int32_t id, const std::string& text) { return Byte(6).Int32(id).String(text); }
    Bytes& Null() { return Byte(10); }
    Bytes& End() { return Byte(11); }

    // What .NET writes for a LocalData whose data holds the one text.
    static std::string LocalData(const std::string& text) {
        return Bytes().Header().Library().Class().Ref(3).Array(3, 1).Str(4, text).End().out_;
    }

    operator std::string() const { return out_; }

private:
    std::string out_;
};

}  // namespace nrbftest
