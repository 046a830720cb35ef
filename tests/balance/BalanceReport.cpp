// Runs every ending's strategy of the life player over a number of seeds through the real
// screens and writes the balance report as Markdown: how often each strategy reached its ending,
// the median final attributes, rank, meetings and money, and the promotion games passed and failed.
//   balance_report [--seeds N] [--first-seed S] [--only ENDING] [--jobs J] [--out FILE]
// It needs the default game data in $QEL_TEST_GAME_DIR (as the tests do). With --jobs the lives
// are shared among J worker processes (each life is independent: a fresh game and its own seed).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/lives/LifePlayer.h"
#include "game/state/DaughterRecord.h"
#include "game/state/SaveFile.h"
#include "qel/util/AtomicFile.h"

namespace {

constexpr const char* kEndingNames[8] = {"emperor", "empress", "favourite consort", "immortal",
                                         "demon", "nun", "cold palace", "courtesan"};

// What the report needs of one life; one line of text between a worker and the report.
struct Life {
    int strategy = 0;  // index into Strategies()
    unsigned seed = 0;
    int ending = -1;
    int rank = 0, meetings = 0, money = 0, passed = 0, failed = 0;
    int e[6] = {};
    std::string gifts;   // six 0/1 digits
    std::string missed;  // the aimed ending's conditions the record missed
    std::string failure;

    std::string Line() const {
        std::ostringstream out;
        out << strategy << '\t' << seed << '\t' << ending << '\t' << rank << '\t' << meetings << '\t' << money << '\t'
            << passed << '\t' << failed << '\t' << gifts;
        for (int v : e) out << '\t' << v;
        out << '\t' << (missed.empty() ? "-" : missed) << '\t' << (failure.empty() ? "-" : failure) << '\n';
        return out.str();
    }
    static bool Parse(const std::string& line, Life& life) {
        std::vector<std::string> f;
        std::istringstream in(line);
        for (std::string part; std::getline(in, part, '\t');) f.push_back(part);
        if (f.size() != 17) return false;
        try {
            life.strategy = std::stoi(f[0]);
            life.seed = static_cast<unsigned>(std::stoul(f[1]));
            life.ending = std::stoi(f[2]);
            life.rank = std::stoi(f[3]);
            life.meetings = std::stoi(f[4]);
            life.money = std::stoi(f[5]);
            life.passed = std::stoi(f[6]);
            life.failed = std::stoi(f[7]);
            life.gifts = f[8];
            for (int i = 0; i < 6; ++i) life.e[i] = std::stoi(f[9 + static_cast<size_t>(i)]);
        } catch (const std::exception&) {
            return false;
        }
        life.missed = f[15] == "-" ? "" : f[15];
        life.failure = f[16] == "-" ? "" : f[16];
        return true;
    }
};

Life Play(int strategyIndex, unsigned seed) {
    const life_player::Strategy& strategy = life_player::Strategies()[static_cast<size_t>(strategyIndex)];
    const life_player::LifeResult result = life_player::PlayLife(strategy, seed);
    const DaughterRecord& d = result.record;
    Life life;
    life.strategy = strategyIndex;
    life.seed = seed;
    life.ending = result.ending;
    life.rank = d.court.rank;
    life.meetings = d.princeMeetings;
    life.money = d.attributes.money;
    life.passed = result.promotionsPassed;
    life.failed = result.promotionsFailed;
    for (int g = 0; g < 6; ++g) life.gifts += d.belongings.giftOwned[g] ? '1' : '0';
    for (int i = 0; i < 6; ++i) life.e[i] = d.attributes.Effective(i);
    life.missed = life_player::MissedConditions(strategy.ending, d);
    life.failure = result.failure;
    for (std::string* text : {&life.missed, &life.failure})
        std::replace_if(text->begin(), text->end(), [](char c) { return c == '\t' || c == '\n'; }, ' ');
    return life;
}

void Progress(const Life& life) {
    std::fprintf(stderr, "%-12s seed %3u: ending %d rank %d meetings %d money %d promotions %d/%d gifts %s E %d %d %d %d %d %d%s%s\n",
                 life_player::Strategies()[static_cast<size_t>(life.strategy)].name, life.seed, life.ending, life.rank,
                 life.meetings, life.money, life.passed, life.failed, life.gifts.c_str(), life.e[0], life.e[1],
                 life.e[2], life.e[3], life.e[4], life.e[5], life.failure.empty() ? "" : " FAILED: ",
                 life.failure.c_str());
}

// Plays the lives (strategy, seed) in `work` in `jobs` worker processes; their lines come back
// through one pipe each. A worker that dies leaves its lives out, and the report says so.
std::vector<Life> PlayAll(const std::vector<std::pair<int, unsigned>>& work, int jobs) {
    std::vector<Life> lives;
    if (jobs <= 1) {
        for (const auto& [strategy, seed] : work) {
            lives.push_back(Play(strategy, seed));
            Progress(lives.back());
        }
        return lives;
    }
    std::vector<std::pair<pid_t, FILE*>> workers;
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("balance_report: pipe");
            std::exit(1);
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("balance_report: fork");
            std::exit(1);
        }
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            for (size_t k = static_cast<size_t>(j); k < work.size(); k += static_cast<size_t>(jobs)) {
                const Life life = Play(work[k].first, work[k].second);
                Progress(life);
                std::fputs(life.Line().c_str(), out);
                std::fflush(out);
            }
            std::fclose(out);
            _exit(0);
        }
        close(fds[1]);
        workers.emplace_back(pid, fdopen(fds[0], "r"));
    }
    for (auto& [pid, in] : workers) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, in)) {
            Life life;
            if (Life::Parse(buffer, life)) lives.push_back(life);
        }
        std::fclose(in);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "balance_report: worker %d ended abnormally\n", static_cast<int>(pid));
    }
    return lives;
}

