#pragma once

#include "kit/base/Object.h"

namespace kit {

struct Touch;

// An object in the chain that touches travel along: a view, then its controller (when it has
// one), then its superview. A responder that does not handle a touch hands it to the next one.
class Responder : public Object {
public:
    virtual Responder* nextResponder() const { return nullptr; }

    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
};

}  // namespace kit
