/*
 * Turns layout JSON into a list of placements with an index by name. read() checks one object's
 * entry and throws a Fault at the first thing wrong; parseSkipping catches it, notes the name as
 * skipped and goes on with the next entry. parse runs the same pass but gives up the whole layout
 * if there was a single complaint. load and loadSkipping only fetch the text, under one size
 * limit, and hand it to the matching parser.
 */
#include "shell/layout.h"

#include <cmath>
#include <limits>

#include "engine/input_file.h"
#include "engine/json_input.h"

namespace kuprevi {

namespace {

using Json = nlohmann::ordered_json;

// A name as JSON writes it, so that no character of it can break a complaint's one line.
std::string quoted(const std::string& name) {
    // The replace handler writes a substitute character for invalid UTF-8 where dump would
    // otherwise throw.
    return Json(name).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Says only what is wrong; parseSkipping puts the file and object name in front. It does not
// derive from std::exception, so it has to be caught by its own type.
struct Fault {
    std::string what;
};

double number(const Json& v, const std::string& key) {
    if (!v.is_number()) throw Fault{"\"" + key + "\" must be a number"};
    return v.get<double>();
}

// Sizes ask for positive numbers. Anchor and scale do not, since an anchor may be 0 and a negative
// scale mirrors.
std::pair<double, double> pair(const Json& v, const std::string& key, bool positive) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw Fault{"\"" + key + "\" must be [a, b] of two numbers"};
    double a = v[0].get<double>(), b = v[1].get<double>();
    if (positive && (a <= 0 || b <= 0)) throw Fault{"\"" + key + "\" must hold two positive numbers"};
    return {a, b};
}

// A count or size the book keeps as an int: whole, 1 or more, and small enough to fit.
bool wholeCount(double v) { return v >= 1 && v <= std::numeric_limits<int>::max() && v == std::floor(v); }

// Checks only that the string is not empty, not that the file exists.
std::string text(const Json& v, const std::string& key) {
    if (!v.is_string() || v.get<std::string>().empty()) throw Fault{"\"" + key + "\" must be a file path"};
    return v.get<std::string>();
}

// Keys may come in any order, so the loop checks each value by itself and the rules that span
// several keys wait until after it.
Placement read(const std::string& name, const Json& o) {
    if (!o.is_object()) throw Fault{"must be an object"};
    Placement p;
    p.name = name;
    // Counts the kind keys, because p.kind alone would show just the last one: an entry with both
    // "file" and "rect" reaches 2 and is refused.
    int kinds = 0;
    // x and y default to 0, so these flags are what tells a missing coordinate from a real 0.
    bool hasX = false, hasY = false;
    for (const auto& [key, v] : o.items()) {
        if (key == "file") {
            p.file = text(v, key), p.kind = "image", ++kinds;
        } else if (key == "sheet") {
            p.sheet = text(v, key), p.kind = "sheet", ++kinds;
        } else if (key == "rect") {
            std::tie(p.rectW, p.rectH) = pair(v, key, true), p.kind = "rect", ++kinds;
        } else if (key == "container") {
            std::tie(p.rectW, p.rectH) = pair(v, key, true), p.kind = "container", ++kinds;
        } else if (key == "frame") {
            auto [w, h] = pair(v, key, true);
            // [64.5, 64] passes as a pair but stops here; the casts below need whole values that
            // fit an int.
            if (!wholeCount(w) || !wholeCount(h)) throw Fault{"\"frame\" must be whole pixels"};
            p.frameW = static_cast<int>(w), p.frameH = static_cast<int>(h);
        } else if (key == "frames") {
            // Stricter than "frame": 8.0 is refused because JSON reads it as a float. The range is
            // checked before the value is taken as an int.
            if (!v.is_number_integer() || !wholeCount(v.get<double>()))
                throw Fault{"\"frames\" must be a whole number, 1 or more"};
            p.frames = v.get<int>();
        } else if (key == "x") {
            p.x = number(v, key), hasX = true;
        } else if (key == "y") {
            p.y = number(v, key), hasY = true;
        } else if (key == "width") {
            p.width = number(v, key);
        } else if (key == "height") {
            p.height = number(v, key);
        } else if (key == "anchor") {
            std::tie(p.ax, p.ay) = pair(v, key, false);
        } else if (key == "scale") {
            std::tie(p.sx, p.sy) = pair(v, key, false);
        } else if (key == "sides") {
            if (!v.is_boolean()) throw Fault{"\"sides\" must be true or false"};
            p.sides = v.get<bool>();
        } else if (key == "rotation") {
            p.rotation = number(v, key);
        } else {
            // Refusing unknown keys brings a misspelt "widht" to light instead of dropping it
            // silently.
            throw Fault{"unknown key " + quoted(key)};
        }
    }
    if (kinds != 1) throw Fault{"needs exactly one of \"file\", \"sheet\", \"rect\" or \"container\""};
    if (!hasX || !hasY) throw Fault{"needs \"x\" and \"y\""};
    // Zero can stand for "not given" here, since both keys accept only 1 or more.
    if (p.kind == "sheet" && (p.frameW == 0 || p.frames == 0))
        throw Fault{"a sheet needs \"frame\" and \"frames\""};
    if (p.kind != "sheet" && (p.frameW != 0 || p.frames != 0))
        throw Fault{"\"frame\" and \"frames\" belong to a sheet"};
    return p;
}

}  // namespace

std::optional<Layout> Layout::parseSkipping(const std::string& textIn, const std::string& fileName,
                                            std::vector<std::string>* problems) {
    // The caller may pass no list, and the complaints are then dropped.
    auto problem = [&](std::string line) {
        if (problems) problems->push_back(std::move(line));
    };
    eng::JsonFault fault;
    auto parsed = eng::parseJson(textIn, &fault);
    if (!parsed) {
        problem(fileName + ":" + fault.where() + ": " + fault.what + " (expected { \"objects\": { ... } })");
        return std::nullopt;
    }
    Json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_object()) {
        problem(fileName + ": expected { \"objects\": { ... } }");
        return std::nullopt;
    }
    Layout layout;
    for (const auto& [name, o] : doc["objects"].items()) {
        try {
            // read() throws before the index or the list is touched, so a bad entry leaves nothing
            // half added.
            Placement p = read(name, o);
            // The index stores the position the placement is about to take, so this has to come
            // before the push_back.
            layout.index_[name] = layout.objects_.size();
            layout.objects_.push_back(std::move(p));
        } catch (const Fault& f) {
            layout.skipped_.insert(name);
            problem(
                std::string(fileName).append(": object ").append(quoted(name)).append(": ").append(f.what));
        }
    }
    return layout;
}

