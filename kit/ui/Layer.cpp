/*
 * Forwards a layer's geometry and opacity to its view and keeps a list of running animations. Each
 * entry has its start time and, when it ends by itself, a main-run-loop timer. presentation()
 * replays the list over the model values at the current time. Removal and destruction cancel the
 * timers and report unfinished animations.
 */
#include "kit/ui/Layer.h"

#include <algorithm>
#include <cmath>

#include "kit/ui/Animation.h"
#include "kit/ui/View.h"

namespace kit {

// The animations of a view that goes away end unfinished.
Layer::~Layer() {
    for (auto& running : running_) stop(running);
}

Rect Layer::frame() const {
    return view_.frame();
}
void Layer::setFrame(const Rect& frame) {
    view_.setFrame(frame);
}
Point Layer::position() const {
    return view_.center();
}
void Layer::setPosition(Point position) {
    view_.setCenter(position);
}
Rect Layer::bounds() const {
    return view_.bounds();
}
void Layer::setBounds(const Rect& bounds) {
    view_.setBounds(bounds);
}
double Layer::opacity() const {
    return view_.alpha();
}
void Layer::setOpacity(double opacity) {
    view_.setAlpha(opacity);
}
const AffineTransform& Layer::affineTransform() const {
    return view_.transform();
}
void Layer::setAffineTransform(const AffineTransform& transform) {
    view_.setTransform(transform);
}

void Layer::addAnimation(std::shared_ptr<Animation> animation, const std::string& key) {
    if (!animation) return;
    if (!key.empty()) removeAnimation(key);
    auto running = std::make_shared<Running>();
    running->key = key;
    running->animation = std::move(animation);
    running->startTime = RunLoop::main().now();
    double end = running->animation->endTime();
    if (std::isfinite(end)) {
        // The timer holds only a weak reference, so a record already erased from the list reports
        // no end. An infinite end time gets no timer, which hasEndingAnimations relies on.
        std::weak_ptr<Running> weak = running;
        running->endTimer = RunLoop::main().after(end, [this, weak] {
            if (auto alive = weak.lock()) animationDidEnd(alive);
        });
    }
    running_.push_back(std::move(running));
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    auto it =
        std::find_if(running_.begin(), running_.end(), [&](auto& running) { return running->key == key; });
    return it == running_.end() ? nullptr : (*it)->animation;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (auto& running : running_) {
        if (!running->key.empty()) keys.push_back(running->key);
    }
    return keys;
}

void Layer::removeAnimation(const std::string& key) {
    if (key.empty()) return;
    auto it =
        std::find_if(running_.begin(), running_.end(), [&](auto& running) { return running->key == key; });
    if (it == running_.end()) return;
    auto running = *it;
    running_.erase(it);
    stop(running);
}

void Layer::removeAllAnimations() {
    // clear() leaves the moved-from vector in a known empty state before the removed records are
    // stopped.
    auto removed = std::move(running_);
    running_.clear();
    for (auto& running : removed) stop(running);
}

bool Layer::hasEndingAnimations() const {
    return std::any_of(running_.begin(), running_.end(),
                       [](auto& running) { return !running->ended && running->endTimer != 0; });
}

// A removed animation that had not ended yet reports so on the next turn of the loop.
void Layer::stop(const std::shared_ptr<Running>& running) {
    RunLoop::main().cancel(running->endTimer);
    // Ended animations have already reported finishing and get no second report. The posted
    // callback holds its own copy of the animation pointer, so it runs even after this layer is
    // gone.
    if (running->ended || !running->animation->onStop) return;
    RunLoop::main().post([animation = running->animation] { animation->onStop(false); });
}

void Layer::animationDidEnd(const std::shared_ptr<Running>& running) {
    // ended is set first so that a later removal of a kept animation does not report it as
    // unfinished. The record is erased before onStop(true) runs, so the handler finds the key
    // free.
    running->ended = true;
    if (running->animation->removedOnCompletion) std::erase(running_, running);
    if (running->animation->onStop) running->animation->onStop(true);
}

LayerValues Layer::modelValues() const {
    LayerValues values;
    values.position = view_.center();
    values.bounds = view_.bounds();
    values.transform = view_.transform();
    values.opacity = view_.alpha();
    values.backgroundColor = view_.backgroundColor();
    values.cornerRadius = cornerRadius;
    values.borderWidth = borderWidth;
    values.borderColor = borderColor;
    values.shadowOpacity = shadowOpacity;
    return values;
}

LayerValues Layer::presentation() const {
    LayerValues values = modelValues();
    double now = RunLoop::main().now();
    // Each animation gets the time since it was added and writes over the values, so a later one
    // on the same key path wins.
    for (auto& running : running_) running->animation->apply(now - running->startTime, values);
    return values;
}

}  // namespace kit
