/*
 * Reads a clip from JSON and computes the value of a curve at a given time. Parse turns both
 * key-framed curves and sprite sequences into the same curve type, a sequence becoming a stepped
 * text curve. It keeps only curves whose keys are sorted, not empty and alike in their number of
 * components, and Sample depends on that for its binary search and blending. The latest key or
 * frame end found on the way becomes the clip's length unless the file sets one.
 */
#include "engine/AnimClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace mc {
namespace {

// Sorts a value into its kind: comps is 1 to 4 for numbers and 0 for text, so [0.5, 0.5, 1] gives
// 3. The flags are only ever set to true, so the caller must pass them in as false. On failure the
// key may be partly filled and should be discarded.
bool ReadKeyValue(const nlohmann::json& v, AnimKey& k, int& comps, bool& isText, bool& isBool) {
    if (v.is_boolean()) {
        // Booleans are stored as 1 or 0, which lets them share the numeric path.
        k.v[0] = v.get<bool>() ? 1.0f : 0.0f;
        comps = 1;
        isBool = true;
        return true;
    }
    if (v.is_number()) {
        k.v[0] = v.get<float>();
        comps = 1;
        return true;
    }
    if (v.is_string()) {
        k.text = v.get<std::string>();
        isText = true;
        comps = 0;
        return true;
    }
    if (v.is_array() && !v.empty() && v.size() <= 4) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            k.v[i] = v[i].get<float>();
        }
        comps = static_cast<int>(v.size());
        return true;
    }
    return false;
}

}  // namespace

// The caller's out needs room for as many floats as the curve has components. Without keys,
// neither output is touched.
void AnimCurve::Sample(float t, float* out, const std::string** text) const {
    if (keys.empty()) return;
    // Last key at or before t.
    const float tk = t + static_cast<float>(kAnimTimeEpsilon);
    // The search finds the first key later than tk, and the one before it is the current key.
    // Among keys with equal times the last one wins. With a key at 0.3, a time of 0.299995 already
    // counts as reaching it. Before the first key and after the last, a and b are the same key,
    // which clamps the value.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), tk, [](float v, const AnimKey& k) { return v < k.time; });
    const AnimKey* a = it == keys.begin() ? &keys.front() : &*(it - 1);
    const AnimKey* b = it == keys.end() ? a : &*it;
    // Text curves leave out alone. The text pointer refers into the key, so it is valid only while
    // the curve's keys stay unchanged.
    if (components == 0) {
        if (text) *text = &a->text;
        return;
    }
    float f = 0;
    // The tolerance can select a key slightly later than t, and the test against a's time keeps
    // the fraction from going negative then. For linear keys 0 at 0 s and 1 at 0.2 s, t = 0.05
    // gives f = 0.25 and the value 0.25. Stepped curves keep f at 0 and hold a's value.
    if (!step && b != a && b->time > a->time && t > a->time)
        f = Easing::Evaluate(ease, (t - a->time) / (b->time - a->time));
    if (b == a || tk >= b->time) f = f > 0 ? 1.0f : f;  // at or past the last key: its value
    for (int i = 0; i < components; ++i) out[i] = a->v[i] + (b->v[i] - a->v[i]) * f;
}

