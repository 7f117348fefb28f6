// The part of the game's content that needs no engine: the data files read and checked, and every
// sound synthesised. It starts on other threads as soon as it is made, so the program can open its
// window, audio device and physics meanwhile; registerGameContent collects it.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "content/catalogue/accessory_catalogue.h"
#include "content/catalogue/weapon_catalogue.h"
#include "content/sounds/synth.h"

namespace content {

struct PreparedContent {
    std::shared_ptr<const AccessoryCatalogue> accessories;
    std::shared_ptr<const WeaponCatalogue> weapons;
    std::vector<ClipPtr> clips; // every sound, the music last
};

class ContentPreparation {
public:
    // Starts the work (on this thread, at take(), when no thread can be started). One never taken (the
    // program stopped early) waits for its threads as it goes, and skips the work that had no thread.
    ContentPreparation();
    ContentPreparation(const ContentPreparation&) = delete;
    ContentPreparation& operator=(const ContentPreparation&) = delete;

    // Waits for the work; the message of the first broken data file instead. Once only.
    std::variant<PreparedContent, std::string> take();

private:
    struct Files {
        std::variant<AccessoryCatalogue, std::string> accessories;
        std::variant<WeaponCatalogue, std::string> weapons;
        std::vector<ClipPtr> clips;
    };
    // The music loop costs as much as everything else together, so it has a thread of its own.
    std::future<ClipPtr> music_;
    std::future<Files> files_;
};

} // namespace content
