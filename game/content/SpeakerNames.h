#pragma once
// Who says each kind of line the main screen's dialog box shows, and the names its name plate
// gives them. A line with no speaker (a notice, a question put to the player, a narrated effect)
// shows no plate.
#include <cstdint>
#include <iterator>
#include <string>

#include "game/content/RecordNames.h"
#include "game/content/Text.h"

namespace content {

enum class Role : uint8_t { Nobody, Daughter, Guardian, Emperor, Prince, Shopkeeper, Sage };

// A role and, for a shopkeeper or a sage, which one: the shop 0..2 (cloth, jewels, soups) or the
// sage 0..5.
struct Speaker {
    Role role = Role::Nobody;
    int32_t index = 0;
    bool operator==(const Speaker&) const = default;
};

// A line as shown (UTF-8, in the language in use) and who says it.
struct SpokenLine {
    std::string text;
    Speaker speaker;
};

enum class LineKind : uint8_t {
    ActivityOutcome,       // her line after an activity's scene
    MagicEffect,           // what a magic did, told about her
    Announcement,          // a one-shot announcement she tells
    FirstMeetingGuardian,  // the first meeting's lines, turn by turn
    FirstMeetingDaughter,
    Greeting,              // her line between half months (greeting, lesson asked for or complained of)
    TalkRefusal,
    TalkTopic,
    TalkPrompt,            // the talk's question to the player
    TalkReply,
    WishUnfulfilled,
    WishThanks,
    WishGuardianAnswer,
    BigWishResult,
    LifeStageDaughter,
    LifeStageGuardian,
    PromotionQuestion,
    PromotionRefused,
    PromotionResult,       // the emperor's word after the promotion game
    FestivalRequest,
    HolidayGuardian,
    PocketMoney,           // her request and her answer to the guardian's choice
    HolidayReturn,
    PrinceLine,
    PrinceReply,
    ShopGreeting,
    ShopOffer,
    ShopFull,
    ShopPoor,
    GiftQuestion,          // she asks which keepsake to bring on a visit
    SageExchange,          // the sage's delight and his gift in return
    SageGreeting,
    AdviceQuestion,        // the sage asks what she would learn
    AdviceAnswer,
    ThrowAgainQuestion,
    Notice,                // saved, loaded, a failed autosave
    PlayerQuestion,        // leave, overwrite a slot
};

struct LineSpeaker {
    LineKind kind;
    Role role;
};

inline constexpr LineSpeaker kLineSpeakers[] = {
    {LineKind::ActivityOutcome, Role::Daughter},
    {LineKind::MagicEffect, Role::Nobody},
    {LineKind::Announcement, Role::Daughter},
    {LineKind::FirstMeetingGuardian, Role::Guardian},
    {LineKind::FirstMeetingDaughter, Role::Daughter},
    {LineKind::Greeting, Role::Daughter},
    {LineKind::TalkRefusal, Role::Daughter},
    {LineKind::TalkTopic, Role::Daughter},
    {LineKind::TalkPrompt, Role::Nobody},
    {LineKind::TalkReply, Role::Daughter},
    {LineKind::WishUnfulfilled, Role::Daughter},
    {LineKind::WishThanks, Role::Daughter},
    {LineKind::WishGuardianAnswer, Role::Guardian},
    {LineKind::BigWishResult, Role::Daughter},
    {LineKind::LifeStageDaughter, Role::Daughter},
    {LineKind::LifeStageGuardian, Role::Guardian},
    {LineKind::PromotionQuestion, Role::Daughter},
    {LineKind::PromotionRefused, Role::Daughter},
    {LineKind::PromotionResult, Role::Emperor},
    {LineKind::FestivalRequest, Role::Daughter},
    {LineKind::HolidayGuardian, Role::Guardian},
    {LineKind::PocketMoney, Role::Daughter},
    {LineKind::HolidayReturn, Role::Daughter},
    {LineKind::PrinceLine, Role::Prince},
    {LineKind::PrinceReply, Role::Daughter},
    {LineKind::ShopGreeting, Role::Shopkeeper},
    {LineKind::ShopOffer, Role::Shopkeeper},
    {LineKind::ShopFull, Role::Nobody},
    {LineKind::ShopPoor, Role::Shopkeeper},
    {LineKind::GiftQuestion, Role::Daughter},
    {LineKind::SageExchange, Role::Sage},
    {LineKind::SageGreeting, Role::Sage},
    {LineKind::AdviceQuestion, Role::Sage},
    {LineKind::AdviceAnswer, Role::Sage},
    {LineKind::ThrowAgainQuestion, Role::Nobody},
    {LineKind::Notice, Role::Nobody},
    {LineKind::PlayerQuestion, Role::Nobody},
};

inline constexpr Role RoleOf(LineKind kind) {
    for (const LineSpeaker& s : kLineSpeakers)
        if (s.kind == kind) return s.role;
    return Role::Nobody;
}

// The speaker of a line of that kind; `index` names the shop or the sage.
inline constexpr Speaker SpeakerOf(LineKind kind, int32_t index = 0) { return {RoleOf(kind), index}; }

// The names on the plate. The daughter's is her own (the record keeps none of the player's);
// the guardian is named by the kind the player chose (kGuardianNames); the others as their
// portraits' plaques name them.
inline constexpr Text kDaughterName = TEXT("speaker", "芮綺雲");
inline constexpr Text kEmperorName = TEXT("person", "蕭元晟");
inline constexpr Text kPrinceName = TEXT("person", "蕭景曜");
inline constexpr Text kShopkeeperNames[3] = {TEXT("person", "布莊老闆"), TEXT("person", "金舖老闆"),
                                             TEXT("person", "膳房老闆")};
inline constexpr Text kSageNames[6] = {TEXT("person", "嵇鳴琴"), TEXT("person", "顧丹青"), TEXT("person", "葛懸壺"),
                                       TEXT("person", "悟澄"),   TEXT("person", "狐仙"),   TEXT("person", "費觀星")};

// The plate's name for the speaker, the guardian being of kind `guardian` 0..2; null for nobody
// (or an index outside its table).
inline constexpr const Text* SpeakerName(Speaker who, int32_t guardian) {
    const auto in = [](int32_t i, const auto& table) { return i >= 0 && i < static_cast<int32_t>(std::size(table)); };
    switch (who.role) {
        case Role::Nobody: return nullptr;
        case Role::Daughter: return &kDaughterName;
        case Role::Guardian: return in(guardian, kGuardianNames) ? &kGuardianNames[guardian] : nullptr;
        case Role::Emperor: return &kEmperorName;
        case Role::Prince: return &kPrinceName;
        case Role::Shopkeeper: return in(who.index, kShopkeeperNames) ? &kShopkeeperNames[who.index] : nullptr;
        case Role::Sage: return in(who.index, kSageNames) ? &kSageNames[who.index] : nullptr;
    }
    return nullptr;
}

}  // namespace content
