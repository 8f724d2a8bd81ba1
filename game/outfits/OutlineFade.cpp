/*
 * Fades an outline's white line in or out with one tween, whose callbacks switch the outline on at
 * the start and off at the end.
 */
#include "game/outfits/OutlineFade.h"

using engine::Ref;

namespace {

constexpr float kFadeSeconds = 0.3f;

}  // namespace

engine::Tween FadeOutline(engine::Outline& outline, bool show, engine::Tween& running,
                          engine::Object& owner) {
    // Two live fades would write the same outlineColor against each other, so the old one goes
    // first.
    running.Kill();
    Ref<engine::Outline> target(&outline);
    running = engine::Tween::Float(
                  outline.frontFillColor.a, show ? 1.0f : 0.0f, kFadeSeconds,
                  [target](float alpha) {
                      // The tween can outlast the outline, so the callbacks test the reference
                      // before they use it.
                      if (target) target->outlineColor = engine::Color(1, 1, 1, alpha);
                  },
                  Ref<engine::Object>(&owner))
                  .OnStart([target, show] {
                      if (!target || !show) return;
                      target->setEnabled(true);
                      UseOutlinePassOnly(*target);
                  })
                  .OnComplete([target, show] {
                      if (target && !show) target->setEnabled(false);
                  });
    return running;
}

void UseOutlinePassOnly(engine::Outline& outline) {
    outline.renderStyle = engine::OutlineRenderStyle::Single;
    outline.frontFill = false;
    outline.backFill = false;
    outline.outlinePass = true;
}
