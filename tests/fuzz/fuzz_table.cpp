// The fuzz table's drivers (see fuzz_table.h).
#include "fuzz_table.h"

#include <gtest/gtest.h>

// Calls the operations of a table with edge values in every combination (fuzz_Edges) or with
// weighted random draws (fuzz_Mix). Calls and checks return nothing; the drivers ask gtest after
// them whether the test has failed, then name the call or operation and stop. The generator is
// shared with operations through fuzz_Rng, so their own draws belong to the sequence that fuzz_Mix
// seeds.
static std::mt19937 rng;

std::mt19937& fuzz_Rng(void) {
    return rng;
}

const std::string& fuzz_HostileText(void) {
    static const std::string text = [] {
        std::string s;
        for (int i = 0; s.size() < 400; ++i) {
            s += static_cast<char>(1 + i % 255); // 1 to 255: no terminator inside
            if (i % 7 == 0) {
                s += "TEXT ";
            }
        }
        // Seven rounds add 12 bytes, so 33 groups give 396 and the next round 402, cut here to
        // 400. The highest byte reached is 232.
        s.resize(400);
        return s;
    }();
    return text;
}

// The values index the array in fuzz_Text, which does not check them; a new text needs a new edge
// and a higher limit here.
const FuzzKind fuzz_kText = {{0, 1, 2, 3}, 0, 3};

const std::string& fuzz_Text(int64_t which) {
    static const std::string texts[] = {"", fuzz_HostileText(), std::string(400, '\n'),
                                        std::string(400, 'x')};
    return texts[which];
}

static std::string describe(const FuzzOp& op, const int64_t* args) {
    std::string s = std::string(op.name) + "(";
    for (size_t i = 0; i < op.args.size(); ++i) {
        s += (i != 0 ? ", " : "") + std::to_string(args[i]);
    }
    return s + ")";
}

// Calls `op` with each combination of its arguments' edges; false after a
// failure.
static bool edgesOf(const FuzzOp& op) {
    const size_t n = op.args.size();
    size_t at[FUZZ_MAX_ARGS] = {};
    int64_t args[FUZZ_MAX_ARGS] = {};
    for (;;) {
        for (size_t i = 0; i < n; ++i) {
            args[i] = op.args[i]->edges[at[i]];
        }
        op.call(args);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "edge call " << describe(op, args);
            return false;
        }
        // Counts like an odometer with the first argument fastest: with 2 and 3 edges, (0,0),
        // (1,0), (0,1) and so on, six calls. When all positions wrap, i reaches n. Without
        // arguments there is one call.
        size_t i = 0;
        while (i < n && ++at[i] == op.args[i]->edges.size()) {
            at[i++] = 0;
        }
        if (i == n) {
            return true;
        }
    }
}

void fuzz_Edges(const std::vector<FuzzOp>& ops, void (*check)(void)) {
    for (const FuzzOp& op : ops) {
        ASSERT_LE(op.args.size(), size_t{FUZZ_MAX_ARGS}) << op.name;
        if (!edgesOf(op)) {
            return;
        }
        check();
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "after the edge calls of " << op.name;
            return;
        }
    }
}

static int64_t draw(const FuzzKind& kind) {
    if (rng() % 2 == 0) {
        return kind.edges[rng() % kind.edges.size()];
    }
    return std::uniform_int_distribution<int64_t>(kind.low, kind.high)(rng);
}

void fuzz_Mix(const std::vector<FuzzOp>& ops, uint32_t seed, uint32_t count, uint32_t checkEvery,
              void (*check)(void)) {
    rng.seed(seed);
    std::vector<uint32_t> weights;
    for (const FuzzOp& op : ops) {
        weights.push_back(op.weight);
    }
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    int64_t args[FUZZ_MAX_ARGS] = {};
    for (uint32_t n = 1; n <= count; ++n) {
        const FuzzOp& op = ops[pick(rng)];
        for (size_t i = 0; i < op.args.size(); ++i) {
            args[i] = draw(*op.args[i]);
        }
        op.call(args);
        // Checking before the failure test ties a failed check to this call, though an earlier
        // call since the last check may have caused it. checkEvery must not be 0.
        if (n % checkEvery == 0 || n == count) {
            check();
        }
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "seed " << seed << ", call " << n << ": " << describe(op, args);
            return;
        }
    }
}
