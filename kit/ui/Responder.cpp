/*
 * Passes each touch event, unchanged, to nextResponder, so an override can call the base method
 * for touches it does not handle; at the end of the chain the event is dropped.
 */
#include "kit/ui/Responder.h"

namespace kit {

void Responder::touchesBegan(const Touch& touch) {
    if (auto* next = nextResponder()) next->touchesBegan(touch);
}

void Responder::touchesMoved(const Touch& touch) {
    if (auto* next = nextResponder()) next->touchesMoved(touch);
}

void Responder::touchesEnded(const Touch& touch) {
    if (auto* next = nextResponder()) next->touchesEnded(touch);
}

void Responder::touchesCancelled(const Touch& touch) {
    if (auto* next = nextResponder()) next->touchesCancelled(touch);
}

}  // namespace kit
