#pragma once
// The on-screen hint toward whoever just hurt the player. The game only asks for
// a marker; how it looks and how long it stays is the indicator's business.
namespace engine {
class Object;
}

namespace platform {

class DamageIndicator {
public:
    virtual ~DamageIndicator();
    // A marker that keeps pointing at the attacker (at its last place once it is gone).
    virtual void showToward(engine::Object& attacker) = 0;
};

// The indicator on screen now, or null when the HUD has none.
DamageIndicator* damageIndicator();
// The HUD installs itself while it is enabled; nullptr removes it. The caller keeps it alive.
void setDamageIndicator(DamageIndicator* indicator);

}  // namespace platform
