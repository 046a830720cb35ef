/*
 * Keeps the opening story's narration in one table and finds it by scene number. Both text getters
 * use the same search and then part: one converts the reference text to Big5, the other asks
 * lang::Shown for the player's language.
 */
#include "game/content/OpeningNarration.h"

#include <algorithm>
#include <iterator>

#include "game/shell/Language.h"
#include "qel/platform/TextCodec.h"

namespace {

// Neighbouring literals join into one string, so only a written '\n' starts a new line. Scene
// numbers may have gaps but must not repeat, because the search stops at the first match.
constexpr OpeningNarration kRows[] = {
    {0, OpeningNarrationKind::Scrolling, 110,
      TEXT("opening narration", "天界瑤池之畔有一座蟠桃園，\n"
     "園中仙桃三千年開花，三千年結果。\n"
     "仙鶴、靈龜與玉兔三隻靈獸奉命在此看守，\n"
     "日日不敢怠慢。")},
    {1, OpeningNarrationKind::Scrolling, 40,  TEXT("opening narration", "這一日春風和暖，三隻靈獸竟都沉沉睡去。")},
    {6, OpeningNarrationKind::Speech, 40,  TEXT("opening: speech", "好香的蟠桃！掉下來的，嚐一口也無妨吧？")},
    {8, OpeningNarrationKind::Scrolling, 60,  TEXT("opening narration", "三隻靈獸你推我讓，終究忍不住，\n把那顆蟠桃分吃得乾乾淨淨。")},
    {10, OpeningNarrationKind::Scrolling, 900,
      TEXT("opening narration", "忽然間祥雲翻湧，仙光滿園，王母娘娘現身在靈獸面前。\n"
     "「蟠桃是天界的寶物，你們看守不力，又偷吃入腹，該當何罪？」三隻靈獸伏在地上，連頭也不敢抬。\n"
     "娘娘看了他們半晌，語氣卻柔和下來：「念你們平日還算勤懇，本宮不重罰你們，只派你們當中一位下凡去，將功補過。」\n"
     "「人間長安城外，有一戶貧苦人家，爹娘早逝，只留下一個十歲的女孩兒，孤零零無人照顧。"
     "你要化作她的守護靈獸，陪她讀書、做工、長大成人，教她明辨是非，待人以誠。」\n"
     "「她的將來，或是入宮為后妃，或是成仙、出家，全看你怎樣教養她。等她長到二十七歲，你的功課才算做完，方可重返天界。」\n"
     "娘娘又叮囑道：「凡間不比天上，要顧著她的身子，別讓她累壞了；也要常陪她說說話，她的心事，往後只有你聽得見。」\n"
     "仙鶴聰慧，最擅詩書與才藝，能教她出口成章；\n"
     "靈龜穩重，體魄強健又知禮守德，能教她吃苦耐勞；\n"
     "玉兔溫柔，生得靈巧又討人喜歡，能教她儀態萬千。\n"
     "三隻靈獸互相看了看，都想替同伴擔下這件差事，誰也不肯退後半步。\n"
     "娘娘微微一笑：「那麼，就由你們自己決定吧。」\n"
     "「誰願意下凡去，照顧這個孩子呢？」")},
};

}  // namespace

std::span<const OpeningNarration> OpeningNarrations() { return kRows; }

// Scene 6 gives the third row, scene 7 null. The pointer leads into the static table, so it stays
// valid.
const OpeningNarration* FindOpeningNarration(int32_t scene) {
    const auto* row = std::find_if(std::begin(kRows), std::end(kRows),
                                   [scene](const OpeningNarration& r) { return r.scene == scene; });
    return row == std::end(kRows) ? nullptr : row;
}

const char* OpeningNarrationText(int32_t scene) {
    const OpeningNarration* row = FindOpeningNarration(scene);
    return row ? qel::platform::Big5(row->text.source) : "";
}

// The empty string is static because a reference to it leaves the function.
const std::string& OpeningNarrationShown(int32_t scene) {
    static const std::string kNone;
    const OpeningNarration* row = FindOpeningNarration(scene);
    return row ? lang::Shown(row->text) : kNone;
}
