// Pasting a 1 MB clipboard into a number field of each base, through the
// widget (Shift+Insert): every character takes the typed-character path, one
// beep per refused one. Each paste is set against a one-pass floor measured
// in the same run: read the clipboard as the rules take it (UTF-8), test each
// character once against the base's digits, keep those that fit and set the
// text once. A second, stricter floor does the same on the clipboard's UTF-16
// text without converting it. The ratios to both are printed at the end.
//
// Times are the thread's CPU time, the least of the iterations, so that other
// work on a shared machine does not blur the ratios.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "numedit/ZelBinHexEdit.h"
#include "toolkit/Beep.h"

#include "bench/LeastTimes.h"
#include "numtext/Utf8Chars.h"

namespace {

using flagmill::RecordTime;
using flagmill::Seconds;
using flagmill::TBaseFormat;
using flagmill::ThreadSeconds;

constexpr int kClipboardBytes = 1 << 20;

// Kinds of clipboard text that the rules treat differently. Each but the last
// is pasted over the whole text selected; the last goes in at the caret in
// front of text that stays, so every character is judged with that text.
struct TClipboardKind {
    const char* name;
    const char16_t* pattern;
    bool beforeText;
};

const TClipboardKind kKinds[] = {
    {"digits", u"0123456789", false},
    {"zeros", u"0", false},
    {"hexdigits", u"0123456789abcdefABCDEF", false},
    {"letters", u"ghijklmnopqrstuvwxyzGHIJ", false},
    {"dollar", u"$1f", false},
    {"sign", u"-1", false},
    {"utf8", u"\u00e9\u20ac\U0001F600\uff10", false},
    {"lines", u"101\r\n", false},
    {"mixed", u"$0123456789-abcdefABCDEF+ xy\t\r\n\u00e9", false},
    {"before-text", u"0123456789", true},
};

const char* BaseName(TBaseFormat base) {
    switch (base) {
    case TBaseFormat::Number:
        return "decimal";
    case TBaseFormat::Binary:
        return "binary";
    case TBaseFormat::HexaDecimal:
        return "hex";
    }
    return "";
}

QString ClipboardOf(const TClipboardKind& kind) {
    const QString pattern = QString::fromUtf16(kind.pattern).repeated(1024);
    QString text;
    while (text.toUtf8().size() < kClipboardBytes) {
        text += pattern;
    }
    return text;
}

void Record(const std::string& name, double elapsed) {
    RecordTime(name, elapsed);
}

std::string CaseName(TBaseFormat base, const TClipboardKind& kind) {
    return std::string(BaseName(base)) + "/" + kind.name;
}

// The field as the user left it before pasting: all selected, or the caret in
// front of the digits ("$1F" with the caret after the "$" in hex).
void Prepare(flagmill::TZelBinHexEdit& field, const TClipboardKind& kind) {
    if (!kind.beforeText) {
        field.SetAsInteger(0);
        field.selectAll();
        return;
    }
    switch (field.BaseFormat()) {
    case TBaseFormat::Number:
        field.setText(QStringLiteral("12345"));
        field.setCursorPosition(0);
        break;
    case TBaseFormat::Binary:
        field.setText(QStringLiteral("101"));
        field.setCursorPosition(0);
        break;
    case TBaseFormat::HexaDecimal:
        field.setText(QStringLiteral("$1F"));
        field.setCursorPosition(1);
        break;
    }
}

void PressShiftInsert(QWidget& field) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
    QApplication::sendEvent(&field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Insert, Qt::ShiftModifier);
    QApplication::sendEvent(&field, &release);
}

// The longest text typing may leave: decimal leading zeros stop at 255
// characters, binary at BinLength, hex at HexLength digits and the "$".
int LengthLimit(const flagmill::TZelBinHexEdit& field) {
    switch (field.BaseFormat()) {
    case TBaseFormat::Number:
        return 255;
    case TBaseFormat::Binary:
        return field.BinLength();
    case TBaseFormat::HexaDecimal:
        return field.HexLength() + 1;
    }
    return 0;
}

// The one limit every base keeps after a paste and its key release: the
// text's length (one more for a decimal sign, or for the "$" that the release
// puts in front of hex digits pasted without one).
bool WithinLimits(const flagmill::TZelBinHexEdit& field) {
    return field.text().size() <= LengthLimit(field) + 1;
}

