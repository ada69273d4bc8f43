#pragma once
// A mouth that changes its expression at random: after a random interval it shows a randomly
// chosen sprite of its list (the same one may come again) and waits again. The waits are delayed
// calls in game time; the draws come from the runtime's seeded generator, so a seed replays them.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/type_registry.h"

namespace playtown {

class MouthExpressionScript : public Component {
 public:
  static void describe(TypeBuilder<MouthExpressionScript>& t);

  std::vector<std::shared_ptr<const Sprite>> mouthExpression;
  // The interval between changes is drawn uniformly from [minDelay, maxDelay] seconds.
  float minDelay = 0;
  float maxDelay = 0;

  // Shows a random expression on this object's sprite and schedules the next change. With no
  // expressions nothing is shown and nothing more is scheduled.
  void ChangeExpression();

  // Expressions need a sprite on this object to show on.
  std::string validate() const override;

 protected:
  void start() override;

 private:
  void scheduleChange();
};

}  // namespace playtown
