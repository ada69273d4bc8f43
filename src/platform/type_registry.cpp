#include "platform/type_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace playtown {

const FieldInfo* TypeInfo::findField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view operation) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& o : t->operations)
      if (o.name == operation) return &o;
  return nullptr;
}

bool TypeInfo::isA(std::string_view typeName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->name == typeName) return true;
  return false;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

bool convertArgument(ArgumentKind kind, const Value& in, Value& out) {
  switch (kind) {
    case ArgumentKind::None:
      out = Value();
      return true;
    case ArgumentKind::Bool:
      if (!in.isBool()) return false;
      out = in;
      return true;
    case ArgumentKind::Int:
      // Operations take a 32-bit int: a whole number in its range (the range test also keeps the
      // conversion defined).
      if (!in.isNumber() || in.asNumber() != std::floor(in.asNumber()) || in.asNumber() < INT32_MIN ||
          in.asNumber() > INT32_MAX)
        return false;
      out = in;
      return true;
    case ArgumentKind::Float:
      if (!in.isNumber()) return false;
      out = in;
      return true;
    case ArgumentKind::String:
      if (!in.isString()) return false;
      out = in;
      return true;
    case ArgumentKind::Object:
      if (!in.isObjectPointer() && !in.isNull()) return false;
      out = in;
      return true;
  }
  return false;
}

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry registry;
  return registry;
}

namespace {

// A registration mistake is the programmer's, found as the program starts: every build stops
// there, naming the type, instead of running with a component that reads wrong or not at all.
[[noreturn]] void registrationError(const std::string& message) {
  // Straight to stderr, not through the log: its echo may be off, and the program ends here.
  std::fprintf(stderr, "playtown: type registry: %s\n", message.c_str());
  std::abort();
}

std::string readableName(std::type_index type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

}  // namespace

bool TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
  TypeInfo* raw = info.get();
  if (byName_.count(raw->name)) registrationError("component type \"" + raw->name + "\" is registered twice");
  byName_[raw->name] = raw;
  byType_[raw->type] = raw;
  types_.push_back(std::move(info));
  linked_ = false;
  return true;
}

// Bases are linked after registration: its order across files is not defined.
void TypeRegistry::link() const {
  if (linked_) return;
  for (auto& t : types_) {
    if (t->baseType == typeid(void)) continue;
    auto it = byType_.find(t->baseType);
    if (it == byType_.end())
      registrationError("component type \"" + t->name + "\" names the base " + readableName(t->baseType) +
                        ", which is not registered");
    t->base = it->second;
  }
  linked_ = true;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  link();
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  link();
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  link();
  std::vector<const TypeInfo*> out;
  for (auto& t : types_) out.push_back(t.get());
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

std::unique_ptr<Component> TypeRegistry::create(std::string_view name) const {
  const TypeInfo* t = find(name);
  if (!t || !t->create) return nullptr;
  auto c = t->create();
  c->type_ = t;
  return c;
}

bool callOperation(Component& component, std::string_view operation, const Value& argument) {
  const TypeInfo* t = component.typeInfo();
  if (!t) return false;
  const OperationInfo* op = t->findOperation(operation);
  if (!op) return false;
  Value converted;
  if (!convertArgument(op->argument, argument, converted)) {
    // A caller without an argument calls a one-argument operation with its default.
    if (!argument.isNull()) return false;
  }
  op->call(component, converted);
  return true;
}

}  // namespace playtown
