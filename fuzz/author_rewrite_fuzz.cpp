// The authoring tool's rewrite of a content file: every number, passed through a float as the
// catalogue's fields hold it, must read back as that same float from what the rewrite wrote, and
// the text must parse.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "author/authored_json.h"
#include "platform/util/json.h"

namespace {

using platform::Json;

// The value as a record of float fields gives it back: each number through a float.
Json throughFloats(const Json& v) {
    if (v.is_object()) {
        Json out = Json::object();
        for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = throughFloats(it.value());
        return out;
    }
    if (v.is_array()) {
        Json out = Json::array();
        for (const Json& e : v) out.push_back(throughFloats(e));
        return out;
    }
    if (v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX) return platform::jsonFloat(float(v.get<double>()));
    return v;
}

void sameFloats(const Json& wrote, const Json& meant) {
    if (meant.is_number()) {
        if (!wrote.is_number() || float(wrote.get<double>()) != float(meant.get<double>())) std::abort();
        return;
    }
    if (wrote.type() != meant.type() || wrote.size() != meant.size()) std::abort();
    if (meant.is_object())
        for (auto it = meant.begin(); it != meant.end(); ++it) sameFloats(wrote.at(it.key()), it.value());
    else if (meant.is_array())
        for (std::size_t i = 0; i < meant.size(); ++i) sameFloats(wrote[i], meant[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<Json> was = platform::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!was) return 0;
    // Floats beyond a float's range are refused by the readers before any rewrite.
    const Json value = throughFloats(*was);
    std::string out;
    author::writeAuthored(value, &*was, author::AuthoredStyle{size % 2 == 0}, out);
    const std::optional<Json> back = platform::parseJson(out, error);
    if (!back) std::abort();
    sameFloats(*back, value);
    return 0;
}
