/*
 * Starts a short sequence that waits one frame, looks up the scrollbar and moves it to the end of
 * its range.
 */
#include "game/widgets/ScrollbarStartTop.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Scrollbar.h"

namespace crossbar {

void ScrollbarStartTop::Start() {
    StartSequence(ScrollToTop());
}

engine::Sequence ScrollbarStartTop::ScrollToTop() {
    // The list's size is known only after the screen's first layout.
    co_await engine::WaitFrame();
    // Looked up after the wait, so a scrollbar that becomes active during the first frame can be
    // found.
    bar = gameObject().GetComponentInChildren<engine::Scrollbar>();
    if (!bar) {
        engine::Log::Error("ScrollbarStartTop on " + gameObject().name +
                           " finds no active scrollbar");
        co_return;
    }
    bar->SetValue(1);
}

void ScrollbarStartTop::Fields(engine::FieldList& f) {
    f("bar", bar);
}

}  // namespace crossbar
