#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/display.h"
#include "engine/value.h"

namespace shell {

// The tale's fields of one figure, as a script reads them on its object (`bebo_midis.click`).
class Fields {
  public:
    Fields& add(std::string name, const bool& v) { return put(std::move(name), &v); }
    Fields& add(std::string name, const double& v) { return put(std::move(name), &v); }
    Fields& add(std::string name, const int& v) { return put(std::move(name), &v); }
    // An enum reads as its number.
    template <class E>
    requires std::is_enum_v<E> Fields& add(std::string name, const E& v) {
        return put(std::move(name), Custom{&v, [](const void* p) {
                                               return eng::Value(static_cast<int>(*static_cast<const E*>(p)));
                                           }});
    }

    // A value read through a function of its own (an enum, a list of numbers).
    struct Custom {
        const void* p;
        eng::Value (*read)(const void*);
    };
    using Ptr = std::variant<const bool*, const double*, const int*, Custom>;
    static eng::Value read(Ptr p);
    std::optional<eng::Value> find(std::string_view name) const;

  private:
    Fields& put(std::string name, Ptr p) {
        fields_.emplace(std::move(name), p);
        return *this;
    }
    std::map<std::string, Ptr, std::less<>> fields_;
};

// A figure of the tale: its object, with the fields the tale keeps on it in the struct that
// derives from this one; such a struct lists them in `void names(Fields&) const`.
template <class T>
struct Figure {
    using Element = T;
    eng::Ref<T> ref;

    T* operator->() const { return ref.get(); }
    T& operator*() const { return *ref; }
    explicit operator bool() const { return static_cast<bool>(ref); }
    operator eng::Ref<T>() const { return ref; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<T*, U*>>>
    operator eng::Ref<U>() const {
        return ref;
    }
};

// An ordered list of display objects shown or hidden as a whole.
using Pose = std::vector<eng::ObjRef>;

// One page's table from the names a story script reads to the page's typed members: its cast,
// pose lists, flags and nested tables (`progress.go.anim`). The members belong to the page and
// the table only points at them, so it is built once for the run.
class NameTable : public eng::Names {
  public:
    NameTable() = default;
    NameTable(const NameTable&) = delete;
    NameTable& operator=(const NameTable&) = delete;

    // An object under NAME; the placer makes it from NAME's layout entry.
    template <class T>
    void object(const std::string& name, eng::Ref<T>& member) {
        put(name, Object{&member, &readRef<T>});
    }
    // A figure under NAME, with the fields its struct lists.
    template <class F>
    void figure(const std::string& name, F& f) {
        object(name, f.ref);
        addFields(f);
    }
    // Figures that a script reads as a list (`ta[3].on`), each with its fields.
    template <class F, std::size_t N>
    void figures(const std::string& name, std::array<F, N>& all) {
        std::vector<Object> members;
        for (F& f : all) {
            members.push_back({&f.ref, &readRef<typename F::Element>});
            addFields(f);
        }
        put(name, std::move(members));
    }
    void list(const std::string& name, const Pose& members) { put(name, &members); }
    void value(const std::string& name, const bool& v) { put(name, Fields::Ptr{&v}); }
    void value(const std::string& name, const double& v) { put(name, Fields::Ptr{&v}); }
    void value(const std::string& name, const int& v) { put(name, Fields::Ptr{&v}); }
    template <class E>
    requires std::is_enum_v<E>
    void value(const std::string& name, const E& v) {
        put(name,
            Fields::Ptr{Fields::Custom{
                &v, [](const void* p) { return eng::Value(static_cast<int>(*static_cast<const E*>(p))); }}});
    }
    // Numbers a script reads as a list (`ta.xc[3]`).
    template <std::size_t N>
    void numbers(const std::string& name, const std::array<double, N>& v) {
        put(name,
            Fields::Ptr{Fields::Custom{&v, [](const void* p) {
                                           auto list = eng::makeList();
                                           for (double d : *static_cast<const std::array<double, N>*>(p))
                                               list->push_back(d);
                                           return eng::Value(list);
                                       }}});
    }
    // A nested table (`progress.go`, `acts.beboActs`).
    NameTable& table(const std::string& name);

