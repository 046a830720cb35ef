/*
 * Keeps the ending texts in constant tables and hands them out by page and row. The farewell is
 * one fixed list, while the other five lines are put together for the ending asked for. Both sets
 * share page 2, the farewell on rows 0 to 4 and the ending's lines on rows 5 to 7, so neither may
 * grow into the other's rows.
 */
#include "game/content/EndingLines.h"

namespace content {

namespace {

constexpr EndingPageLine kFarewell[] = {
    {0, 0, TEXT("ending: farewell", "孩子，妳今年已經二十七歲了。")},
    {0, 1, TEXT("ending: farewell", "十七年前，我奉王母娘娘之命下凡，來到長安城外守護妳。")},
    {0, 2, TEXT("ending: farewell", "那時的妳又瘦又小，爹娘都不在了，夜裡常常一個人偷偷地哭。")},
    {0, 3, TEXT("ending: farewell", "我陪妳讀書、做工、過年過節，看著妳一年一年長大。")},
    {0, 4, TEXT("ending: farewell", "如今妳已亭亭玉立，再也不是當年那個小女孩了。")},
    {1, 0, TEXT("ending: farewell", "我的功課已經做完，回天界的日子也到了。")},
    {1, 1, TEXT("ending: farewell", "今晚月圓的時候，我就要回到瑤池，向娘娘覆命。")},
    {1, 2, TEXT("ending: farewell", "往後再沒有人在妳耳邊嘮叨，妳要好好照顧自己。")},
    {1, 3, TEXT("ending: farewell", "記得按時吃飯，別太勞累，天冷了要多添件衣裳。")},
    {2, 0, TEXT("ending: farewell", "這些年來，妳的一言一行，我都看在眼裡。")},
    {2, 1, TEXT("ending: farewell", "妳做過的每一件事，都會化成妳將來要走的路。")},
    {2, 2, TEXT("ending: farewell", "臨走之前，讓我替妳看一看妳的將來。")},
    {2, 3, TEXT("ending: farewell", "無論那是怎樣的日子，都是妳自己一步一步走出來的。")},
    {2, 4, TEXT("ending: farewell", "我在天上，也會一直看著妳。")},
};

// Rows 5 and 6 of page 2: [0] for the fortunate endings, [1] for the others.
constexpr Text kVerdicts[2][2] = {
    {TEXT("ending: verdict", "妳用心學習，待人真誠，上天不會辜負妳的努力。"),
     TEXT("ending: verdict", "前面是一條光明的路，放心地走下去吧。")},
    {TEXT("ending: verdict", "可惜妳的路走得有些偏了，也怪我沒有把妳教好。"),
     TEXT("ending: verdict", "往後的日子或許辛苦，但願妳不要怨恨任何人。")},
};

constexpr Text kClosingLine = TEXT("ending: farewell", "來，閉上眼睛，看看妳的將來……");
constexpr Text kYearsLaterLine = TEXT("ending", "歲月如流，轉眼又過了許多年……");

// Page 6, by ending index.
constexpr Text kOwnLines[kEndingCount] = {
    TEXT("ending", "她登基成為女皇，以仁德治理天下，大唐從此國泰民安。"),
    TEXT("ending", "她被冊立為皇后，母儀天下，後來更成了萬民敬仰的太后。"),
    TEXT("ending", "她入宮成為皇上最寵愛的妃子，一生享盡榮華富貴。"),
    TEXT("ending", "她修成正果，飛昇天界，成了瑤池邊的一位仙女。"),
    TEXT("ending", "她受了胭脂的迷惑，墮入魔界，成了人人畏懼的妖女。"),
    TEXT("ending", "她看破紅塵，削髮為尼，在深山古寺裡青燈禮佛度過一生。"),
    TEXT("ending", "她入宮不久便失了寵，被打入冷宮，終日與寂寞為伴。"),
    TEXT("ending", "她流落青樓，成了名動長安的艷妓，笑容背後盡是辛酸。"),
};

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const EndingPageLine> FarewellLines() { return kFarewell; }

std::array<EndingPageLine, 5> EndingPageLines(int32_t ending) {
    const auto& verdict = kVerdicts[IsFortunateEnding(ending) ? 0 : 1];
    // Both bounds are tested before kOwnLines is indexed. For -1 or 8 this gives 7, which agrees
    // with the verdict above, as IsFortunateEnding is false for them too.
    const int32_t own = ending >= 0 && ending < kEndingCount ? ending : kEndingCount - 1;
    // Row 5 of page 2 lands at y = 270 + 5 × 20 = 370.
    return {{
        {2, 5, verdict[0]},
        {2, 6, verdict[1]},
        {2, 7, kClosingLine},
        {4, 2, kYearsLaterLine},
        {6, 2, kOwnLines[own]},
    }};
}

}  // namespace content
