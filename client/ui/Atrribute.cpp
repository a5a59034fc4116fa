/*
 * Adds one attribute to a label by building an attributed string from its text, adding the
 * attributes over a range and setting the result back on the label.
 */
#include "client/ui/Atrribute.h"

namespace qb {

namespace {

void applyAttributes(kit::Label& label, kit::TextRange range, const kit::TextAttributes& attributes) {
    kit::AttributedString text(label.text());
    text.addAttributes(range, attributes);
    label.setAttributedText(std::move(text));
}

}  // namespace

void setDistaceOfLine(kit::Label& label, double lineSpacing) {
    kit::TextAttributes attributes;
    kit::ParagraphStyle paragraph;
    paragraph.lineSpacing = lineSpacing;
    attributes.paragraphStyle = paragraph;
    // The range covers the whole text, with its length measured by the attributed string itself
    // rather than by the bytes of the plain text.
    applyAttributes(label, {0, kit::AttributedString(label.text()).length()}, attributes);
}

void setColor(kit::Label& label, const kit::Color& color, kit::TextRange withRang) {
    kit::TextAttributes attributes;
    attributes.foregroundColor = color;
    applyAttributes(label, withRang, attributes);
}

}  // namespace qb
