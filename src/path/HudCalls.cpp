/*
 * Keeps a running record of what a level asks of its screens and sounds, and forwards each request
 * to one replaceable backend. The record and the backend pointer are file-wide statics without
 * locking, shared by every caller. Where a call is recorded, that happens before the forwarding,
 * so a backend that looks at Log() finds the current request already in it. A few calls, such as
 * HideUI and PlayBgm, are forwarded without leaving a trace.
 */
#include "path/HudCalls.h"

namespace {
HudCalls::Journal journal;
HudCalls::Backend* backend = nullptr;
}  // namespace

HudCalls::Journal& HudCalls::Log() {
    return journal;
}
void HudCalls::Reset() {
    // Assigned in place, so a reference taken from Log() stays valid; the installed backend is
    // kept.
    journal = Journal{};
}
void HudCalls::SetBackend(Backend* b) {
    backend = b;
}
HudCalls::Backend* HudCalls::GetBackend() {
    return backend;
}

void HudCalls::SetCurrentScore(float value, mc::Vec3 startPos) {
    journal.score += value;
    journal.scorePops.push_back(value);
    if (backend) backend->SetCurrentScore(value, startPos);
}

float HudCalls::CurrentScore() {
    float s = 0;
    // A backend that answers false leaves the journal's sum to count: after scores of 10 and 5
    // that is 15.
    if (backend && backend->CurrentScore(s)) return s;
    return journal.score;
}

void HudCalls::AddCurrentScore(float value) {
    // Raises the total without an entry in scorePops, so those entries need not add up to the
    // score.
    journal.score += value;
    if (backend) backend->AddCurrentScore(value);
}

void HudCalls::GetQingting(mc::Vec3 targetPos) {
    ++journal.qingting;
    if (backend) backend->GetQingting(targetPos);
}

void HudCalls::PlayBuffAnim(BallBuff buff) {
    journal.buffs.push_back(buff);
    if (backend) backend->PlayBuffAnim(buff);
}

void HudCalls::StopTimeStamp() {
    ++journal.timeStops;
    if (backend) backend->StopTimeStamp();
}

void HudCalls::HideUI() {
    if (backend) backend->HideUI();
}

void HudCalls::Win(float delaytime) {
    ++journal.wins;
    journal.winDelay = delaytime;
    if (backend) backend->Win(delaytime);
}

void HudCalls::SetProgressFull() {
    if (backend) backend->SetProgressFull();
}

void HudCalls::OpenGameMainPanel() {
    if (backend) backend->OpenGameMainPanel();
}

void HudCalls::OpenContinuePanel() {
    ++journal.continueOffers;
    if (backend) backend->OpenContinuePanel();
}

void HudCalls::ShowLosePanel(int level) {
    ++journal.loseShown;
    journal.loseLevel = level;
    if (backend) backend->ShowLosePanel(level);
}

void HudCalls::PlayVoice(const std::string& clip) {
    // The record keeps the latest voices only; a long level plays thousands.
    if (journal.voices.size() >= 4096)
        journal.voices.erase(journal.voices.begin(), journal.voices.begin() + 2048);
    journal.voices.push_back(clip);
    if (backend) backend->PlayVoice(clip);
}

void HudCalls::PlayBgm(const std::string& clip) {
    if (backend) backend->PlayBgm(clip);
}

void HudCalls::TriggerGuide() {
    if (backend) backend->TriggerGuide();
}
