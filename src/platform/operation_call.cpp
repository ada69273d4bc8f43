/*
 * Runs operation calls bound in scene data and converts them to and from Values. Reading has two
 * stages: the shape of the Value is checked at once, while the target and its operation are
 * checked in a deferred step, when the context can supply the object.
 */
#include "platform/operation_call.h"

#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace playtown {

bool OperationCall::call() const {
  SceneObject* o = target.get();
  if (!o) return false;
  // Without a component name the call goes to the object as a message.
  if (component.empty()) return o->sendMessage(operation, argument);
  Component* c = o->getComponentByTypeName(component);
  return c && c->call(operation, argument);
}

bool FieldCodec<OperationCall>::read(const Value& v, OperationCall& out, FieldContext& ctx) {
  if (!v.isObject()) {
    ctx.error(std::string("expected an operation call {target, component, operation}, found ") +
              v.kindName());
    return false;
  }
  // Refusing unknown keys turns a misspelt "argument" into an error instead of a call without one.
  for (auto& [key, _] : v.asObject())
    if (key != "target" && key != "component" && key != "operation" && key != "argument") {
      ctx.error("unknown key \"" + key + "\" in an operation call");
      return false;
    }
  const Value* op = v.find("operation");
  const Value* component = v.find("component");
  if (!op || !op->isString() || op->asString().empty()) {
    ctx.error("an operation call needs \"operation\"");
    return false;
  }
  if (component && !component->isString()) {
    ctx.error("\"component\" must be a type name");
    return false;
  }
  out.operation = op->asString();
  out.component = component ? component->asString() : "";
  if (const Value* a = v.find("argument")) out.argument = *a;
  const Value* target = v.find("target");
  // The deferred step writes through this pointer after read() has returned, so out must still be
  // at the same address then.
  OperationCall* slot = &out;
  // A missing "target" is deferred as a null Value, so it ends in the error for a null object.
  ctx.deferObject(target ? *target : Value(), [slot](SceneObject* o) -> std::string {
    if (!o) return "an operation call needs a \"target\" object";
    slot->target.reset(o);
    // A null argument fits on the operation's name alone; any other must convert to the declared
    // type. The converted value is discarded, as this is only a check.
    auto fits = [&](const Component& c) {
      const TypeInfo* t = c.typeInfo();
      const OperationInfo* info = t ? t->findOperation(slot->operation) : nullptr;
      Value converted;
      return info && (slot->argument.isNull() || convertArgument(info->argument, slot->argument, converted));
    };
    if (!slot->component.empty()) {
      // Looked up first to tell a misspelt type from a known one the object lacks.
      if (!TypeRegistry::instance().find(slot->component))
        return "unknown component type \"" + slot->component + "\"";
      Component* c = o->getComponentByTypeName(slot->component);
      if (!c) return "object \"" + o->path() + "\" has no " + slot->component;
      if (!fits(*c))
        return slot->component + " has no operation \"" + slot->operation + "\" taking this argument";
      return "";
    }
    // One fitting component is enough.
    for (auto& c : o->components())
      if (fits(*c)) return "";
    return "no component of \"" + o->path() + "\" has an operation \"" + slot->operation + "\"";
  });
  return true;
}

// Leaves out an empty component and a null argument, matching the keys read() treats as optional.
// The target goes through the context, which decides how an object is represented.
Value FieldCodec<OperationCall>::write(const OperationCall& call, FieldContext& ctx) {
  Value::Object o;
  o["target"] = ctx.writeObject(call.target.get());
  if (!call.component.empty()) o["component"] = call.component;
  o["operation"] = call.operation;
  if (!call.argument.isNull()) o["argument"] = call.argument;
  return o;
}

}  // namespace playtown