bool IsDigitOf(TBaseFormat base, char32_t c) {
    switch (base) {
    case TBaseFormat::Number:
        return c >= U'0' && c <= U'9';
    case TBaseFormat::Binary:
        return c == U'0' || c == U'1';
    case TBaseFormat::HexaDecimal:
        break;
    }
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

// What the floors do between reading the clipboard and setting the text.
enum class TFloorText { Utf8, Utf16 };

void BM_OnePassFloor(benchmark::State& state, TBaseFormat base, TClipboardKind kind,
                     TFloorText form) {
    QGuiApplication::clipboard()->setText(ClipboardOf(kind));
    flagmill::TZelBinHexEdit field;
    field.SetBaseFormat(base);
    const auto limit = static_cast<std::size_t>(LengthLimit(field));
    const std::string prefix = form == TFloorText::Utf8 ? "floor/" : "floor16/";
    for (auto _ : state) {
        Prepare(field, kind);
        const double start = ThreadSeconds();
        if (form == TFloorText::Utf8) {
            const std::string pasted = QGuiApplication::clipboard()->text().toStdString();
            std::string kept;
            for (std::size_t offset = 0; offset < pasted.size();) {
                const char32_t c = flagmill::DecodeChar(pasted, offset);
                if (IsDigitOf(base, c) && kept.size() < limit) {
                    kept += static_cast<char>(c);
                }
            }
            field.setText(QString::fromStdString(kept));
        } else {
            const QString pasted = QGuiApplication::clipboard()->text();
            QString kept;
            for (const QChar ch : pasted) {
                if (IsDigitOf(base, ch.unicode()) &&
                    static_cast<std::size_t>(kept.size()) < limit) {
                    kept += ch;
                }
            }
            field.setText(kept);
        }
        Record(prefix + CaseName(base, kind), ThreadSeconds() - start);
    }
    state.counters["length"] = static_cast<double>(field.text().size());
}

void BM_PasteIntoField(benchmark::State& state, TBaseFormat base, TClipboardKind kind) {
    QGuiApplication::clipboard()->setText(ClipboardOf(kind));
    flagmill::TZelBinHexEdit field;
    field.SetBaseFormat(base);
    std::uint64_t beeps = 0;
    for (auto _ : state) {
        Prepare(field, kind);
        const std::uint64_t beepsBefore = flagmill::BeepCount();
        const double start = ThreadSeconds();
        PressShiftInsert(field);
        Record(CaseName(base, kind), ThreadSeconds() - start);
        beeps = flagmill::BeepCount() - beepsBefore;
        if (!WithinLimits(field)) {
            state.SkipWithError("the paste left a text beyond the field's limits");
            break;
        }
    }
    state.counters["beeps"] = static_cast<double>(beeps);
    state.counters["length"] = static_cast<double>(field.text().size());
}

void RegisterAll() {
    const TBaseFormat bases[] = {TBaseFormat::Number, TBaseFormat::Binary,
                                 TBaseFormat::HexaDecimal};
    for (const TClipboardKind& kind : kKinds) {
        for (const TBaseFormat base : bases) {
            benchmark::RegisterBenchmark(("OnePassFloor/" + CaseName(base, kind)).c_str(),
                                         BM_OnePassFloor, base, kind, TFloorText::Utf8)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(7);
            benchmark::RegisterBenchmark(("OnePassFloorUtf16/" + CaseName(base, kind)).c_str(),
                                         BM_OnePassFloor, base, kind, TFloorText::Utf16)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(7);
            benchmark::RegisterBenchmark(("PasteIntoField/" + CaseName(base, kind)).c_str(),
                                         BM_PasteIntoField, base, kind)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
    }
}

void PrintRatios() {
    std::printf(
        "\n1 MB paste, least CPU time of an iteration; ratio to the one-pass floor (UTF-8,"
        "\nas the rules take the text; goal at most 10) and to the stricter UTF-16 floor:\n");
    std::printf("  %-22s %10s %10s %7s %10s %7s\n", "case", "paste", "floor", "ratio", "floor16",
                "ratio");
    double worst = 0;
    double worst16 = 0;
    for (const auto& [name, seconds] : Seconds()) {
        if (name.rfind("floor", 0) == 0) {
            continue;
        }
        const double floor = Seconds()["floor/" + name];
        const double floor16 = Seconds()["floor16/" + name];
        const double ratio = floor > 0 ? seconds / floor : std::numeric_limits<double>::infinity();
        const double ratio16 =
            floor16 > 0 ? seconds / floor16 : std::numeric_limits<double>::infinity();
        worst = std::max(worst, ratio);
        worst16 = std::max(worst16, ratio16);
        std::printf("  %-22s %7.2f ms %7.2f ms %6.1fx %7.2f ms %6.1fx\n", name.c_str(),
                    seconds * 1e3, floor * 1e3, ratio, floor16 * 1e3, ratio16);
    }
    std::printf("  worst ratio: %.1fx (UTF-16 floor: %.1fx)\n", worst, worst16);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
