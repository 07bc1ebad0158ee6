#include "editor/EditorPanel.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>
#include <vector>

#include "editor/EditSession.h"
#include "engine/Platform.h"
#include "engine/ReferenceScreen.h"
#include "engine/RenderSystem.h"
#include "engine/World.h"

namespace {

// The logical screen the game draws; the panel works in its units so the mouse matches.
constexpr float kScreenW = mc::kReferenceScreenWidth, kScreenH = mc::kReferenceScreenHeight;
constexpr float kPanelW = 300;

// The engine's input and overlay hooks are plain functions: they reach the installed panel here.
EditorPanel* installed = nullptr;

// The package's library holds no SDL_Renderer back end (only its header), so the panel hands ImGui's
// draw lists to SDL_RenderGeometryRaw itself: one call a command, clipped to the command's rectangle.
void RenderDrawData(SDL_Renderer* renderer, ImDrawData* data) {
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

bool EditorPanel::InEditor() const {
    return !session_.PlayTesting() && mc::World::Get().ActiveScene() == "PathEditor";
}

bool EditorPanel::OnEvent(const void* e) {
    EditorPanel* p = installed;
    if (!p || !p->windowInput_ || !p->InEditor()) return false;
    const SDL_Event* ev = static_cast<const SDL_Event*>(e);
    ImGui_ImplSDL2_ProcessEvent(ev);
    ImGuiIO& io = ImGui::GetIO();
    switch (ev->type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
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

void EditorPanel::Build() {
    LevelEditDoc& doc = session_.Doc();
    // At first over the pet's corner, which the track keeps clear of anyway; the designer may move it.
    ImGui::SetNextWindowPos({kScreenW - kPanelW - 4, 800}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({kPanelW, 332}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.82f);
    if (!ImGui::Begin("LevelEditor")) {
        ImGui::End();
        return;
    }
    ImGui::Text("Level %d  (%s%s)", doc.Level(), doc.Source().c_str(), doc.Dirty() ? ", unsaved" : "");
    if (ImGui::Button("Save")) Command({"save"});
    ImGui::SameLine();
    if (ImGui::Button("Undo")) Command({"undo"});
    ImGui::SameLine();
    if (ImGui::Button("Redo")) Command({"redo"});
    ImGui::SameLine();
    if (ImGui::Button("Delete") && session_.Selected() >= 0)
        Command({"delete", std::to_string(session_.Selected())});
    if (ImGui::Button("Play test")) Command({"playtest"});
    ImGui::SameLine();
    if (ImGui::Button("Play test with bot")) Command({"playtest", "bot"});
    if (!message_.empty()) ImGui::TextColored({1, 0.45f, 0.3f, 1}, "%s", message_.c_str());

    if (ImGui::CollapsingHeader("Configuration", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::PushItemWidth(90);
        for (const LevelRules::Range& f : LevelRules::Ranges()) {
            auto [it, fresh] = edits_.try_emplace(f.field, doc.FieldValue(f.field));
            char buf[96];
            std::snprintf(buf, sizeof buf, "%s", it->second.c_str());
            if (ImGui::InputText(f.name, buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue))
                Command({"set", f.field, buf});
            // While typed in, the field keeps what is typed; otherwise it shows the level's value.
            it->second = ImGui::IsItemActive() ? std::string(buf) : doc.FieldValue(f.field);
            (void)fresh;
            if (ImGui::IsItemHovered())
                ImGui::SetTooltip(
                    "%s (%s)\n%s\nvalid: %s", f.name, f.field, f.meaning,
                    f.kind == LevelRules::Kind::Text ? "any text" : LevelRules::RangeText(f).c_str());
        }
        ImGui::PopItemWidth();
    }
    if (ImGui::CollapsingHeader("Path rules", ImGuiTreeNodeFlags_DefaultOpen)) {
        // The whole check takes about a millisecond on a long path: once a change, not once a frame.
        if (rulesRevision_ != doc.Revision()) {
            rules_ = doc.Check();
            rulesRevision_ = doc.Revision();
        }
        if (rules_.Ok()) ImGui::TextColored({0.4f, 1, 0.5f, 1}, "All path rules pass.");
        for (const std::string& p : rules_.problems) ImGui::TextWrapped("! %s", p.c_str());
        for (const std::string& p : rules_.shooterProblems) ImGui::TextWrapped("! %s", p.c_str());
    }
    ImGui::End();
}

bool EditorPanel::MakeFontTexture(SDL_Renderer* renderer) {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return false;
    SDL_UpdateTexture(t, nullptr, pixels, 4 * w);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    io.Fonts->SetTexID(static_cast<ImTextureID>(t));
    font_ = t;
    return true;
}

void EditorPanel::Draw(SDL_Renderer* renderer) {
    EditorPanel* p = installed;
    if (!p || !p->InEditor()) return;
    ImGuiIO& io = ImGui::GetIO();
    if (p->windowInput_) ImGui_ImplSDL2_NewFrame();
    const Uint64 now = SDL_GetTicks64();
    io.DeltaTime =
        p->lastTicks_ && now > p->lastTicks_ ? static_cast<float>(now - p->lastTicks_) / 1000.0f : 1.0f / 60;
    p->lastTicks_ = now;
    // The renderer draws a logical screen; the panel lays out in its units too.
    io.DisplaySize = {kScreenW, kScreenH};
    io.DisplayFramebufferScale = {1, 1};
    ImGui::NewFrame();
    p->Build();
    ImGui::Render();
    RenderDrawData(renderer, ImGui::GetDrawData());
}

bool EditorPanel::Install(SDL_Window* window, SDL_Renderer* renderer) {
    if (installed_ || !renderer) return installed_;
    if (installed) return false;  // the hooks serve one panel
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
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
        mc::RenderSystem::Get().overlayHook = nullptr;
        mc::Platform::SetEventHook(nullptr);
        installed = nullptr;
    }
    if (font_) SDL_DestroyTexture(font_);
    font_ = nullptr;
    if (windowInput_) ImGui_ImplSDL2_Shutdown();
    windowInput_ = false;
    if (imguiUp_) ImGui::DestroyContext();
    imguiUp_ = false;
    installed_ = false;
}
