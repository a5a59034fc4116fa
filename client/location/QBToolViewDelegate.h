#pragma once

namespace qb {

class QBToolView;

// What the area sheet tells its owner. Every method is optional.
class QBToolViewDelegate {
public:
    virtual ~QBToolViewDelegate() = default;
    virtual void toolView(QBToolView&, int /*clickIndex*/) {}
    virtual void toolViewCanceled(QBToolView&) {}
    virtual void toolViewCompletion(QBToolView&) {}
};

}  // namespace qb