std::optional<Layout> Layout::parse(const std::string& textIn, const std::string& fileName,
                                    std::string* error) {
    std::vector<std::string> problems;
    auto layout = parseSkipping(textIn, fileName, &problems);
    // Each way parseSkipping returns nothing also adds a problem, so with no problems the layout
    // is there.
    if (problems.empty()) return layout;
    // Only the first complaint, in file order, is passed on.
    if (error) *error = problems.front();
    return std::nullopt;
}

namespace {

// A page's placements are some hundreds of entries; a file far past that is not a layout.
constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

std::optional<std::string> readFile(const std::string& file, std::string* why) {
    return eng::readInput(file, kMaxBytes, why);
}

std::string unreadable(const std::string& file, const std::string& why) {
    return file + ": cannot be read (" + why + "; expected a layout file)";
}

}  // namespace

std::optional<Layout> Layout::load(const std::string& file, std::string* error) {
    std::string why;
    auto text = readFile(file, &why);
    if (!text) {
        if (error) *error = unreadable(file, why);
        return std::nullopt;
    }
    return parse(*text, file, error);
}

std::optional<Layout> Layout::loadSkipping(const std::string& file, std::vector<std::string>* problems) {
    std::string why;
    auto text = readFile(file, &why);
    if (!text) {
        if (problems) problems->push_back(unreadable(file, why));
        return std::nullopt;
    }
    return parseSkipping(*text, file, problems);
}

// The pointer leads into the layout's own list, so it must not outlive the layout. A skipped entry
// gives nullptr just like an unknown name; skipped() tells them apart.
const Placement* Layout::find(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &objects_[it->second];
}

}  // namespace kuprevi
