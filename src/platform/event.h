#pragma once
// Multicast events: subscribers are called in the order they subscribed. A subscription made
// with an owner (a component or scene object) is weak: once the owner is destroyed it is never
// called again and is dropped, so a subscriber left behind by a destroyed scene cannot receive
// anything. Subscribing or unsubscribing while the event is being raised takes effect from the
// next raise; an unsubscribed handler is not called later in the same raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/handle.h"

namespace playtown {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId subscribe(const Tracked& owner, Handler handler) {
    return add(owner.lifeToken(), std::move(handler), &owner);
  }
  // A subscription without an owner lasts until it is removed by id.
  SubscriptionId subscribe(Handler handler) { return add(nullptr, std::move(handler), nullptr); }

  void unsubscribe(SubscriptionId id) {
    for (auto& s : subscribers_)
      if (s.id == id) s.removed = true;
    prune();
  }
  // Every subscription of this owner.
  void unsubscribe(const Tracked& owner) {
    for (auto& s : subscribers_)
      if (s.owner == &owner) s.removed = true;
    prune();
  }
  void clear() {
    for (auto& s : subscribers_) s.removed = true;
    prune();
  }

  void raise(Args... args) {
    ++raising_;
    std::size_t count = subscribers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Copy: a handler may subscribe and reallocate the list.
      Subscriber s = subscribers_[i];
      if (s.removed || (s.token && !s.token->alive)) continue;
      s.handler(args...);
    }
    --raising_;
    prune();
  }

  // Live subscribers (owners still alive).
  std::size_t size() const {
    std::size_t n = 0;
    for (auto& s : subscribers_)
      if (!s.removed && (!s.token || s.token->alive)) ++n;
    return n;
  }

 private:
  struct Subscriber {
    SubscriptionId id;
    std::shared_ptr<LifeToken> token;
    const void* owner;
    Handler handler;
    bool removed = false;
  };

  SubscriptionId add(std::shared_ptr<LifeToken> token, Handler handler, const void* owner) {
    SubscriptionId id = nextId_++;
    subscribers_.push_back({id, std::move(token), owner, std::move(handler), false});
    return id;
  }
  void prune() {
    if (raising_ > 0) return;
    std::erase_if(subscribers_,
                  [](const Subscriber& s) { return s.removed || (s.token && !s.token->alive); });
  }

  std::vector<Subscriber> subscribers_;
  SubscriptionId nextId_ = 1;
  int raising_ = 0;
};

}  // namespace playtown
