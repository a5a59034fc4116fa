/*
 * Declares a view that looks up a subview by its integer tag.
 */
#pragma once

class View {
public:
    View* viewWithTag(int tag);
};
