/*
 * Runs a Dear ImGui panel inside the engine's frame, wired through two plain-function hooks that
 * find the one installed panel by a file-level pointer. Events pass through OnEvent, which feeds
 * ImGui first and offers leftover mouse input to ViewEvent for zooming and panning. Each frame
 * Draw sets the timing and size, lets Build lay out the sections, and hands the resulting draw
 * lists to SDL. Most widgets change nothing themselves: they send a text command to the session,
 * whose refusal is kept in message_ and shown at the top. Install must succeed before either hook
 * does anything, and Shutdown undoes it in reverse.
 */
#include "editor/EditorPanel.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "editor/EditSession.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/ReferenceScreen.h"
#include "engine/RenderSystem.h"
#include "engine/World.h"

namespace {

// The logical screen the game draws; the panel works in its units so the mouse matches.
constexpr float kScreenW = mc::kReferenceScreenWidth, kScreenH = mc::kReferenceScreenHeight;
// The pet's corner of the screen, which the track keeps clear of.
constexpr float kPanelW = 216, kPanelH = 330;

// The engine's input and overlay hooks are plain functions: they reach the installed panel here.
EditorPanel* installed = nullptr;

// The package's library holds no SDL_Renderer back end (only its header), so the panel hands ImGui's
// draw lists to SDL_RenderGeometryRaw itself: one call a command, clipped to the command's rectangle.
void RenderDrawData(SDL_Renderer* renderer, ImDrawData* data) {
    // The clip rectangle belongs to the renderer, not to this panel, so the caller's is saved here
    // and put back at the end; otherwise later drawing would be cut to the last command's
    // rectangle.
    SDL_Rect oldClip;
    const SDL_bool hadClip = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &oldClip);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* verts = list->VtxBuffer.Data;
        const ImDrawIdx* idx = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const ImVec4 c = cmd.ClipRect;
            if (c.z <= c.x || c.w <= c.y) continue;
            SDL_Rect clip{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.z - c.x),
                          static_cast<int>(c.w - c.y)};
            SDL_RenderSetClipRect(renderer, &clip);
            const ImDrawVert* v = verts + cmd.VtxOffset;
            // Positions, colours and texture coordinates are interleaved in ImDrawVert, hence the
            // same stride three times. Indices count from the command's own VtxOffset, so the
            // vertex pointer is moved by it and the count shrinks to match: 1000 vertices with an
            // offset of 400 leave 600.
            SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(cmd.GetTexID()), &v->pos.x,
                                  sizeof(ImDrawVert), reinterpret_cast<const SDL_Color*>(&v->col),
                                  sizeof(ImDrawVert), &v->uv.x, sizeof(ImDrawVert),
                                  list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), idx + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    SDL_RenderSetClipRect(renderer, hadClip ? &oldClip : nullptr);
}

}  // namespace

EditorPanel::~EditorPanel() {
    Shutdown();
}

// Both hooks ask this, so the panel neither draws nor takes input during a play test or in another
// scene, though it stays installed.
bool EditorPanel::InEditor() const {
    return !session_.PlayTesting() && mc::World::Get().ActiveScene() == "PathEditor";
}

