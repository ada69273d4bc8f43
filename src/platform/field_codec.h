#pragma once
// How registered fields travel between their C++ type and a Value: scene files set them, the
// state dump shows them, instantiate copies them. Object and component references are resolved
// after the whole scene exists, so a field may name an object defined further down the file.
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/printable.h"
#include "platform/value.h"

namespace playtown {

class SceneObject;
class Component;

class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Reading: `assign` runs once every object exists, with the object the value names (nullptr
  // for null). It returns an error text, or "" when it could use the object.
  virtual void deferObject(const Value& value, std::function<std::string(SceneObject*)> assign) = 0;
  virtual std::shared_ptr<const void> loadAsset(std::type_index kind, const std::string& name,
                                                std::string* error) = 0;
  virtual void error(std::string message) = 0;
  // Writing: how an object reference is written (a path in the dump, a pointer when copying).
  virtual Value writeObject(const SceneObject* object) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;

// Defined with SceneObject; declared here so references need only its name.
template <class T>
T* findComponentOn(SceneObject& object);
std::string pathOf(const SceneObject& object);
SceneObject* objectOf(const Component& component);

// Enumerations are written by name: specialise EnumNames<E> with `static constexpr
// std::array<std::string_view, N> names` in declaration order (values 0..N-1).
template <class E>
struct EnumNames;

template <>
struct FieldCodec<bool> {
  static bool read(const Value& v, bool& out, FieldContext& ctx) {
    if (v.isBool()) return out = v.asBool(), true;
    if (v.isNumber()) return out = v.asNumber() != 0, true;
    ctx.error(std::string("expected true or false, found ") + v.kindName());
    return false;
  }
  static Value write(bool b, FieldContext&) { return b; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool read(const Value& v, T& out, FieldContext& ctx) {
    if (!v.isNumber() || !std::isfinite(v.asNumber())) {
      ctx.error(std::string("expected a number, found ") + v.kindName());
      return false;
    }
    if constexpr (std::is_integral_v<T>) {
      double d = v.asNumber();
      if (d != std::floor(d)) {
        ctx.error("expected a whole number, found " + numberText(d));
        return false;
      }
      // Converting a number outside the type's range is undefined: say so instead.
      constexpr auto lo = static_cast<double>(std::numeric_limits<T>::lowest());
      constexpr auto hi = static_cast<double>(std::numeric_limits<T>::max());
      if (d < lo || d > hi) {
        ctx.error("expected a whole number from " + std::to_string(std::numeric_limits<T>::lowest()) +
                  " to " + std::to_string(std::numeric_limits<T>::max()) + ", found " + numberText(d));
        return false;
      }
    }
    out = static_cast<T>(v.asNumber());
    return true;
  }
  static Value write(T x, FieldContext&) { return static_cast<double>(x); }
};

template <>
struct FieldCodec<std::string> {
  static bool read(const Value& v, std::string& out, FieldContext& ctx) {
    if (v.isNull()) return out.clear(), true;
    if (v.isString()) return out = v.asString(), true;
    ctx.error(std::string("expected a string, found ") + v.kindName());
    return false;
  }
  static Value write(const std::string& s, FieldContext&) { return s; }
};

// Reads [x, y] or [x, y, z] (missing parts 0) into float slots.
bool readFloats(const Value& v, float* out, std::size_t minCount, std::size_t maxCount, FieldContext& ctx);

template <>
struct FieldCodec<Vec2> {
  static bool read(const Value& v, Vec2& out, FieldContext& ctx) { return readFloats(v, &out.x, 2, 2, ctx); }
  static Value write(Vec2 p, FieldContext&) { return Value::Array{p.x, p.y}; }
};

template <>
struct FieldCodec<Vec3> {
  static bool read(const Value& v, Vec3& out, FieldContext& ctx) {
    out.z = 0;
    return readFloats(v, &out.x, 2, 3, ctx);
  }
  static Value write(Vec3 p, FieldContext&) { return Value::Array{p.x, p.y, p.z}; }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static bool read(const Value& v, Color& out, FieldContext& ctx);
  static Value write(Color c, FieldContext&) { return Value::Array{c.r, c.g, c.b, c.a}; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool read(const Value& v, E& out, FieldContext& ctx) {
    const auto& names = EnumNames<E>::names;
    if (v.isString()) {
      for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == v.asString()) return out = static_cast<E>(i), true;
      ctx.error("unknown value \"" + v.asString() + "\"");
      return false;
    }
    if (v.isNumber() && v.asNumber() >= 0 && v.asNumber() < names.size() &&
        v.asNumber() == std::floor(v.asNumber()))
      return out = static_cast<E>(static_cast<int>(v.asNumber())), true;
    ctx.error(std::string("expected one of the names of this enumeration, found ") + v.kindName());
    return false;
  }
  static Value write(E e, FieldContext&) {
    auto i = static_cast<std::size_t>(e);
    const auto& names = EnumNames<E>::names;
    return i < names.size() ? Value(std::string(names[i])) : Value(static_cast<int>(i));
  }
};

// A reference to an object, or to a component of a given type on the named object.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool read(const Value& v, Ref<T>& out, FieldContext& ctx) {
    out.reset();
    Ref<T>* slot = &out;
    ctx.deferObject(v, [slot](SceneObject* o) -> std::string {
      if (!o) return "";
      if constexpr (std::is_same_v<T, SceneObject>) {
        slot->reset(o);
      } else {
        T* c = findComponentOn<T>(*o);
        if (!c) return "object \"" + pathOf(*o) + "\" has no component of the expected type";
        slot->reset(c);
      }
      return "";
    });
    return true;
  }
  static Value write(const Ref<T>& r, FieldContext& ctx) {
    if constexpr (std::is_same_v<T, SceneObject>)
      return ctx.writeObject(r.get());
    else
      return ctx.writeObject(r ? objectOf(*r) : nullptr);
  }
};

// An asset (sprite, audio clip, animation clip) named by its file under its asset folder.
template <class A>
struct FieldCodec<std::shared_ptr<const A>> {
  static bool read(const Value& v, std::shared_ptr<const A>& out, FieldContext& ctx) {
    if (v.isNull() || (v.isString() && v.asString().empty())) return out.reset(), true;
    if (!v.isString()) {
      ctx.error(std::string("expected an asset name, found ") + v.kindName());
      return false;
    }
    std::string error;
    auto asset = ctx.loadAsset(typeid(A), v.asString(), &error);
    if (!asset) {
      ctx.error(error);
      return false;
    }
    out = std::static_pointer_cast<const A>(asset);
    return true;
  }
  static Value write(const std::shared_ptr<const A>& a, FieldContext&) {
    return a ? Value(a->name) : Value();
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool read(const Value& v, std::vector<T>& out, FieldContext& ctx) {
    if (v.isNull()) return out.clear(), true;
    if (!v.isArray()) {
      ctx.error(std::string("expected an array, found ") + v.kindName());
      return false;
    }
    // Sized first: deferred references keep pointers into the elements.
    out.clear();
    out.resize(v.asArray().size());
    for (std::size_t i = 0; i < out.size(); ++i)
      if (!FieldCodec<T>::read(v.asArray()[i], out[i], ctx)) return false;
    return true;
  }
  static Value write(const std::vector<T>& list, FieldContext& ctx) {
    Value::Array a;
    a.reserve(list.size());
    for (const auto& x : list) a.push_back(FieldCodec<T>::write(x, ctx));
    return a;
  }
};

}  // namespace playtown
