#include "editor/EditorPanel.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>
#include <map>
#include <string>

#include "editor/PathEditor.h"
#include "engine/Platform.h"
#include "engine/RenderSystem.h"
#include "engine/World.h"

namespace {

// The logical screen the game draws; the panel works in its units so the mouse matches.
constexpr float kScreenW = 640, kScreenH = 1136;
constexpr float kPanelW = 300;

struct PanelState {
    bool installed = false;
    bool withWindow = false;
    std::map<std::string, std::string> edits;  // field name -> text being typed
    std::string message;
    Uint64 lastTicks = 0;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* font = nullptr;
};
PanelState& P() {
    static PanelState p;
    return p;
}

bool InEditor() {
    return PathEditor::Configured() && !PathEditor::PlayTesting() &&
           mc::World::Get().ActiveScene() == "PathEditor";
}

bool OnEvent(const void* e) {
    if (!P().withWindow || !InEditor()) return false;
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

void Command(std::initializer_list<std::string> args) {
    std::string error;
    if (!PathEditor::RunCommand(std::vector<std::string>(args), error))
        P().message = error;
    else
        P().message.clear();
}

void Build() {
    LevelEditDoc& doc = PathEditor::Doc();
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
    if (ImGui::Button("Delete") && PathEditor::Selected() >= 0)
        Command({"delete", std::to_string(PathEditor::Selected())});
    if (ImGui::Button("Play test")) Command({"playtest"});
    ImGui::SameLine();
    if (ImGui::Button("Play test with bot")) Command({"playtest", "bot"});
    if (!P().message.empty()) ImGui::TextColored({1, 0.45f, 0.3f, 1}, "%s", P().message.c_str());

    if (ImGui::CollapsingHeader("Configuration", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::PushItemWidth(90);
        for (const LevelEditDoc::FieldInfo& f : LevelEditDoc::Fields()) {
            auto [it, fresh] = P().edits.try_emplace(f.name, doc.FieldValue(f.name));
            char buf[96];
            std::snprintf(buf, sizeof buf, "%s", it->second.c_str());
            if (ImGui::InputText(f.name, buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue))
                Command({"set", f.name, buf});
            // While typed in, the field keeps what is typed; otherwise it shows the level's value.
            it->second = ImGui::IsItemActive() ? std::string(buf) : doc.FieldValue(f.name);
            (void)fresh;
            if (ImGui::IsItemHovered())
                ImGui::SetTooltip("%s\nvalid: %g to %g", f.meaning, static_cast<double>(f.min),
                                  static_cast<double>(f.max));
        }
        ImGui::PopItemWidth();
    }
    if (ImGui::CollapsingHeader("Path rules", ImGuiTreeNodeFlags_DefaultOpen)) {
        PathRules::Report r = doc.Check();
        if (r.Ok()) ImGui::TextColored({0.4f, 1, 0.5f, 1}, "All path rules pass.");
        for (const std::string& p : r.problems) ImGui::TextWrapped("! %s", p.c_str());
        for (const std::string& p : r.shooterProblems) ImGui::TextWrapped("! %s", p.c_str());
    }
    ImGui::End();
}

// The package's library holds no SDL_Renderer back end (only its header), so the panel hands ImGui's
// draw lists to SDL_RenderGeometryRaw itself: one call a command, clipped to the command's rectangle.
bool MakeFontTexture(SDL_Renderer* renderer) {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return false;
    SDL_UpdateTexture(t, nullptr, pixels, 4 * w);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    io.Fonts->SetTexID(static_cast<ImTextureID>(t));
    P().font = t;
    return true;
}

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

void Draw(SDL_Renderer* renderer) {
    if (!InEditor()) return;
    ImGuiIO& io = ImGui::GetIO();
    if (P().withWindow) ImGui_ImplSDL2_NewFrame();
    const Uint64 now = SDL_GetTicks64();
    io.DeltaTime =
        P().lastTicks && now > P().lastTicks ? static_cast<float>(now - P().lastTicks) / 1000.0f : 1.0f / 60;
    P().lastTicks = now;
    // The renderer draws a logical screen; the panel lays out in its units too.
    io.DisplaySize = {kScreenW, kScreenH};
    io.DisplayFramebufferScale = {1, 1};
    ImGui::NewFrame();
    Build();
    ImGui::Render();
    RenderDrawData(renderer, ImGui::GetDrawData());
}

}  // namespace

bool EditorPanel::Install(SDL_Window* window, SDL_Renderer* renderer) {
    if (P().installed || !renderer) return P().installed;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // the panel keeps no layout file beside the game
    ImGui::StyleColorsDark();
    if (window && !ImGui_ImplSDL2_InitForSDLRenderer(window)) return false;
    if (!MakeFontTexture(renderer)) return false;
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    P().renderer = renderer;
    P().installed = true;
    P().withWindow = window != nullptr;
    mc::Platform::SetEventHook(OnEvent);
    mc::RenderSystem::Get().overlayHook = Draw;
    return true;
}

void EditorPanel::Shutdown() {
    if (!P().installed) return;
    mc::RenderSystem::Get().overlayHook = nullptr;
    mc::Platform::SetEventHook(nullptr);
    if (P().font) SDL_DestroyTexture(P().font);
    if (P().withWindow) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    P() = PanelState{};
}
