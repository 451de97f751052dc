#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/ref.h"

namespace eng {

class DisplayObject;
struct Table;
struct Value;
using List = std::vector<Value>;
using ListPtr = std::shared_ptr<List>;
using TablePtr = std::shared_ptr<Table>;
using ObjRef = Ref<DisplayObject>;

// A loosely typed value for the tale's ad-hoc fields and tables: nil, a flag, a number, a text,
// a display object, a list or a nested table. Nil reads as false and as 0.
struct Value {
    using Data = std::variant<std::monostate, bool, double, std::string, ObjRef, ListPtr, TablePtr>;
    Data data;

    Value() = default;
    Value(bool b) : data(b) {}
    Value(int n) : data(static_cast<double>(n)) {}
    Value(double n) : data(n) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(ObjRef r) : data(std::move(r)) {}
    template <class T>
    Value(const Ref<T>& r) : data(ObjRef(r)) {}
    Value(ListPtr l) : data(std::move(l)) {}
    Value(TablePtr t) : data(std::move(t)) {}

    bool isNil() const;
    bool truthy() const;
    double num() const;
    std::string str() const;
    ObjRef obj() const;
    ListPtr list() const;
    TablePtr table() const;
    bool isNumber() const { return std::holds_alternative<double>(data); }
    bool isBool() const { return std::holds_alternative<bool>(data); }
    bool isString() const { return std::holds_alternative<std::string>(data); }
    bool isObject() const { return std::holds_alternative<ObjRef>(data); }
    bool isList() const { return std::holds_alternative<ListPtr>(data); }
    bool isTable() const { return std::holds_alternative<TablePtr>(data); }
    // Text for printing: nil, true, 12.5, "text", object, list, table.
    std::string describe() const;
};

ListPtr makeList(std::initializer_list<Value> items = {});

// Names read by their word, wherever the values are kept.
class Names {
  public:
    virtual ~Names() = default;
    // The value under NAME now; nothing when NAME is none of its names.
    virtual std::optional<Value> find(std::string_view name) const = 0;
};

// A table of named values, in name order. Looking a name up builds no string.
struct Table : Names {
    std::map<std::string, Value, std::less<>> entries;
    std::optional<Value> find(std::string_view name) const override;

    Value get(std::string_view key) const;
    void set(const std::string& key, Value v);
    bool has(std::string_view key) const;
    void erase(const std::string& key);
    Value& operator[](const std::string& key) { return entries[key]; }
    bool flag(std::string_view key) const { return get(key).truthy(); }
    double num(std::string_view key) const { return get(key).num(); }
    TablePtr sub(std::string_view key) const { return get(key).table(); }
};

TablePtr makeTable();

}  // namespace eng
