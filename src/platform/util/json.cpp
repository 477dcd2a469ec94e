#include "platform/util/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/compat/number_chars.h"

namespace platform {

namespace {

// The deepest nesting of arrays and objects in `text` (outside strings); stops counting past `limit`.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// A reader for the common case, which builds the same document as the library's reader several
// times faster: no character is read twice, strings are copied in runs, numbers are read by
// from_chars. Anything it is not sure of (an error, an escape other than the simple ones, text
// that is not ASCII, a number out of range, nesting past kMaxJsonDepth) makes it give up, and the
// library reads the text again, with its own result or message.
class QuickReader {
public:
    explicit QuickReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool document(Json& out) {
        space();
        if (!value(out, 0)) return false;
        space();
        return p_ == end_;
    }

private:
    void space() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool literal(std::string_view word) {
        if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }
    bool value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object(out, depth + 1);
            case '[': return array(out, depth + 1);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': out = true; return literal("true");
            case 'f': out = false; return literal("false");
            case 'n': out = nullptr; return literal("null");
            default: return number(out);
        }
    }
    bool object(Json& out, int depth) {
        if (depth > kMaxJsonDepth) return false;
        ++p_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        space();
        if (p_ != end_ && *p_ == '}') return ++p_, true;
        for (;;) {
            std::string key;
            if (p_ == end_ || *p_ != '"' || !string(key)) return false;
            space();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            space();
            Json v;
            if (!value(v, depth)) return false;
            // A key written twice keeps its first place and its last value, as the library's.
            members.emplace(std::move(key), Json()).first->second = std::move(v);
            space();
            if (p_ == end_) return false;
            if (*p_ == '}') return ++p_, true;
            if (*p_ != ',') return false;
            ++p_;
            space();
        }
    }
    bool array(Json& out, int depth) {
        if (depth > kMaxJsonDepth) return false;
        ++p_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        space();
        if (p_ != end_ && *p_ == ']') return ++p_, true;
        for (;;) {
            items.emplace_back();
            if (!value(items.back(), depth)) return false;
            space();
            if (p_ == end_) return false;
            if (*p_ == ']') return ++p_, true;
            if (*p_ != ',') return false;
            ++p_;
            space();
        }
    }
    bool string(std::string& out) {
        ++p_;  // the opening quote
        for (;;) {
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            out.append(run, p_);
            if (p_ == end_) return false;
            if (*p_ == '"') return ++p_, true;
            if (*p_ != '\\') return false;  // a control character or text that is not ASCII
            if (++p_ == end_) return false;
            switch (*p_++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: return false;  // \u and anything else: the library's
            }
        }
    }
    bool number(Json& out) {
        // The grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
        const char* start = p_;
        const char* q = p_;
        auto digits = [&] {
            const char* from = q;
            while (q != end_ && *q >= '0' && *q <= '9') ++q;
            return q - from;
        };
        if (q != end_ && *q == '-') ++q;
        if (q == end_) return false;
        if (*q == '0')
            ++q;
        else if (digits() == 0)
            return false;
        bool whole = true;
        if (q != end_ && *q == '.') {
            ++q;
            if (digits() == 0) return false;
            whole = false;
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            ++q;
            if (q != end_ && (*q == '+' || *q == '-')) ++q;
            if (digits() == 0) return false;
            whole = false;
        }
        p_ = q;
        if (whole) {
            if (*start == '-') {
                std::int64_t v = 0;
                const auto [at, ec] = std::from_chars(start, q, v);
                if (ec != std::errc() || at != q) return false;  // past int64: the library's
                out = v;
            } else {
                std::uint64_t v = 0;
                const auto [at, ec] = std::from_chars(start, q, v);
                if (ec != std::errc() || at != q) return false;
                out = v;
            }
            return true;
        }
        double v = 0;
        const auto [at, ec] = chars::from_chars(start, q, v);
        if (ec != std::errc() || at != q || !std::isfinite(v)) return false;
        out = v;
        return true;
    }

    const char* p_;
    const char* end_;
};

template <class J>
std::optional<J> parseAny(std::string_view text, std::string& error) {
    // Checked before parsing: every reader and writer of a document walks it recursively.
    if (nestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects";
        return std::nullopt;
    }
    try {
        return J::parse(text.begin(), text.end());
    } catch (const typename J::exception& e) {
        // Parse errors and numbers out of range of a double (1e400) alike. Drop the library's
        // "[json.exception.parse_error.101] " prefix: authors read these.
        error = e.what();
        if (auto close = error.find("] "); error.starts_with("[json.exception") && close != std::string::npos)
            error.erase(0, close + 2);
        return std::nullopt;
    }
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string& error) {
    Json quick;
    if (QuickReader(text).document(quick)) return quick;
    return parseAny<Json>(text, error);
}

std::optional<nlohmann::json> parseJsonUnordered(std::string_view text, std::string& error) {
    return parseAny<nlohmann::json>(text, error);
}

double jsonFloat(float value) {
    char text[32];
    auto written = chars::to_chars(text, text + sizeof text, value);
    double wide = value;
    chars::from_chars(text, written.ptr, wide);
    return wide;
}

Json floatJson(float v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e9f) return static_cast<std::int64_t>(v);
    return jsonFloat(v);
}

namespace {

constexpr std::size_t kInlineWidth = 72;

bool isScalar(const Json& v) {
    return !v.is_object() && !v.is_array();
}

void write(const Json& v, std::string& out, int depth) {
    const std::string pad(std::size_t(depth + 1) * 2, ' ');
    const std::string closePad(std::size_t(depth) * 2, ' ');
    if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ": ";
            write(it.value(), out, depth + 1);
        }
        out += "\n" + closePad + "}";
        return;
    }
    if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        bool allScalar = true;
        for (const Json& e : v) allScalar = allScalar && isScalar(e);
        if (allScalar) {
            std::string line = "[";
            for (std::size_t i = 0; i < v.size(); ++i)
                line += (i ? ", " : "") + v[i].dump(-1, ' ', false, Json::error_handler_t::replace);
            line += "]";
            if (line.size() <= kInlineWidth) {
                out += line;
                return;
            }
        }
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",\n";
            out += pad;
            write(v[i], out, depth + 1);
        }
        out += "\n" + closePad + "]";
        return;
    }
    // Broken UTF-8 in a string is written as replacement characters rather than failing the save.
    out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string writeJson(const Json& value) {
    std::string out;
    write(value, out, 0);
    out += '\n';
    return out;
}

}  // namespace platform