bool EditorPanel::OnEvent(const void* e) {
    EditorPanel* p = installed;
    // Without a window the SDL back end was never started, so its event function must not be
    // called; windowInput_ tells the two kinds of installation apart.
    if (!p || !p->windowInput_ || !p->InEditor()) return false;
    const SDL_Event* ev = static_cast<const SDL_Event*>(e);
    // ImGui sees each event before the result is chosen. The WantCapture flags read below were
    // worked out at the last NewFrame, so they reflect the panel's layout and the pointer as of
    // that frame.
    ImGui_ImplSDL2_ProcessEvent(ev);
    ImGuiIO& io = ImGui::GetIO();
    switch (ev->type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            // The wheel and the right or middle button move the view where the panel does not take them.
            return io.WantCaptureMouse || p->ViewEvent(*ev);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void EditorPanel::Command(std::initializer_list<std::string> args) {
    std::string error;
    if (!session_.RunCommand(std::vector<std::string>(args), error))
        message_ = error;
    else
        message_.clear();
}

bool EditorPanel::ViewEvent(const SDL_Event& e) {
    EditSession::View& v = session_.CurrentView();
    mc::Camera* cam = mc::Camera::Main();
    // Button and motion events keep windowID at the same place in SDL's event union, so one read
    // serves both.
    SDL_Window* window = SDL_GetWindowFromID(e.type == SDL_MOUSEWHEEL ? e.wheel.windowID : e.button.windowID);
    int ww = 0, wh = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    // The logical screen is letterboxed into the window: world units per window pixel.
    const float scale = ww > 0 && wh > 0 ? std::min(ww / kScreenW, wh / kScreenH) : 1.0f;
    // The logical screen's height spans 2 * halfHeight world units, and scale is the window pixels
    // per logical unit. At scale 2 a window pixel therefore covers half the world distance it
    // covers at scale 1.
    const float perPixel = 2 * v.halfHeight / kScreenH / scale;
    switch (e.type) {
        case SDL_MOUSEWHEEL: {
            if (!cam || e.wheel.y == 0) return false;
            const mc::Vec2 m = mc::Input::MousePosition();
            const mc::Vec3 w = cam->ScreenToWorldPoint({m.x, m.y, 0});
            // One notch up gives a factor of 1.25, so a halfHeight of 5 becomes 4 and the view
            // zooms in; one notch down gives 0.8 and 6.25.
            const float f = std::pow(1.25f, static_cast<float>(e.wheel.y));
            // Clamping comes before the centre is moved: at a limit next equals the present
            // halfHeight, the ratio is 1 and the centre stays put. Away from the limits, with the
            // pointer at x 10, the centre at 0 and a ratio of 0.8, the centre moves to 2.
            const float next =
                std::clamp(v.halfHeight / f, EditSession::kMinHalfHeight, EditSession::kMaxHalfHeight);
            // The point under the pointer stays there.
            v.center = mc::Vec2{w.x, w.y} + (v.center - mc::Vec2{w.x, w.y}) * (next / v.halfHeight);
            // Set only after the centre, whose formula needs the old halfHeight.
            v.halfHeight = next;
            session_.Touch();
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_RIGHT && e.button.button != SDL_BUTTON_MIDDLE) return false;
            panning_ = e.type == SDL_MOUSEBUTTONDOWN;
            return true;
        case SDL_MOUSEMOTION:
            if (!panning_) return false;
            // The centre moves against the drag so that the level follows the pointer. Only x is
            // negated, because window y grows downward while world y grows upward.
            v.center += mc::Vec2{-e.motion.xrel * perPixel, e.motion.yrel * perPixel};
            session_.Touch();
            return true;
        default:
            return false;
    }
}

namespace {

// A field's own problems, under it in the colour of their weight, kept in view while they last.
void Problems(const LevelRules::Report& rules, const std::string& field) {
    for (const LevelRules::Problem& p : rules.Of(field)) {
        const bool error = p.severity == LevelRules::Severity::Error;
        ImGui::PushStyleColor(ImGuiCol_Text, error ? ImVec4{1, 0.35f, 0.3f, 1} : ImVec4{1, 0.75f, 0.3f, 1});
        ImGui::TextWrapped("%s %s", error ? "!!" : "!", p.text.c_str());
        ImGui::PopStyleColor();
    }
}

}  // namespace

bool EditorPanel::TextField(const std::string& id, const char* label, const std::string& value,
                            std::string& out) {
    // The field keeps what is typed while it is being typed in; Enter, or leaving the field after
    // changing it, sets it (a value is never dropped for want of Enter).
    auto [it, fresh] = edits_.try_emplace(id, value);
    char buf[256];
    // The typed text is used only if the field was active on the previous frame. An idle field is
    // refilled from value each time, so an undo or another edit of the document shows at once.
    std::snprintf(buf, sizeof buf, "%s", (fresh || !active_.count(id)) ? value.c_str() : it->second.c_str());
    ImGui::TextUnformatted(label);
    ImGui::SetNextItemWidth(-1);
    // The "##" prefix hides the ImGui label, which is drawn above instead, but still makes the
    // widget's identity. The id must therefore be unique in the panel, as it is also the key in
    // edits_ and active_.
    const bool enter =
        ImGui::InputText(("##" + id).c_str(), buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue);
    // This and IsItemActive refer to the last item submitted, so no other widget may come between
    // them and the InputText.
    const bool left = ImGui::IsItemDeactivatedAfterEdit();
    if (ImGui::IsItemActive()) {
        active_.insert(id);
        it->second = buf;
    } else {
        active_.erase(id);
        it->second = value;
    }
    // buf still holds what was typed, even though the stored text has just gone back to value. If
    // the command is refused, the next frame shows the document's value again. Text equal to value
    // reports no change, so no command is sent.
    if (enter || left) {
        out = buf;
        return out != value;
    }
    return false;
}

void EditorPanel::LevelSection(LevelEditDoc& doc) {
    if (ImGui::Button("Save")) Command({"save"});
    ImGui::SameLine();
    if (ImGui::Button("Undo")) Command({"undo"});
    ImGui::SameLine();
    if (ImGui::Button("Redo")) Command({"redo"});
    ImGui::SameLine();
    if (ImGui::Button("Revert")) Command({"revert"});
    if (ImGui::Button("Play")) Command({"playtest"});
    ImGui::SameLine();
    if (ImGui::Button("Play with bot")) Command({"playtest", "bot"});
    if (ImGui::Button(session_.Previewing() ? "Stop preview" : "Preview"))
        Command({"preview", session_.Previewing() ? "off" : "on"});
    ImGui::SameLine();
    if (ImGui::Button("Copy row")) Command({"row"});
    std::string v;
    // The value is an empty string, so the field clears itself once left, and leaving it blank
    // sends nothing.
    if (TextField("saveas", "save as level (a new number)", "", v)) Command({"saveas", v});
    if (TextField("track", "keep the path as track (content/tracks)", doc.Track(), v)) Command({"track", v});
    if (ImGui::Button("Discard unsaved edit")) Command({"discard"});
}

void EditorPanel::PointSection(LevelEditDoc& doc) {
    const int i = session_.Selected();
    const LevelEditDoc::State& st = doc.Current();
    std::string v;
    // The commands take both coordinates, so the one not edited is passed as its displayed text
    // with three decimals: a y of 1.23456 goes along as 1.235 when x is set.
    auto xy = [&](const std::string& what, mc::Vec3 at,
                  const std::function<void(const std::string&, const std::string&)>& set) {
        char x[32], y[32];
        std::snprintf(x, sizeof x, "%.3f", at.x);
        std::snprintf(y, sizeof y, "%.3f", at.y);
        if (TextField(what + ".x", (what + " x").c_str(), x, v)) set(v, y);
        if (TextField(what + ".y", (what + " y").c_str(), y, v)) set(x, v);
    };
    if (i >= 0 && i <= doc.LastIndex()) {
        xy("point " + std::to_string(i), st.controls[static_cast<size_t>(i)],
           [&](const std::string& x, const std::string& y) {
               Command({"point", std::to_string(i), x, y});
           });
        // Track points sit at even indices with the pulls between them, and the two ends have no
        // tangent to join. With a LastIndex of 4, only point 2 gets the mode buttons.
        if (i % 2 == 0 && i > 0 && i < doc.LastIndex()) {
            const LevelEditDoc::PointMode m = st.modes[static_cast<size_t>(i)];
            // Each name is both the button's label and the word sent in the command, so changing a
            // label here changes the command too.
            for (auto [name, mode] : {std::pair{"free", LevelEditDoc::PointMode::Free},
                                      std::pair{"aligned", LevelEditDoc::PointMode::Aligned},
                                      std::pair{"smooth", LevelEditDoc::PointMode::Smooth}}) {
                if (ImGui::RadioButton(name, m == mode)) Command({"mode", std::to_string(i), name});
                ImGui::SameLine();
            }
            ImGui::NewLine();
        }
        if (ImGui::Button("Delete")) Command({"delete", std::to_string(i)});
    }
    xy("shooter", st.shooter, [&](const std::string& x, const std::string& y) {
        Command({"shooter", x, y});
    });
    if (ImGui::Button("Add at start")) Command({"extend", "start"});
    ImGui::SameLine();
    if (ImGui::Button("Add at end")) Command({"extend", "end"});
    if (ImGui::Button("Reverse path")) Command({"reverse"});
    ImGui::SameLine();
    if (ImGui::Button(session_.Grid() > 0 ? "Grid off" : "Grid 0.25"))
        Command({"grid", session_.Grid() > 0 ? "off" : "0.25"});
    if (ImGui::Button("Zoom in")) Command({"zoom", "1.25"});
    ImGui::SameLine();
    if (ImGui::Button("Zoom out")) Command({"zoom", "0.8"});
    ImGui::SameLine();
    if (ImGui::Button("Fit")) Command({"fit"});
}

void EditorPanel::ConfigSection(LevelEditDoc& doc, const LevelRules::Report& rules) {
    for (const LevelRules::Range& f : LevelRules::Ranges()) {
        std::string label = f.name;
        if (f.kind != LevelRules::Kind::Text) label += "  " + LevelRules::RangeText(f);
        std::string v;
        if (TextField(f.field, label.c_str(), doc.FieldValue(f.field), v)) Command({"set", f.field, v});
        // The hovered item is still the InputText inside TextField, so the tooltip must come
        // before Problems draws its lines.
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s (%s in the level table)\n%s", f.name, f.field, f.meaning);
        const bool broken = !rules.Of(f.field).empty();
        Problems(rules, f.field);
        // Opened on request, the section shows its first broken field.
        if (broken && scrollToProblem_) {
            ImGui::SetScrollHereY(0.5f);
            scrollToProblem_ = false;
        }
    }
    // Cleared even when no field is broken, so a request scrolls at most once and does not pull
    // the view back on later frames.
    scrollToProblem_ = false;
}

void EditorPanel::EstimateSection(LevelEditDoc& doc) {
    (void)doc;
    DifficultyEstimate& e = session_.Estimate();
    std::string v;
    // Running is asked again for the second button, as the command may just have started the
    // estimate.
    if (!e.Running() && ImGui::Button("Estimate difficulty (10 seeds)")) Command({"estimate"});
    if (e.Running() && ImGui::Button("Stop the estimate")) e.Cancel();
    const std::string summary = e.Summary();
    if (!summary.empty()) ImGui::TextWrapped("%s", summary.c_str());
}

void EditorPanel::Build() {
    LevelEditDoc& doc = session_.Doc();
    // At first in the pet's corner, which the track keeps clear of anyway; the designer may move it.
    ImGui::SetNextWindowPos({kScreenW - kPanelW - 4, kScreenH - kPanelH - 4}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({kPanelW, kPanelH}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // Begin returns false when the window is collapsed, yet ImGui still requires the matching End.
    if (!ImGui::Begin("LevelEditor")) {
        ImGui::End();
        return;
    }
    ImGui::TextWrapped("Level %d: %s%s", doc.Level(), doc.Source().c_str(),
                       doc.Dirty()     ? ", unsaved"
                       : doc.Written() ? ""
                                       : ", new");
    // The last refusal stays until the next command goes through.
    if (!message_.empty()) ImGui::TextColored({1, 0.45f, 0.3f, 1}, "%s", message_.c_str());
    // The whole check takes about a millisecond on a long path: once a change, not once a frame.
    if (rulesRevision_ != doc.Revision() || rulesLevel_ != doc.Level()) {
        // The level number is compared as well, since two levels can share a revision number.
        // rulesRevision_ starts empty and so differs from any revision, which forces a check on
        // the first frame.
        rules_ = doc.Rules();
        rulesRevision_ = doc.Revision();
        rulesLevel_ = doc.Level();
    }
    // A section asked for by name ("edit panel configuration") opens, alone, at the panel's top.
    const std::string wanted = session_.TakePanelSection();
    if (!wanted.empty()) scrollToProblem_ = true;
    auto header = [&](const char* name, bool open) {
        if (!wanted.empty()) {
            std::string lower = name;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // A prefix match: "point" opens "Point and shooter" and closes the others. Only the
            // header's name is lowered, so wanted has to be in lower case already.
            ImGui::SetNextItemOpen(lower.rfind(wanted, 0) == 0);
        }
        return ImGui::CollapsingHeader(name, open ? ImGuiTreeNodeFlags_DefaultOpen : 0);
    };
    if (header("Level", true)) LevelSection(doc);
    if (header("Point and shooter", true)) PointSection(doc);
    if (header("Rules", true)) {
        if (rules_.Ok()) ImGui::TextColored({0.4f, 1, 0.5f, 1}, "Every level rule passes.");
        for (const LevelRules::Problem& p : rules_.problems)
            ImGui::TextWrapped("%s %s: %s", p.severity == LevelRules::Severity::Error ? "!!" : "!",
                               p.field.c_str(), p.text.c_str());
    }
    if (header("Configuration", false)) ConfigSection(doc, rules_);
    if (header("Difficulty", true)) EstimateSection(doc);
    ImGui::End();
}

bool EditorPanel::MakeFontTexture(SDL_Renderer* renderer) {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // ABGR8888 names the packed value from the high byte down; on a little-endian machine its
    // bytes lie in memory as R, G, B, A, the order the atlas pixels come in.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return false;
    SDL_UpdateTexture(t, nullptr, pixels, 4 * w);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // ImGui puts this id into the draw commands that use the font, and RenderDrawData casts it
    // back to the texture.
    io.Fonts->SetTexID(static_cast<ImTextureID>(t));
    font_ = t;
    return true;
}

void EditorPanel::Draw(SDL_Renderer* renderer) {
    EditorPanel* p = installed;
    if (!p || !p->InEditor()) return;
    ImGuiIO& io = ImGui::GetIO();
    // The back end writes its own display size and frame time into io, so it has to run before the
    // values set below, which replace them.
    if (p->windowInput_) ImGui_ImplSDL2_NewFrame();
    const Uint64 now = SDL_GetTicks64();
    // ImGui needs a positive step. Ticks of 1000 then 1016 give 0.016 s; the first frame, or two
    // draws within one millisecond, falls back to 1/60.
    io.DeltaTime =
        p->lastTicks_ && now > p->lastTicks_ ? static_cast<float>(now - p->lastTicks_) / 1000.0f : 1.0f / 60;
    p->lastTicks_ = now;
    // The renderer draws a logical screen; the panel lays out in its units too.
    io.DisplaySize = {kScreenW, kScreenH};
    io.DisplayFramebufferScale = {1, 1};
    ImGui::NewFrame();
    // Button commands run in here, so the session and its document can change in the middle of
    // drawing a frame.
    p->Build();
    ImGui::Render();
    RenderDrawData(renderer, ImGui::GetDrawData());
}

bool EditorPanel::Install(SDL_Window* window, SDL_Renderer* renderer) {
    // A repeated call on an installed panel returns true and does nothing; a missing renderer
    // returns false.
    if (installed_ || !renderer) return installed_;
    if (installed) return false;  // the hooks serve one panel
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Recorded as soon as the context exists, because Shutdown relies on these flags to know how
    // far a failed start got.
    imguiUp_ = true;
    ImGui::GetIO().IniFilename = nullptr;  // the panel keeps no layout file beside the game
    ImGui::StyleColorsDark();
    if (window) {
        if (!ImGui_ImplSDL2_InitForSDLRenderer(window)) {
            Shutdown();
            return false;
        }
        windowInput_ = true;
    }
    if (!MakeFontTexture(renderer)) {
        Shutdown();
        return false;
    }
    // Lets ImGui split large meshes using VtxOffset, which RenderDrawData applies, so 16-bit
    // indices do not limit a whole draw list.
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    installed_ = true;
    installed = this;
    mc::Platform::SetEventHook(&EditorPanel::OnEvent);
    mc::RenderSystem::Get().overlayHook = &EditorPanel::Draw;
    return true;
}

void EditorPanel::Shutdown() {
    // Undoes as much of Install as was done, so a failed start leaves nothing behind.
    if (installed == this) {
        // The hooks go first, so that no event or draw can reach ImGui while it is being taken
        // down.
        mc::RenderSystem::Get().overlayHook = nullptr;
        mc::Platform::SetEventHook(nullptr);
        installed = nullptr;
    }
    // SDL frees a renderer's textures along with it, so the panel must be shut down while the
    // renderer still exists.
    if (font_) SDL_DestroyTexture(font_);
    font_ = nullptr;
    // The back end keeps its data in the ImGui context and must be closed before the context is
    // destroyed. Each flag is cleared after use, so the destructor can call Shutdown again after a
    // failed Install.
    if (windowInput_) ImGui_ImplSDL2_Shutdown();
    windowInput_ = false;
    if (imguiUp_) ImGui::DestroyContext();
    imguiUp_ = false;
    installed_ = false;
}
