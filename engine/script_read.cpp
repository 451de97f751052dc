/*
 * Resolves the names a script writes to values of the book, and judges whether an expectation
 * about them holds. Lookups run through lookup, which picks the starting table, then fromTable,
 * which finds the first name, then walk, which takes the remaining steps; read answers Single and
 * Key spaces itself, before that chain. A strict flag handed down the chain decides whether a
 * failed step throws ReadError or comes back as nullopt. holds takes two finished Readings and
 * never touches the book.
 */
#include "engine/script_read.h"

#include <algorithm>
#include <cmath>

#include "engine/display.h"

namespace eng::script {

namespace {

// An object value whose obj() is null stands for one taken off the page, so isObject alone does
// not promise something to use.
std::string kindOf(const Value& v) {
    if (v.isNil()) return "nil";
    if (v.isObject()) return v.obj() ? "an object" : "a removed object";
    if (v.isList()) return "a list";
    if (v.isTable()) return "a table";
    return "the value " + v.describe();
}

// true when every member shows, false when none does, "mixed" otherwise; lists nest.
Value listVisible(const List& list) {
    int shown = 0, hidden = 0;
    for (const Value& v : list) {
        if (auto inner = v.list()) {
            Value s = listVisible(*inner);
            // A mixture inside a nested list settles the whole answer, so it goes straight up;
            // past this line s is a plain flag.
            if (s.isString()) return s;
            ++(s.truthy() ? shown : hidden);
        } else {
            ObjRef o = v.obj();
            // A removed object counts as hidden rather than being skipped, so a list of one
            // visible and one removed object is "mixed".
            ++(o && o->visible ? shown : hidden);
        }
    }
    if (shown && hidden) return Value("mixed");
    // Only one of the counts can be above zero here. An empty list has neither and reads as false.
    return Value(shown > 0);
}

// Joins the parts of a message.
template <class... Parts>
std::string cat(const Parts&... parts) {
    std::string s;
    (s += ... += parts);
    return s;
}

bool numeric(const Value& v) { return v.isNumber() || v.isNil(); }

// The leeway is relative to the larger number: 1000000 and 1000001 are close, since 1 is within
// 1.000001. Against 0 it shrinks with the other number, so only 0 itself is close to 0.
bool close(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)); }

bool equal(const Reading& a, const Reading& b) {
    // A bare word matches only a bare word: the text "present" in a value is not equal to the word
    // present.
    if (a.word || b.word) return a.word && b.word && a.value.str() == b.value.str();
    const Value &x = a.value, &y = b.value;
    if (x.isNil() || y.isNil()) {
        // With one side nil, the other decides: nil, false and 0 match it, while an empty text
        // does not.
        const Value& o = x.isNil() ? y : x;
        return o.isNil() || (o.isBool() && !o.truthy()) || (o.isNumber() && o.num() == 0);
    }
    if (x.isNumber() && y.isNumber()) return close(x.num(), y.num());
    if (x.isBool() && y.isBool()) return x.truthy() == y.truthy();
    if (x.isString() && y.isString()) return x.str() == y.str();
    // Mixed types end here, so true is not equal to 1. So do objects, lists and tables, even
    // against themselves, which makes != hold for them.
    return false;
}

// -1, 0 or 1; nothing when the two have no order (a flag, an object, a number against a text).
std::optional<int> order(const Reading& a, const Reading& b) {
    if (a.word || b.word) return std::nullopt;
    if (numeric(a.value) && numeric(b.value)) {
        double x = a.value.num(), y = b.value.num();
        // Numbers that equal would accept must tie here too, or <= and >= could fail where ==
        // holds, as with 0.1 + 0.2 against 0.3.
        if (close(x, y)) return 0;
        return x < y ? -1 : 1;
    }
    if (a.value.isString() && b.value.isString()) {
        int c = a.value.str().compare(b.value.str());
        // compare may return any negative or positive int; this folds it to -1, 0 or 1.
        return (c > 0) - (c < 0);
    }
    return std::nullopt;
}

}  // namespace

