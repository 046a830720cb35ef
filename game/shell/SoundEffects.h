#pragma once
// The game's sound effects: what each is called in the sound package (UTF-8 here, Big5 in the
// package) and in the trace. The data tool draws one block per row; the game loads them all.
#include <cstddef>
#include <cstdint>

enum class SoundEffect : uint8_t {
    Click,
    DisabledClick,
    Success,
    Failure,
    Coins,
    PageTurn,
    Divination,
    Magic,
    CardFlip,
    Right,
    Wrong,
    Drum,
    Zither1,
    Zither2,
    Zither3,
    Zither4,
    Zither5,
    Bell,
    DanceStep,
    CountdownTick,
    Win,
    Lose,
};

struct SoundEffectEntry {
    SoundEffect effect;
    const char* key;        // block name in the sound package
    const char* traceName;  // "T12 sound click"
};

inline constexpr SoundEffectEntry kSoundEffects[] = {
    {SoundEffect::Click, "音效_按鈕", "click"},
    {SoundEffect::DisabledClick, "音效_按鈕無效", "disabled"},
    {SoundEffect::Success, "音效_成功", "success"},
    {SoundEffect::Failure, "音效_失敗", "failure"},
    {SoundEffect::Coins, "音效_錢幣", "coins"},
    {SoundEffect::PageTurn, "音效_翻頁", "page"},
    {SoundEffect::Divination, "音效_筊杯", "divination"},
    {SoundEffect::Magic, "音效_魔法", "magic"},
    {SoundEffect::CardFlip, "音效_翻牌", "flip"},
    {SoundEffect::Right, "音效_答對", "right"},
    {SoundEffect::Wrong, "音效_答錯", "wrong"},
    {SoundEffect::Drum, "音效_鼓", "drum"},
    {SoundEffect::Zither1, "音效_古箏1", "zither1"},
    {SoundEffect::Zither2, "音效_古箏2", "zither2"},
    {SoundEffect::Zither3, "音效_古箏3", "zither3"},
    {SoundEffect::Zither4, "音效_古箏4", "zither4"},
    {SoundEffect::Zither5, "音效_古箏5", "zither5"},
    {SoundEffect::Bell, "音效_鐘", "bell"},
    {SoundEffect::DanceStep, "音效_舞步", "step"},
    {SoundEffect::CountdownTick, "音效_倒數", "tick"},
    {SoundEffect::Win, "音效_勝利", "win"},
    {SoundEffect::Lose, "音效_落敗", "lose"},
};
inline constexpr size_t kSoundEffectCount = sizeof(kSoundEffects) / sizeof(kSoundEffects[0]);

// The effects' package, in Data/ beside the picture packages.
inline constexpr const char* kSoundPackageFile = "Sound.QSG";
// The one format every effect is drawn in and the player's device is opened with, so nothing is
// converted when a sound is loaded: 44.1 kHz, mono, 16 bits.
inline constexpr long kSoundRate = 44100;
inline constexpr short kSoundChannels = 1;
inline constexpr short kSoundBits = 16;

constexpr const SoundEffectEntry& SoundEffectOf(SoundEffect effect) { return kSoundEffects[size_t(effect)]; }
// The zither's string for a note row 0..4, low to high.
constexpr SoundEffect ZitherNote(int32_t row) {
    return SoundEffect(size_t(SoundEffect::Zither1) + size_t(row < 0 ? 0 : row > 4 ? 4 : row));
}
static_assert([] {
    for (size_t i = 0; i < kSoundEffectCount; ++i)
        if (size_t(kSoundEffects[i].effect) != i) return false;
    return true;
}(), "the table is in the order of the enumeration");
