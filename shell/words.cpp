/*
 * Turns the word data's JSON into cards and words, and writes it back as JSON. Text goes from load
 * to parse, then card by card through readCard and word by word through readWord. Those readers
 * throw a Fault at the first bad value, and parse turns it into the one-line error, so a caller
 * gets either the whole data or nothing. The callers' error pointer is written without a test, so
 * it must not be null.
 */
#include "shell/words.h"

#include <cmath>

#include "engine/input_file.h"
#include "engine/json_input.h"

namespace kuprevi {

namespace {

using Json = nlohmann::ordered_json;

// Carries a message from the readers up to parse, which catches it and puts the file name in
// front; it never leaves parse.
struct Fault {
    std::string what;
};

// Tests that the key is there before reading it, because the JSON library does not allow [] with a
// missing key on a const object.
std::string path(const Json& o, const char* key, const std::string& where) {
    if (!o.contains(key) || !o[key].is_string() || o[key].get<std::string>().empty())
        throw Fault{where + ": \"" + key + "\" must be a file path"};
    return o[key].get<std::string>();
}

double number(const Json& o, const char* key, const std::string& where) {
    if (!o.contains(key) || !o[key].is_number()) throw Fault{where + ": \"" + key + "\" must be a number"};
    return o[key].get<double>();
}

SpokenWord readWord(const Json& w, const std::string& where) {
    if (!w.is_object()) throw Fault{where + " must be an object"};
    SpokenWord word;
    if (!w.contains("text") || !w["text"].is_string() || w["text"].get<std::string>().empty())
        throw Fault{where + ": \"text\" must be the word"};
    word.text = w["text"].get<std::string>();
    // A missing box becomes a null value, which the array test below refuses with the same message
    // as a malformed one.
    const Json& b = w.contains("box") ? w["box"] : Json();
    if (!b.is_array() || b.size() != 4 || !b[0].is_number() || !b[1].is_number() || !b[2].is_number() ||
        !b[3].is_number() || b[2].get<double>() <= 0 || b[3].get<double>() <= 0)
        throw Fault{where + ": \"box\" must be [x, y, width, height] with a width and height above 0"};
    word.box = {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
    word.startMs = number(w, "start", where);
    word.endMs = number(w, "end", where);
    // A word may start at 0 but must last some time: 0 to 100 passes, 100 to 100 does not.
    if (word.startMs < 0 || word.endMs <= word.startMs)
        throw Fault{where + ": \"start\" and \"end\" must be times from 0 up, the end after the start"};
    word.sound = path(w, "sound", where);
    return word;
}

CardWords readCard(const std::string& card, const Json& c) {
    // Quotes the card's name as JSON for the messages. Bytes that are not valid UTF-8 are
    // replaced, as dump would otherwise throw its own exception, which parse does not catch.
    const std::string where = Json(card).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!c.is_object() || !c.contains("words") || !c["words"].is_array() || c["words"].empty())
        throw Fault{where + " must be {\"sound\": ..., \"words\": [ ... ]} with one word or more"};
    CardWords out{card, path(c, "sound", where), {}};
    for (size_t i = 0; i < c["words"].size(); ++i) {
        SpokenWord w = readWord(c["words"][i], where + " word " + std::to_string(i + 1));
        // Touching words are allowed: after a word that ends at 100, a start of 100 passes and 99
        // is refused. With each end after its start, this keeps the starts ascending, which the
        // binary search in ReadAlong::wordAt needs.
        if (!out.words.empty() && w.startMs < out.words.back().endMs)
            throw Fault{where + " word " + std::to_string(i + 1) + " starts before the word before it ends"};
        out.words.push_back(std::move(w));
    }
    return out;
}

}  // namespace

std::optional<WordData> WordData::load(const std::string& file, std::string* error) {
    // The tale's words take some tens of kilobytes; a file far past that is not this data.
    constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
    std::string why;
    auto text = eng::readInput(file, kMaxBytes, &why);
    if (!text) {
        *error = file + ": cannot be read (" + why + ")";
        return std::nullopt;
    }
    return parse(*text, file, error);
}

std::optional<WordData> WordData::parse(const std::string& text, const std::string& fileName,
                                        std::string* error) {
    const std::string expected =
        "expected {\"cards\": {\"CARD PICTURE\": {\"sound\": ..., \"words\": [ ... ]}, ... }}";
    eng::JsonFault fault;
    auto parsed = eng::parseJson(text, &fault);
    if (!parsed) {
        *error = fileName + ":" + fault.where() + ": " + fault.what + " (" + expected + ")";
        return std::nullopt;
    }
    const Json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("cards") || !doc["cards"].is_object()) {
        *error = fileName + ": " + expected;
        return std::nullopt;
    }
    WordData data;
    try {
        // The JSON type keeps keys in file order, and so do the cards. A fault in a later card
        // discards the earlier ones too.
        for (const auto& [card, c] : doc["cards"].items()) data.cards_.push_back(readCard(card, c));
    } catch (const Fault& f) {
        *error = fileName + ": " + f.what;
        return std::nullopt;
    }
    return data;
}

// The pointer is into the card list, so a later add may leave it dangling.
const CardWords* WordData::find(const std::string& card) const {
    for (const CardWords& c : cards_)
        if (c.card == card) return &c;
    return nullptr;
}

namespace {
// Whole numbers are written without a fraction.
Json number(double v) {
    // Below 9e15 a double holds whole numbers exactly and they fit a long long: 250.0 is written
    // 250, while 12.5 stays as it is.
    if (std::fabs(v) < 9e15 && v == std::floor(v)) return static_cast<long long>(v);
    return v;
}
}  // namespace

std::string WordData::toJson() const {
    // One word a line, so that a change to the tale shows as a change to its words.
    std::string out = "{\"cards\": {";
    for (size_t c = 0; c < cards_.size(); ++c) {
        const CardWords& card = cards_[c];
        out += c ? ",\n" : "\n";
        out += "  " + Json(card.card).dump() + ": {\"sound\": " + Json(card.sound).dump() + ", \"words\": [";
        for (size_t i = 0; i < card.words.size(); ++i) {
            const SpokenWord& w = card.words[i];
            // Each pair that begins with a string becomes a key and its value, while the four
            // plain numbers of the box become an array.
            Json word = {{"text", w.text},
                         {"box", {number(w.box.x), number(w.box.y), number(w.box.w), number(w.box.h)}},
                         {"start", number(w.startMs)},
                         {"end", number(w.endMs)},
                         {"sound", w.sound}};
            out += (i ? ",\n    " : "\n    ") + word.dump();
        }
        out += "\n  ]}";
    }
    return out + "\n}}\n";
}

}  // namespace kuprevi
