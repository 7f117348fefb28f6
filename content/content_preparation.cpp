/*
 * Splits the work into two futures, one for the music loop and one for both catalogues and the
 * remaining clips. Neither job captures anything, so their results meet only when take() collects
 * them. A broken file travels as the string alternative of its variant until take() returns it.
 */
#include "content/content_preparation.h"

#include "content/sounds/break_sounds.h"
#include "content/sounds/loot_sounds.h"

namespace content {

ContentPreparation::ContentPreparation() {
    constexpr auto policy = std::launch::async | std::launch::deferred;
    music_ = std::async(policy, makeMusicLoop);
    files_ = std::async(policy, [] {
        Files f{
            loadAccessoryCatalogue(accessoryCataloguePath()), loadWeaponCatalogue(weaponCataloguePath()), {}};
        f.clips = makeHitClips();
        // The elements of a braced list are const, so each is first copied into `clip` and that
        // copy is moved on.
        for (ClipPtr clip :
             {makeShotClip(), makeFlameClip(), makeLaserClip(), makeCoinClip(), makeClickClip()})
            f.clips.push_back(std::move(clip));
        for (ClipPtr& clip : makeBreakClips())
            f.clips.push_back(std::move(clip));
        f.clips.push_back(makeLootOpenClip());
        return f;
    });
}

std::variant<PreparedContent, std::string> ContentPreparation::take() {
    // Both results are collected before the checks, so an error also waits for the music. If both
    // files are broken, only the accessory message is returned.
    Files files = files_.get();
    ClipPtr music = music_.get();
    if (auto* message = std::get_if<std::string>(&files.accessories)) return std::move(*message);
    if (auto* message = std::get_if<std::string>(&files.weapons)) return std::move(*message);
    PreparedContent prepared;
    prepared.accessories = std::make_shared<const AccessoryCatalogue>(
        std::get<AccessoryCatalogue>(std::move(files.accessories)));
    prepared.weapons =
        std::make_shared<const WeaponCatalogue>(std::get<WeaponCatalogue>(std::move(files.weapons)));
    prepared.clips = std::move(files.clips);
    prepared.clips.push_back(std::move(music));
    return prepared;
}

} // namespace content
