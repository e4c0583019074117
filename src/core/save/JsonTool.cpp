#include "src/core/save/JsonTool.h"

#include <nlohmann/json.hpp>

#include "src/core/save/JsonRecordReader.h"
#include "src/core/save/JsonRecordWriter.h"

namespace {

// Records nest a few levels deep; anything deeper is not a record, and refusing it before parsing
// keeps a hostile text from building a huge tree.
constexpr int kMaxNesting = 16;

// True when a quote at position i ends or starts a string: an even number of backslashes before it.
bool IsUnescapedQuote(const std::string& text, size_t i) {
    size_t backslashes = 0;
    while (backslashes < i && text[i - 1 - backslashes] == '\\') ++backslashes;
    return backslashes % 2 == 0;
}

bool NestsWithin(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"' && IsUnescapedQuote(text, i)) inString = !inString;
        if (inString) continue;
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        if (depth > limit) return false;
    }
    return true;
}

void AppendLineBreak(std::string& out, int level) {
    out += '\n';
    for (int i = 0; i < level; ++i) out += JsonTool::INDENT_STRING;
}

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

// Works on UTF-8 bytes rather than UTF-16 units: every character it looks at is ASCII, and no byte
// of a multi-byte UTF-8 sequence is ASCII, so both give the same text.
std::string JsonTool::FormatJson(const std::string& json) {
    std::string out;
    out.reserve(json.size() * 2);
    int level = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        char c = json[i];
        switch (c) {
            case '"':
                out += c;
                if (IsUnescapedQuote(json, i)) inString = !inString;
                break;
            case '{':
            case '[':
                out += c;
                if (!inString) AppendLineBreak(out, ++level);
                break;
            case '}':
            case ']':
                if (!inString) AppendLineBreak(out, --level);
                out += c;
                break;
            case ',':
                out += c;
                if (!inString) AppendLineBreak(out, level);
                break;
            case ':':
                out += c;
                if (!inString) out += ' ';
                break;
            default: out += c;
        }
    }
    return out;
}

std::string JsonTool::WriteJson(const Visit& visit) {
    JsonRecordWriter writer;
    visit(writer);
    return writer.Result().dump();
}

bool JsonTool::ReadJson(const std::string& json, const Visit& visit, std::string* error) {
    if (!NestsWithin(json, kMaxNesting)) return Fail(error, "the JSON text nests too deeply");
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return Fail(error, "the text is not JSON");
    JsonRecordReader reader(parsed);
    visit(reader);
    if (!reader.Error().empty()) return Fail(error, "the JSON does not fit the record: " + reader.Error());
    return true;
}