bool holds(const Reading& got, Op op, const Reading& want, std::optional<double> tolerance) {
    if (op == Op::Eq) return equal(got, want);
    if (op == Op::Ne) return !equal(got, want);
    if (op == Op::Approx) {
        if (got.word || want.word || !numeric(got.value) || !numeric(want.value)) return false;
        double a = got.value.num(), b = want.value.num();
        // Without a written tolerance the leeway is one percent of the wanted value, but at least
        // 0.01: 200 allows 2, while 0.5 allows 0.01 because its one percent, 0.005, is below the
        // floor.
        double allowed = tolerance ? *tolerance : std::max(0.01 * std::abs(b), 0.01);
        // Rounding in the last digits never turns a hit into a miss.
        return std::abs(a - b) <= allowed + 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
    }
    auto o = order(got, want);
    // Two values without an order fail every ordering, so both < and >= are false for them; one
    // failing does not imply the other.
    if (!o) return false;
    switch (op) {
        case Op::Lt:
            return *o < 0;
        case Op::Le:
            return *o <= 0;
        case Op::Gt:
            return *o > 0;
        // Only Ge is left, as Eq, Ne and Approx returned above. An operator added to Op would land
        // here unless it gets its own case.
        default:
            return *o >= 0;
    }
}

Reading Reader::read(const Path& p) {
    if (p.space && p.space->shape == ScriptSpace::Shape::Single) return {p.space->value()};
    if (p.space && p.space->shape == ScriptSpace::Shape::Key)
        return {Value(p.space->holds(p.segs[0].name) ? "present" : "absent"), true};
    // A strict lookup throws instead of returning nullopt, so the result can be dereferenced
    // unchecked.
    return {*lookup(p, true)};
}

bool Reader::exists(const Path& p) {
    auto v = lookup(p, false);
    // walk hands back a removed object as a value, not as a failure, so obj() has to be checked as
    // well. Numbers, texts, flags and nil do not count as existing.
    return v && (v->isList() || v->isTable() || (v->isObject() && v->obj()));
}

ObjRef Reader::tapTarget(const Path& p, const std::string& command) {
    Value v = *lookup(p, true);
    if (v.isList())
        throw ReadError{"cannot " + command + " the list " + p.text + ": " + command +
                        " one of its entries, such as " + p.text + "[1]"};
    // A removed object passes this check, since it is still an object value, and gets its own
    // message below.
    if (!v.isObject()) throw ReadError{command + " " + p.text + ": it is " + kindOf(v) + ", not an object"};
    if (!v.obj()) throw ReadError{"cannot " + command + " " + p.text + ": it has been removed from the page"};
    return v.obj();
}

std::optional<Value> Reader::lookup(const Path& p, bool strict) {
    // The one way out for a failed step, so that strict and lenient lookups follow the same path
    // and differ only here.
    auto bad = [&](const std::string& what) -> std::optional<Value> {
        if (strict) throw ReadError{what};
        return std::nullopt;
    };
    if (!p.space) {
        const Names* t = world_.pageState();
        const std::string& name = p.segs[0].name;
        if (auto found = t ? t->find(name) : std::nullopt) {
            const Value& v = *found;
            // Plain page values are refused even though the name was found. The hint names the
            // space to use instead: with pageValues set on a space under the word w, the name n
            // gives "read it as w.n".
            if (!v.isObject() && !v.isList() && !v.isTable()) {
                std::string hint;
                for (const auto& [word, space] : world_.spaces())
                    if (space.pageValues) (hint = ": read it as ").append(word).append(".").append(name);
                return bad(name + " is not an object but a page value" + hint);
            }
        }
        return fromTable(t, p.segs, nullptr, "", strict);
    }
    // read has already answered Single and Key spaces, so such a path arrives only from exists,
    // where it means false, or from tapTarget, where it throws.
    if (p.space->shape != ScriptSpace::Shape::Fields) return bad("cannot read " + p.text + " as a name");
    const Names* t = p.space->table();
    if (!t) return bad("cannot read " + p.text + ": " + p.space->none);
    return fromTable(t, p.segs, p.space, p.word + ".", strict);
}

std::string Reader::unknown(const ScriptSpace* space, const std::string& prefix, const std::string& name) {
    std::string what = "unknown name " + prefix + name;
    if (!space) {
        if (!world_.pageState()) return what + ": no page is open yet";
        return what + ": the page " + world_.pageName() + " holds no object or list " + name;
    }
    if (space->mustExist) return what + ": " + space->unknown + " " + name;
    return what + ": it is not set";
}