template <typename T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The report on the lives played so far: `seedsDone` seeds from `firstSeed`, each strategy's lives
// in seed order.
std::string Report(const std::map<int, std::vector<Life>>& rows, unsigned firstSeed, int seedsDone, int only) {
    const auto& strategies = life_player::Strategies();
    const int seeds = seedsDone;
    std::ostringstream md;
    md << "# Balance of the endings\n\n"
       << "Each ending's strategy of the life player (tests/game/lives/LifePlayer.cpp) raised the daughter\n"
       << "through the real screens, by clicks, over " << seeds << " seeds (" << firstSeed << " to "
       << firstSeed + static_cast<unsigned>(seeds) - 1 << "). Written by\n\n"
       << "    QEL_TEST_GAME_DIR=$PWD/build/testgame nice build/balance_report --seeds " << seeds << " --first-seed "
       << firstSeed << (only >= 0 ? " --only " + std::to_string(only) : "") << "\n\n"
       << "(build target `balance_report`; `--jobs J` shares the lives among J processes).\n\n";
    md << "| Ending | Strategy | Reached | Endings met | Median virtue | intellect | physique | grace | artistry | charm "
          "| Median rank | Median meetings | Median money | Promotions passed / failed |\n"
       << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& [index, lives] : rows) {
        const life_player::Strategy& strategy = strategies[static_cast<size_t>(index)];
        int reached = 0, passed = 0, failed = 0;
        std::map<int, int> endings;
        std::vector<int> e[6], rank, meetings, money;
        for (const Life& life : lives) {
            reached += life.ending == strategy.ending;
            ++endings[life.ending];
            passed += life.passed;
            failed += life.failed;
            for (int i = 0; i < 6; ++i) e[i].push_back(life.e[i]);
            rank.push_back(life.rank);
            meetings.push_back(life.meetings);
            money.push_back(life.money);
        }
        std::ostringstream met;
        for (const auto& [ending, count] : endings) met << (met.tellp() > 0 ? ", " : "") << ending << ": " << count;
        md << "| " << strategy.ending << " " << kEndingNames[strategy.ending] << " | " << strategy.name << " | "
           << reached << " of " << lives.size() << " | " << met.str();
        for (int i = 0; i < 6; ++i) md << " | " << Median(e[i]);
        md << " | " << Median(rank) << " | " << Median(meetings) << " | " << Median(money) << " | " << passed << " / "
           << failed << " |\n";
    }
    md << "\n\"Endings met\" counts the lives by the ending they came to (-1: the life stopped short). Attributes\n"
       << "are effective values (base plus the sages' gifts, at most 999) when the ending was chosen. The\n"
       << "player declines the festivals, so the promotion games (bell ringing, dance) are the only mini-games\n"
       << "it plays.\n";

    // The endings a strategy misses in most seeds, with what kept each of those lives from it.
    std::ostringstream missed;
    for (const auto& [index, lives] : rows) {
        const life_player::Strategy& strategy = strategies[static_cast<size_t>(index)];
        int reached = 0;
        for (const Life& life : lives) reached += life.ending == strategy.ending;
        if (reached * 2 > static_cast<int>(lives.size())) continue;
        missed << "\n**Ending " << strategy.ending << " (" << kEndingNames[strategy.ending] << ")** was reached in "
               << reached << " of " << lives.size() << " lives of its strategy. What the others lacked:\n\n";
        for (const Life& life : lives) {
            if (life.ending == strategy.ending) continue;
            missed << "- seed " << life.seed << ": ending " << life.ending << ";"
                   << (life.missed.empty() ? " an earlier ending's conditions held first" : life.missed)
                   << (life.failure.empty() ? "" : "; the life stopped short: " + life.failure) << "\n";
        }
    }
    md << "\n## Endings missed in most seeds\n";
    md << (missed.str().empty() ? "\nNone: every strategy reached its ending in most of its seeds.\n" : missed.str());

    return md.str();
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 20;
    unsigned firstSeed = 1;
    int only = -1;
    int jobs = 1;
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
        else if (arg == "--jobs") jobs = std::atoi(next());
        else if (arg == "--out") out = next();
        else {
            std::fprintf(stderr,
                         "usage: balance_report [--seeds N] [--first-seed S] [--only ENDING] [--jobs J] [--out FILE]\n");
            return 2;
        }
    }
    if (seeds < 1 || jobs < 1 || jobs > 16 || !std::getenv("QEL_TEST_GAME_DIR")) {
        std::fprintf(stderr, "balance_report: needs --seeds of 1 or more, --jobs of 1 to 16 and QEL_TEST_GAME_DIR set "
                             "to the game data\n");
        return 2;
    }

    // Whatever a life keeps for the player (the ending gallery) goes to a directory of the run's own.
    char saves[] = "/tmp/balance_report-XXXXXX";
    if (!mkdtemp(saves)) {
        std::perror("balance_report: mkdtemp");
        return 1;
    }
    save_file::SetSaveDirectory(saves);
    struct RemoveSaves {
        std::string dir;
        ~RemoveSaves() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } removeSaves{saves};

    // Seed by seed, every strategy's life of that seed shared among the workers; the report is
    // written again after each seed, so that an interrupted run leaves the seeds it finished.
    const auto& strategies = life_player::Strategies();
    std::map<int, std::vector<Life>> rows;  // by strategy, in seed order
    for (int k = 0; k < seeds; ++k) {
        const unsigned seed = firstSeed + static_cast<unsigned>(k);
        std::vector<std::pair<int, unsigned>> work;
        for (size_t i = 0; i < strategies.size(); ++i)
            if (only < 0 || strategies[i].ending == only) work.emplace_back(static_cast<int>(i), seed);
        for (const Life& life : PlayAll(work, jobs)) rows[life.strategy].push_back(life);
        const std::string md = Report(rows, firstSeed, k + 1, only);
        std::string error;
        if (!qel::util::WriteFileAtomically(out, md, &error)) {
            std::fprintf(stderr, "balance_report: %s: %s\n", out.c_str(), error.c_str());
            return 1;
        }
        if (k + 1 == seeds) std::printf("%s", md.c_str());
    }
    return 0;
}
