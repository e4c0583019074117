/*
 * Counts clicks through a listener that lives from Start to OnDestroy and rewrites the label after
 * each one.
 */
#include "app/showcase/ShowcaseCounter.h"

#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace showcase {

void ShowcaseCounter::Reflect(engine::Reflector& r) {
    r.Field("button", button_, engine::FieldFlags::Required);
    r.Field("label", label_, engine::FieldFlags::Required);
    r.Field("prefix", prefix_);
}

void ShowcaseCounter::Start() {
    if (button_) button_->OnClick().AddListener(this, &ShowcaseCounter::OnTap);
}

void ShowcaseCounter::OnDestroy() {
    if (button_) button_->OnClick().RemoveListener(this, &ShowcaseCounter::OnTap);
}

void ShowcaseCounter::OnTap() {
    ++count_;
    // The label keeps its own text until the first tap, which gives "Taps: 1" with the default
    // prefix.
    if (label_) label_->SetText(prefix_ + std::to_string(count_));
}

}  // namespace showcase
