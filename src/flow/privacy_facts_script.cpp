/*
 * Shows a privacy page once GrownUpsGate lets the press through, and flips the personalised-ads
 * choice from inside it. The choice is not kept here: a change goes to AdsScript, and both the
 * label and the next flip read the preferences. Whether the page is open is judged by its object's
 * active flag alone.
 */
#include "flow/privacy_facts_script.h"

#include "economy/ads_script.h"
#include "flow/grown_ups_gate.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/ui/text.h"

namespace playtown {

void PrivacyFactsScript::describe(TypeBuilder<PrivacyFactsScript>& t) {
  t.field("factsPopUp", &PrivacyFactsScript::factsPopUp)
      .field("choiceText", &PrivacyFactsScript::choiceText)
      .field("personalisedText", &PrivacyFactsScript::personalisedText)
      .field("plainText", &PrivacyFactsScript::plainText)
      .field("adsScript", &PrivacyFactsScript::adsScript)
      .operation("PrivacyButtonPressed", &PrivacyFactsScript::PrivacyButtonPressed)
      .operation("ChangeChoicePressed", &PrivacyFactsScript::ChangeChoicePressed)
      .operation("CloseButtonPressed", &PrivacyFactsScript::CloseButtonPressed);
}

std::string PrivacyFactsScript::validate() const {
  if (!factsPopUp) return "PrivacyFactsScript needs its factsPopUp";
  if (!choiceText) return "PrivacyFactsScript needs its choiceText";
  if (!adsScript) return "PrivacyFactsScript needs the scene's AdsScript as adsScript";
  return {};
}

void PrivacyFactsScript::awake() {
  if (factsPopUp) factsPopUp->setActive(false);
}

void PrivacyFactsScript::PrivacyButtonPressed() {
  if (isOpen()) return;
  // The gate may answer later, so the callback carries a Ref and tests it before use.
  Ref<PrivacyFactsScript> self(this);
  GrownUpsGate::askOrRefuse(
      [self] {
        if (self) self->open();
      },
      "the privacy page");
}

void PrivacyFactsScript::open() {
  // The words are set before the page is activated, so it never appears with an old choice.
  showChoice();
  if (factsPopUp) factsPopUp->setActive(true);
  logInfo("Privacy page opened");
}

void PrivacyFactsScript::ChangeChoicePressed() {
  if (!isOpen()) return;
  if (AdsScript* ads = adsScript.get())
    ads->SetPersonalisedAds(!AdsScript::personalisedAds(runtime().preferences()));
  // Reads the stored choice again instead of assuming the flip worked, so the label stays right
  // even when adsScript is unset.
  showChoice();
}

void PrivacyFactsScript::CloseButtonPressed() {
  if (factsPopUp) factsPopUp->setActive(false);
}

void PrivacyFactsScript::showChoice() {
  if (Text* text = choiceText.get())
    text->text = AdsScript::personalisedAds(runtime().preferences()) ? personalisedText : plainText;
}

}  // namespace playtown

using playtown::PrivacyFactsScript;
PLAYTOWN_REGISTER_COMPONENT(PrivacyFactsScript)
