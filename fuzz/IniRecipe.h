// A small fuzz input spelling a definitions file that may be far larger.
//
// The reader's limits (a 16,384-byte name list, a 2,047-character value) are
// only reached by files of tens of kilobytes, which byte mutations rarely
// grow and which, as fuzz inputs, make every mutation and every stored input
// costly. So the definitions targets take a recipe of a few dozen to a few
// thousand bytes and expand it into the file:
//   \x01 N ... \x02   the text in between, N times (N is one byte, 0-255);
//                     repeats nest, and a missing \x02 closes at the end;
//   \x03              a counter in decimal, one more at each use, so that
//                     repeated names differ ("[g\x03]" gives [g0], [g1], ...);
//   \x04 B            the byte B as it is;
// every other byte is itself, so a recipe without those four bytes is the
// file. A stray \x02 is itself too. Expansion stops at kIniRecipeMaxBytes of
// file, and after kIniRecipeMaxSteps steps however little it wrote.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace flagmill {

// Room for a name list past its limit in names of four characters or more,
// whose lines ("[name]" and a line end) take at most 7/5 of their share of
// the list. Every byte of file costs the reader's parse under the sanitizers
// and the coverage hooks, so the room is not much larger than that.
inline constexpr std::size_t kIniRecipeMaxBytes = 24 * 1024;
inline constexpr std::size_t kIniRecipeMaxSteps = 64 * 1024;

// Code left out of the coverage the fuzzer steers by: a fuzz target's own
// helpers, whose branches and comparisons would only cost it time.
#define FLAGMILL_NOT_TRACED __attribute__((no_sanitize("coverage")))

// Not traced: the reader's coverage tells the fuzzer what a recipe reached.
class TIniRecipe final {
public:
    static constexpr char kRepeat = '\x01';
    static constexpr char kEnd = '\x02';
    static constexpr char kCounter = '\x03';
    static constexpr char kLiteral = '\x04';

    // The file that recipe spells, into out (whose storage is reused).
    FLAGMILL_NOT_TRACED void Expand(std::string_view recipe, std::string& out) {
        recipe_ = recipe;
        out_ = &out;
        out.clear();
        out.reserve(kIniRecipeMaxBytes);
        counter_ = 0;
        steps_ = 0;
        Run(0, 0);
    }

private:
    static constexpr int kMaxDepth = 8;

    FLAGMILL_NOT_TRACED bool Full() const {
        return out_->size() >= kIniRecipeMaxBytes || steps_ >= kIniRecipeMaxSteps;
    }

    // The plain bytes from pos on, up to the next recipe byte.
    FLAGMILL_NOT_TRACED std::size_t PlainRunEnd(std::size_t pos) const {
        while (pos < recipe_.size() && !IsRecipeByte(recipe_[pos])) {
            ++pos;
        }
        return pos;
    }

    FLAGMILL_NOT_TRACED static bool IsRecipeByte(char c) {
        return c == kRepeat || c == kEnd || c == kCounter || c == kLiteral;
    }

    FLAGMILL_NOT_TRACED void Append(std::string_view bytes) {
        out_->append(bytes.substr(0, kIniRecipeMaxBytes - out_->size()));
    }

    // Expands from pos to the \x02 that closes this depth (or the end);
    // returns the position after it.
    FLAGMILL_NOT_TRACED std::size_t Run(std::size_t pos, int depth) {
        while (pos < recipe_.size()) {
            ++steps_;
            if (Full()) {
                return recipe_.size();
            }
            const std::size_t plainEnd = PlainRunEnd(pos);
            if (plainEnd > pos) {
                Append(recipe_.substr(pos, plainEnd - pos));
                pos = plainEnd;
                continue;
            }
            const char c = recipe_[pos++];
            if (c == kEnd && depth > 0) {
                return pos;
            }
            if (c == kRepeat && depth < kMaxDepth && pos < recipe_.size()) {
                const unsigned count = static_cast<unsigned char>(recipe_[pos++]);
                pos = count == 0 ? Skip(pos, depth) : Repeat(pos, depth, count);
            } else if (c == kCounter) {
                Append(std::to_string(counter_++));
            } else if (c == kLiteral && pos < recipe_.size()) {
                Append(recipe_.substr(pos++, 1));
            } else {
                Append(std::string_view(&c, 1));
            }
        }
        return pos;
    }

    // Expands the body at pos count times; returns the position after it. A
    // body that does not use the counter gives the same bytes each time,
    // which are copied rather than expanded again.
    FLAGMILL_NOT_TRACED std::size_t Repeat(std::size_t pos, int depth, unsigned count) {
        const std::size_t start = out_->size();
        const std::uint64_t counterBefore = counter_;
        std::size_t after = Run(pos, depth + 1);
        if (counter_ == counterBefore) {
            steps_ += count - 1;
            // The room was reserved, so the copy never moves what it copies.
            std::size_t left = (count - 1) * (out_->size() - start);
            while (left > 0 && out_->size() < kIniRecipeMaxBytes) {
                const std::size_t piece =
                    std::min({left, out_->size() - start, kIniRecipeMaxBytes - out_->size()});
                out_->append(*out_, start, piece);
                left -= piece;
            }
            return after;
        }
        for (unsigned i = 1; i < count && !Full(); ++i) {
            after = Run(pos, depth + 1);
        }
        return after;
    }

    // The position after the \x02 that closes a repeat at depth whose body
    // starts at pos, read as Run reads it but without expanding it (for a
    // count of zero). Each byte passed over counts as a step.
    FLAGMILL_NOT_TRACED std::size_t Skip(std::size_t pos, int depth) {
        const std::size_t start = pos;
        int level = depth + 1;
        while (pos < recipe_.size()) {
            const char c = recipe_[pos++];
            if (c == kLiteral) {
                ++pos;
            } else if (c == kRepeat && level < kMaxDepth && pos < recipe_.size()) {
                ++pos;
                ++level;
            } else if (c == kEnd && --level == depth) {
                break;
            }
        }
        pos = std::min(pos, recipe_.size());
        steps_ += pos - start;
        return pos;
    }

    std::string_view recipe_;
    std::string* out_ = nullptr;
    std::uint64_t counter_ = 0;
    std::size_t steps_ = 0;
};

} // namespace flagmill
