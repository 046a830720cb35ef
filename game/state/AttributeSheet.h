#pragma once
// The daughter's six attributes, stamina and money, their permanent bonuses and the baseline
// taken at the start of every half month. Every change goes through Add or Subtract, which clamp.
#include <cstdint>

#include "game/state/RecordLink.h"

class AttributeSheet {
public:
    enum Guardian : int32_t { Crane = 0, Turtle = 1, Rabbit = 2 };
    // Attribute indexes as every operation of the game takes them.
    enum Attribute : int32_t {
        Virtue = 0, Intellect = 1, Physique = 2, Grace = 3, Artistry = 4, Charm = 5, Stamina = 6, Money = 7
    };
    static constexpr int32_t kAttributeMax = 999;
    static constexpr int32_t kMoneyMax = 999999;

    struct GuardianStart {
        int32_t base[6];
        int32_t stamina;
    };
    // Start values of a new game per guardian (virtue, intellect, physique, grace, artistry, charm).
    static constexpr GuardianStart kGuardianStart[3] = {
        {{20, 30, 10, 20, 30, 10}, 80},
        {{30, 20, 30, 10, 10, 20}, 120},
        {{10, 10, 20, 30, 20, 30}, 100},
    };
    static constexpr int32_t kStartMoney = 300;
    // Names as the game shows them, UTF-8 (convert with qel::platform::Big5 for display).
    static constexpr const char* kGuardianNames[3] = {"仙鶴", "靈龜", "玉兔"};
    // The six attributes' names as the screens show them, UTF-8.
    static constexpr const char* kAttributeNames[6] = {"道德", "智慧", "體魄", "氣質", "才藝", "魅力"};

    AttributeSheet() = default;
    virtual ~AttributeSheet() = default;

    // Index 0..5 and 6 (stamina) clamp to 0..999, index 7 (money) to 0..999999; other indexes do nothing.
    void Add(int32_t index, int32_t delta);
    void Subtract(int32_t index, int32_t amount);
    // Permanent bonus of attribute 0..5, clamped to 0..999.
    void AddBonus(int32_t index, int32_t delta);
    // min(base + bonus, 999) for 0..5; stamina and money for 6 and 7; 9999 for any other index.
    int32_t Effective(int32_t index) const;
    // The stored value of index 0..7 (base, stamina, money), 9999 for any other index.
    int32_t Get(int32_t index) const;
    void TakeBaseline();
    // Guardian and the start values of a new game for it; false (nothing changed) for an unknown guardian.
    bool StartFor(int32_t newGuardian);

    int32_t guardian = Crane;
    int32_t base[6] = {};
    int32_t stamina = 0;
    int32_t money = 0;
    int32_t bonus[6] = {};
    int32_t baseline[6] = {};
    RecordLink owner;
};
