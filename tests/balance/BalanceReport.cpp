// Runs every ending's strategy of the life player over a number of seeds through the real
// screens and writes the balance report as Markdown: how often each strategy reached its ending,
// the median final attributes, rank, meetings and money, and the promotion games passed and failed.
//   balance_report [--seeds N] [--first-seed S] [--only ENDING] [--out FILE]
// It needs the default game data in $QEL_TEST_GAME_DIR (as the tests do).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/state/DaughterRecord.h"
#include "game/mainview/LifePlayer.h"
#include "qel/util/AtomicFile.h"

namespace {

constexpr const char* kEndingNames[8] = {"emperor", "empress", "favourite consort", "immortal",
                                         "demon", "nun", "cold palace", "courtesan"};

template <typename T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Row {
    std::vector<life_player::LifeResult> lives;
    std::vector<unsigned> seeds;
};

}  // namespace

int main(int argc, char** argv) {
    int seeds = 20;
    unsigned firstSeed = 1;
    int only = -1;
    std::string out = "docs/balance.md";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "balance_report: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--seeds") seeds = std::atoi(next());
        else if (arg == "--first-seed") firstSeed = static_cast<unsigned>(std::atoi(next()));
        else if (arg == "--only") only = std::atoi(next());
        else if (arg == "--out") out = next();
        else {
            std::fprintf(stderr, "usage: balance_report [--seeds N] [--first-seed S] [--only ENDING] [--out FILE]\n");
            return 2;
        }
    }
    if (seeds < 1 || !std::getenv("QEL_TEST_GAME_DIR")) {
        std::fprintf(stderr, "balance_report: needs --seeds of 1 or more and QEL_TEST_GAME_DIR set to the game data\n");
        return 2;
    }

    std::map<int, Row> rows;
    for (const life_player::Strategy& strategy : life_player::Strategies()) {
        if (only >= 0 && strategy.ending != only) continue;
        Row& row = rows[strategy.ending];
        for (int k = 0; k < seeds; ++k) {
            const unsigned seed = firstSeed + static_cast<unsigned>(k);
            life_player::LifeResult life = life_player::PlayLife(strategy, seed);
            const DaughterRecord& d = life.record;
            std::fprintf(stderr, "%-12s seed %3u: ending %d rank %d meetings %d money %d promotions %d/%d gifts",
                         strategy.name, seed, life.ending, d.court.rank, d.princeMeetings, d.attributes.money,
                         life.promotionsPassed, life.promotionsFailed);
            for (int g = 0; g < 6; ++g) std::fprintf(stderr, "%d", d.belongings.giftOwned[g]);
            std::fprintf(stderr, " E");
            for (int i = 0; i < 6; ++i) std::fprintf(stderr, " %d", d.attributes.Effective(i));
            std::fprintf(stderr, "%s%s\n", life.failure.empty() ? "" : " FAILED: ", life.failure.c_str());
            row.lives.push_back(std::move(life));
            row.seeds.push_back(seed);
        }
    }

    std::ostringstream md;
    md << "# Balance of the endings\n\n"
       << "Each ending's strategy of the life player (tests/game/mainview/LifePlayer.cpp) raised the daughter\n"
       << "through the real screens, by clicks, over " << seeds << " seeds (" << firstSeed << " to "
       << firstSeed + static_cast<unsigned>(seeds) - 1 << ").\n"
       << "Written by `balance_report --seeds " << seeds << " --first-seed " << firstSeed
       << "` (build target `balance_report`, with `QEL_TEST_GAME_DIR` set to the default game data).\n\n";
    md << "| Ending | Strategy | Reached | Endings met | Median virtue | intellect | physique | grace | artistry | charm "
          "| Median rank | Median meetings | Median money | Promotions passed / failed |\n"
       << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const life_player::Strategy& strategy : life_player::Strategies()) {
        auto found = rows.find(strategy.ending);
        if (found == rows.end()) continue;
        const Row& row = found->second;
        int reached = 0, passed = 0, failed = 0;
        std::map<int, int> endings;
        std::vector<int> e[6], rank, meetings, money;
        for (const life_player::LifeResult& life : row.lives) {
            reached += life.ending == strategy.ending;
            ++endings[life.ending];
            passed += life.promotionsPassed;
            failed += life.promotionsFailed;
            for (int i = 0; i < 6; ++i) e[i].push_back(life.record.attributes.Effective(i));
            rank.push_back(life.record.court.rank);
            meetings.push_back(life.record.princeMeetings);
            money.push_back(life.record.attributes.money);
        }
        std::ostringstream met;
        for (const auto& [ending, count] : endings) met << (met.tellp() ? ", " : "") << ending << ": " << count;
        md << "| " << strategy.ending << " " << kEndingNames[strategy.ending] << " | " << strategy.name << " | "
           << reached << " of " << row.lives.size() << " | " << met.str();
        for (int i = 0; i < 6; ++i) md << " | " << Median(e[i]);
        md << " | " << Median(rank) << " | " << Median(meetings) << " | " << Median(money) << " | " << passed << " / "
           << failed << " |\n";
    }
    md << "\nAttributes are effective values (base plus the sages' gifts, at most 999) when the ending was chosen.\n";

    // The endings a strategy misses in most seeds, with what kept each of those lives from it.
    std::ostringstream missed;
    for (const life_player::Strategy& strategy : life_player::Strategies()) {
        auto found = rows.find(strategy.ending);
        if (found == rows.end()) continue;
        const Row& row = found->second;
        int reached = 0;
        for (const life_player::LifeResult& life : row.lives) reached += life.ending == strategy.ending;
        if (reached * 2 > static_cast<int>(row.lives.size())) continue;
        missed << "\n**Ending " << strategy.ending << " (" << kEndingNames[strategy.ending] << ")** was reached in "
               << reached << " of " << row.lives.size() << " lives of its strategy. What the others lacked:\n\n";
        for (size_t k = 0; k < row.lives.size(); ++k) {
            const life_player::LifeResult& life = row.lives[k];
            if (life.ending == strategy.ending) continue;
            const std::string why = life_player::MissedConditions(strategy.ending, life.record);
            missed << "- seed " << row.seeds[k] << ": ending " << life.ending << ";"
                   << (why.empty() ? " an earlier ending's conditions held first" : why)
                   << (life.failure.empty() ? "" : "; the life stopped short: " + life.failure) << "\n";
        }
    }
    md << "\n## Endings missed in most seeds\n";
    md << (missed.str().empty() ? "\nNone: every strategy reached its ending in most of its seeds.\n" : missed.str());

    std::string error;
    if (!qel::util::WriteFileAtomically(out, md.str(), &error)) {
        std::fprintf(stderr, "balance_report: %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s", md.str().c_str());
    return 0;
}
