#pragma once
// A game component: the engine calls Awake when it is created (when its
// screen is built, or when its object first becomes active), Start once before
// its first Update, Update on every frame while its object is active, and
// OnDestroy when its object goes. It owns the sequences it starts.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Sequence.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    // The fields scripts may read, by their design names.
    virtual void Fields(FieldList&) {}

    // Runs the sequence up to its first wait, then keeps it until it ends or
    // this behaviour goes.
    void StartSequence(Sequence sequence);
    void StopAllSequences();
    std::size_t RunningSequences() const;

protected:
    ComponentRole Role() const override { return ComponentRole::Behaviour; }

private:
    friend class Engine;
    void StepSequences();
    std::vector<std::unique_ptr<Sequence>> sequences_;
    bool stepping_ = false;
    bool stopRequested_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