    // What NAME reads now.
    std::optional<eng::Value> find(std::string_view name) const override;
    bool has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    // The tale's field NAME of O, when O is one of the figures here and has that field.
    std::optional<eng::Value> field(const eng::DisplayObject& o, std::string_view name) const;
    // The name MEMBER was added under; a member never added is a fault in the page.
    const std::string& nameOf(const void* member) const;
    // The name a script reads the object O under (`bebo_tani`, `ta[3]`); empty when it has none here.
    std::string nameOfObject(const eng::DisplayObject& o) const;
    // The name of an object here that is still on stage, or nullptr: none once a page is torn down.
    const std::string* firstLive() const;
    // The names of the objects and object lists here, nested tables left out.
    std::vector<std::string> objectNames() const;

    // The table a page's members declared with SHELL_NAMED enter while the page is constructed;
    // nullptr outside a page's construction, so that a copy of a cast made later names nothing.
    static NameTable*& constructing();

  private:
    using Read = eng::ObjRef (*)(const void*);
    template <class T>
    static eng::ObjRef readRef(const void* p) {
        return *static_cast<const eng::Ref<T>*>(p);
    }
    struct Object {
        const void* member;
        Read read;
    };
    using Entry =
        std::variant<Object, std::vector<Object>, const Pose*, Fields::Ptr, std::unique_ptr<NameTable>>;
    struct FigureFields {
        Object object;
        Fields fields;
    };
    template <class F>
    void addFields(F& f) {
        if constexpr (requires(const F& c, Fields& n) { c.names(n); }) {
            figures_.push_back({{&f.ref, &readRef<typename F::Element>}, {}});
            f.names(figures_.back().fields);
        }
    }
    void put(const std::string& name, Entry e);
    eng::Value read(const Entry& e) const;

    std::map<std::string, Entry, std::less<>> entries_;
    std::map<const void*, std::string> names_;
    std::vector<FigureFields> figures_;
};

// A member of a page declared once with its name (SHELL_NAMED): it enters the page's table as the
// page is constructed, and keeps the name for its layout entry and its timers.
template <class M>
class Named : public M {
  public:
    explicit Named(const char* name) : name_(name) {
        NameTable* t = NameTable::constructing();
        if (!t) return;
        if constexpr (std::is_same_v<M, Pose>)
            t->list(name_, *this);
        else if constexpr (requires(M & m) { m.ref; })
            t->figure(name_, static_cast<M&>(*this));
        else
            t->object(name_, static_cast<M&>(*this));
    }
    Named(const Named& o) : M(o), name_(o.name_) {}
    // Assigning a member changes what it holds, never its name.
    Named& operator=(const Named& o) {
        if (this != &o) M::operator=(o);
        return *this;
    }
    Named& operator=(const M& m) {
        M::operator=(m);
        return *this;
    }
    template <class V>
    requires(!std::is_same_v<std::decay_t<V>, Named> && !std::is_same_v<std::decay_t<V>, M>) Named& operator=(
        V&& v) {
        M::operator=(std::forward<V>(v));
        return *this;
    }
    const char* name() const { return name_; }

  private:
    const char* name_;
};

// Gives the member's object the `name` field by which the eye routines key its timers.
template <class M>
void carryName(const Named<M>& m) {
    if (m) m->set("name", m.name());
}

}  // namespace shell

// Declares a page's member TYPE NAME under the name NAME, written once (TYPE is a type, so it takes
// no parentheses).
// NOLINTBEGIN(bugprone-macro-parentheses)
#define SHELL_NAMED(TYPE, NAME) \
    ::shell::Named<TYPE> NAME { #NAME }
// NOLINTEND(bugprone-macro-parentheses)
