// The table that drives the fuzz tests of both builds: every operation with
// the kinds of its arguments. Each kind has edge values (inside the limits,
// at them and past them) and a range for random draws. An operation's call
// also keeps a reference of what the result must be and checks it there.
#ifndef VUK_TESTS_FUZZ_FUZZ_TABLE_H
#define VUK_TESTS_FUZZ_FUZZ_TABLE_H

#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct FuzzKind {
    std::vector<int64_t> edges;
    int64_t low; // random draws: from low to high, or one of the edges
    int64_t high;
};

enum { FUZZ_MAX_ARGS = 6 };

struct FuzzOp {
    const char* name;
    std::vector<const FuzzKind*> args;
    // Share of the random mix; 0 keeps the operation to the edge calls.
    uint32_t weight;
    void (*call)(const int64_t* args);
};

// Every operation with every combination of the edge values of its
// arguments, in table order; `check` runs after each operation's calls.
// Stops at the first failure and reports the call.
void fuzz_Edges(const std::vector<FuzzOp>& ops, void (*check)(void));

// `count` calls drawn by weight from the table with the seed given; half of
// the arguments are edge values, half random ones. `check` runs every
// `checkEvery` calls and at the end. Stops at the first failure and
// reports the seed, the call's number and the call.
void fuzz_Mix(const std::vector<FuzzOp>& ops, uint32_t seed, uint32_t count, uint32_t checkEvery,
              void (*check)(void));

// The random source of the mix, for operations that need more than their
// arguments (a buffer's content).
std::mt19937& fuzz_Rng(void);

// 400 bytes: printable text, every control byte and bytes from 128 on.
const std::string& fuzz_HostileText(void);

// String arguments are numbers of this kind, each naming a text: empty,
// the hostile text, 400 line feeds, 400 letters.
extern const FuzzKind fuzz_kText;
const std::string& fuzz_Text(int64_t which);

// An argument taken to the width of a parameter, as the call does.
inline uint8_t fuzz_U8(int64_t v) {
    return static_cast<uint8_t>(v);
}
inline uint16_t fuzz_U16(int64_t v) {
    return static_cast<uint16_t>(v);
}
inline int32_t fuzz_I32(int64_t v) {
    return static_cast<int32_t>(v);
}

#endif
