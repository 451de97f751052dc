#pragma once

// What a story script reads of the book, and how its expectations compare values.

#include <optional>
#include <string>
#include <vector>

#include "engine/script.h"
#include "engine/script_parse.h"

namespace eng::script {

// A name the script reads that the book does not have: the script cannot go on.
struct ReadError {
    std::string what;
};

// A value read from the book; words (present, absent) print bare.
struct Reading {
    Value value;
    bool word = false;
    std::string describe() const { return word ? value.str() : value.describe(); }
};

// Whether `got OP want` holds; nil is equal to false and to 0 and orders as 0.
bool holds(const Reading& got, Op op, const Reading& want, std::optional<double> tolerance);

class Reader {
  public:
    explicit Reader(ScriptWorld& world) : world_(world) {}

    // Throws ReadError for a name the book does not have.
    Reading read(const Path& p);
    // Whether the path leads to an object still on the page, a list or a table; never throws.
    bool exists(const Path& p);
    // The live object a tap or touch aims at; throws ReadError for anything else.
    ObjRef tapTarget(const Path& p, const std::string& command);

  private:
    std::optional<Value> lookup(const Path& p, bool strict);
    // SPACE is nullptr for the page's objects.
    std::optional<Value> fromTable(const Names* t, const std::vector<Segment>& segs, const ScriptSpace* space,
                                   const std::string& prefix, bool strict);
    std::optional<Value> walk(Value cur, const std::vector<Segment>& segs, std::string sofar, bool strict);
    std::string unknown(const ScriptSpace* space, const std::string& prefix, const std::string& name);

    ScriptWorld& world_;
};

}  // namespace eng::script
