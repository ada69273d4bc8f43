#pragma once
// Weak handles. Every scene object and component owns a life token; a Ref keeps the token
// alive and reads as empty once its target is destroyed, so a stale reference never dangles.
#include <memory>

namespace playtown {

struct LifeToken {
  bool alive = true;
};

class Tracked {
 public:
  Tracked() : token_(std::make_shared<LifeToken>()) {}
  Tracked(const Tracked&) : token_(std::make_shared<LifeToken>()) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { token_->alive = false; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  bool isAlive() const { return token_->alive; }
  // Every Ref to this object reads as empty from now on.
  void markDead() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  void reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? target->lifeToken() : nullptr;
  }
  T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace playtown
