/*
 * Builds an animation asset from its JSON and hands it out through a cache keyed by name. Parse
 * reads the sections in the order they depend on each other: clips first because states copy them,
 * then parameters and states, then the default state and the transitions that refer to both.
 * Problems go into an error list instead of stopping the read, so one bad entry costs only itself
 * or a single setting. Load ties this together: it looks in the cache, fetches the JSON, parses
 * it, logs the errors and stores the result.
 */
#include "engine/AnimAsset.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace mc {

// The pointer refers into the map, so it holds while the asset lives and the entry is not erased.
// An unknown name gives nullptr.
const AnimClip* AnimAsset::FindClip(const std::string& n) const {
    auto it = clips.find(n);
    return it == clips.end() ? nullptr : &it->second;
}

const AnimAsset::State* AnimAsset::FindState(const std::string& n) const {
    auto it = states.find(n);
    return it == states.end() ? nullptr : &it->second;
}

std::shared_ptr<AnimAsset> AnimAsset::Parse(const nlohmann::json& j, const std::string& assetName,
                                            const std::string& source, std::vector<std::string>& errors) {
    auto a = std::make_shared<AnimAsset>();
    a->name = assetName;
    auto err = [&](const std::string& what) { errors.push_back(source + ": " + what); };
    // The result is an asset with only its name set, not a null pointer, so callers of Parse need
    // no null check.
    if (!j.is_object()) {
        err("an animation file must be a JSON object");
        return a;
    }
    // Unknown members are only reported, which exposes misspelt section names; the known sections
    // are still read.
    static const char* known[] = {"clips",        "animations", "states",
                                  "defaultState", "parameters", "transitions"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) err("unknown member '" + it.key() + "'");
    }
    // Both members fill the same map. "animations" is read second, so a clip there replaces one of
    // the same name from "clips".
    for (const char* key : {"clips", "animations"}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_object()) {
            err(std::string("'") + key + "' must be an object of named clips");
            continue;
        }
        for (auto c = it->begin(); c != it->end(); ++c)
            a->clips[c.key()] = AnimClip::Parse(*c, c.key(), source + ": " + key + "." + c.key(), errors);
    }
    if (auto it = j.find("parameters"); it != j.end()) {
        if (!it->is_object())
            err("'parameters' must be an object");
        else
            for (auto p = it->begin(); p != it->end(); ++p) {
                Parameter par;
                // A trigger keeps the start value false. A parameter of another kind stays
                // undeclared, so any transition that tests it is dropped further down.
                if (p->is_boolean())
                    par.value = p->get<bool>();
                else if (p->is_string() && p->get<std::string>() == "trigger")
                    par.trigger = true;
                else {
                    err("parameters." + p.key() + " must be true, false or \"trigger\"");
                    continue;
                }
                a->parameters[p.key()] = par;
            }
    }
    if (auto it = j.find("states"); it != j.end()) {
        if (!it->is_object())
            err("'states' must be an object of named states");
        else
            for (auto s = it->begin(); s != it->end(); ++s) {
                std::string where = source + ": states." + s.key();
                State st;
                st.name = s.key();
                if (!s->is_object()) {
                    errors.push_back(where + ": a state must be an object");
                    continue;
                }
                // The clip is copied into the state, so the name and loop set below don't touch
                // the shared clip or other states that use it. If the name is unknown, the state
                // is still added with an empty clip, and transitions to it stay valid.
                if (auto c = s->find("clip"); c != s->end()) {
                    const AnimClip* clip = c->is_string() ? a->FindClip(c->get<std::string>()) : nullptr;
                    if (!clip)
                        errors.push_back(where + ": clip must name one of the clips");
                    else
                        st.clip = *clip;
                } else {
                    st.clip = AnimClip::Parse(*s, s.key(), where, errors);
                }
                // The copy takes the state's name: a state "Closed" that plays the clip "Close"
                // holds a clip named "Closed".
                st.clip.name = s.key();
                if (auto l = s->find("loop"); l != s->end()) {
                    if (l->is_boolean())
                        st.clip.loop = l->get<bool>();
                    else
                        errors.push_back(where + ": loop must be true or false");
                }
                if (auto sp = s->find("speed"); sp != s->end()) {
                    if (sp->is_number())
                        st.speed = sp->get<float>();
                    else
                        errors.push_back(where + ": speed must be a number");
                }
                if (auto nx = s->find("next"); nx != s->end()) {
                    if (nx->is_string())
                        st.next = nx->get<std::string>();
                    else
                        errors.push_back(where + ": next must be a state name");
                }
                a->states[s.key()] = std::move(st);
            }
        // This waits until all states are read, because a state may name one that comes later. An
        // unknown target is cleared, so a non-empty next in the asset names an existing state.
        for (auto& [n, st] : a->states)
            if (!st.next.empty() && !a->states.count(st.next)) {
                err("states." + n + ".next names no state ('" + st.next + "')");
                st.next.clear();
            }
    }
    if (auto it = j.find("defaultState"); it != j.end()) {
        if (it->is_string() && a->states.count(it->get<std::string>()))
            a->defaultState = it->get<std::string>();
        else
            err("defaultState must name one of the states");
    }
    // This also covers a defaultState that was rejected above. The map is sorted by name, so with
    // "Open", "Idle" and "Closed" the choice is "Closed", whatever their order in the file.
    // Without states it stays empty.
    if (a->defaultState.empty() && !a->states.empty()) a->defaultState = a->states.begin()->first;
    if (auto it = j.find("transitions"); it != j.end()) {
        if (!it->is_array())
            err("'transitions' must be a list");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& tj = (*it)[i];
                std::string where = "transitions[" + std::to_string(i) + "]";
                if (!tj.is_object()) {
                    err(where + " must be an object");
                    continue;
                }
                Transition t;
                // A missing or non-text source counts as "*".
                t.from = tj.contains("from") && tj["from"].is_string() ? tj["from"].get<std::string>() : "*";
                t.to = tj.contains("to") && tj["to"].is_string() ? tj["to"].get<std::string>() : "";
                // Both ends are checked before the transition is stored, so a kept transition has
                // a target that exists and a source that is "*" or an existing state.
                if (!a->states.count(t.to)) {
                    err(where + ".to must name one of the states");
                    continue;
                }
                if (t.from != "*" && !a->states.count(t.from)) {
                    err(where + ".from must name one of the states or be \"*\"");
                    continue;
                }
                // One bad condition drops the whole transition, since without that condition it
                // would match more often than the file asks. The loop still runs on, so each bad
                // condition is reported.
                bool ok = true;
                if (auto w = tj.find("when"); w != tj.end()) {
                    if (!w->is_object()) {
                        err(where + ".when must be an object of parameter values");
                        ok = false;
                    } else {
                        for (auto c = w->begin(); c != w->end(); ++c) {
                            // Triggers are tested with true or false as well, although they are
                            // declared with the text "trigger".
                            if (!a->parameters.count(c.key()) || !c->is_boolean()) {
                                err(where + ".when." + c.key() +
                                    " must be a declared parameter with true or false");
                                ok = false;
                                continue;
                            }
                            t.when.push_back({c.key(), c->get<bool>()});
                        }
                    }
                }
                // A bad duration is milder than a bad condition: the transition is kept with a
                // duration of 0.
                if (auto d = tj.find("duration"); d != tj.end()) {
                    if (d->is_number() && d->get<float>() >= 0)
                        t.duration = d->get<float>();
                    else
                        err(where + ".duration must be a number of seconds");
                }
                // Appending keeps the file's order, which decides which transition wins when
                // several match.
                if (ok) a->transitions.push_back(std::move(t));
            }
    }
    return a;
}

std::shared_ptr<const AnimAsset> AnimAsset::Load(const std::string& name) {
    auto& cache = Resources::Cache<AnimAsset>();
    // A stored nullptr counts as a hit, so an asset that failed to load is not looked up or
    // reported again.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const nlohmann::json* j = Resources::LoadJson(ResourceKind::Anim, name);
    std::shared_ptr<AnimAsset> asset;
    if (j) {
        // The entry's path is wanted only for the error messages; without an entry they show the
        // name with ".json".
        const ResourceEntry* e = Resources::Find(ResourceKind::Anim, name, true);
        std::vector<std::string> errors;
        asset = Parse(*j, name, e ? e->path : name + ".json", errors);
        for (auto& m : errors) Log::Error("Animation data: " + m);
    }
    // Failures are stored too. The cache shares ownership with the callers, who get the asset as
    // const because they all see the same object.
    cache[name] = asset;
    return asset;
}

}  // namespace mc
