#pragma once
// A call of a registered operation that a scene file binds to a control or an event, such as a
// button's click: { "target": "Canvas/Pause", "component": "PauseMenu", "operation": "Open",
// "argument": 2 }. The loader checks that the target has the component and the component the
// operation, so a typo is a load error and not a silent dead button.
#include <string>

#include "platform/field_codec.h"
#include "platform/handle.h"
#include "platform/value.h"

namespace playtown {

class SceneObject;

struct OperationCall {
  Ref<SceneObject> target;
  std::string component;  // empty: every component of the target that has the operation
  std::string operation;
  Value argument;
  // False when the target is gone or nothing on it has the operation.
  bool call() const;
};

template <>
struct FieldCodec<OperationCall> {
  static bool read(const Value& v, OperationCall& out, FieldContext& ctx);
  static Value write(const OperationCall& call, FieldContext& ctx);
};

}  // namespace playtown
