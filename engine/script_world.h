#pragma once

// What a story script reads of the book: the page's objects by name, and the spaces the book
// registers under words of their own.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/display.h"
#include "engine/value.h"

namespace eng {

// A space of the book's that a script reads under its word.
struct ScriptSpace {
    enum class Shape {
        Fields,  // WORD.NAME...: a table of values and objects walked by name
        Key,     // WORD.KEY: present or absent
        Single,  // WORD, or WORD.FIELD for its one field: a single value
    };
    Shape shape = Shape::Fields;
    // Fields: an unknown first name is an error rather than nil, and what it means.
    bool mustExist = false;
    std::string unknown;  // "there is no behaviour table"
    // Fields: why nothing can be read when the table is missing ("the book keeps no ... now").
    std::string none;
    // Fields: the space of the page's own values, which a script must not read as objects.
    bool pageValues = false;
    std::function<const Names*()> table;
    // Key: whether KEY is held now.
    std::function<bool(const std::string&)> holds;
    // Single: the one field it is read under ("visible"), or empty to read the word bare.
    std::string field;
    std::function<Value()> value;
};

// The spaces of a book by their words.
using ScriptSpaces = std::map<std::string, ScriptSpace, std::less<>>;

// The book behind a script: its current page and its spaces.
class ScriptWorld {
  public:
    virtual ~ScriptWorld() = default;
    // The current page's names: objects (ObjRef values), object lists (ListPtr of ObjRef) and
    // its own values; nullptr before any page exists.
    virtual const Names* pageState() = 0;
    // The current page's name, for messages.
    virtual std::string pageName() = 0;
    // A field of the tale's that an object of the page carries (`gogo_midis.clicked`); nil when unset.
    virtual Value field(const DisplayObject& o, std::string_view name) { return o.get(name); }

    // Registers a space under WORD; a word already registered is replaced.
    void addSpace(const std::string& word, ScriptSpace space) { spaces_[word] = std::move(space); }
    const ScriptSpace* space(std::string_view word) const {
        auto it = spaces_.find(word);
        return it == spaces_.end() ? nullptr : &it->second;
    }
    const ScriptSpaces& spaces() const { return spaces_; }

  private:
    ScriptSpaces spaces_;
};

}  // namespace eng
