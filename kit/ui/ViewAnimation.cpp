#include "kit/ui/ViewAnimation.h"

#include <vector>

#include "kit/base/RunLoop.h"
#include "kit/ui/SpringAnimation.h"

namespace kit {

namespace {

struct Change {
    std::weak_ptr<Object> view;
    const View* key;
    std::string keyPath;
    AnimationValue from;
};

struct Block {
    ViewAnimation::Settings settings;
    std::vector<Change> changes;
};

// The innermost animate block whose changes are being recorded; a null entry is a block that
// animates nothing (performWithoutAnimation).
std::vector<Block*>& blocks() {
    static std::vector<Block*> stack;
    return stack;
}

class BlockScope {
public:
    explicit BlockScope(Block* block) { blocks().push_back(block); }
    ~BlockScope() { blocks().pop_back(); }
};

// The completion of one animate block: runs once every animation it started has stopped. The
// animations hold it weakly and a timer at the block's end holds it strongly, so that a completion
// that keeps its view alive makes no lasting cycle when the loop drops its timers.
struct Completion {
    View::Completion handler;
    int pending = 0;
    bool finished = true;

    void animationStopped(bool animationFinished) {
        finished = finished && animationFinished;
        if (--pending == 0 && handler) handler(finished);
    }
};

// An endless block has no end timer to keep its completion, so its animations hold it.
std::function<void(bool)> stopHandler(const std::shared_ptr<Completion>& done, bool endless) {
    if (endless) return [done](bool finished) { done->animationStopped(finished); };
    return [weak = std::weak_ptr(done)](bool finished) {
        if (auto alive = weak.lock()) alive->animationStopped(finished);
    };
}

TimingFunction curveOf(unsigned options) {
    switch (options & (3 << 16)) {
        case AnimationCurveEaseIn:
            return TimingFunction::EaseIn;
        case AnimationCurveEaseOut:
            return TimingFunction::EaseOut;
        case AnimationCurveLinear:
            return TimingFunction::Linear;
        default:
            return TimingFunction::EaseInEaseOut;
    }
}

std::shared_ptr<BasicAnimation> makeAnimation(const ViewAnimation::Settings& settings, const Change& change,
                                              const AnimationValue& to) {
    std::shared_ptr<BasicAnimation> animation;
    if (settings.springDamping) {
        auto spring = std::make_shared<SpringAnimation>(change.keyPath, change.from, to);
        spring->fitTo(settings.duration, *settings.springDamping);
        spring->initialVelocity = settings.springVelocity;
        animation = spring;
    } else {
        animation = std::make_shared<BasicAnimation>(change.keyPath, change.from, to);
        animation->duration = settings.duration;
        animation->timingFunction = curveOf(settings.options);
    }
    animation->beginTime = settings.delay;
    animation->fillsBackwards = true;  // the old value stays on screen during the delay
    if (settings.options & AnimationRepeat) animation->repeatCount = Animation::kForever;
    animation->autoreverses = settings.options & AnimationAutoreverse;
    return animation;
}

}  // namespace

void ViewAnimation::run(const Settings& settings, const std::function<void()>& changes,
                        View::Completion completion) {
    if (settings.duration <= 0) {
        performWithoutAnimation(changes);
        if (completion) RunLoop::main().after(settings.delay, [completion] { completion(true); });
        return;
    }
    Block block{settings, {}};
    {
        BlockScope scope(&block);
        if (changes) changes();
    }
    auto done = std::make_shared<Completion>();
    done->handler = std::move(completion);
    bool endless = settings.options & AnimationRepeat;
    std::vector<std::pair<std::shared_ptr<View>, std::shared_ptr<BasicAnimation>>> started;
    for (auto& change : block.changes) {
        auto view = std::static_pointer_cast<View>(change.view.lock());
        if (!view) continue;
        auto to = valueForKeyPath(view->layer().modelValues(), change.keyPath);
        if (!to || *to == change.from) continue;
        auto animation = makeAnimation(settings, change, *to);
        animation->onStop = stopHandler(done, endless);
        started.emplace_back(std::move(view), std::move(animation));
    }
    done->pending = int(started.size());
    for (auto& [view, animation] : started) view->layer().addAnimation(animation, animation->keyPath);
    if (endless) return;  // it ends only when removed, which the animations report
    // The animations' own end timers were scheduled first for the same time, so they run first.
    RunLoop::main().after(settings.delay + settings.duration, [done, animated = !started.empty()] {
        if (!animated && done->handler) done->handler(true);
    });
}

void ViewAnimation::performWithoutAnimation(const std::function<void()>& changes) {
    BlockScope scope(nullptr);
    if (changes) changes();
}

void ViewAnimation::willChange(View& view, const std::string& keyPath) {
    Block* block = blocks().empty() ? nullptr : blocks().back();
    if (!block) return;
    auto weak = view.weak_from_this();
    if (weak.expired()) return;  // only shared views animate
    for (auto& change : block->changes) {
        if (change.key == &view && change.keyPath == keyPath) return;
    }
    bool fromScreen = block->settings.options & AnimationBeginFromCurrentState;
    auto values = fromScreen ? view.layer().presentation() : view.layer().modelValues();
    if (auto from = valueForKeyPath(values, keyPath)) block->changes.push_back({weak, &view, keyPath, *from});
}

}  // namespace kit
