/*
 * Records each drawing call as a CanvasOp and draws nothing. begin() stamps every op with a copy
 * of the current state: transform, clip bounds, alpha and group. save/restore push and pop whole
 * State copies on saved_. beginGroup opens a CanvasGroup and saves the state, and endGroup unwinds
 * back to that save. The query methods scan ops_ in recording order.
 */
#include "kit/gfx/RecordingCanvas.h"

namespace kit {

void RecordingCanvas::save() {
    saved_.push_back(state_);
}

void RecordingCanvas::restore() {
    // savedFloor is saved_.size() just after the enclosing group's own push, or 0 outside any
    // group. An extra restore() therefore never pops the group's saved state, and with nothing
    // saved it does nothing.
    if (saved_.size() <= state_.savedFloor) return;
    state_ = saved_.back();
    saved_.pop_back();
}

void RecordingCanvas::concat(const AffineTransform& t) {
    state_.transform = t.concat(state_.transform);
}

void RecordingCanvas::clip(const Path& path) {
    // The Clip op is stamped with the clip in force before it and only then narrows it.
    CanvasOp op = begin(CanvasOp::Kind::Clip, path.bounds());
    op.path = path;
    Rect area = op.deviceBounds();
    // The first clip sets the bounds; each later one intersects them in canvas coordinates, so
    // they only shrink.
    state_.clipBounds = state_.clipBounds ? state_.clipBounds->intersection(area) : area;
    ops_.push_back(std::move(op));
}

void RecordingCanvas::setAlpha(double alpha) {
    // Alphas multiply: setAlpha(0.5) twice gives 0.25, until a restore brings back the saved
    // value.
    state_.alpha *= alpha;
}

void RecordingCanvas::beginGroup(double alpha) {
    // begin and end both start at the current op count; endGroup fills in end. parent is the group
    // open until now, or -1.
    groups_.push_back({alpha, ops_.size(), ops_.size(), state_.group});
    saved_.push_back(state_);
    state_.alpha *= alpha;
    state_.group = int(groups_.size()) - 1;
    state_.savedFloor = saved_.size();
}

void RecordingCanvas::endGroup() {
    // Without an open group the call is ignored.
    if (state_.group < 0) return;
    groups_[std::size_t(state_.group)].end = ops_.size();
    // Drops saves left unrestored inside the group. For example, beginGroup on an empty stack
    // leaves size 1 and floor 1; two saves make 3; this resizes to 1, and the pop restores the
    // outer transform, clip, alpha, group and floor.
    saved_.resize(state_.savedFloor);
    state_ = saved_.back();
    saved_.pop_back();
}

void RecordingCanvas::fill(const Path& path, const Color& color) {
    CanvasOp op = begin(CanvasOp::Kind::Fill, path.bounds());
    op.path = path;
    op.color = color;
    ops_.push_back(std::move(op));
}

void RecordingCanvas::stroke(const Path& path, const Color& color, const StrokeStyle& style) {
    CanvasOp op = begin(CanvasOp::Kind::Stroke, path.bounds());
    op.path = path;
    op.color = color;
    op.stroke = style;
    ops_.push_back(std::move(op));
}

void RecordingCanvas::drawImage(const Image& image, const Rect& box, ContentMode mode) {
    CanvasOp op = begin(CanvasOp::Kind::DrawImage, box);
    op.image = image;
    op.contentMode = mode;
    ops_.push_back(std::move(op));
}

void RecordingCanvas::drawText(const std::string& utf8, const Rect& box, const TextStyle& style) {
    CanvasOp op = begin(CanvasOp::Kind::DrawText, box);
    op.text = utf8;
    op.textStyle = style;
    op.color = style.color;
    // Laid out now so that linesDrawn() can report the lines, ellipsis included.
    op.lines = layoutText(utf8, style.font, style.layout);
    ops_.push_back(std::move(op));
}

std::vector<CanvasOp> RecordingCanvas::opsOfKind(CanvasOp::Kind kind) const {
    std::vector<CanvasOp> found;
    for (auto& op : ops_)
        if (op.kind == kind) found.push_back(op);
    return found;
}

std::vector<std::string> RecordingCanvas::textsDrawn() const {
    std::vector<std::string> texts;
    for (auto& op : ops_)
        if (op.kind == CanvasOp::Kind::DrawText) texts.push_back(op.text);
    return texts;
}

std::vector<std::string> RecordingCanvas::linesDrawn() const {
    std::vector<std::string> lines;
    for (auto& op : ops_)
        for (auto& line : op.lines) lines.push_back(line.text);
    return lines;
}

const CanvasOp* RecordingCanvas::findText(std::string_view text) const {
    for (auto& op : ops_)
        if (op.kind == CanvasOp::Kind::DrawText && op.text.find(text) != std::string::npos) return &op;
    return nullptr;
}

void RecordingCanvas::clear() {
    ops_.clear();
    groups_.clear();
    saved_.clear();
    state_ = {};
}

CanvasOp RecordingCanvas::begin(CanvasOp::Kind kind, const Rect& bounds) const {
    CanvasOp op;
    op.kind = kind;
    // Copied, so later state changes leave ops already recorded as they were.
    op.transform = state_.transform;
    op.clipBounds = state_.clipBounds;
    op.alpha = state_.alpha;
    op.group = state_.group;
    op.bounds = bounds;
    return op;
}

}  // namespace kit
