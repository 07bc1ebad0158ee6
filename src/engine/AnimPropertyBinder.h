#pragma once
// The properties that animation curves can drive, by name. Animation data names a property per
// curve; the binder turns the name into a setter (and, where it can, a getter for cross-fades).
//
// Built in:
//   position, position.x|y|z     local position
//   scale (one number = uniform), scale.x|y|z   local scale
//   rotation                     local rotation about z, degrees
//   active                       node active flag (a key value >= 0.5 or true is on)
//   alpha, color                 the first component of the node with a colour field "color"
//   sprite                       the first component of the node with a text field "sprite"
//   Type.field[.x|y|z|w|r|g|b|a] any template field of the node's first component of that type
//                                ("Image.fillAmount", "SpriteRenderer.color.a")
// Other engine parts register their own names (Register replaces a built-in of the same name), so
// rendering can bind "alpha" to whatever its sprites and images need without this library knowing them.
#include <functional>
#include <string>

namespace mc {

class Node;

struct AnimProperty {
    // Numbers the property takes (1 to 4); 0 for a text property (sprite names).
    int components = 1;
    // Set n numbers; false when the node lacks what the property needs.
    std::function<bool(Node&, const float* v, int n)> set;
    // Read n numbers; may be empty (no blending then).
    std::function<bool(Node&, float* v, int n)> get;
    std::function<bool(Node&, const std::string&)> setText;
};

class AnimPropertyBinder {
public:
    static void Register(const std::string& name, AnimProperty property);
    // nullptr when the name means nothing.
    static const AnimProperty* Find(const std::string& name);
};

}  // namespace mc