AnimClip AnimClip::Parse(const nlohmann::json& j, const std::string& name, const std::string& where,
                         std::vector<std::string>& errors) {
    AnimClip clip;
    clip.name = name;
    auto err = [&](const std::string& what) { errors.push_back(where + ": " + what); };
    if (!j.is_object()) {
        err("a clip must be an object");
        return clip;
    }
    // Latest time reached by any curve that is kept; rejected curves don't count towards the
    // default length.
    float lastKey = 0;
    if (auto it = j.find("curves"); it != j.end()) {
        if (!it->is_array())
            err("'curves' must be a list");
        else
            for (size_t ci = 0; ci < it->size(); ++ci) {
                const auto& cj = (*it)[ci];
                std::string cw = "curves[" + std::to_string(ci) + "]";
                if (!cj.is_object()) {
                    err(cw + " must be an object");
                    continue;
                }
                AnimCurve c;
                // A bad path is reported but the curve stays, aimed at the animated node itself. A
                // missing property, by contrast, drops the curve.
                if (auto p = cj.find("path"); p != cj.end()) {
                    if (p->is_string())
                        c.path = p->get<std::string>();
                    else
                        err(cw + ".path must be a text");
                }
                auto prop = cj.find("property");
                if (prop == cj.end() || !prop->is_string() || prop->get<std::string>().empty()) {
                    err(cw + ".property must be a property name");
                    continue;
                }
                c.property = prop->get<std::string>();
                if (auto ip = cj.find("interp"); ip != cj.end()) {
                    std::string s = ip->is_string() ? ip->get<std::string>() : "";
                    if (s == "step")
                        c.step = true;
                    else if (s == "linear")
                        c.ease = Ease::Linear;
                    else if (!Easing::Parse(s, c.ease))
                        err(cw + ".interp must be \"linear\", \"step\" or an ease name");
                }
                auto keys = cj.find("keys");
                if (keys == cj.end() || !keys->is_array() || keys->empty()) {
                    err(cw + ".keys must be a list of [time, value]");
                    continue;
                }
                bool ok = true, text = false, boolean = false;
                // -1 means no key has been read yet, so the first key sets the kind that the
                // others must match.
                int comps = -1;
                for (size_t ki = 0; ki < keys->size() && ok; ++ki) {
                    const auto& kj = (*keys)[ki];
                    AnimKey k;
                    int kc = 0;
                    bool kt = false, kb = false;
                    // The value is read last, once the pair is known to have two entries. The time
                    // must be finite because it goes into the sort and the default length.
                    if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number() ||
                        !std::isfinite(kj[0].get<float>()) || !ReadKeyValue(kj[1], k, kc, kt, kb)) {
                        err(cw + ".keys[" + std::to_string(ki) + "] must be [time, value]");
                        ok = false;
                        break;
                    }
                    // A number and a boolean both have one component and may be mixed, but a
                    // number followed by a list of three, or by a text, is refused.
                    if (comps >= 0 && (kc != comps || kt != text)) {
                        err(cw + ".keys[" + std::to_string(ki) +
                            "] has a different kind of value from the first key");
                        ok = false;
                        break;
                    }
                    comps = kc;
                    text = kt;
                    boolean = boolean || kb;
                    // Negative times are moved to 0, so keys at -0.1 and 0 end up at the same
                    // time.
                    k.time = std::max(0.0f, kj[0].get<float>());
                    c.keys.push_back(std::move(k));
                }
                // One bad key drops the whole curve, not just that key.
                if (!ok) continue;
                c.components = comps;
                // Texts and booleans can't be blended, so a single boolean key makes the curve
                // stepped even if an ease was given.
                c.step = c.step || text || boolean;
                // Sample's search needs sorted keys, and so does taking the last one's time below.
                // The stable sort keeps file order for equal times, so the key written later is
                // the one Sample picks.
                std::stable_sort(c.keys.begin(), c.keys.end(),
                                 [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
                lastKey = std::max(lastKey, c.keys.back().time);
                clip.curves.push_back(std::move(c));
            }
    }
    if (auto it = j.find("frames"); it != j.end()) {
        const auto& fj = *it;
        float fps = 0;
        if (!fj.is_object()) {
            // fps is assigned inside the condition, and the negated comparison also refuses a NaN.
            // The frames are built only when both fps and names are usable.
            err("'frames' must be an object with fps and names");
        } else if (auto f = fj.find("fps"); f == fj.end() || !f->is_number() ||
                                            !((fps = f->get<float>()) > 0) || !std::isfinite(fps)) {
            err("frames.fps must be a number above 0");
        } else if (auto n = fj.find("names"); n == fj.end() || !n->is_array() || n->empty()) {
            err("frames.names must be a list of sprite names");
        } else {
            AnimCurve c;
            c.components = 0;
            c.step = true;
            c.property = "sprite";
            if (auto p = fj.find("path"); p != fj.end() && p->is_string()) c.path = p->get<std::string>();
            if (auto p = fj.find("property"); p != fj.end() && p->is_string())
                c.property = p->get<std::string>();
            for (size_t i = 0; i < n->size(); ++i) {
                if (!(*n)[i].is_string()) {
                    err("frames.names[" + std::to_string(i) + "] must be a text");
                    continue;
                }
                AnimKey k;
                // The time counts the frames kept so far, not i, so a skipped name leaves no gap.
                // Dividing the count anew for each frame avoids adding up rounding errors: at 12
                // fps the third frame starts at 2/12, about 0.167 s.
                k.time = static_cast<float>(static_cast<double>(c.keys.size()) / fps);
                k.text = (*n)[i].get<std::string>();
                c.keys.push_back(std::move(k));
            }
            if (!c.keys.empty()) {
                // The end is one frame past the last key, so the last frame gets its full time:
                // two names at 12 fps last 0.167 s, though the second key is at 0.083 s.
                lastKey = std::max(lastKey, static_cast<float>(static_cast<double>(c.keys.size()) / fps));
                clip.curves.push_back(std::move(c));
            }
        }
    }
    // A valid "length" replaces this default even when it is shorter than the last key; an invalid
    // one leaves the default in place.
    clip.length = lastKey;
    if (auto it = j.find("length"); it != j.end()) {
        if (it->is_number() && it->get<float>() >= 0 && std::isfinite(it->get<float>()))
            clip.length = it->get<float>();
        else
            err("'length' must be a number of seconds");
    }
    if (auto it = j.find("loop"); it != j.end()) {
        if (it->is_boolean())
            clip.loop = it->get<bool>();
        else
            err("'loop' must be true or false");
    }
    return clip;
}

}  // namespace mc
