#pragma once

#include <memory>

namespace eng {

// A handle to a display object that reads as missing once the object is removed.
// The tree owns objects; a removed object lives on, unreachable, until the end of its frame,
// so a raw pointer taken from a handle stays valid for the handler that took it.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(const std::shared_ptr<T>& p) : p_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.weak()) {}

    T* get() const {
        auto s = p_.lock();
        return (s && !s->removed()) ? s.get() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    std::weak_ptr<T> weak() const { return p_; }
    std::shared_ptr<T> lock() const { return get() ? p_.lock() : nullptr; }

    // Same object, whether or not it is still on stage.
    bool same(const Ref& o) const { return !p_.owner_before(o.p_) && !o.p_.owner_before(p_); }

    template <class U>
    Ref<U> as() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(p_.lock()));
    }

  private:
    std::weak_ptr<T> p_;
};

}  // namespace eng
