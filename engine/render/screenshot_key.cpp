#include "engine/render/screenshot_key.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/pictures_folder.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr int kNoteSortingOrder = 1000; // over every scene's canvases and the interstitial card

} // namespace

ScreenshotKey::ScreenshotKey(Engine& engine, ScreenshotKeyOptions options)
    : engine_(engine), options_(std::move(options)) {
    if (!options_.folder) options_.folder = [] { return picturesFolder(); };
}

void ScreenshotKey::input() {
    Input* in = engine_.service<Input>();
    if (!in) return;
    in->beginFrame();
    if (in->getKeyDown(options_.key)) wanted_ = true;

    if (noteText_.empty()) return;
    if (engine_.unscaledTime() >= noteUntil_) {
        if (GameObject* o = noteObject_.get()) engine_.destroy(o);
        noteObject_.reset();
        noteText_.clear();
    } else if (!noteObject_) {
        showNote(); // a scene load took it
    }
}

void ScreenshotKey::endFrame() {
    if (!wanted_) return;
    wanted_ = false;
    const SavedScreenshot shot = saveScreenshotInFolder(engine_, options_.folder, options_.filePrefix);
    if (shot) {
        log::info("screenshot saved to " + shot.path);
        noteText_ = options_.savedText();
    } else {
        log::warning("screenshot not saved: " + shot.error);
        noteText_ = options_.failedText() + ": " + shot.error;
    }
    noteFailed_ = !shot;
    noteUntil_ = engine_.unscaledTime() + options_.noteSeconds;
    if (GameObject* o = noteObject_.get()) engine_.destroy(o);
    showNote();
}

// A dark rounded strip along the top edge, between the corners where screens keep their counters and
// buttons; a failure's is wide enough for a reason with a path in it.
void ScreenshotKey::showNote() {
    GameObject* canvas = engine_.createObject("ScreenshotNote");
    canvas->addComponent<Canvas>()->sortingOrder = kNoteSortingOrder;
    GameObject* strip = engine_.createObject("Note", canvas);
    auto* rect = strip->addComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.0f};
    rect->anchoredPosition = {0, 12};
    rect->sizeDelta = noteFailed_ ? glm::vec2{1000, 100} : glm::vec2{400, 56};
    auto* back = strip->addComponent<Image>();
    back->color = {0.08f, 0.08f, 0.1f, 0.86f};
    back->cornerRadius = 16;
    back->raycastTarget = false; // a note: the pointer goes through to what is under it
    GameObject* label = engine_.createObject("Text", strip);
    auto* labelRect = label->addComponent<RectTransform>();
    labelRect->stretchToParent();
    labelRect->sizeDelta = {-32, -12};
    auto* text = label->addComponent<Text>();
    text->text = noteText_;
    text->fontSize = 30;
    text->bestFit = true;
    text->minFontSize = 14;
    text->color = {1.0f, 0.97f, 0.9f, 1.0f};
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    noteObject_ = canvas;
}

} // namespace engine
