/*
 * Reads loosely typed values without ever throwing on a wrong type: each getter asks the variant
 * for its own type and otherwise returns an empty result. Tables build on this, with a missing
 * name reading as nil.
 */
#include "engine/value.h"

#include <cstdio>

#include "engine/display.h"

namespace eng {

bool Value::isNil() const { return std::holds_alternative<std::monostate>(data); }

// Only nil, false and a missing object are false; the number 0 and an empty text are true.
bool Value::truthy() const {
    if (isNil()) return false;
    if (auto b = std::get_if<bool>(&data)) return *b;
    if (auto r = std::get_if<ObjRef>(&data)) return static_cast<bool>(*r);
    return true;
}

// A flag counts as 1 or 0. Text is not parsed, so "12" gives 0.
double Value::num() const {
    if (auto n = std::get_if<double>(&data)) return *n;
    if (auto b = std::get_if<bool>(&data)) return *b ? 1 : 0;
    return 0;
}

std::string Value::str() const {
    if (auto s = std::get_if<std::string>(&data)) return *s;
    return {};
}

ObjRef Value::obj() const {
    if (auto r = std::get_if<ObjRef>(&data)) return *r;
    return {};
}

// Shares the list instead of copying it, so changes made through the result show in every holder.
// Null when the value is no list.
ListPtr Value::list() const {
    if (auto l = std::get_if<ListPtr>(&data)) return *l;
    return nullptr;
}

TablePtr Value::table() const {
    if (auto t = std::get_if<TablePtr>(&data)) return *t;
    return nullptr;
}

std::string Value::describe() const {
    if (isNil()) return "nil";
    if (auto b = std::get_if<bool>(&data)) return *b ? "true" : "false";
    if (auto n = std::get_if<double>(&data)) {
        char buf[64];
        // Ten significant digits without trailing zeros: 3 prints as 3, and 12.5 as 12.5.
        std::snprintf(buf, sizeof buf, "%.10g", *n);
        return buf;
    }
    if (auto s = std::get_if<std::string>(&data)) return "\"" + *s + "\"";
    if (auto r = std::get_if<ObjRef>(&data)) return *r ? "object" : "missing object";
    if (isList()) return "list";
    return "table";
}

ListPtr makeList(std::initializer_list<Value> items) { return std::make_shared<List>(items); }

// A missing name and a stored nil look alike here; find and has tell them apart.
Value Table::get(std::string_view key) const {
    auto it = entries.find(key);
    return it == entries.end() ? Value{} : it->second;
}

void Table::set(const std::string& key, Value v) { entries[key] = std::move(v); }
std::optional<Value> Table::find(std::string_view name) const {
    auto it = entries.find(name);
    if (it == entries.end()) return std::nullopt;
    return it->second;
}

bool Table::has(std::string_view key) const { return entries.find(key) != entries.end(); }
void Table::erase(const std::string& key) { entries.erase(key); }

TablePtr makeTable() { return std::make_shared<Table>(); }

}  // namespace eng
