/*
 * Answers name lookups by following stored pointers to the page's members at the moment of asking,
 * so a result reflects what the member holds then. put() enters each name once, and read() turns
 * an entry into a value according to its kind. field() and firstLive() also descend into nested
 * tables, while nameOfObject() and objectNames() stay at their own level. The members must keep
 * their addresses for as long as the table is used.
 */
#include "shell/name_table.h"

#include <stdexcept>

namespace shell {

eng::Value Fields::read(Ptr p) {
    struct Reader {
        eng::Value operator()(const Custom& c) const { return c.read(c.p); }
        eng::Value operator()(const bool* v) const { return *v; }
        eng::Value operator()(const double* v) const { return *v; }
        eng::Value operator()(const int* v) const { return *v; }
    };
    return std::visit(Reader{}, p);
}

// An empty optional means there is no such field, which differs from a field whose value is nil.
std::optional<eng::Value> Fields::find(std::string_view name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return std::nullopt;
    return read(it->second);
}

void NameTable::put(const std::string& name, Entry e) {
    // Only single objects and figures enter the reverse index, so nameOf() does not know list
    // members, flags or poses.
    if (auto* o = std::get_if<Object>(&e)) names_[o->member] = name;
    if (!entries_.emplace(name, std::move(e)).second)
        throw std::logic_error("the page names " + name + " twice");
}

NameTable& NameTable::table(const std::string& name) {
    auto sub = std::make_unique<NameTable>();
    // Moving the unique_ptr into the map does not move the table itself, so this reference stays
    // good.
    NameTable& t = *sub;
    put(name, std::move(sub));
    return t;
}

eng::Value NameTable::read(const Entry& e) const {
    struct Reader {
        eng::Value operator()(const Object& o) const { return o.read(o.member); }
        eng::Value operator()(const std::vector<Object>& all) const {
            auto list = eng::makeList();
            // Empty refs are pushed too, which keeps ta[3] the third figure even when an earlier
            // one is gone.
            for (const Object& o : all) list->push_back(o.read(o.member));
            return list;
        }
        eng::Value operator()(const Pose* pose) const {
            auto list = eng::makeList();
            for (const eng::ObjRef& o : *pose) list->push_back(o);
            return list;
        }
        eng::Value operator()(const Fields::Ptr& p) const { return Fields::read(p); }
        // A script reads a nested table whole, as a table of what it holds now.
        eng::Value operator()(const std::unique_ptr<NameTable>& t) const {
            auto copy = eng::makeTable();
            for (const auto& [name, entry] : t->entries_) copy->set(name, t->read(entry));
            return copy;
        }
    };
    return std::visit(Reader{}, e);
}

std::optional<eng::Value> NameTable::find(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return read(it->second);
}

std::optional<eng::Value> NameTable::field(const eng::DisplayObject& o, std::string_view name) const {
    for (const FigureFields& f : figures_) {
        eng::ObjRef ref = f.object.read(f.object.member);
        // The ref is read afresh, as a figure's object can change. The first match settles it: if
        // that figure lacks the field, nested tables are not searched.
        if (ref.get() == &o) return f.fields.find(name);
    }
    for (const auto& [n, entry] : entries_)
        if (auto* sub = std::get_if<std::unique_ptr<NameTable>>(&entry))
            if (auto v = (*sub)->field(o, name)) return v;
    return std::nullopt;
}

// Entries are visited in name order, not in the order they were added. An object in a nested table
// is returned under its own name, without the table's.
const std::string* NameTable::firstLive() const {
    for (const auto& [name, entry] : entries_) {
        if (auto* o = std::get_if<Object>(&entry); o && o->read(o->member)) return &name;
        if (auto* all = std::get_if<std::vector<Object>>(&entry))
            for (const Object& o : *all)
                if (o.read(o.member)) return &name;
        if (auto* sub = std::get_if<std::unique_ptr<NameTable>>(&entry))
            if (auto* n = (*sub)->firstLive()) return n;
    }
    return nullptr;
}

std::string NameTable::nameOfObject(const eng::DisplayObject& o) const {
    for (const auto& [name, entry] : entries_) {
        if (auto* one = std::get_if<Object>(&entry); one && one->read(one->member).get() == &o) return name;
        if (auto* all = std::get_if<std::vector<Object>>(&entry))
            for (std::size_t i = 0; i < all->size(); ++i)
                if ((*all)[i].read((*all)[i].member).get() == &o)
                    return name + "[" + std::to_string(i + 1) + "]";
    }
    return "";
}

std::vector<std::string> NameTable::objectNames() const {
    std::vector<std::string> all;
    for (const auto& [name, entry] : entries_)
        if (std::holds_alternative<Object>(entry)) all.push_back(name);
    return all;
}

// Returned by reference so that the caller can set and clear it; each thread has its own.
NameTable*& NameTable::constructing() {
    static thread_local NameTable* table = nullptr;
    return table;
}

// Looks up by address, so it takes the very member that was registered, not a copy of it.
const std::string& NameTable::nameOf(const void* member) const {
    auto it = names_.find(member);
    if (it == names_.end()) throw std::logic_error("a member of the page has no name in its table");
    return it->second;
}

}  // namespace shell
