#pragma once
// The type registry: every component type declares once, in a `describe` function, the fields
// that scene files set and the state dump shows, and the operations that scene-file controls,
// animation events, delayed calls and send-message-by-name may call.
//
//   void Door::describe(TypeBuilder<Door>& t) {
//     t.field("openSprite", &Door::openSprite).operation("Toggle", &Door::Toggle);
//   }
//   PLAYTOWN_REGISTER_COMPONENT(Door)
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/scene_object.h"
#include "platform/value.h"

namespace playtown {

enum class ArgumentKind { None, Int, Float, String, Bool, Object };

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const Value&, FieldContext&)> read;
  std::function<Value(const Component&, FieldContext&)> write;
};

struct OperationInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  std::function<void(Component&, const Value&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;  // this type's own; the base's come through `base`
  std::vector<OperationInfo> operations;

  const FieldInfo* findField(std::string_view field) const;
  const OperationInfo* findOperation(std::string_view operation) const;
  bool isA(std::string_view typeName) const;
  // Own and inherited fields, the base's first.
  std::vector<const FieldInfo*> allFields() const;
};

// Converts an operation argument from a scene-file value; false when it does not fit.
bool convertArgument(ArgumentKind kind, const Value& in, Value& out);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.baseType = typeid(B);
    return *this;
  }

  template <class M, class C>
  requires std::is_base_of_v<C, T> TypeBuilder& field(std::string name, M C::*member) {
    info_.fields.push_back(FieldInfo{std::move(name),
                                     [member](Component& c, const Value& v, FieldContext& ctx) {
                                       return FieldCodec<M>::read(v, static_cast<T&>(c).*member, ctx);
                                     },
                                     [member](const Component& c, FieldContext& ctx) {
                                       return FieldCodec<M>::write(static_cast<const T&>(c).*member, ctx);
                                     }});
    return *this;
  }

  template <class C>
  requires std::is_base_of_v<C, T> TypeBuilder& operation(std::string name, void (C::*fn)()) {
    info_.operations.push_back({std::move(name), ArgumentKind::None,
                                [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

  template <class C, class A>
  requires std::is_base_of_v<C, T> TypeBuilder& operation(std::string name, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    ArgumentKind kind;
    if constexpr (std::is_same_v<Arg, bool>)
      kind = ArgumentKind::Bool;
    else if constexpr (std::is_integral_v<Arg>)
      kind = ArgumentKind::Int;
    else if constexpr (std::is_floating_point_v<Arg>)
      kind = ArgumentKind::Float;
    else if constexpr (std::is_same_v<Arg, std::string> || std::is_same_v<Arg, std::string_view>)
      kind = ArgumentKind::String;
    else if constexpr (std::is_same_v<Arg, SceneObject*>)
      kind = ArgumentKind::Object;
    else
      static_assert(sizeof(Arg) == 0,
                    "operations take no argument or one bool, int, float, string or object");
    info_.operations.push_back({std::move(name), kind, [fn](Component& c, const Value& v) {
                                  T& self = static_cast<T&>(c);
                                  if constexpr (std::is_same_v<Arg, bool>)
                                    (self.*fn)(v.isBool() && v.asBool());
                                  else if constexpr (std::is_integral_v<Arg>)
                                    (self.*fn)(static_cast<Arg>(v.isNumber() ? v.asNumber() : 0));
                                  else if constexpr (std::is_floating_point_v<Arg>)
                                    (self.*fn)(static_cast<Arg>(v.isNumber() ? v.asNumber() : 0));
                                  else if constexpr (std::is_same_v<Arg, SceneObject*>)
                                    (self.*fn)(v.isObjectPointer() ? v.asObjectPointer().object : nullptr);
                                  else
                                    (self.*fn)(v.isString() ? v.asString() : std::string());
                                }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();

  template <class T>
  bool add(std::string name, void (*describe)(TypeBuilder<T>&)) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    TypeBuilder<T> builder(*info);
    describe(builder);
    return add(std::move(info));
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  std::vector<const TypeInfo*> all() const;
  std::unique_ptr<Component> create(std::string_view name) const;
  // Links every type to its base. A base that is not registered stops the program, as a name
  // registered twice does in add(): both are mistakes in the code, and the runtime links as it
  // starts so they show before anything runs.
  void link() const;

 private:
  bool add(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  mutable bool linked_ = false;
};

// Calls a registered operation by name on one component; false when its type has none.
bool callOperation(Component& component, std::string_view operation, const Value& argument);

}  // namespace playtown

#define PLAYTOWN_REGISTER_COMPONENT(Type)                                     \
  namespace {                                                                 \
  [[maybe_unused]] const bool playtownRegistered##Type =                      \
      ::playtown::TypeRegistry::instance().add<Type>(#Type, &Type::describe); \
  }