std::optional<Value> Reader::fromTable(const Names* t, const std::vector<Segment>& segs,
                                       const ScriptSpace* space, const std::string& prefix, bool strict) {
    const Segment& first = segs[0];
    std::optional<Value> found = t ? t->find(first.name) : std::nullopt;
    const bool has = found.has_value();
    const bool mustExist = !space || space->mustExist;
    // A missing first name may read as nil only when it stands alone in a space that does not
    // insist on it. With the word w, w.n gives nil, but w.n[1] and w.n.x fail, as there is nothing
    // to step into.
    if (!has && (mustExist || segs.size() > 1 || first.index)) {
        if (strict) throw ReadError{unknown(space, prefix, first.name)};
        return std::nullopt;
    }
    return walk(has ? std::move(*found) : Value{}, segs, prefix + first.name, strict);
}

// sofar is the path as walked up to cur, kept only for messages, so an error names the exact step
// that failed.
std::optional<Value> Reader::walk(Value cur, const std::vector<Segment>& segs, std::string sofar,
                                  bool strict) {
    auto bad = [&](const std::string& what) -> std::optional<Value> {
        if (strict) throw ReadError{what};
        return std::nullopt;
    };
    // cur is the value of segs[i]; each round takes its entry number, then the next step.
    for (std::size_t i = 0;;) {
        if (cur.isObject() && !cur.obj()) return cur;  // a removed object reads as such, whatever is asked
        if (auto n = segs[i].index) {
            std::string at = sofar + "[" + std::to_string(*n) + "]";
            if (auto list = cur.list()) {
                // Entry numbers start at 1: in a list of 3, [3] takes the element at offset 2 and
                // [4] fails here.
                if (*n > static_cast<int>(list->size()))
                    return bad(cat("unknown name ", at, ": ", sofar, " holds ", std::to_string(list->size()),
                                   " entries"));
                cur = (*list)[*n - 1];
            } else if (auto table = cur.table()) {
                // Table entries are keyed by text, so [3] looks up the key "3".
                if (!table->has(std::to_string(*n)))
                    return bad(cat("unknown name ", at, ": ", sofar, " has no entry ", std::to_string(*n)));
                cur = table->get(std::to_string(*n));
            } else {
                return bad(cat("cannot read ", at, ": ", sofar, " is ", kindOf(cur), ", not a list"));
            }
            sofar = at;
            // Checked again because the entry just taken may itself be removed, and the steps
            // below need a live object.
            if (cur.isObject() && !cur.obj()) return cur;
        }
        std::size_t j = i + 1;
        if (j == segs.size()) return cur;
        if (auto obj = cur.obj()) {
            // NAME.field.FIELD reads a custom field that shares its name with a property.
            if (segs[j].name == "field" && !segs[j].index && j + 1 < segs.size()) {
                sofar += ".field";
                ++j;
                cur = world_.field(*obj, segs[j].name);
            } else if (auto prop = obj->property(segs[j].name)) {
                cur = *prop;
            } else {
                // An unset field is no error at this point; if the field reads as nil, a further
                // step fails in the next round as "is not set".
                cur = world_.field(*obj, segs[j].name);
            }
        } else if (auto list = cur.list()) {
            if (segs[j].name != "visible" || segs[j].index || j + 1 != segs.size())
                return bad(cat("cannot read ", sofar, ".", segs[j].name, ": ", sofar, " is a list; read ",
                               sofar, "[N].", segs[j].name, " or ", sofar, ".visible"));
            return listVisible(*list);
        } else if (auto table = cur.table()) {
            bool more = segs[j].index || j + 1 < segs.size();
            // A missing name fails only when more steps follow it; as the last step it is left to
            // get.
            if (more && !table->has(segs[j].name))
                return bad(
                    cat("unknown name ", sofar, ".", segs[j].name, ": ", sofar, " has no ", segs[j].name));
            cur = table->get(segs[j].name);
        } else if (cur.isNil()) {
            return bad(cat("unknown name ", sofar, ".", segs[j].name, ": ", sofar, " is not set"));
        } else {
            return bad(cat("cannot read ", sofar, ".", segs[j].name, ": ", sofar, " is ", kindOf(cur)));
        }
        sofar += "." + segs[j].name;
        i = j;
    }
}

}  // namespace eng::script
