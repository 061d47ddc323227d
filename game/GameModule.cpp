/*
 * Gives the engine's registry the game's component types: each class adds itself through its own
 * static registerType, and registerWorldTypes then adds the world types to the same registry.
 */
#include "game/GameModule.h"

#include "game/foundation/ButtonSound.h"
#include "game/foundation/GameMaster.h"
#include "game/foundation/My_PlayClip.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/player/Bullet.h"
#include "game/player/Bullet2D.h"
#include "game/player/Bullet2D1.h"
#include "game/player/FireScript2D.h"
#include "game/player/HPcontrol.h"
#include "game/player/Paper.h"
#include "game/player/Skarn.h"
#include "game/player/SkarnAttack.h"
#include "game/player/SkarnHP.h"
#include "game/player/SkarnHP1.h"
#include "game/player/punch1.h"
#include "game/world/WorldModule.h"

namespace bramko {

// Nothing is stored here, so the registry passed in holds the whole result. The calls run strictly
// top to bottom, with GameMaster first and the world types last; a new component needs its own
// call in this list.
void registerGameTypes(engine::Registry& r) {
    // foundation
    GameMaster::registerType(r);
    My_Play_Sound::registerType(r);
    My_PlayClip::registerType(r);
    ButtonSound::registerType(r);
    // player
    FireScript2D::registerType(r);
    Bullet::registerType(r);
    Bullet2D::registerType(r);
    Bullet2D1::registerType(r);
    punch1::registerType(r);
    SkarnAttack::registerType(r);
    Skarn::registerType(r);
    SkarnHP::registerType(r);
    SkarnHP1::registerType(r);
    HPcontrol::registerType(r);
    Paper::registerType(r);
    // camera and world, level flow, small enemy scripts
    registerWorldTypes(r);
}

}  // namespace bramko
