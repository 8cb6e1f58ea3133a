#pragma once
// Drives the toolkit-free input rules the way a keyboard does: each keystroke
// is a key press, its typed character, then its release.

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "numtext/FieldState.h"
#include "numtext/InputSettings.h"
#include "numtext/KeyRules.h"
#include "numtext/TypedCharacter.h"

namespace flagmill {

// Readable failure messages: text, then the selection as [start, length].
inline void PrintTo(const TFieldState& state, std::ostream* os) {
    *os << '"' << state.text << "\" [" << state.selStart << ", " << state.selLength << ']';
}

} // namespace flagmill

namespace flagmill::test {

// Not a character: stands for a press of the Delete key in a keystroke list.
inline constexpr char32_t kDeleteKey = 0x110000;

// A field state in a table row, {"text", selStart, selLength}. Made by a
// constructor, not as a nested aggregate: GCC 12 at -O3 warns falsely
// (-Wmaybe-uninitialized) about the string of an aggregate nested in the
// aggregate rows of a table.
struct TStateRow : TFieldState {
    TStateRow(std::string text, std::int32_t selStart, std::int32_t selLength)
        : TFieldState{std::move(text), selStart, selLength} {}
};

struct TKeystrokeResult {
    TFieldState state;
    std::uint64_t beeps = 0;
    std::string clipboard; // the last text a copy or cut wrote
};

inline TKeystrokeResult TypeKeystrokes(TFieldState state, const TInputSettings& settings,
                                       const std::u32string& keys,
                                       const TKeyPressHook& keyPress = {}) {
    TKeystrokeResult result;
    for (const char32_t key : keys) {
        const TEditOutcome outcome =
            key == kDeleteKey ? PressDeleteKey(state, settings, false)
                              : TypeCharacter(state, settings, key, TCharOrigin::Typed, keyPress);
        result.beeps += outcome.beep ? 1 : 0;
        if (outcome.clipboard == TClipboardAction::Write) {
            result.clipboard = outcome.clipboardText;
        }
        ApplyReleaseRule(state, settings);
    }
    result.state = state;
    return result;
}

inline TInputSettings SettingsFor(TBaseFormat base) {
    TInputSettings settings;
    settings.base = base;
    return settings;
}

} // namespace flagmill::test
