#include "engine/scene/Behaviour.h"

#include <algorithm>

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::StartSequence(Sequence sequence) {
    if (!sequence.Valid()) return;
    auto owned = std::make_unique<Sequence>(std::move(sequence));
    Sequence* s = owned.get();
    sequences_.push_back(std::move(owned));
    s->Begin();
}

void Behaviour::StopAllSequences() {
    // A sequence may stop its owner's sequences while it runs; its frame must
    // outlive that call, so clearing waits for the end of the step.
    if (stepping_)
        stopRequested_ = true;
    else
        sequences_.clear();
}

std::size_t Behaviour::RunningSequences() const {
    return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                                  [](const auto& s) { return !s->Done(); }));
}

void Behaviour::StepSequences() {
    // Sequences started while stepping are kept, and first stepped next frame.
    stepping_ = true;
    std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count && !stopRequested_; ++i)
        sequences_[i]->Step();
    stepping_ = false;
    if (stopRequested_) {
        stopRequested_ = false;
        sequences_.clear();
        return;
    }
    std::erase_if(sequences_, [](const auto& s) { return s->Done(); });
}

}  // namespace engine
