#pragma once
// The words on a lock cover: what opens it ("Unlocks at 29 ★") and how many
// correct answers are still missing ("14 more to go"), in the player's
// language. The total that opens the lock stays the number of its authored
// label, which the menu reads; this sign only puts it into words.
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Label;
}

namespace crossbar {

class SeccionesManager;

class CartelBloqueo : public engine::Behaviour {
public:
    // The authored label whose text is the total that opens the lock.
    engine::Label* numero = nullptr;
    engine::Label* txtDesbloqueo = nullptr;
    engine::Label* txtFaltan = nullptr;
    // The menu whose total counts.
    SeccionesManager* sm = nullptr;

    void Update() override;
    // A tap on the lock: says, at the foot of the menu, how many more
    // correct answers open it.
    void Explicar();

    // The words for a lock opened at `needed` with `total` correct answers.
    static std::string Desbloqueo(std::int32_t needed);
    static std::string Faltan(std::int32_t needed, std::int32_t total);

    std::string ClassName() const override { return "CartelBloqueo"; }
    void Fields(engine::FieldList& f) override;

private:
    std::string shown_;
};

}  // namespace crossbar
