// Pasting a 1 MB clipboard into a number field of each base, through the
// widget (Shift+Insert): every character takes the typed-character path, one
// beep per refused one. Each paste is set against a one-pass floor measured
// in the same run: read the clipboard, test each character once against the
// base's digits, keep those that fit and set the text once. The ratios to it
// are printed at the end.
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

namespace {

using flagmill::TBaseFormat;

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

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The least time of an iteration per case name.
std::map<std::string, double>& Seconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

void Record(const std::string& name, double elapsed) {
    auto [it, added] = Seconds().emplace(name, elapsed);
    if (!added) {
        it->second = std::min(it->second, elapsed);
    }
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

bool IsDigitOf(TBaseFormat base, QChar ch) {
    const char16_t c = ch.unicode();
    switch (base) {
    case TBaseFormat::Number:
        return c >= u'0' && c <= u'9';
    case TBaseFormat::Binary:
        return c == u'0' || c == u'1';
    case TBaseFormat::HexaDecimal:
        break;
    }
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

void BM_OnePassFloor(benchmark::State& state, TBaseFormat base, TClipboardKind kind) {
    QGuiApplication::clipboard()->setText(ClipboardOf(kind));
    flagmill::TZelBinHexEdit field;
    field.SetBaseFormat(base);
    const int limit = LengthLimit(field);
    for (auto _ : state) {
        Prepare(field, kind);
        const double start = ThreadSeconds();
        const QString pasted = QGuiApplication::clipboard()->text();
        QString kept;
        for (const QChar ch : pasted) {
            if (IsDigitOf(base, ch) && kept.size() < limit) {
                kept += ch;
            }
        }
        field.setText(kept);
        Record("floor/" + CaseName(base, kind), ThreadSeconds() - start);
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
                                         BM_OnePassFloor, base, kind)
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
        "\n1 MB paste, least CPU seconds of an iteration, and ratio to the one-pass floor:\n");
    std::printf("  %-22s %10s %10s %8s\n", "case", "paste", "floor", "ratio");
    double worst = 0;
    for (const auto& [name, seconds] : Seconds()) {
        if (name.rfind("floor/", 0) == 0) {
            continue;
        }
        const double floor = Seconds()["floor/" + name];
        const double ratio = floor > 0 ? seconds / floor : std::numeric_limits<double>::infinity();
        worst = std::max(worst, ratio);
        std::printf("  %-22s %8.2f ms %7.2f ms %7.1f x\n", name.c_str(), seconds * 1e3, floor * 1e3,
                    ratio);
    }
    std::printf("  worst ratio: %.1f x\n", worst);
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
