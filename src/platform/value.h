/*
 * Holds one of seven kinds of data in a variant, with null as the empty state. Constructors
 * convert implicitly, so plain C++ values can be passed where a Value is expected. Callers test
 * the kind with the is functions before using the matching as function, or use find, which
 * tolerates a wrong kind.
 */
#pragma once
// A JSON-shaped value that carries scene-file data between the loader, the type registry and
// the state dump without exposing a JSON library to game code.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace playtown {

class SceneObject;

class Value {
 public:
  using Array = std::vector<Value>;
  using Object = std::map<std::string, Value>;
  // ObjectPointer only appears while copying objects in memory (instantiate), never in files.
  struct ObjectPointer {
    SceneObject* object = nullptr;
    bool operator==(const ObjectPointer&) const = default;
  };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  // Numbers have a single kind, double, so Value(1) equals Value(1.0).
  Value(int i) : data_(static_cast<double>(i)) {}
  Value(double d) : data_(d) {}
  // Widening keeps the float's rounding, so Value(0.1f) does not equal Value(0.1).
  Value(float f) : data_(static_cast<double>(f)) {}
  // Without this overload a string literal would convert to bool and be stored as true.
  Value(const char* s) : data_(std::string(s)) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(Array a) : data_(std::move(a)) {}
  Value(Object o) : data_(std::move(o)) {}
  Value(ObjectPointer p) : data_(p) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
  bool isBool() const { return std::holds_alternative<bool>(data_); }
  bool isNumber() const { return std::holds_alternative<double>(data_); }
  bool isString() const { return std::holds_alternative<std::string>(data_); }
  bool isArray() const { return std::holds_alternative<Array>(data_); }
  bool isObject() const { return std::holds_alternative<Object>(data_); }
  bool isObjectPointer() const { return std::holds_alternative<ObjectPointer>(data_); }

  // The as functions convert nothing: std::get throws std::bad_variant_access when another kind is
  // held, so asBool on the number 1 throws.
  bool asBool() const { return std::get<bool>(data_); }
  double asNumber() const { return std::get<double>(data_); }
  const std::string& asString() const { return std::get<std::string>(data_); }
  const Array& asArray() const { return std::get<Array>(data_); }
  Array& asArray() { return std::get<Array>(data_); }
  const Object& asObject() const { return std::get<Object>(data_); }
  Object& asObject() { return std::get<Object>(data_); }
  ObjectPointer asObjectPointer() const { return std::get<ObjectPointer>(data_); }

  // Object member lookup; nullptr when absent or when this is not an object.
  const Value* find(const std::string& key) const {
    if (!isObject()) return nullptr;
    auto& o = asObject();
    auto it = o.find(key);
    return it == o.end() ? nullptr : &it->second;
  }
  // Writes where find only reads: a value of another kind is discarded and becomes an empty
  // object, and an absent key is added as null.
  Value& operator[](const std::string& key) {
    if (!isObject()) data_ = Object{};
    return asObject()[key];
  }

  const char* kindName() const;
  bool operator==(const Value&) const = default;

 private:
  // The order matters: the first type is what a default Value holds, and kindName switches on
  // these positions, so its cases must move with them.
  std::variant<std::monostate, bool, double, std::string, Array, Object, ObjectPointer> data_;
};

inline const char* Value::kindName() const {
  switch (data_.index()) {
    case 0:
      return "null";
    case 1:
      return "a boolean";
    case 2:
      return "a number";
    case 3:
      return "a string";
    case 4:
      return "an array";
    case 5:
      return "an object";
    default:
      return "an object pointer";
  }
}

}  // namespace playtown
