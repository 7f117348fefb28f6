#include "app/game_services.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/ui/event_system.h"

namespace app {

void addCoreServices(engine::Engine& engine, bool headless) {
    engine.addService(std::make_unique<engine::Input>());
    engine.addService(std::make_unique<engine::EventSystem>(engine));
    engine.addService(std::make_unique<engine::BulletPhysicsWorld>(engine));
    engine.addService(std::make_unique<engine::AudioSystem>(engine::createAudioDevice(headless)));
}

} // namespace app
