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

// The parsed text; a discarded value, with the reason in error, when it cannot hold a record.
nlohmann::json Parse(const std::string& json, std::string& error) {
    if (!NestsWithin(json, kMaxNesting)) {
        error = "the JSON text nests too deeply";
        return nlohmann::json::value_t::discarded;
    }
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) error = "the text is not JSON";
    return parsed;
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

bool JsonTool::ReadFitting(const std::string& json, const Visit& visit, std::vector<std::string>& faults) {
    std::string error;
    nlohmann::json parsed = Parse(json, error);
    if (!parsed.is_discarded() && !parsed.is_object()) error = "the text is not a JSON object";
    if (!error.empty()) {
        faults.push_back(error);
        return false;
    }
    JsonRecordReader reader(parsed, JsonRecordReader::Mode::FieldByField);
    visit(reader);
    faults = reader.Faults();
    return true;
}

bool JsonTool::ReadJson(const std::string& json, const Visit& visit, std::string* error) {
    std::string reason;
    nlohmann::json parsed = Parse(json, reason);
    if (parsed.is_discarded()) return Fail(error, reason);
    JsonRecordReader reader(parsed);
    visit(reader);
    if (!reader.Error().empty()) return Fail(error, "the JSON does not fit the record: " + reader.Error());
    return true;
}
